#include "player/GraphView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeft = 20;
constexpr double kBottom = 8;
constexpr double kStepWidth = 0.1; // points per drawn step
constexpr int kStepsPerPoint = 10;

// The value of one axis of a sample.
using Axis = float (ORVGSensor::*)() const;

} // namespace

GraphView::GraphView(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void GraphView::setGraphData(const QList<ORVGSensor> &values)
{
    // A real copy, not a shared one: nothing the store does afterwards can
    // reach the samples drawn here.
    _values = QList<ORVGSensor>(values.cbegin(), values.cend());
    _cacheValid = false;
    update();
}

void GraphView::setEventMarks(const EventMarks &marks)
{
    _eventMarks = marks;
    _cacheValid = false;
    update();
}

void GraphView::updateTimePosition(double timePosition)
{
    _timePosition = timePosition;
    update();
}

QPointF GraphView::graphAreaLeftBottom() const
{
    return {kLeft, kBottom};
}

QSizeF GraphView::graphAreaSize() const
{
    return {width() - 2 * kLeft, height() - 2 * kBottom};
}

QPointF GraphView::graphAreaZeroValuePoint() const
{
    return {kLeft, kBottom + graphAreaSize().height() * 0.5};
}

double GraphView::positionAtX(double x) const
{
    const double w = graphAreaSize().width();
    if (!(w > 0))
        return 0;
    return std::clamp((x - kLeft) / w, 0.0, 1.0);
}

void GraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window's style sheet gives the view its dark background.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!_cacheValid || _cache.devicePixelRatio() != ratio)
        rebuildCache(ratio);
    painter.drawImage(0, 0, _cache);
    if (!_values.isEmpty())
        drawTimePositionVerticalBar(painter);
}

void GraphView::resizeEvent(QResizeEvent *event)
{
    _cacheValid = false;
    QWidget::resizeEvent(event);
}

void GraphView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    Q_EMIT positionPicked(positionAtX(event->position().x()));
}

void GraphView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    Q_EMIT positionPicked(positionAtX(event->position().x()));
}

void GraphView::rebuildCache(qreal devicePixelRatio)
{
    const QSize pixels = (QSizeF(size()) * devicePixelRatio).toSize();
    _cache = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    _cache.setDevicePixelRatio(devicePixelRatio);
    _cache.fill(Qt::transparent);
    QPainter painter(&_cache);
    drawBackgroundRect(painter);
    drawEventMarks(painter);
    if (!_values.isEmpty())
        drawGraphData(painter);
    _cacheValid = true;
}

void GraphView::drawBackgroundRect(QPainter &painter) const
{
    const QSizeF area = graphAreaSize();
    const double w = area.width();
    const double h = area.height();
    // Rectangles one point high or wide, like the grid of the upward view:
    // a line at upward y covers y .. y + 1, which is height − y − 1 downward.
    painter.setPen(Qt::NoPen);
    // The grid is drawn in light grey over the view's own dark background, so
    // that the white labels and the coloured curves stand out.
    painter.setBrush(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f));
    for (int k = 0; k <= 4; ++k)
        painter.drawRect(QRectF(kLeft, flipY(kBottom + k * h / 4 + 1), w, 1));
    painter.drawRect(QRectF(kLeft, flipY(kBottom + h), 1, h));

    static const char *const labels[] = {"-2", "-1", "0", "+1", "+2"};
    for (int k = 0; k <= 4; ++k)
        drawString(painter, QLatin1String(labels[k]), QPointF(kLeft, kBottom + k * h / 4));
}

void GraphView::drawString(QPainter &painter, const QString &text, QPointF point) const
{
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPixelSize(12); // the drawing unit is the point, one logical pixel
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double th = metrics.height();
    // The text's lower-left corner goes to (x − (tw + 2), y − (th / 2 − 2))
    // upward: right-aligned 2 points left of the axis, about centred on the line.
    const double left = point.x() - (tw + 2);
    const double bottom = point.y() - (th * 0.5 - 2);
    painter.drawText(QRectF(left, flipY(bottom + th), tw, th), Qt::AlignLeft | Qt::AlignTop, text);
}

void GraphView::drawGraphData(QPainter &painter) const
{
    const QSizeF area = graphAreaSize();
    const double h = area.height();
    const double w = area.width();
    if (!(w > 0))
        return;
    const qsizetype n = _values.size();
    // The whole recording spans w in steps of 0.1 point, whatever the number
    // of samples: a sample repeats when there are fewer, is skipped when more.
    const auto steps = qsizetype(w * kStepsPerPoint) + 1;
    const double stride = double(n) / double(steps);
    const double y0 = kBottom + h * 0.5;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const struct
    {
        Axis axis;
        QColor colour;
    } curves[] = {
        {&ORVGSensor::x, Qt::red}, {&ORVGSensor::y, Qt::green}, {&ORVGSensor::z, Qt::blue}};

    QPolygonF line;
    line.reserve(steps);
    for (const auto &curve : curves) {
        line.clear();
        line.append(QPointF(kLeft + 1, flipY(y0 + double((_values[0].*curve.axis)()) * h / 4)));
        for (qsizetype k = 1; k < steps; ++k) {
            const auto idx = qsizetype(stride * double(k));
            if (idx >= n)
                break;
            const double v = double((_values[idx].*curve.axis)());
            line.append(QPointF(kLeft + 1 + double(k) * kStepWidth, flipY(y0 + v * h / 4)));
        }
        QPen pen(curve.colour, 1.0);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }
}

void GraphView::drawTimePositionVerticalBar(QPainter &painter) const
{
    const QSizeF area = graphAreaSize();
    painter.fillRect(QRectF(kLeft + area.width() * _timePosition, flipY(kBottom + area.height()), 2,
                            area.height()),
                     Qt::white);
}

void GraphView::drawEventMarks(QPainter &painter) const
{
    const QSizeF area = graphAreaSize();
    if (!(area.width() > 0) || _eventMarks.isEmpty())
        return;
    // Under the curves, so the impact itself stays visible; a small flag at
    // the top tells a peak (orange) from the recorder's own event (red).
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double top = flipY(kBottom + area.height());
    for (const EventMark &mark : _eventMarks) {
        const QColor colour =
            mark.recorderEvent ? QColor(0xe0, 0x45, 0x4f) : QColor(0xff, 0x9f, 0x1a);
        const double x = std::round(kLeft + area.width() * mark.position);
        QPen pen(colour, 1.0, Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, top + area.height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(
            QPolygonF{QPointF(x - 4, top), QPointF(x + 5, top), QPointF(x + 0.5, top + 6)});
    }
    painter.restore();
}

#include "moc_GraphView.cpp"
