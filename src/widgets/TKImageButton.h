#pragma once

#include <QAbstractButton>

// A button drawn from one image: brighter under the mouse, pressed in when
// held, faded when disabled.
class TKImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TKImageButton(const QString &image = QString(), QWidget *parent = nullptr);

    void setImage(const QString &image);
    const QString &image() const { return _image; }
    void setImageSize(const QSize &size);
    // Space kept around the image; 0 lets tab-like images fill the button.
    void setInset(int inset);
    QSize sizeHint() const override { return _imageSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _image;
    QSize _imageSize{28, 28};
    int _inset = 2;
    bool _hovered = false;
};
