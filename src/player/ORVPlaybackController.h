#pragma once

#include "common/TimedProgress.h"
#include "library/ORVMedia.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class MediaPlayer;
class ORVBlackBoxData;
class ORVPlayInfo;
class QThreadPool;

// Plays one recording at a time: starts the picture and extracts its
// telemetry alongside, follows the player into ORVPlayInfo, watches for the end and moves
// on to the next recording, and carries out seeks, jumps, rate and volume.
// The window wires its controls to the slots and the signals to its views.
class ORVPlaybackController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 volume READ volume WRITE setVolume NOTIFY volumeChanged)
public:
    static constexpr double kEndThreshold = 0.998;
    static constexpr int kJumpMs = 10000;
    static constexpr qint64 kVolumeStep = 10;
    static constexpr qint64 kVolumeMax = 200;
    static constexpr qint64 kInitialVolume = 70;
    static constexpr double kMaxSpeed = 2.0;

    // The controller's fixed intervals, in milliseconds; tests pass short ones.
    struct Timings
    {
        // How often the end watcher looks whether the recording has ended.
        int endWatchMs = 1000;
        // The pause at a recording's end before the next one starts.
        int advanceDelayMs = 1000;
        // The loading indicator's step; it ends by itself after loadingMs.
        int loadingTickMs = 300;
        int loadingMs = 15000;
        // A started recording that the player has not confirmed by then is given up.
        int startTimeoutMs = 5000;
        // The unit of a seek's settling: the player is asked again, and the
        // seek ends, one to three of these after it was asked.
        int seekSettleMs = 100;
        // The telemetry is read once the first picture is shown, or after
        // this long when none has come by then.
        int telemetryWaitMs = 200;
    };

    ORVPlaybackController(MediaPlayer *player, ORVPlayInfo *playInfo, QObject *parent = nullptr);
    ORVPlaybackController(MediaPlayer *player, ORVPlayInfo *playInfo, const Timings &timings,
                          QObject *parent = nullptr);
    ~ORVPlaybackController() override;

    // Another player started with the starting recording (the other camera):
    // the telemetry walk waits for its first picture too.
    void awaitFirstPicture(MediaPlayer *companion);

    // The recordings the controller plays from: its own copy, replaced when a
    // scan is published, so a running scan is never read.
    void setMedias(const QList<ORVMediaPtr> &medias) { _medias = medias; }
    const QList<ORVMediaPtr> &medias() const { return _medias; }

    // Where the telemetry walks run: beside libVLC's start, which they must
    // not slow on a machine of few cores, so their threads yield to the
    // player's (nice 10); a pool of their own, so no other work inherits that.
    static QThreadPool *telemetryPool();

    // Which row plays when a row is chosen (advancing false) or when the one
    // playing ends (advancing true, given the row that played). With both
    // cameras shown, a moment's front recording leads and the advance skips
    // its rear; without a chooser the row itself, and the next row, play.
    using RowChooser = std::function<qint64(qint64 row, bool advancing)>;
    void setRowChooser(RowChooser chooser) { _rowChooser = std::move(chooser); }

    MediaPlayer *player() const { return _player; }
    ORVPlayInfo *playInfo() const { return _playInfo; }
    // The telemetry of the loaded recording; replaced whole by each extraction.
    std::shared_ptr<const ORVBlackBoxData> blackBoxData() const { return _blackBoxData; }
    // The loaded recording's telemetry walk stopped before its end.
    bool telemetryCutShort() const { return _telemetryCutShort; }

    qint64 mediaIndex() const { return _mediaIndex; }
    bool waitingForPlayStart() const { return _waitingForPlayStart; }
    bool preparingPlayNext() const { return _preparingPlayNext; }
    bool moving() const { return _moving; }
    double movingPosition() const { return _movingPosition; }
    bool stopVideoLoadingView() const { return _loading.isStopped(); }
    double progress() const { return _loading.progress(); }
    qint64 volume() const { return _volume; }
    void setVolume(qint64 volume);
    // The height the video is shown at, for the display scale.
    void setVideoContainerHeight(int height) { _videoContainerHeight = height; }

    bool playAtIndex(qint64 index);
    bool playNext();
    // Unloads the recording and calls off whatever would start one: a start
    // in progress and a pending automatic advance.
    void stopPlay();
    bool isPlaying(const MediaPlayer *player) const;
    bool hasAudio(const MediaPlayer *player) const;

public Q_SLOTS:
    void changeAndPlay(qint64 selectedRow);
    void clickPlayButton(double sliderValue);
    // Every seek (the sliders, the graph, the map's route) comes here; the
    // play state takes the target at once, playing or paused.
    void videoPositionSliderMoved(double sliderValue);
    void jumpForward();
    void jumpBackward();
    void volumeSliderMoved(int value);
    void volumeUp();
    void volumeDown();
    void increaseSpeed();
    void decreaseSpeed();
    void sizeUp();
    void sizeDown();
    void updatePlayInfoScale();
    void showLoading(const QString &message);
    void hideLoading();

Q_SIGNALS:
    void volumeChanged(qint64 volume);
    // To the window: which row to select, what the position sliders show, the
    // volume slider, the video view's visibility, a size step.
    void selectRow(qint64 row);
    void positionSliderValueRequested(double value);
    void volumeSliderValueRequested(int value);
    void videoViewVisibleChanged(bool visible);
    void videoScaleIndexRequested(int step);
    // The controls go back to their start before a recording plays.
    void controlsReset();
    // A recording's telemetry is being extracted: blackBoxData() is about to be replaced.
    void extractionStarted();
    // The new recording's telemetry is in blackBoxData(); it may come after
    // the first picture, and never comes for a start that was stopped or
    // replaced meanwhile.
    void telemetryReady();
    // The player has confirmed that the started recording plays.
    void playStarted();
    void loadingShown();
    void loadingProgressChanged(double progress);
    void loadingHidden();
    // A recording that could not be played; the list stays usable.
    void playFailed(const QString &fileName);
    // The play position was moved (a seek or a jump) to this fraction; the
    // desktop's player controls tell their remotes.
    void positionJumped(double position);

private:
    void mediaPlayerStateChanged();
    void mediaPlayerTimeChanged();
    void didStartPlayer();
    void didFinishPlay();
    void giveUpStart();
    void startTimerPlayNext();
    void timerPlayNext();
    void syncVideoPositionDelay(int settleUnits);
    void updateVideoUI();
    void updateAudioUI();
    void chooseAudioAuto();
    void initMediaControlView();
    void extractTelemetry(quint64 generation);
    void startPendingExtraction();
    void firstPictureShown();

    MediaPlayer *_player;
    ORVPlayInfo *_playInfo;
    QList<ORVMediaPtr> _medias;
    RowChooser _rowChooser;
    std::shared_ptr<const ORVBlackBoxData> _blackBoxData;
    bool _telemetryCutShort = false;

    qint64 _mediaIndex = -1;
    bool _preparingPlayNext = false;
    bool _waitingForPlayStart = false;
    bool _moving = false;
    double _movingPosition = 0.0;
    qint64 _volume = kInitialVolume;
    int _videoContainerHeight = 0;
    // Thins out position updates: the first time change after a reset and
    // every third one after it move the position.
    int _timeChangeCounter = -1;
    // Each start numbers its extraction; a late result of an older one is dropped.
    quint64 _startGeneration = 0;
    // The started recording's telemetry is still to be read.
    bool _extractionPending = false;
    // First pictures still to come before the walk begins.
    int _picturesAwaited = 0;
    QMetaObject::Connection _companionPicture;
    QTimer _extractionWait;

    QTimer _playStopTimer;
    QTimer _playNextTimer;
    TimedProgress _loading;
    QTimer _startTimeout;
    int _seekSettleMs;
};
