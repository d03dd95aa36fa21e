/*
 * Paints a button from one image whose look follows its state. Opacity is 0.35 when disabled, 0.85
 * when idle, and full when hovered or held. Hovering adds a translucent backdrop. The image is
 * either fitted inside an inset margin or stretched over the whole button.
 */
#include "widgets/TKImageButton.h"

#include "widgets/TKImage.h"

#include <QPainter>

TKImageButton::TKImageButton(const QString &image, QWidget *parent)
    : QAbstractButton(parent), _image(image)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TKImageButton::setImage(const QString &image)
{
    _image = image;
    update();
}

void TKImageButton::setImageSize(const QSize &size)
{
    _imageSize = size;
    // sizeHint returns the image size, so layouts only read the new value after updateGeometry.
    updateGeometry();
}

void TKImageButton::setInset(int inset)
{
    _inset = inset;
    update();
}

void TKImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.35);
    else if (!_hovered && !isDown())
        painter.setOpacity(0.85);
    QRectF area = rect();
    // A held button shifts its image down 1 pixel only when an inset is set; stretched images stay
    // put.
    if (isDown() && _inset > 0)
        area.translate(0, 1);
    if (_hovered && isEnabled()) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, isDown() ? 40 : 24));
        // The backdrop has rounded corners only for inset buttons, so stretched, tab-like images
        // get square edges.
        painter.drawRoundedRect(rect(), _inset > 0 ? 4 : 0, _inset > 0 ? 4 : 0);
        painter.restore();
    }
    if (_inset > 0)
        TKImage::paint(&painter, _image, area.adjusted(_inset, _inset, -_inset, -_inset));
    else
        TKImage::paintStretched(&painter, _image, area);
}

void TKImageButton::enterEvent(QEnterEvent *event)
{
    // Hover is tracked here because the paint code reads _hovered rather than asking the widget.
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TKImageButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

#include "moc_TKImageButton.cpp"
