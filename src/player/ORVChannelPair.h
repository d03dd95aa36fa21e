#pragma once

#include "library/ORVMedia.h"
#include "player/ORVChannelLayout.h"
#include "player/ORVDriftCorrector.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class MediaPlayer;
class ORVChannelStage;
class ORVPlaybackController;
class VLCVideoView;

// The second camera. The playback controller plays one recording (the
// leader) as before; with both cameras shown this object plays the other
// camera's recording of the same moment on a second player (the follower),
// keeps it on the leader's clock (ORVDriftCorrector), mirrors play, pause,
// seeks and rate, and arranges both pictures on a stage. The follower is
// always silent: the sound, the timeline and the telemetry are the leader's,
// and with both cameras shown the leader is the moment's front recording.
class ORVChannelPair : public QObject
{
    Q_OBJECT
public:
    // What the window shows, in the order the C key cycles through. The
    // front view is the one-camera player: each row plays alone.
    enum View : int
    {
        FrontView = 0,
        RearView = 1,
        BothInset = 2,
        BothSideBySide = 3
    };
    static constexpr View kLastView = BothSideBySide;
    static constexpr int kSyncIntervalMs = 100;
    // A leader clock this far from where it should be was moved (a seek, a jump).
    static constexpr qint64 kLeaderJumpMs = 400;

    // The leader, its view and the controller exist already; the follower
    // and its view belong to this object from here on.
    ORVChannelPair(ORVPlaybackController *controller, VLCVideoView *leaderView,
                   MediaPlayer *follower, VLCVideoView *followerView, QObject *parent = nullptr);
    ~ORVChannelPair() override;

    ORVChannelStage *stage() const { return _stage; }
    MediaPlayer *follower() const { return _follower; }
    VLCVideoView *followerView() const { return _followerView; }
    const ORVDriftCorrector &corrector() const { return _corrector; }

    View view() const { return _view; }
    bool showsBoth() const { return _view != FrontView; }
    ORVChannelLayout::Corner insetCorner() const { return _corner; }
    bool swapped() const { return _swapped; }
    // The short name of a view, for the button.
    static QString viewText(View view);

    // The recordings of the list, to find each one's partner.
    void setMedias(const QList<ORVMediaPtr> &medias);
    // The controller's row chooser: with both cameras shown a row plays its
    // moment's front recording, and the advance skips the moment's rear.
    qint64 chooseRow(qint64 row, bool advancing) const;
    // The picture as the user sees it, both channels at their own
    // resolution, as a JPEG file; the leader's own snapshot with one camera.
    bool saveSnapshot(const QString &path) const;

public Q_SLOTS:
    void setView(ORVChannelPair::View view);
    void cycleView();
    void swap();
    void setInsetCorner(ORVChannelLayout::Corner corner);
    // One look at both players; the timer calls it, tests may too.
    void syncNow();

Q_SIGNALS:
    void viewChanged(ORVChannelPair::View view);

private:
    // A player's play time between its reports: libVLC updates the time it
    // answers only a few times a second, so the last report is carried on
    // by the wall clock from the moment it changed.
    struct PlayClock
    {
        qint64 reportedMs = -1;
        qint64 sinceMs = 0;
        // After a seek: reports made before it are old news, and the clock
        // stands at the target until the player reports again.
        qint64 staleBeforeMs = 0;
        bool waiting = false;
        void report(qint64 nowMs, qint64 timeMs);
        void seeked(qint64 nowMs, qint64 targetMs);
        qint64 at(qint64 nowMs, double rate, bool playing) const;
    };
    struct Slots
    {
        VLCVideoView *front = nullptr;
        VLCVideoView *rear = nullptr;
    };
    static qint64 nowMs();
    static void readClock(const MediaPlayer *player, PlayClock *clock);
    void leaderStarting(qint64 row);
    void leaderSeeking(qint64 targetMs);
    void leaderChanged();
    void loadFollower();
    void shareDecoding();
    void apply(const ORVDriftCorrector::Action &action);
    void updateStage();
    bool leaderIsRear() const;
    bool followerEnded() const;
    qint64 rowOfPath(const QString &path) const;
    Slots slotsNow() const;

    ORVPlaybackController *_controller;
    MediaPlayer *_leader;
    VLCVideoView *_leaderView;
    MediaPlayer *_follower;
    VLCVideoView *_followerView;
    ORVChannelStage *_stage;
    QList<ORVMediaPtr> _medias;
    QList<qsizetype> _partners;
    View _view = FrontView;
    ORVChannelLayout::Corner _corner = ORVChannelLayout::kDefaultCorner;
    bool _swapped = false;
    // The leader's recording the follower was chosen for.
    QString _leaderPath;
    bool _hasPartner = false;
    // The controller has started the leader and libVLC has not said so yet:
    // a stopped leader then is the stop before the start, not a stop.
    bool _leaderStarting = false;
    ORVDriftCorrector _corrector;
    PlayClock _leaderClock;
    PlayClock _followerClock;
    qint64 _lastLookMs = -1;
    qint64 _lastLeaderMs = -1;
    QTimer _syncTimer;
    // The follower stands still (paused) until this fires: it was ahead.
    QTimer _holdTimer;
};
