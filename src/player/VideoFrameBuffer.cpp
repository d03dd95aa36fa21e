#include "player/VideoFrameBuffer.h"

#include <QMutexLocker>

#include <chrono>
#include <utility>

void VideoFrameBuffer::setup(int width, int height)
{
    QMutexLocker locker(&_mutex);
    // RV32 from libVLC is B, G, R, X in memory: QImage's RGB32 on little-endian.
    // The window may still hold a shallow copy of an old image; replacing
    // ours leaves its pixels alive until it lets go.
    // libVLC sets the format up several times while it opens a file, and
    // the recorder's files all have one size: buffers of the right size are
    // kept, as the decoder overwrites every pixel before a picture is shown.
    if (_images[0].size() != QSize(width, height)) {
        for (int i = 0; i < 3; ++i) {
            _images[i] = QImage(width, height, QImage::Format_RGB32);
            _bits[i] = _images[i].bits();
        }
    }
    _waitingIsNew = false;
    _waitingNumber = 0;
    _shownNumber = 0;
}

void *VideoFrameBuffer::lockBackBuffer()
{
    QMutexLocker locker(&_mutex);
    return _bits[_back];
}

void VideoFrameBuffer::present()
{
    QMutexLocker locker(&_mutex);
    std::swap(_back, _waiting);
    _waitingIsNew = true;
    _waitingNumber = ++_presented;
    _presentedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
    // Under the lock, so that once setFrameListener({}) returns no call is
    // still running; the listener only posts an event.
    if (_listener)
        _listener();
}

VideoFrameBuffer::Picture VideoFrameBuffer::takeLatest()
{
    QMutexLocker locker(&_mutex);
    if (_waitingIsNew) {
        std::swap(_waiting, _shown);
        std::swap(_waitingNumber, _shownNumber);
        _waitingIsNew = false;
    }
    if (_shownNumber == 0)
        return {};
    return {_images[_shown], _shownNumber};
}

QImage VideoFrameBuffer::copyLatest()
{
    // The shown buffer is the window's until its next take, so the copy
    // needs no lock.
    return takeLatest().image.copy();
}

QSize VideoFrameBuffer::frameSize() const
{
    QMutexLocker locker(&_mutex);
    return _images[_back].size();
}

quint64 VideoFrameBuffer::presentedCount() const
{
    QMutexLocker locker(&_mutex);
    return _presented;
}

qint64 VideoFrameBuffer::lastPresentedAt() const
{
    QMutexLocker locker(&_mutex);
    return _presentedAt;
}

void VideoFrameBuffer::setFrameListener(std::function<void()> listener)
{
    QMutexLocker locker(&_mutex);
    _listener = std::move(listener);
}
