#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

// Encodes one short recording the way the recorder writes them: H.264 video
// and PCM audio in an AVI file, a test pattern with a running clock, and the
// recorder's date and time burnt in when a font is at hand.
class FfmpegEncoder
{
public:
    enum class Channel
    {
        Front,
        Rear
    };

    struct Job
    {
        QString outputPath;
        QSize size{1280, 720};
        int seconds = 10;
        Channel channel = Channel::Front;
        QDateTime start; // burnt into the picture
    };

    // The ffmpeg on PATH, or an empty text.
    static QString ffmpegPath();

    static QStringList arguments(const Job &job);

    // Runs ffmpeg; returns an empty text on success, else what failed.
    static QString encode(const QString &ffmpeg, const Job &job);
};
