#pragma once

#include <QImage>
#include <QMutex>

#include <functional>

// Three picture buffers between the decoder's thread and the window, passed
// round under one lock: the decoder writes into its own, swaps it with the
// waiting one when the picture is due, and the window swaps the waiting one
// with the one it shows. Each buffer belongs to one side at a time, so a
// late repaint never makes either side copy or wait for a picture, and
// nothing here calls back into the player.
class VideoFrameBuffer
{
public:
    // A picture the window may read until it takes the next one.
    struct Picture
    {
        QImage image;
        quint64 number = 0; // presentedCount() when it was presented
    };

    // Decoder side: the size libVLC decodes to, then one lock/present pair per picture.
    void setup(int width, int height);
    void *lockBackBuffer();
    void present();

    // Window side, from one thread. takeLatest() hands over the newest
    // presented picture (or keeps the one shown when nothing newer came);
    // null until a picture of the current size was presented.
    Picture takeLatest();
    // An independent copy of the newest picture, for capture.
    QImage copyLatest();
    QSize frameSize() const;
    quint64 presentedCount() const;
    // When the newest picture was presented, in nanoseconds of
    // std::chrono::steady_clock; 0 before the first. A bench's exact measure
    // of the time to a picture, where polling the count would round it up.
    qint64 lastPresentedAt() const;
    // Called on the decoder's thread after each present, under the lock; it
    // must only post an event.
    void setFrameListener(std::function<void()> listener);

private:
    mutable QMutex _mutex;
    // The images' shallow copies on the window side share the pixels; the
    // decoder writes through the pointers taken when they were made, so no
    // write ever detaches a copy.
    QImage _images[3];
    uchar *_bits[3] = {};
    int _back = 0;
    int _waiting = 1;
    int _shown = 2;
    bool _waitingIsNew = false;
    quint64 _waitingNumber = 0;
    quint64 _shownNumber = 0;
    quint64 _presented = 0;
    qint64 _presentedAt = 0;
    std::function<void()> _listener;
};
