/*
 * Holds the two values and maps them to and from positions along a bar inset by half a knob at
 * each end. Because of that inset, a knob's centre lies on the bar's end at the minimum and at the
 * maximum. Which field holds which value depends on mouseTrackingSwapped, so reads go through
 * doubleLoValue and doubleHiValue, and the setters choose their field the same way. A drag runs
 * startTracking, then continueTracking for each move, then stopTracking, which undoes the swap.
 * Setters ignore a NaN or infinite value.
 */
#include "lib/RangeSlider/SMDoubleSliderCell.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The knob drawn without images, and the bar's thickness without its image.
constexpr QSizeF kPlainKnob(12, 18);
constexpr qreal kPlainBarThickness = 4;

} // namespace

void SMDoubleSliderCell::setMinValue(double value)
{
    // A NaN or infinite bound is ignored and the old bound is kept.
    if (!std::isfinite(value))
        return;
    m_minValue = value;
    // Directly, low first: the setters would hold the low value under a high
    // value that is itself about to be raised.
    if (doubleLoValue() < value)
        (_sm_flags.mouseTrackingSwapped ? m_value : _sm_loValue) = value;
    // With values 10..20 and a new minimum of 50, low is raised to 50, then high to 50.
    if (doubleHiValue() < value)
        (_sm_flags.mouseTrackingSwapped ? _sm_saveValue : m_value) = value;
}

void SMDoubleSliderCell::setMaxValue(double value)
{
    if (!std::isfinite(value))
        return;
    m_maxValue = value;
    // With values 10..20 and a new maximum of 5, both values end up at 5.
    if (doubleLoValue() > value)
        (_sm_flags.mouseTrackingSwapped ? m_value : _sm_loValue) = value;
    if (doubleHiValue() > value)
        (_sm_flags.mouseTrackingSwapped ? _sm_saveValue : m_value) = value;
}

double SMDoubleSliderCell::doubleLoValue() const
{
    return _sm_flags.mouseTrackingSwapped ? m_value : _sm_loValue;
}

double SMDoubleSliderCell::doubleHiValue() const
{
    return _sm_flags.mouseTrackingSwapped ? _sm_saveValue : m_value;
}

void SMDoubleSliderCell::setDoubleHiValue(double value)
{
    if (!std::isfinite(value))
        return;
    // With low 30 and maximum 100, a request of 20 gives 30 and a request of 150 gives 100.
    value = std::max(value, doubleLoValue());
    value = std::min(value, m_maxValue);
    (_sm_flags.mouseTrackingSwapped ? _sm_saveValue : m_value) = value;
}

void SMDoubleSliderCell::setDoubleLoValue(double value)
{
    if (!std::isfinite(value))
        return;
    // With high 80 and minimum 0, a request of 90 gives 80 and a request of -5 gives 0.
    value = std::min(value, doubleHiValue());
    value = std::max(value, m_minValue);
    (_sm_flags.mouseTrackingSwapped ? m_value : _sm_loValue) = value;
}

void SMDoubleSliderCell::setLockedSliders(bool locked)
{
    _sm_flags.lockedSliders = locked;
    // Only locking moves a value; unlocking leaves both values where they are.
    if (locked)
        setDoubleLoValue(doubleHiValue());
}

QSizeF SMDoubleSliderCell::knobSize() const
{
    // The size comes from the left image alone. Without both images the plain size is used, turned
    // to 18×12 when vertical.
    if (!m_knobLeftImage.isNull() && !m_knobRightImage.isNull())
        return m_knobLeftImage.deviceIndependentSize();
    return m_vertical ? kPlainKnob.transposed() : kPlainKnob;
}

QRectF SMDoubleSliderCell::knobRect(const QRectF &bounds, bool low) const
{
    const QSizeF knob = knobSize();
    const double range = m_maxValue - m_minValue;
    const double value = low ? doubleLoValue() : doubleHiValue();
    // An empty or inverted range puts the knob at the start. Example: range 0..100, value 25,
    // width 112 and a 12-wide knob give a travel of 100 and a left edge at 25.
    const double fraction = range > 0 ? std::clamp((value - m_minValue) / range, 0.0, 1.0) : 0.0;
    if (m_vertical) {
        const qreal travel = std::max<qreal>(0, bounds.height() - knob.height());
        // The minimum is at the bottom, so the fraction is flipped.
        const qreal top = bounds.top() + travel * (1 - fraction);
        return QRectF(bounds.center().x() - knob.width() / 2, top, knob.width(), knob.height());
    }
    const qreal travel = std::max<qreal>(0, bounds.width() - knob.width());
    const qreal left = bounds.left() + travel * fraction;
    return QRectF(left, bounds.center().y() - knob.height() / 2, knob.width(), knob.height());
}

QRectF SMDoubleSliderCell::barRect(const QRectF &bounds) const
{
    const QSizeF knob = knobSize();
    if (m_vertical) {
        // The bar's thickness is the image's width when vertical and its height when horizontal.
        const qreal thickness = m_barFillImage.isNull()
                                    ? kPlainBarThickness
                                    : m_barFillImage.deviceIndependentSize().width();
        return QRectF(bounds.center().x() - thickness / 2, bounds.top() + knob.height() / 2,
                      thickness, std::max<qreal>(0, bounds.height() - knob.height()));
    }
    const qreal thickness = m_barFillImage.isNull()
                                ? kPlainBarThickness
                                : m_barFillImage.deviceIndependentSize().height();
    return QRectF(bounds.left() + knob.width() / 2, bounds.center().y() - thickness / 2,
                  std::max<qreal>(0, bounds.width() - knob.width()), thickness);
}

double SMDoubleSliderCell::valueAt(const QRectF &bounds, QPointF point) const
{
    const QRectF bar = barRect(bounds);
    double fraction = 0;
    // A bar of zero length, when the widget is no longer than a knob, maps every point to the
    // minimum.
    if (m_vertical && bar.height() > 0)
        fraction = (bar.bottom() - point.y()) / bar.height();
    else if (!m_vertical && bar.width() > 0)
        fraction = (point.x() - bar.left()) / bar.width();
    fraction = std::clamp(fraction, 0.0, 1.0);
    // With the bar running from x=6 to x=106 and the range 0..100, a point at x=31 gives 25.
    return m_minValue + fraction * (m_maxValue - m_minValue);
}

bool SMDoubleSliderCell::clickTakesLoKnob(const QRectF &bounds, QPointF point) const
{
    const QRectF low = knobRect(bounds, true);
    // Screen y grows downwards, so "below the upper edge" is a larger y.
    bool takeLow = m_vertical ? point.y() > low.top() : point.x() < low.center().x();
    // Coincident knobs above the minimum keep the side rule, so a click left of the centre there
    // still takes the low knob.
    if (takeLow && low == knobRect(bounds, false))
        takeLow = doubleLoValue() > m_minValue;
    return takeLow;
}

double SMDoubleSliderCell::startTracking(const QRectF &bounds, QPointF point)
{
    // Locked sliders always drag the high knob, which continueTracking moves together with the low
    // one.
    const bool low = !_sm_flags.lockedSliders && clickTakesLoKnob(bounds, point);
    _sm_flags.isTrackingLoKnob = low;
    const QRectF knob = knobRect(bounds, low);
    // Held by the knob: it keeps its place under the pointer. A click on the
    // bar instead puts the knob's centre there.
    m_grabOffset = knob.contains(point) ? point - knob.center() : QPointF();
    // The swap puts the low value in m_value and parks the high value in _sm_saveValue, where it
    // serves as the low knob's upper limit.
    if (low) {
        _sm_saveValue = m_value;
        m_value = _sm_loValue;
        _sm_flags.mouseTrackingSwapped = true;
    }
    m_tracking = true;
    // The first update runs at once, so a press on the bar moves the knob before any motion.
    return continueTracking(bounds, point);
}

double SMDoubleSliderCell::continueTracking(const QRectF &bounds, QPointF point)
{
    const double value = valueAt(bounds, point - m_grabOffset);
    if (_sm_flags.mouseTrackingSwapped) {
        // The low knob stays between the minimum and the parked high value.
        m_value = clamp(value, m_minValue, _sm_saveValue);
    } else if (_sm_flags.lockedSliders) {
        // Locked knobs move as one.
        m_value = clamp(value, m_minValue, m_maxValue);
        _sm_loValue = m_value;
    } else {
        // The high knob stays between the low value and the maximum.
        m_value = clamp(value, _sm_loValue, m_maxValue);
    }
    return m_value;
}

double SMDoubleSliderCell::stopTracking()
{
    m_tracking = false;
    // Without a swap, m_value already holds the high value.
    if (!_sm_flags.mouseTrackingSwapped)
        return m_value;
    _sm_flags.mouseTrackingSwapped = false;
    _sm_loValue = m_value;
    m_value = _sm_saveValue;
    return _sm_loValue;
}

// min is applied before max, so if low exceeds high the result is low.
double SMDoubleSliderCell::clamp(double value, double low, double high) const
{
    return std::max(low, std::min(value, high));
}

void SMDoubleSliderCell::draw(QPainter &painter, const QRectF &bounds, const QWidget *widget,
                              bool hasFocus)
{
    const QRectF bar = barRect(bounds);
    // The bar is a three-part image whose ends and middle are all the fill image.
    if (!m_barFillImage.isNull())
        painter.drawImage(bar, m_barFillImage);
    else
        painter.fillRect(bar, widget->palette().mid());

    // The low knob is drawn first, so where the knobs overlap the high knob is on top.
    drawKnob(painter, knobRect(bounds, true), true, widget);
    drawKnob(painter, knobRect(bounds, false), false, widget);

    // Drawn here rather than by the style, which may show a ring only after
    // keyboard navigation; the ring tells which knob the arrow keys move.
    if (hasFocus && !_sm_flags.removeFocusRingStyle) {
        // The ring goes around the knob the keyboard moves, 1.5 pixels outside it, drawn with a
        // 2-pixel highlight pen.
        const QRectF knob = knobRect(bounds, _sm_flags.isTrackingLoKnob);
        // save and restore keep the pen, brush and antialiasing from affecting later painting.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(knob.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
        painter.restore();
    }
}

void SMDoubleSliderCell::drawKnob(QPainter &painter, const QRectF &rect, bool low,
                                  const QWidget *widget)
{
    if (!m_knobLeftImage.isNull() && !m_knobRightImage.isNull()) {
        // m_currentKnobImage keeps the last knob image drawn; after a full draw it holds the right
        // image.
        m_currentKnobImage = low ? m_knobLeftImage : m_knobRightImage;
        painter.drawImage(rect, m_currentKnobImage);
        return;
    }
    // Without both images, each knob is a style-drawn command button panel that takes its state
    // from the widget.
    QStyleOptionButton knob;
    knob.initFrom(widget);
    knob.rect = rect.toAlignedRect();
    widget->style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &knob, &painter, widget);
}
