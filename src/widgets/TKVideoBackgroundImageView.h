#pragma once

#include <QWidget>

// What shows behind the video: a frame stretched over the whole view with a
// logo in its middle, visible while no picture plays.
class TKVideoBackgroundImageView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setNinePartImage(const QString &image);
    void setLogo(const QString &logo);
    const QString &logo() const { return _logo; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _frame;
    QString _logo;
};
