#include "player/VideoFrameBuffer.h"

#include <QMutexLocker>

void VideoFrameBuffer::setup(int width, int height)
{
    QMutexLocker locker(&_mutex);
    // RV32 from libVLC is B, G, R, X in memory: QImage's RGB32 on little-endian.
    _back = QImage(width, height, QImage::Format_RGB32);
    _back.fill(Qt::black);
    _front = QImage();
}

void *VideoFrameBuffer::lockBackBuffer()
{
    QMutexLocker locker(&_mutex);
    // bits() detaches when the window still holds the old picture, so the
    // decoder never writes into an image that is being painted.
    return _back.bits();
}

void VideoFrameBuffer::present()
{
    QMutexLocker locker(&_mutex);
    if (_front.size() != _back.size() || _front.format() != _back.format())
        _front = QImage(_back.size(), _back.format());
    _front.swap(_back);
    ++_presented;
    // Under the lock, so that once setFrameListener({}) returns no call is
    // still running; the listener only posts an event.
    if (_listener)
        _listener();
}

QImage VideoFrameBuffer::frontFrame() const
{
    QMutexLocker locker(&_mutex);
    return _presented > 0 ? _front : QImage();
}

QSize VideoFrameBuffer::frameSize() const
{
    QMutexLocker locker(&_mutex);
    return _back.size();
}

quint64 VideoFrameBuffer::presentedCount() const
{
    QMutexLocker locker(&_mutex);
    return _presented;
}

void VideoFrameBuffer::setFrameListener(std::function<void()> listener)
{
    QMutexLocker locker(&_mutex);
    _listener = std::move(listener);
}
