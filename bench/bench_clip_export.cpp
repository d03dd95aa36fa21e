// The clip export of a 60-second picture-in-picture clip of two 720p
// channels, against the ffmpeg program doing the same decode, inset and
// encode with the same encoder settings (libx264 veryfast, CRF 23, AAC at
// 96 kb/s, index first), taking turns in the same run; each side's best of
// two rounds counts. The export's figure includes its sidecars and the
// checksums of the sources.
#include "AviChunkPatcher.h"
#include "AviTelemetryWriter.h"
#include "FfmpegEncoder.h"
#include "export/ClipExporter.h"
#include "export/ClipLayout.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kSeconds = 60;
// Each iteration runs both sides this many times, and only each side's fastest round is reported.
constexpr int kRounds = 2;
const QSize kSize(1280, 720);

// Makes the front and rear recordings once, with a shared telemetry junk chunk patched into each;
// `ok` turns false if either encode or patch fails, and the temporary folder and files go away
// when the Card is destroyed.
struct Card
{
    QTemporaryDir dir;
    QString front;
    QString rear;
    // The same instant names both files and, as microseconds since the epoch, sets the export
    // request's start.
    QDateTime start = QDateTime(QDate(2025, 1, 9), QTime(7, 5, 0), Qt::UTC);
    bool ok = false;

    Card()
    {
        const QString folder = dir.filePath(QStringLiteral("AlwaysMovie"));
        QDir().mkpath(folder);
        const avi::TelemetryBuilder drive = avi::plausibleDrive(kSeconds);
        ok = true;
        // Front first, then rear; a failure on one does not stop the other, and the path is stored
        // either way.
        for (const bool isRear : {false, true}) {
            FfmpegEncoder::Job job;
            job.outputPath = QStringLiteral("%1/alwa_%2_%3.avi")
                                 .arg(folder, start.toString(u"yyyyMMdd_HHmmss"),
                                      isRear ? QStringLiteral("R") : QStringLiteral("F"));
            job.size = kSize;
            job.seconds = kSeconds;
            job.channel = isRear ? FfmpegEncoder::Channel::Rear : FfmpegEncoder::Channel::Front;
            job.start = start;
            const QString error = FfmpegEncoder::encode(FfmpegEncoder::ffmpegPath(), job);
            if (!error.isEmpty() ||
                !AviChunkPatcher::patch(job.outputPath, drive.junkChunk()).isEmpty()) {
                std::fprintf(stderr, "cannot make the recordings: %s\n", qPrintable(error));
                ok = false;
            }
            (isRear ? rear : front) = job.outputPath;
        }
    }
};

Card &card()
{
    // Function-local static, so the recordings are made on the first call, from inside the
    // benchmark after QCoreApplication exists, and reused afterwards.
    static Card c;
    return c;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The ffmpeg program's command line for the same clip.
QStringList ffmpegArguments(const Card &card, const QString &graph, const QString &output)
{
    // Default encoder settings, so ffmpeg gets the same preset, CRF and audio bit rate the export
    // uses; only the front input's audio is mapped.
    const ClipEncoder::Settings same;
    return {"-nostdin",
            "-v",
            "error",
            "-y",
            "-i",
            card.front,
            "-i",
            card.rear,
            "-filter_complex",
            graph,
            "-map",
            "[v]",
            "-map",
            "0:a",
            "-c:v",
            "libx264",
            "-preset",
            same.preset,
            "-crf",
            QString::number(same.crf),
            "-c:a",
            "aac",
            "-b:a",
            QString::number(same.audioBitRate),
            "-movflags",
            "+faststart",
            output};
}

void BM_PipClipAgainstFfmpeg(benchmark::State &state)
{
    Card &c = card();
    if (!c.ok) {
        state.SkipWithError("no recordings");
        return;
    }
    const int width = kSize.width();
    // Gives the inset's width and margin, which the filter graph below uses so both sides draw the
    // same inset.
    const PipGeometry pip = PipGeometry::forWidth(width);
    // The machine may be shared: the two take turns, and each keeps its best.
    double ours = 1e9;
    double theirs = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const QString outFolder = c.dir.filePath(QStringLiteral("out"));
            // Emptied every round so neither program finds an output left by the round before.
            QDir(outFolder).removeRecursively();
            QDir().mkpath(outFolder);

            ClipExporter::Request request;
            request.folder = c.dir.path();
            request.startUs = c.start.toMSecsSinceEpoch() * 1000;
            // Sixty seconds in microseconds: startUs plus 60,000,000.
            request.endUs = request.startUs + kSeconds * 1000000LL;
            request.encoder.layout = ClipLayout::PictureInPicture;
            request.outputPath = outFolder + QStringLiteral("/ours.mp4");
            auto begin = std::chrono::steady_clock::now();
            const ClipExporter::Result result = ClipExporter::run(request, {}, nullptr);
            // Timed before the result is checked, so a failed run is still folded into the minimum
            // before the skip.
            ours = std::min(ours, seconds(std::chrono::steady_clock::now() - begin));
            if (!result) {
                state.SkipWithError(qPrintable(result.error));
                return;
            }

            // Scales the rear input to the inset width, with the height kept even by -2, and
            // overlays it at the bottom right, inset by the margin; eof_action=repeat holds the
            // rear's last frame if it ends before the front.
            const QString graph =
                QStringLiteral("[1:v]scale=%1:-2[small];[0:v][small]overlay=x=W-w-%2:y=H-h-%2:"
                               "eof_action=repeat,format=yuv420p[v]")
                    .arg(pip.width)
                    .arg(pip.margin);
            QProcess ffmpeg;
            begin = std::chrono::steady_clock::now();
            const QStringList args =
                ffmpegArguments(c, graph, outFolder + QStringLiteral("/theirs.mp4"));
            ffmpeg.start(FfmpegEncoder::ffmpegPath(), args);
            // Waits at most 600,000 ms, ten minutes; a timeout counts as a failure.
            if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
                state.SkipWithError("ffmpeg failed");
                return;
            }
            theirs = std::min(theirs, seconds(std::chrono::steady_clock::now() - begin));
        }
    }
    state.counters["export_s"] = ours;
    state.counters["ffmpeg_s"] = theirs;
    // Above 1 when the export is slower: 12 s against 10 s gives 1.2.
    state.counters["ratio"] = ours / theirs;
}
// Real time, since ffmpeg's work runs in a child process and would not show up in this process's
// CPU time.
BENCHMARK(BM_PipClipAgainstFfmpeg)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
