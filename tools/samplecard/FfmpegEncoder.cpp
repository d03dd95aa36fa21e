/*
 * Builds the ffmpeg command line for one recording and runs it as a child process. arguments()
 * joins two generated lavfi inputs, a test pattern and a sine tone, with the filter chain from
 * videoFilter() and fixed codec settings. encode() runs that command and waits up to two minutes.
 * It turns a failed start, a timeout or a nonzero exit into a message.
 */
#include "FfmpegEncoder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kFramesPerSecond = 30;
// 120000 ms, reported as 120 s in the timeout message.
constexpr int kTimeoutMs = 120000;
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

QString videoFilter(const FfmpegEncoder::Job &job)
{
    const bool rear = job.channel == FfmpegEncoder::Channel::Rear;
    // The rear camera gets other colours so that the two channels are told
    // apart at a glance; the pattern's own clock and frame number stay.
    QStringList filters;
    if (rear)
        filters << QStringLiteral("hue=h=180");
    // %{pts:gmtime:N} shows the frame's time plus N seconds as UTC, so the burnt-in clock starts
    // at job.start. Its colons are escaped because a colon separates drawtext options. Without the
    // font or a valid start, no text is drawn.
    if (QFileInfo::exists(QString::fromLatin1(kFont)) && job.start.isValid()) {
        filters << QStringLiteral("drawtext=fontfile=%1:fontsize=h/20:fontcolor=white:box=1:"
                                  "boxcolor=black@0.6:x=w-tw-h/40:y=h-th-h/40:"
                                  "text='%2  %{pts\\:gmtime\\:%3}'")
                       .arg(QString::fromLatin1(kFont),
                            rear ? QStringLiteral("REAR") : QStringLiteral("FRONT"))
                       .arg(job.start.toSecsSinceEpoch());
    }
    // "null" is ffmpeg's pass-through filter, so -vf always gets a valid chain, as for a front job
    // with no font.
    return filters.isEmpty() ? QStringLiteral("null") : filters.join(QLatin1Char(','));
}

} // namespace

QString FfmpegEncoder::ffmpegPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QStringList FfmpegEncoder::arguments(const Job &job)
{
    const QString seconds = QString::number(job.seconds);
    const bool rear = job.channel == Channel::Rear;
    // -g with the frame rate puts a keyframe every second, and yuv420p needs even sides, which
    // main's size check ensures. -shortest stops at the shorter input. -f avi names the container
    // because the output path ends in .part, not .avi.
    return {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-v"),
            QStringLiteral("error"), QStringLiteral("-y"),
            // Video: a moving pattern with a clock and a frame counter.
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4")
                .arg(job.size.width())
                .arg(job.size.height())
                .arg(kFramesPerSecond)
                .arg(seconds),
            // Audio: a tone, lower on the rear channel.
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=16000:duration=%2")
                .arg(rear ? 330 : 440)
                .arg(seconds),
            QStringLiteral("-vf"), videoFilter(job), QStringLiteral("-c:v"),
            QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"),
            QString::number(kFramesPerSecond), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
            QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-shortest"),
            QStringLiteral("-f"), QStringLiteral("avi"), job.outputPath};
}

QString FfmpegEncoder::encode(const QString &ffmpeg, const Job &job)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(ffmpeg, arguments(job));
    if (!process.waitForStarted())
        return QStringLiteral("cannot start %1: %2").arg(ffmpeg, process.errorString());
    // On timeout the process is killed and waited for again, so the QProcess is not destroyed
    // while ffmpeg still runs.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("ffmpeg did not finish %1 within %2 s")
            .arg(job.outputPath)
            .arg(kTimeoutMs / 1000);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Stderr is read only after exit and only on failure; stdout is kept apart and ignored.
        const QString err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return QStringLiteral("ffmpeg failed on %1 (exit code %2): %3")
            .arg(job.outputPath)
            .arg(process.exitCode())
            .arg(err.isEmpty() ? QStringLiteral("no message") : err);
    }
    return {};
}
