#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The borderless main window: dragged by its background, with a full-screen
// mode of its own that returns to the frame it had before. Escape leaves full
// screen.
class CustomWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)
public:
    explicit CustomWindow(QWidget *parent = nullptr);

    bool isFullScreen() const { return _isFullScreen; }
    // The frame that leaving full screen restores; entering full screen
    // replaces it with the frame the window has then.
    void setInitialFrame(const QRect &frame) { _initialFrame = frame; }
    QRect initialFrame() const { return _initialFrame; }
    // The window's frame outside full screen: the one to remember between runs.
    QRect normalFrame() const { return _isFullScreen ? _initialFrame : geometry(); }
    // The one view that fills the window. It is never made smaller than its
    // own minimum: a window manager that sizes the window below it clips the
    // view at the window's edge instead of pressing its controls together.
    void setContentView(QWidget *view);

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
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeContentView();

    bool _isFullScreen = false;
    QRect _initialFrame;
    bool _dragging = false;
    QPoint _dragOffset;
    QWidget *_contentView = nullptr;
};
