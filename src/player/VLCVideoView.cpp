#include "player/VLCVideoView.h"

#include <QPainter>

VLCVideoView::VLCVideoView(QWidget *parent)
    : QWidget(parent), _frames(std::make_shared<VideoFrameBuffer>()),
      _updatePending(std::make_shared<std::atomic<bool>>(false))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto pending = _updatePending;
    // Runs on the decoder's thread: only posts a repaint, never waits. The
    // destructor removes the listener first, and a posted call dies with us.
    _frames->setFrameListener([this, pending] {
        if (pending->exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, pending] {
                pending->store(false);
                update();
            },
            Qt::QueuedConnection);
    });
}

VLCVideoView::~VLCVideoView()
{
    _frames->setFrameListener({});
}

void VLCVideoView::setFillScreen(bool fill)
{
    _fillScreen = fill;
    update();
}

void VLCVideoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage frame = _frames->frontFrame();
    if (frame.isNull())
        return;
    const QSize target = frame.size().scaled(size(), _fillScreen ? Qt::KeepAspectRatioByExpanding
                                                                 : Qt::KeepAspectRatio);
    const QRect area(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2),
                     target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, frame);
    const quint64 presented = _frames->presentedCount();
    if (presented != _lastPresented) {
        _lastPresented = presented;
        ++_paintedFrames;
        Q_EMIT framePainted(presented);
    }
}
