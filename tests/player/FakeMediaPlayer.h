/*
 * Stands in for MediaPlayer in player tests. Each setter stores its value in a public field, and
 * some also count calls or log values in positionsSet and timesSet; getters read the same fields
 * back. Nothing changes on its own: a test moves playerState, playing or timeMs through
 * reportPlaying(), reportState() and reportTime(). Each of these updates the fields before
 * emitting stateChanged() or timeChanged(), so connected slots read the new values.
 */
#pragma once

#include "player/MediaPlayer.h"

// A player that does what it is told and reports what the test says: tests
// set its state and times, then emit its signals as libVLC's adapter would.
class FakeMediaPlayer : public MediaPlayer
{
public:
    void setMedia(const VLCMediaPtr &media) override
    {
        _media = media;
        // Each new media gets the fake's lengthMs; clearing the media stops the fake without
        // counting a stop.
        if (_media)
            _media->setLength(lengthMs);
        else
            playing = false, playerState = Stopped;
    }
    VLCMediaPtr media() const override { return _media; }
    void play() override { ++playCount; }
    void pause() override
    {
        ++pauseCount;
        // Pause clears playing but leaves playerState as it was, unlike stop().
        playing = false;
    }
    void stop() override
    {
        ++stopCount;
        playing = false;
        playerState = Stopped;
    }
    bool isPlaying() const override { return playing; }
    int state() const override { return playerState; }
    float position() const override { return playerPosition; }
    void setPosition(float value) override
    {
        playerPosition = value;
        positionsSet.append(value);
    }
    VLCTime time() const override { return VLCTime::timeWithInt(timeMs); }
    void setTime(const VLCTime &value) override
    {
        timeMs = value.intValue();
        timesSet.append(timeMs);
    }
    // timeMs - lengthMs: at 15000 of 60000 this gives -45000.
    VLCTime remainingTime() const override { return VLCTime::timeWithInt(timeMs - lengthMs); }
    float rate() const override { return playerRate; }
    void setRate(float value) override
    {
        playerRate = value;
        // rateChanging is emitted after the rate is stored, so a slot that reads rate() gets the
        // new value.
        Q_EMIT rateChanging(value);
    }
    void jumpForward(int seconds) override { jumpedSeconds += seconds; }
    void setAudioMute(bool mute) override { muted = mute; }
    void setAudioVolume(int value) override { volume = value; }
    QList<int> audioTrackIndexes() const override { return audioTracks; }
    // There is video output only once a test gives picture a non-empty size.
    bool hasVideoOut() const override { return !picture.isEmpty(); }
    QSize videoSize() const override { return picture; }
    bool saveVideoSnapshotAt(const QString &, int, int) override { return false; }

    // What libVLC would report after playing started.
    void reportPlaying()
    {
        playing = true;
        playerState = Playing;
        Q_EMIT stateChanged();
    }
    void reportState(int value, bool isPlayingNow)
    {
        playerState = value;
        playing = isPlayingNow;
        Q_EMIT stateChanged();
    }
    void reportTime(qint64 milliseconds)
    {
        timeMs = milliseconds;
        Q_EMIT timeChanged();
    }

    qint64 lengthMs = 60000;
    qint64 timeMs = 0;
    float playerPosition = 0.0f;
    float playerRate = 1.0f;
    int playerState = Stopped;
    bool playing = false;
    bool muted = true;
    int volume = -1;
    int jumpedSeconds = 0;
    int playCount = 0;
    int pauseCount = 0;
    int stopCount = 0;
    QList<int> audioTracks{0};
    QSize picture;
    QList<float> positionsSet;
    QList<qint64> timesSet;

private:
    VLCMediaPtr _media;
};
