/*
 * Paints the frame stretched over the whole view, then fits the logo into a centred box 30% of the
 * view's width and height.
 */
#include "widgets/TKVideoBackgroundImageView.h"

#include "widgets/TKImage.h"

#include <QPainter>

void TKVideoBackgroundImageView::setNinePartImage(const QString &image)
{
    _frame = image;
    update();
}

void TKVideoBackgroundImageView::setLogo(const QString &logo)
{
    _logo = logo;
    update();
}

void TKVideoBackgroundImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TKImage::paintStretched(&painter, _frame, rect());
    // Example: a 400x300 view puts the logo inside a 120x90 box at (140, 105).
    const QSizeF logoSize(width() * 0.3, height() * 0.3);
    TKImage::paint(
        &painter, _logo,
        QRectF(QPointF(width() - logoSize.width(), height() - logoSize.height()) / 2, logoSize));
}

#include "moc_TKVideoBackgroundImageView.cpp"
