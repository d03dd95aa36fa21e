#pragma once

#include "LavfiRecording.h"

#include <QProcess>

#include <QImage>
#include <QString>

// Recordings whose pictures say which frame they are: ffmpeg's moving test
// pattern (something real to decode) with the frame number written over its
// top-left corner as 16 black or white stripes, lowest bit first, each
// kFrameCodeStripe pixels wide and kFrameCodeHeight high. Two recordings made
// alike show the same number at the same instant of play.
constexpr int kFrameCodeBits = 16;
constexpr int kFrameCodeStripe = 20;
constexpr int kFrameCodeHeight = 40;

inline QString frameCodeSource(int width, int height, int seconds)
{
    // The stripes are worked out one pixel each and then scaled up: the
    // expression per pixel of the whole band cost more than the coding.
    return QStringLiteral("testsrc2=s=%1x%2:r=30:d=%3,format=yuv420p[a];"
                          "nullsrc=s=%4x1:r=30:d=%3,format=yuv420p,"
                          "geq=lum='255*mod(floor(N/pow(2\\,X))\\,2)':cb=128:cr=128,"
                          "scale=%5:%6:flags=neighbor[b];"
                          "[a][b]overlay=0:0:shortest=1[out0]")
        .arg(width)
        .arg(height)
        .arg(seconds)
        .arg(kFrameCodeBits)
        .arg(kFrameCodeBits * kFrameCodeStripe)
        .arg(kFrameCodeHeight);
}

// Coded as makeLavfiRecording() codes, but with a key frame every second, as
// the recorder writes them: a seek then decodes at most a second of pictures.
inline bool makeFrameCodeRecording(const QString &path, int width, int height, int seconds,
                                   int timeoutMs,
                                   const QString &preset = QStringLiteral("ultrafast"))
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin",  "-loglevel",
                  "error",     "-y",
                  "-f",        "lavfi",
                  "-i",        frameCodeSource(width, height, seconds),
                  "-f",        "lavfi",
                  "-i",        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                  "-c:v",      "libx264",
                  "-preset",   preset,
                  "-g",        "30",
                  "-pix_fmt",  "yuv420p",
                  "-c:a",      "pcm_s16le",
                  "-shortest", path});
    return ffmpegSucceeded(&ffmpeg, timeoutMs);
}

// The first `seconds` of a recording made above, without coding it again:
// its key frames fall on whole seconds, so a copy of the packets up to there
// shows the same pictures as a recording made that long, in a fraction of the
// time.
inline bool cutFrameCodeRecording(const QString &source, const QString &path, int seconds,
                                  int timeoutMs)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-y", "-i", source,
                                            "-t", QString::number(seconds), "-c", "copy", path});
    return ffmpegSucceeded(&ffmpeg, timeoutMs);
}

// The frame number a picture shows in the given rectangle of an image (where
// the picture was drawn, maybe scaled); -1 when a stripe is neither black
// nor white, as when no picture is there.
inline int readFrameCode(const QImage &image, const QRect &picture, const QSize &pictureSize)
{
    if (image.isNull() || picture.isEmpty() || pictureSize.isEmpty())
        return -1;
    const double scale = double(picture.width()) / pictureSize.width();
    int code = 0;
    for (int bit = 0; bit < kFrameCodeBits; ++bit) {
        const int x = picture.x() + int((bit * kFrameCodeStripe + kFrameCodeStripe / 2) * scale);
        const int y = picture.y() + int(kFrameCodeHeight / 2 * scale);
        if (!image.rect().contains(x, y))
            return -1;
        const int grey = qGray(image.pixel(x, y));
        if (grey > 170)
            code |= 1 << bit;
        else if (grey > 85)
            return -1;
    }
    return code;
}
