#include "player/VLCVideoView.h"

#include "player/ORVChannelLayout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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

QRect VLCVideoView::pictureArea(const QSize &picture, const QSize &view)
{
    return ORVChannelLayout::letterbox(picture, QRect(QPoint(0, 0), view));
}

void VLCVideoView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const VideoFrameBuffer::Picture picture = _frames->takeLatest();
    const QRect area = pictureArea(picture.image.size(), size());
    // Only the bars are filled: the picture covers the rest, and a fill
    // under it costs as much again at full screen.
    for (const QRect &bar : QRegion(event->rect()).subtracted(area))
        painter.fillRect(bar, Qt::black);
    if (area.isEmpty())
        return;
    // An unscaled picture is a plain copy; only a scaled one needs filtering.
    if (area.size() != picture.image.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture.image);
    if (picture.number != _lastPresented) {
        _lastPresented = picture.number;
        ++_paintedFrames;
        Q_EMIT framePainted(picture.number);
    }
}

#include "moc_VLCVideoView.cpp"
