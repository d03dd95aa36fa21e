/*
 * Wraps SMDoubleSliderCell in a widget and adds signals, input handling and accessibility on top
 * of it. Every value setter reads both values, changes the cell, then hands the old pair to
 * valuesChanged, which repaints and raises an accessibility event only for the knob whose value
 * moved. User actions (mouse, arrow keys, and accessible writes through moveKnob) also emit
 * objectLoValueChanged or objectHiValueChanged through sendBinding; setters called from code never
 * do. A drag calls the cell's startTracking, then continueTracking, then stopTracking, and the
 * cell's tracking flag decides whether move and release events belong to a drag. The cell's
 * tracked-knob flag is also the keyboard target, and Tab and Shift-Tab step through it before
 * leaving the widget.
 */
#include "lib/RangeSlider/SMDoubleSlider.h"

#include "lib/RangeSlider/SMDoubleSliderAccessible.h"
#include "lib/RangeSlider/SMDoubleSliderKnob.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Converts to a whole number of type T, holding it at the type's limits: for int, 3e9 gives
// 2147483647 and -2.7 gives -2. NaN fails both comparisons and so gives the minimum. The negated
// tests send NaN and out-of-range values to the limits before the cast, where converting them
// would be undefined behaviour.
template <typename T> T truncated(double value)
{
    if (!(value > double(std::numeric_limits<T>::min())))
        return std::numeric_limits<T>::min();
    if (!(value < double(std::numeric_limits<T>::max())))
        return std::numeric_limits<T>::max();
    return static_cast<T>(std::trunc(value));
}

// Succeeds only for a value that QVariant converts to a finite double. A failed conversion, or an
// infinite or NaN result, returns false and leaves *out untouched.
bool numberOf(const QVariant &value, double *out)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *out = number;
    return true;
}

} // namespace

// The knobs are QObject children of the slider, so they are destroyed with it. The cell does all
// geometry, so the orientation is stored there, and the size policy stretches only along the
// track.
SMDoubleSlider::SMDoubleSlider(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_loKnob(new SMDoubleSliderKnob(this, true)),
      m_hiKnob(new SMDoubleSliderKnob(this, false))
{
    // installFactory registers once per process, however many sliders are built.
    SMDoubleSliderAccessible::installFactory();
    m_cell.setVertical(orientation == Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(orientation == Qt::Horizontal
                      ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                      : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
    // A resource that fails to load gives a null image, and the cell then draws the bar and knobs
    // from the palette and style.
    loadImages();
}

SMDoubleSlider::~SMDoubleSlider() = default;

void SMDoubleSlider::loadImages()
{
    m_cell.setKnobLeftImage(QImage(QStringLiteral(":/RangeSlider/ziz_knob_left.png")));
    m_cell.setKnobRightImage(QImage(QStringLiteral(":/RangeSlider/ziz_knob_right.png")));
    m_cell.setBarFillImage(QImage(QStringLiteral(":/RangeSlider/ziz_barFill.png")));
}

Qt::Orientation SMDoubleSlider::orientation() const
{
    return m_cell.isVertical() ? Qt::Vertical : Qt::Horizontal;
}

// The old pair is read before the cell changes, so valuesChanged can tell whether the new bound
// dragged a value along. With values 20..80 and a new minimum of 30, only the low knob moves, so
// only its accessibility event fires.
void SMDoubleSlider::setMinValue(double value)
{
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.setMinValue(value);
    valuesChanged(lo, hi);
}

void SMDoubleSlider::setMaxValue(double value)
{
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.setMaxValue(value);
    valuesChanged(lo, hi);
}

// The cell clamps the request between the minimum and the high value, so a request outside that
// range may change nothing and announce nothing.
void SMDoubleSlider::setDoubleLoValue(double value)
{
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.setDoubleLoValue(value);
    valuesChanged(lo, hi);
}

void SMDoubleSlider::setDoubleHiValue(double value)
{
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.setDoubleHiValue(value);
    valuesChanged(lo, hi);
}

int SMDoubleSlider::intLoValue() const
{
    return truncated<int>(doubleLoValue());
}

int SMDoubleSlider::intHiValue() const
{
    return truncated<int>(doubleHiValue());
}

qint64 SMDoubleSlider::integerLoValue() const
{
    return truncated<qint64>(doubleLoValue());
}

qint64 SMDoubleSlider::integerHiValue() const
{
    return truncated<qint64>(doubleHiValue());
}

// Surrounding spaces are dropped before conversion: " 12.5 " sets 12.5, while "" or "12abc" fails
// and changes nothing.
void SMDoubleSlider::setStringLoValue(const QString &value)
{
    setObjectLoValue(value.trimmed());
}

void SMDoubleSlider::setStringHiValue(const QString &value)
{
    setObjectHiValue(value.trimmed());
}

// Only valuesChanged runs here, which repaints and notifies accessibility; objectLoValueChanged is
// not emitted.
void SMDoubleSlider::setObjectLoValue(const QVariant &value)
{
    double number = 0;
    if (numberOf(value, &number))
        setDoubleLoValue(number);
}

void SMDoubleSlider::setObjectHiValue(const QVariant &value)
{
    double number = 0;
    if (numberOf(value, &number))
        setDoubleHiValue(number);
}

// Only a repaint is needed: the focus ring follows the tracked knob, and no value changes.
void SMDoubleSlider::setTrackingLoKnob(bool low)
{
    m_cell.setTrackingLoKnob(low);
    update();
}

// Locking puts the low value onto the high one in the cell, so the low knob's event fires when it
// moves.
void SMDoubleSlider::setLockedSliders(bool locked)
{
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.setLockedSliders(locked);
    valuesChanged(lo, hi);
}

// The signal is emitted even when clamping left the value unchanged. For example, Right with the
// high knob already at the maximum still emits objectHiValueChanged with the maximum.
void SMDoubleSlider::moveKnob(bool low, double value)
{
    if (low)
        setDoubleLoValue(value);
    else
        setDoubleHiValue(value);
    sendBinding(low);
}

QRectF SMDoubleSlider::knobRect(bool low) const
{
    return m_cell.knobRect(QRectF(rect()), low);
}

QObject *SMDoubleSlider::knobObject(bool low) const
{
    return low ? m_loKnob : m_hiKnob;
}

// The cross axis gets the knob's size plus 6 pixels and the track gets 160. With the plain 12×18
// knob, a horizontal slider hints 160×24.
QSize SMDoubleSlider::sizeHint() const
{
    const QSize knob = m_cell.knobSize().toSize();
    return m_cell.isVertical() ? QSize(knob.width() + 6, 160) : QSize(160, knob.height() + 6);
}

// The track must hold three knob lengths: 36×24 for the plain horizontal knob.
QSize SMDoubleSlider::minimumSizeHint() const
{
    const QSize knob = m_cell.knobSize().toSize();
    return m_cell.isVertical() ? QSize(knob.width() + 6, 3 * knob.height())
                               : QSize(3 * knob.width(), knob.height() + 6);
}

// Exact doubles are compared against the pair saved before the change. If neither value moved, the
// method returns early, so a set that changes nothing neither repaints nor announces.
void SMDoubleSlider::valuesChanged(double oldLo, double oldHi)
{
    const bool loMoved = doubleLoValue() != oldLo;
    const bool hiMoved = doubleHiValue() != oldHi;
    if (!loMoved && !hiMoved)
        return;
    update();
    if (loMoved) {
        QAccessibleValueChangeEvent event(m_loKnob, doubleLoValue());
        QAccessible::updateAccessibility(&event);
    }
    if (hiMoved) {
        QAccessibleValueChangeEvent event(m_hiKnob, doubleHiValue());
        QAccessible::updateAccessibility(&event);
    }
}

// The value is read after the cell has clamped it, so the signal carries what the slider shows
// rather than what was asked for.
void SMDoubleSlider::sendBinding(bool low)
{
    if (low)
        Q_EMIT objectLoValueChanged(objectLoValue());
    else
        Q_EMIT objectHiValueChanged(objectHiValue());
}

double SMDoubleSlider::keyStep() const
{
    // Without a step of its own the keyboard moves a twentieth of the range.
    const double step = altIncrementValue();
    // With the range 0..100 and a step of 0, each arrow press moves 5; a negative step also falls
    // back to the twentieth.
    return step > 0 ? step : (maxValue() - minValue()) / 20;
}

void SMDoubleSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Focus is passed in because the cell has no widget of its own to ask.
    m_cell.draw(painter, QRectF(rect()), this, hasFocus());
}

void SMDoubleSlider::mousePressEvent(QMouseEvent *event)
{
    // A second press during a drag is passed on to QWidget, so a drag cannot restart partway
    // through.
    if (event->button() != Qt::LeftButton || m_cell.isTracking()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const double lo = doubleLoValue(), hi = doubleHiValue();
    // startTracking picks the knob and already moves it to the pointer, so a click on the bar
    // makes the knob jump there.
    m_cell.startTracking(QRectF(rect()), event->position());
    valuesChanged(lo, hi);
    // With continuous off, nothing is emitted until release.
    if (m_continuous)
        sendBinding(m_cell.trackingLoKnob());
    event->accept();
}

void SMDoubleSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_cell.isTracking()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const double lo = doubleLoValue(), hi = doubleHiValue();
    m_cell.continueTracking(QRectF(rect()), event->position());
    valuesChanged(lo, hi);
    if (m_continuous)
        sendBinding(m_cell.trackingLoKnob());
    event->accept();
}

void SMDoubleSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_cell.isTracking()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const double lo = doubleLoValue(), hi = doubleHiValue();
    // The release position is applied before stopping, because after stopTracking the cell's
    // working value is the high value again.
    m_cell.continueTracking(QRectF(rect()), event->position());
    m_cell.stopTracking();
    valuesChanged(lo, hi);
    // trackingLoKnob still names the dragged knob, because stopTracking undoes the swap but does
    // not clear that flag.
    sendBinding(m_cell.trackingLoKnob());
    event->accept();
}

void SMDoubleSlider::keyPressEvent(QKeyEvent *event)
{
    // The tracked knob is the one with the focus ring. Right and Up raise its value and Left and
    // Down lower it, in either orientation.
    const bool low = trackingLoKnob();
    const double value = low ? doubleLoValue() : doubleHiValue();
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        moveKnob(low, value + keyStep());
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        moveKnob(low, value - keyStep());
        break;
    // Other keys go to QWidget and are not accepted here.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SMDoubleSlider::focusInEvent(QFocusEvent *event)
{
    // Tab enters at the low knob and Shift-Tab at the high one, the same order focusNextPrevChild
    // walks. Any other focus reason keeps the current knob.
    if (event->reason() == Qt::TabFocusReason)
        m_cell.setTrackingLoKnob(true);
    else if (event->reason() == Qt::BacktabFocusReason)
        m_cell.setTrackingLoKnob(false);
    QWidget::focusInEvent(event);
    // Repaints so that the ring appears.
    update();
}

void SMDoubleSlider::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Repaints so that the ring disappears.
    update();
}

// Tab walks low knob, high knob, next control; Shift-Tab the other way.
bool SMDoubleSlider::focusNextPrevChild(bool next)
{
    // Without focus, this widget is just one step in the normal focus chain.
    if (!hasFocus())
        return QWidget::focusNextPrevChild(next);
    if (next) {
        if (trackingLoKnob()) {
            setTrackingLoKnob(false);
            // Returning true keeps focus in the widget; only the tracked knob changed.
            return true;
        }
        // Before moving on from the high knob, the low knob is selected again.
        setTrackingLoKnob(true);
        return QWidget::focusNextPrevChild(true);
    }
    if (!trackingLoKnob()) {
        setTrackingLoKnob(true);
        return true;
    }
    return QWidget::focusNextPrevChild(false);
}

#include "moc_SMDoubleSlider.cpp"
