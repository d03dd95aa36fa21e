/*
 * Plans and produces a sample card. plan() lists the recordings, named from the drive's start
 * time, a folder kind and a channel suffix. make() walks that list in order and builds fresh
 * telemetry each time the moment changes. Each recording is encoded to a .part file, patched with
 * the telemetry and renamed into place. Last come the default settings file and the drive record
 * log, whose length follows from the plan's last moment.
 */
#include "SampleCardMaker.h"

#include "AviChunkPatcher.h"
#include "AviTelemetryWriter.h"
#include "DriveRecordLog.h"

#include "records/ORVFlashDataFile.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

struct Kind
{
    const char *folder;
    const char *prefix;
};

constexpr Kind kAlways{"AlwaysMovie", "alwa_"};
constexpr Kind kEvent{"EventMovie", "event_"};
constexpr Kind kMotion{"MotionMovie", "motion_"};

QString fileName(const Kind &kind, const QDateTime &start, const char *suffix)
{
    // For example, kMotion with an empty suffix gives MotionMovie/motion_ followed by the
    // yyyyMMdd_HHmmss start and .avi.
    return QStringLiteral("%1/%2%3%4.avi")
        .arg(QLatin1String(kind.folder), QLatin1String(kind.prefix),
             start.toString(QStringLiteral("yyyyMMdd_HHmmss")), QLatin1String(suffix));
}

} // namespace

const QStringList &SampleCardMaker::folders()
{
    static const QStringList list{QLatin1String(kAlways.folder), QLatin1String(kEvent.folder),
                                  QLatin1String(kMotion.folder)};
    return list;
}

QList<SampleCardMaker::Recording> SampleCardMaker::plan(const Options &options)
{
    using Channel = FfmpegEncoder::Channel;
    const QDateTime start = avi::Drive().utc;
    // Moments follow back to back: with 10-second recordings, moment 2 is named 20 s after the
    // drive's start.
    const auto at = [&](int moment) { return start.addSecs(qint64(moment) * options.seconds); };
    // Front and rear of a moment must stay adjacent and moments must rise. make() builds new
    // telemetry whenever the moment changes and counts moments from the last entry.
    QList<Recording> list{
        {fileName(kAlways, at(0), "_F"), Channel::Front, 0},
        {fileName(kAlways, at(0), "_R"), Channel::Rear, 0},
    };
    if (options.minimal)
        return list;
    list += {
        {fileName(kAlways, at(1), "_F"), Channel::Front, 1},
        {fileName(kAlways, at(1), "_R"), Channel::Rear, 1},
        {fileName(kEvent, at(2), ""), Channel::Front, 2},
        {fileName(kMotion, at(3), ""), Channel::Front, 3},
    };
    return list;
}

int SampleCardMaker::make(const QString &outDir, const Options &options, QTextStream &out,
                          QTextStream &err)
{
    const QString ffmpeg = FfmpegEncoder::ffmpegPath();
    if (ffmpeg.isEmpty()) {
        err << "orv-samplecard: ffmpeg was not found on PATH; install it (scripts/setup does)\n";
        return 1;
    }
    const QDir root(outDir);
    for (const QString &folder : folders()) {
        if (!root.mkpath(folder)) {
            err << "orv-samplecard: cannot create " << root.filePath(folder) << "\n";
            return 1;
        }
    }

    QElapsedTimer timer;
    timer.start();
    avi::Drive drive;
    // -1 matches no moment, so the first recording always builds telemetry.
    int moment = -1;
    QByteArray telemetry;
    QDateTime momentStart;
    for (const Recording &rec : plan(options)) {
        if (rec.moment != moment) {
            // Front and rear of one moment carry the same stretch of the drive.
            moment = rec.moment;
            momentStart = drive.utc;
            avi::TelemetryBuilder builder;
            // One drive object is advanced by options.seconds per moment, so consecutive moments
            // carry consecutive stretches of the drive.
            avi::driveOn(builder, drive, options.seconds);
            telemetry = builder.junkChunk();
        }
        const QString finalPath = root.filePath(rec.relativePath);
        const QString partPath = finalPath + QStringLiteral(".part");
        FfmpegEncoder::Job job;
        job.outputPath = partPath;
        job.size = options.size;
        job.seconds = options.seconds;
        job.channel = rec.channel;
        job.start = momentStart;
        QString error = FfmpegEncoder::encode(ffmpeg, job);
        if (error.isEmpty())
            error = AviChunkPatcher::patch(partPath, telemetry);
        if (error.isEmpty()) {
            // QFile::rename does not overwrite, so an older file of that name is removed first.
            QFile::remove(finalPath);
            if (!QFile::rename(partPath, finalPath))
                error = QStringLiteral("cannot rename %1 to %2").arg(partPath, finalPath);
        }
        // The first failure stops the run. Recordings already renamed stay; only this .part file
        // is removed.
        if (!error.isEmpty()) {
            QFile::remove(partPath);
            err << "orv-samplecard: " << error << "\n";
            return 1;
        }
        out << finalPath << "\n";
        // Flushed per file, so a caller reading out sees each path as soon as it exists.
        out.flush();
    }
    // The recorder's own files beside the recordings: its settings as it
    // writes them at first start, and its drive record log of the whole drive.
    const QString config = root.filePath(QStringLiteral("config.bin"));
    // A result that tests true is treated as failure.
    if (const auto failure = writeDefaultSettingFile(config)) {
        err << "orv-samplecard: cannot write " << config << "\n";
        return 1;
    }
    out << config << "\n";
    const QString drv = root.filePath(QString::fromLatin1(ORVFlashDataFile::kCardPath));
    // Relies on plan order: the last entry has the highest moment, so moments times seconds covers
    // every recording's stretch. For example, 4 moments of 10 s give 40 records.
    const int moments = plan(options).constLast().moment + 1;
    // QSaveFile writes to a temporary file and replaces drv only on commit(), so a failed write
    // leaves any existing log unchanged.
    QSaveFile log(drv);
    // The folder by its absolute name: root.mkpath() takes a relative name
    // as relative to root, and drv already starts with root's own.
    if (!root.mkpath(QFileInfo(drv).absolutePath()) || !log.open(QIODevice::WriteOnly) ||
        log.write(DriveRecordLog::fileBytes(moments * options.seconds)) < 0 || !log.commit()) {
        err << "orv-samplecard: cannot write " << drv << "\n";
        return 1;
    }
    out << drv << "\n";
    out << "orv-samplecard: made in " << timer.elapsed() << " ms\n";
    return 0;
}
