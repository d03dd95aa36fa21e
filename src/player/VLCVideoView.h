#pragma once

#include "player/VideoFrameBuffer.h"

#include <QWidget>

#include <atomic>
#include <memory>

// Paints the player's latest picture, whole and as large as the view allows,
// with black bars where the view's shape differs from the picture's.
class VLCVideoView : public QWidget
{
    Q_OBJECT
public:
    explicit VLCVideoView(QWidget *parent = nullptr);
    ~VLCVideoView() override;

    // Where a picture of the given size goes in a view of the given size:
    // the largest rectangle of the picture's shape that fits, centred. The
    // recorder burns its date and time into the picture's corners, so the
    // picture is never cropped. Empty when either size is empty.
    static QRect pictureArea(const QSize &picture, const QSize &view);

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
    quint64 _paintedFrames = 0;
    quint64 _lastPresented = 0;
};
