#pragma once

#include <QObject>

// The observable play state the controls and the telemetry display follow.
// Every setter notifies, also when the value does not change: a repeated
// position must still move the sliders back after a drag.
class ORVPlayInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying WRITE setIsPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(int audioMediaDirection READ audioMediaDirection WRITE setAudioMediaDirection NOTIFY
                   audioMediaDirectionChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
public:
    using QObject::QObject;

    bool isPlaying() const { return _isPlaying; }
    void setIsPlaying(bool value)
    {
        _isPlaying = value;
        Q_EMIT isPlayingChanged(value);
    }
    // 0 front, 1 rear, 2 no audio.
    int audioMediaDirection() const { return _audioMediaDirection; }
    void setAudioMediaDirection(int value)
    {
        _audioMediaDirection = value;
        Q_EMIT audioMediaDirectionChanged(value);
    }
    // Fraction of the recording, 0.0 to 1.0.
    double position() const { return _position; }
    void setPosition(double value)
    {
        _position = value;
        Q_EMIT positionChanged(value);
    }
    // The rate shown to the user, 1.0 or 2.0.
    double speed() const { return _speed; }
    void setSpeed(double value)
    {
        _speed = value;
        Q_EMIT speedChanged(value);
    }
    // Shown video height over the video's own height; 0 until first known.
    double scale() const { return _scale; }
    void setScale(double value)
    {
        _scale = value;
        Q_EMIT scaleChanged(value);
    }

Q_SIGNALS:
    void isPlayingChanged(bool isPlaying);
    void audioMediaDirectionChanged(int direction);
    void positionChanged(double position);
    void speedChanged(double speed);
    void scaleChanged(double scale);

private:
    bool _isPlaying = false;
    int _audioMediaDirection = 2;
    double _position = 0.0;
    double _speed = 1.0;
    double _scale = 0.0;
};
