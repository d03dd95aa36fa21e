#pragma once

#include "player/VLCMedia.h"
#include "player/VLCTime.h"

#include <QList>
#include <QObject>
#include <QSize>

// The one media player of the window, as the playback controller uses it.
// The libVLC adapter implements it; tests put a fake in its place.
// Both signals are delivered on the thread the player lives on.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    // The states the window tells apart. A recording played to its end is
    // reported as Paused too, with position 1.0, so "state 6" means "paused or
    // at the end".
    enum State : int
    {
        Stopped = 0,
        Opening = 1,
        Buffering = 2,
        Error = 4,
        Playing = 5,
        Paused = 6
    };

    using QObject::QObject;

    // Nothing (a null pointer) unloads.
    virtual void setMedia(const VLCMediaPtr &media) = 0;
    virtual VLCMediaPtr media() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual int state() const = 0;

    // Fraction of the recording, 0.0 to 1.0.
    virtual float position() const = 0;
    virtual void setPosition(float position) = 0;
    virtual VLCTime time() const = 0;
    virtual void setTime(const VLCTime &time) = 0;
    // Negative: the milliseconds still to play.
    virtual VLCTime remainingTime() const = 0;
    virtual float rate() const = 0;
    virtual void setRate(float rate) = 0;
    virtual void jumpForward(int seconds) = 0;

    virtual void setAudioMute(bool mute) = 0;
    // 0 to 200; 100 is the recording's own level.
    virtual void setAudioVolume(int volume) = 0;
    virtual QList<int> audioTrackIndexes() const = 0;

    virtual bool hasVideoOut() const = 0;
    virtual QSize videoSize() const = 0;
    // The picture shown now as a JPEG file; 0 × 0 keeps its own size.
    virtual bool saveVideoSnapshotAt(const QString &path, int width, int height) = 0;

    // The last play time the player reported, and when it did (milliseconds
    // of the steady clock): its time is updated only a few times a second,
    // and a follower must know how old the figure is. False when unknown.
    virtual bool lastTimeReport(qint64 *timeMs, qint64 *atMs) const
    {
        Q_UNUSED(timeMs);
        Q_UNUSED(atMs);
        return false;
    }

Q_SIGNALS:
    void stateChanged();
    void timeChanged();
    // Told to go to another time (setTime, setPosition), at once: a second
    // player that follows this one goes along in the same moment.
    void seeking(qint64 targetMs);
    // Told to play at another rate (setRate), at once, for the same reason.
    void rateChanging(float rate);
    // The first picture of the recording set last is on its way to the screen.
    void firstPictureShown();
};
