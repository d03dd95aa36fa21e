#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A playable recording made by ffmpeg from its own test sources, coded as the
// recorder codes its files: H.264 picture and PCM sound. The sources are
// lavfi descriptions with their durations ("testsrc=size=1280x720:rate=30:
// duration=10", "sine=frequency=440:duration=10"). ffmpeg's error lines go
// to this program's standard error. Tests take x264's fastest preset: what
// they play matters, not how well it is coded. The benches, which time the
// decoding, name the preset their recordings were made with.

// ffmpeg started on the recording; several can be made side by side, and
// ffmpegSucceeded() waits for each.
inline std::unique_ptr<QProcess>
startLavfiRecording(const QString &path, const QString &videoSource, const QString &soundSource,
                    const QString &preset = QStringLiteral("ultrafast"))
{
    auto ffmpeg = std::make_unique<QProcess>();
    ffmpeg->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg->start(QStringLiteral("ffmpeg"),
                  {"-nostdin", "-loglevel", "error",     "-y",    "-f",       "lavfi",
                   "-i",       videoSource, "-f",        "lavfi", "-i",       soundSource,
                   "-c:v",     "libx264",   "-preset",   preset,  "-pix_fmt", "yuv420p",
                   "-c:a",     "pcm_s16le", "-shortest", path});
    return ffmpeg;
}

// Any ffmpeg run a test started: it ended within the time, by itself, and
// without an error.
inline bool ffmpegSucceeded(QProcess *ffmpeg, int timeoutMs)
{
    return ffmpeg->waitForFinished(timeoutMs) && ffmpeg->exitStatus() == QProcess::NormalExit &&
           ffmpeg->exitCode() == 0;
}

inline bool makeLavfiRecording(const QString &path, const QString &videoSource,
                               const QString &soundSource, int timeoutMs,
                               const QString &preset = QStringLiteral("ultrafast"))
{
    return ffmpegSucceeded(startLavfiRecording(path, videoSource, soundSource, preset).get(),
                           timeoutMs);
}
