#include "widgets/CustomWindow.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

CustomWindow::CustomWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &CustomWindow::leaveFullscreen);
}

void CustomWindow::enterFullscreen()
{
    if (_isFullScreen)
        return;
    // Leaving returns to exactly this frame, whatever size steps or moves
    // made it since launch.
    _initialFrame = geometry();
    _isFullScreen = true;
    setWindowState(windowState() | Qt::WindowFullScreen);
    // Also without a window manager to honour the state.
    if (QScreen *current = screen())
        setGeometry(current->geometry());
    Q_EMIT isFullScreenChanged(true);
}

void CustomWindow::leaveFullscreen()
{
    if (!_isFullScreen)
        return;
    _isFullScreen = false;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (!_initialFrame.isEmpty())
        setGeometry(_initialFrame);
    Q_EMIT isFullScreenChanged(false);
}

void CustomWindow::setContentView(QWidget *view)
{
    _contentView = view;
    view->setParent(this);
    setMinimumSize(minimumSize().expandedTo(view->minimumSizeHint()));
    placeContentView();
    view->show();
}

void CustomWindow::placeContentView()
{
    if (_contentView) {
        const QSize least = minimumSize().expandedTo(_contentView->minimumSizeHint());
        _contentView->setGeometry(QRect(QPoint(0, 0), size().expandedTo(least)));
    }
}

void CustomWindow::resizeEvent(QResizeEvent *event)
{
    placeContentView();
    QWidget::resizeEvent(event);
}

void CustomWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1b, 0x1e, 0x23));
    if (!_isFullScreen) {
        // A hairline edge stands in for the shadow where nothing composites one.
        painter.setPen(QColor(0x3a, 0x40, 0x48));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CustomWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || _isFullScreen)
        return QWidget::mousePressEvent(event);
    // Let the window manager move us where it can; otherwise move by hand.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    _dragging = true;
    _dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CustomWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragging)
        return QWidget::mouseMoveEvent(event);
    QPoint target = event->globalPosition().toPoint() - _dragOffset;
    // Never above the top of the screen's usable area, so the window can be caught again.
    if (QScreen *current = screen())
        target.setY(qMax(target.y(), current->availableGeometry().top()));
    move(target);
}

void CustomWindow::mouseReleaseEvent(QMouseEvent *event)
{
    _dragging = false;
    QWidget::mouseReleaseEvent(event);
}

#include "moc_CustomWindow.cpp"
