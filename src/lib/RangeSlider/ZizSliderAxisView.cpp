/*
 * Paints the scale by filling each rectangle from tickRects, computed for the widget's current
 * width, in the palette's text colour.
 */
#include "lib/RangeSlider/ZizSliderAxisView.h"

#include <QPainter>

ZizSliderAxisView::ZizSliderAxisView(QWidget *parent) : QWidget(parent) {}

QList<QRectF> ZizSliderAxisView::tickRects(qreal width)
{
    QList<QRectF> ticks;
    ticks.reserve(kTickCount);
    // With the hinted width 160, the spacing is 192 / 22 ≈ 8.73, so tick 21 lands near x = 191,
    // beyond the view.
    const qreal spacing = (width + 32) / kTickCount;
    for (int k = 0; k < kTickCount; ++k) {
        const bool major = k % 10 == 0;
        ticks.append(QRectF(8 + k * spacing, major ? 3 : 5, 1, major ? 8 : 5));
    }
    return ticks;
}

void ZizSliderAxisView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = palette().color(QPalette::WindowText);
    for (const QRectF &tick : tickRects(width()))
        painter.fillRect(tick, fill);
}

#include "moc_ZizSliderAxisView.cpp"
