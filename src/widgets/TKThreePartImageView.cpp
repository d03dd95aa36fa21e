/*
 * Paints a strip with end caps as wide as half the smaller of its height and width, and the middle
 * image stretched between them.
 */
#include "widgets/TKThreePartImageView.h"

#include "widgets/TKImage.h"

#include <QPainter>

void TKThreePartImageView::setImages(const QString &left, const QString &middle,
                                     const QString &right)
{
    _left = left;
    _middle = middle;
    _right = right;
    update();
}

void TKThreePartImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Example: a strip 20 high and 200 wide gets 10-pixel ends and a 180-pixel middle; a strip 20
    // wide gets 10-pixel ends and no middle.
    const qreal end = qMin<qreal>(height() / 2.0, width() / 2.0);
    TKImage::paintStretched(&painter, _middle, QRectF(end, 0, width() - 2 * end, height()));
    TKImage::paintStretched(&painter, _left, QRectF(0, 0, end, height()));
    TKImage::paintStretched(&painter, _right, QRectF(width() - end, 0, end, height()));
}

#include "moc_TKThreePartImageView.cpp"
