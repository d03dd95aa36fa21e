#pragma once

#include "player/MediaPlayer.h"

#include <QMutex>

#include <algorithm>
#include <atomic>
#include <memory>

struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_t;
class VLCVideoView;
class VideoFrameBuffer;

// The media player over libVLC 3. Pictures go into the video view's frame
// buffer; libVLC's events arrive on its own threads and are queued to this
// object's thread before anyone hears of them. libVLC and its player are
// made when the first recording is loaded, not with this object.
class VLCMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit VLCMediaPlayer(VLCVideoView *videoView,
                            QObject *parent = nullptr); // initWithVideoView
    ~VLCMediaPlayer() override;

    // What the decoder's callbacks reach: where pictures go, and the loaded
    // item for its visible picture size.
    struct DecoderContext
    {
        VideoFrameBuffer *frames = nullptr;
        QMutex mutex;
        libvlc_media_t *media = nullptr;
        // Set with each recording, cleared by its first picture.
        std::atomic<bool> awaitingPicture{false};
        VLCMediaPlayer *player = nullptr;
    };

    void setMedia(const VLCMediaPtr &media) override;
    VLCMediaPtr media() const override { return _media; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    int state() const override;
    float position() const override;
    void setPosition(float position) override;
    VLCTime time() const override;
    void setTime(const VLCTime &time) override;
    VLCTime remainingTime() const override;
    float rate() const override;
    void setRate(float rate) override;
    void jumpForward(int seconds) override;
    void setAudioMute(bool mute) override;
    void setAudioVolume(int volume) override;
    QList<int> audioTrackIndexes() const override;
    bool hasVideoOut() const override;
    QSize videoSize() const override;
    bool saveVideoSnapshotAt(const QString &path, int width, int height) override;
    bool lastTimeReport(qint64 *timeMs, qint64 *atMs) const override;

    // True once libVLC's player exists (after the first recording was loaded).
    bool hasLibVLCPlayer() const { return _player != nullptr; }
    // True once no sound output would open and the player went on without sound.
    bool playsWithoutSound() const { return _withoutSound; }
    // A player nobody hears (the second camera) leaves the sound undecoded
    // from the next recording loaded on: one decoder and sound output fewer
    // to open before its first picture, and less work while it plays.
    void setSoundDecoded(bool decoded) { _soundDecoded = decoded; }
    // The picture decoder's threads from the next recording loaded on; 0
    // leaves the choice to libVLC (one per core).
    void setDecoderThreads(int threads) { _decoderThreads = std::max(threads, 0); }

private:
    bool createPlayer();
    void stopInput();
    void applyAudio();
    void checkAudioOutput();
    static void handleEvent(const libvlc_event_t *event, void *opaque);
    void onPlaying();
    bool atEnd() const;
    qint64 lengthMs() const;
    void setDecoderMedia(libvlc_media_t *item);

    libvlc_media_player_t *_player = nullptr;
    VLCMediaPtr _media;
    std::shared_ptr<VideoFrameBuffer> _frames;
    DecoderContext _decoder;
    // One queued time report at a time: libVLC reports far more often than
    // anyone needs.
    std::atomic<bool> _timePending{false};
    // libVLC's last time report and the steady clock's milliseconds then,
    // written on libVLC's thread.
    mutable QMutex _reportMutex;
    qint64 _reportedTimeMs = -1;
    qint64 _reportedAtMs = 0;
    // A time asked for while the recording was at its end: libVLC has stopped
    // by then, so it is applied once playing again.
    qint64 _pendingTimeMs = -1;
    float _rate = 1.0f;
    // Kept for a player made later, and for a sound output that replaces one.
    int _volume = -1;
    bool _mute = false;
    bool _withoutSound = false;
    bool _soundDecoded = true;
    int _decoderThreads = 0;
};
