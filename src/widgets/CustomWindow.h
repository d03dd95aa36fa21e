#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The borderless main window: dragged by its background, with a full-screen
// mode of its own that returns to a saved frame. Escape leaves full screen.
class CustomWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)
public:
    explicit CustomWindow(QWidget *parent = nullptr);

    bool isFullScreen() const { return _isFullScreen; }
    // The frame that leaving full screen restores.
    void setInitialFrame(const QRect &frame) { _initialFrame = frame; }
    QRect initialFrame() const { return _initialFrame; }

public Q_SLOTS:
    void enterFullscreen();
    void leaveFullscreen();

Q_SIGNALS:
    void isFullScreenChanged(bool isFullScreen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _isFullScreen = false;
    QRect _initialFrame;
    bool _dragging = false;
    QPoint _dragOffset;
};
