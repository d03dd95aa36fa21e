#pragma once

#include <QImage>
#include <QMutex>

#include <functional>

// Two picture buffers between the decoder's thread and the window. The decoder
// writes into the back buffer and swaps it to the front when the picture is
// due; the window takes the front one under the same lock. Nothing here calls
// back into the player, so the decoder never waits for the window.
class VideoFrameBuffer
{
public:
    // Decoder side: the size libVLC decodes to, then one lock/present pair per picture.
    void setup(int width, int height);
    void *lockBackBuffer();
    void present();

    // Window side.
    QImage frontFrame() const;
    QSize frameSize() const;
    quint64 presentedCount() const;
    // Called on the decoder's thread after each present, under the lock; it
    // must only post an event.
    void setFrameListener(std::function<void()> listener);

private:
    mutable QMutex _mutex;
    QImage _back;
    QImage _front;
    quint64 _presented = 0;
    std::function<void()> _listener;
};
