/*
 * Paints a thin rounded bar by hand. A 40 ms timer moves a phase through 0 to 996 in steps of 4.
 * While the bar is indeterminate, that phase drives a sweeping highlight. Otherwise the fill
 * follows the value's fraction of the range 0 to 100.
 */
#include "widgets/PMProgressIndicator.h"

#include <QPainter>

#include <algorithm>

PMProgressIndicator::PMProgressIndicator(QWidget *parent) : QWidget(parent)
{
    _animation.setInterval(40);
    connect(&_animation, &QTimer::timeout, this, [this] {
        // The phase wraps from 996 back to 0, so one sweep lasts 250 ticks, which is 10 seconds.
        _phase = (_phase + 4) % 1000;
        update();
    });
}

void PMProgressIndicator::setDoubleValue(double value)
{
    // Clamping keeps the fill fraction between 0 and 1; for example, 150 is stored as 100.
    _value = std::clamp(value, _min, _max);
    update();
}

void PMProgressIndicator::setIndeterminate(bool indeterminate)
{
    _indeterminate = indeterminate;
    update();
}

void PMProgressIndicator::startAnimation()
{
    _animation.start();
}

void PMProgressIndicator::stopAnimation()
{
    _animation.stop();
    update();
}

void PMProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = bar.height() / 2;
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(bar, radius, radius);
    painter.setBrush(QColor(0x3d, 0xa5, 0xf4));
    if (_indeterminate && isAnimating()) {
        const qreal span = bar.width() / 4;
        // At phase 0 the highlight sits a full span left of the bar, and it moves right until it
        // has nearly left the bar; the clip hides any part outside.
        const qreal x = bar.left() - span + (bar.width() + span) * (_phase / 1000.0);
        painter.setClipRect(bar);
        painter.drawRoundedRect(QRectF(x, bar.top(), span, bar.height()), radius, radius);
        return;
    }
    // A range that is empty or inverted draws no fill.
    const qreal fraction = _max > _min ? (_value - _min) / (_max - _min) : 0.0;
    if (fraction > 0)
        painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * fraction, bar.height())),
                                radius, radius);
}

#include "moc_PMProgressIndicator.cpp"
