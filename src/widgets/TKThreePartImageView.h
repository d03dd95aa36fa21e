#pragma once

#include <QWidget>

// A strip drawn from three images: the left and right ends keep their
// proportions at the strip's height, the middle one stretches between them.
class TKThreePartImageView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setImages(const QString &left, const QString &middle, const QString &right);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _left;
    QString _middle;
    QString _right;
};
