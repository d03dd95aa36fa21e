#pragma once

#include "player/VideoFrameBuffer.h"

#include <QWidget>

#include <atomic>
#include <memory>

// Paints the player's latest picture, scaled to fill the view.
class VLCVideoView : public QWidget
{
    Q_OBJECT
public:
    explicit VLCVideoView(QWidget *parent = nullptr);
    ~VLCVideoView() override;

    // True: fill the whole view and crop what overflows; false: fit inside it.
    void setFillScreen(bool fill);
    bool fillScreen() const { return _fillScreen; }

    std::shared_ptr<VideoFrameBuffer> frameBuffer() const { return _frames; }
    quint64 paintedFrameCount() const { return _paintedFrames; }

Q_SIGNALS:
    // After a paint that showed a picture not shown before.
    void framePainted(quint64 presentedCount);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VideoFrameBuffer> _frames;
    // Coalesces the decoder's repaint requests: one queued update at a time.
    std::shared_ptr<std::atomic<bool>> _updatePending;
    bool _fillScreen = true;
    quint64 _paintedFrames = 0;
    quint64 _lastPresented = 0;
};
