#include "player/VLCVideoView.h"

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
    if (picture.isEmpty() || view.isEmpty())
        return {};
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    const qint64 vw = view.width();
    const qint64 vh = view.height();
    // Compared by cross products so that no side is rounded before the
    // choice; the other side is then rounded to the nearest pixel.
    qint64 w = vw;
    qint64 h = vh;
    if (vw * ph <= vh * pw)
        h = (vw * ph * 2 + pw) / (pw * 2);
    else
        w = (vh * pw * 2 + ph) / (ph * 2);
    w = qMax<qint64>(w, 1);
    h = qMax<qint64>(h, 1);
    return {int((vw - w) / 2), int((vh - h) / 2), int(w), int(h)};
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
