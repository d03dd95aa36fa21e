/*
 * Runs one export from start to end on the calling thread. It checks the four targets, scans the
 * folder, plans the segments, then encodes the clip and writes the GPX, CSV and SHA-256 files,
 * each into a StagedFile beside its target. The staged files are hashed and flushed with fsync,
 * and only then renamed over their targets; on every early return, the destructors remove the
 * temporary names. Progress runs from 0 to 0.9 while encoding and from 0.9 to 1 while hashing, and
 * the cancel flag goes to the walker, the encoder and the manifest and is also checked between
 * steps.
 */
#include "export/ClipExporter.h"

#include "export/ClipPlan.h"
#include "export/ClipTelemetry.h"
#include "export/LibavInput.h"
#include "export/Sha256Manifest.h"
#include "library/DirectoryWalker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

extern "C" {
#include <libavutil/log.h>
}

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file written under a hidden temporary name beside its target
// (".NAME.XXXXXX.tmp") and renamed over it at the end; removed unless committed.
class StagedFile
{
public:
    explicit StagedFile(const QString &target) : m_target(target) {}
    // Every path out of run before commit, including an error return, takes the temporary file
    // away here.
    ~StagedFile()
    {
        if (!m_tempPath.isEmpty() && !m_committed)
            QFile::remove(m_tempPath);
    }

    // A new file with the mode any new file gets (0666 under the umask).
    QString create()
    {
        const QFileInfo info(m_target);
        // Stale temporary files of the same target are cleared before a new one is added.
        removeLeftovers(info);
        // O_EXCL makes the open fail on an existing name, so a clash with another export's
        // temporary file only costs a retry with a new random name. Any other error ends the
        // attempt at once.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // For a target clip.mp4 the name looks like .clip.mp4.0a3f19c2.tmp. The number is
            // padded to eight hex digits, which is the eight-character pattern that
            // removeLeftovers looks for.
            const QString name =
                QStringLiteral(".%1.%2.tmp")
                    .arg(info.fileName())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            const QString path = info.dir().filePath(name);
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // Only the name is reserved here; the descriptor is closed, and the file is reopened
            // by path when it is written.
            if (fd >= 0) {
                ::close(fd);
                m_tempPath = path;
                return {};
            }
            if (errno != EEXIST)
                return QStringLiteral("cannot write in %1: %2")
                    .arg(info.absolutePath(), systemText(errno));
        }
        return QStringLiteral("cannot write in %1: no free temporary name")
            .arg(info.absolutePath());
    }

    QString write(const std::string &bytes)
    {
        QFile file(m_tempPath);
        // A short write counts as a failure, so a sidecar is never committed with only part of its
        // text.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            return QStringLiteral("cannot write %1: %2").arg(m_target, file.errorString());
        return {};
    }

    // Flushed to the device before the rename, so that a power cut after it
    // cannot leave the name on an empty file.
    QString sync() const
    {
        const int fd = ::open(QFile::encodeName(m_tempPath).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            return QStringLiteral("cannot write %1: %2").arg(m_target, systemText(error));
        }
        ::close(fd);
        return {};
    }

    QString commit()
    {
        // The temporary name lies in the target's folder, so rename replaces an existing target in
        // one step.
        if (::rename(QFile::encodeName(m_tempPath).constData(),
                     QFile::encodeName(m_target).constData()) != 0)
            return QStringLiteral("cannot write %1: %2").arg(m_target, systemText(errno));
        m_committed = true;
        return {};
    }
    // Takes a committed file away again when a later one could not be written.
    void undo()
    {
        // Only a target that this file renamed is removed; an uncommitted file leaves the target
        // untouched.
        if (m_committed)
            QFile::remove(m_target);
    }

    // The temporary files of exports that a power cut or a kill ended: no
    // export writes one for this long without touching it.
    static void removeLeftovers(const QFileInfo &info)
    {
        const QDir dir = info.dir();
        // A temporary file left untouched for more than five minutes is taken to belong to an
        // export that no longer runs.
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-5 * 60);
        const QStringList names =
            dir.entryList({QLatin1Char('.') + info.fileName() + QLatin1String(".????????.tmp")},
                          QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QString &name : names) {
            const QFileInfo leftover(dir.filePath(name));
            if (leftover.lastModified().toUTC() < old)
                QFile::remove(leftover.filePath());
        }
    }

    const QString &tempPath() const { return m_tempPath; }
    const QString &target() const { return m_target; }

private:
    QString m_target;
    QString m_tempPath;
    bool m_committed = false;
};

} // namespace

QStringList ClipExporter::sidecarPaths(const QString &outputPath)
{
    const QFileInfo info(outputPath);
    QString base = info.fileName();
    // Only a .mp4 ending, in any case, is replaced: a.MP4 gives a.gpx, a.csv and a.sha256, while
    // a.mov gives a.mov.gpx and so on. run relies on this order: gpx, then csv, then sha256.
    if (base.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        base.chop(4);
    const QDir dir = info.dir();
    return {dir.filePath(base + QLatin1String(".gpx")), dir.filePath(base + QLatin1String(".csv")),
            dir.filePath(base + QLatin1String(".sha256"))};
}

std::int64_t ClipExporter::durationUs(const QString &path)
{
    LibavInput input;
    // A file that cannot be opened reports -1, which ClipPlan::make skips as unreadable.
    if (!input.open(path, false, false).isEmpty())
        return -1;
    return input.durationUs();
}

ClipExporter::Result ClipExporter::run(const Request &request, const Progress &progress,
                                       const std::atomic_bool *cancel)
{
    // libavcodec and libx264 report every step on standard error; only real
    // trouble is worth a line there.
    av_log_set_level(AV_LOG_ERROR);
    Result result;
    const auto isCancelled = [cancel] { return cancel && cancel->load(); };
    const QString output = QFileInfo(request.outputPath).absoluteFilePath();
    const QStringList sidecars = sidecarPaths(output);
    const QStringList targets = QStringList{output} + sidecars;
    for (const QString &target : targets) {
        const QFileInfo info(target);
        // Overwrite replaces only regular files; a folder or another non-file under a target's
        // name stops the export either way.
        if (info.exists() && (!request.overwrite || !info.isFile())) {
            result.error = QStringLiteral("%1 exists already").arg(target);
            return result;
        }
    }

    DirectoryWalker walker([cancel] { return !cancel || !cancel->load(); });
    walker.setLimit(0);
    DirectoryWalker::Result walk;
    const QList<ORVMediaPtr> recordings = walker.scan(request.folder, &walk);
    // Cancellation is checked before the scan's error, so a scan stopped by Cancel reports
    // cancellation.
    if (isCancelled()) {
        result.cancelled = true;
        return result;
    }
    if (!walk) {
        result.error = walk.error;
        return result;
    }
    const ClipPlan::Result plan =
        ClipPlan::make(recordings, request.startUs, request.endUs, &ClipExporter::durationUs);
    if (!plan) {
        result.error = plan.error;
        return result;
    }
    // Even with overwrite, the export must not put its files in place of the
    // recordings it reads.
    for (const ClipSegment &segment : plan.segments) {
        for (const QString &source : {segment.frontPath, segment.rearPath}) {
            const QString canonical = QFileInfo(source).canonicalFilePath();
            for (const QString &target : targets) {
                // A target that does not exist yet, or an empty rear path, has an empty canonical
                // path and never matches.
                if (!canonical.isEmpty() && QFileInfo(target).canonicalFilePath() == canonical) {
                    result.error = QStringLiteral("%1 is a recording of the clip").arg(target);
                    return result;
                }
            }
        }
    }
    // The result's range is the covered part, which may be narrower than the range that was asked
    // for.
    result.startUs = plan.segments.first().fromUs;
    result.endUs = plan.segments.last().toUs;

    // staged follows the order of targets: 0 clip, 1 gpx, 2 csv, 3 sha256. A failed create returns
    // with the staged files made so far, and their destructors remove them.
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const QString &target : targets) {
        staged.push_back(std::make_unique<StagedFile>(target));
        result.error = staged.back()->create();
        if (!result.error.isEmpty())
            return result;
    }

    ClipTelemetry telemetry;
    telemetry.load(plan.segments);
    const bool mile = request.mileDisplay;
    const ClipEncoder::Result encoded = ClipEncoder::encode(
        plan.segments, request.encoder,
        [&telemetry, mile](std::int64_t clockUs) { return telemetry.overlayText(clockUs, mile); },
        staged[0]->tempPath(),
        [&progress](double done) {
            if (progress)
                progress(done * 0.9);
        },
        cancel);
    if (!encoded) {
        result.error = encoded.error;
        result.cancelled = encoded.cancelled;
        return result;
    }
    result.error = staged[1]->write(telemetry.gpx(QFileInfo(output).completeBaseName()));
    if (result.error.isEmpty())
        result.error = staged[2]->write(telemetry.csv(mile));
    if (!result.error.isEmpty())
        return result;

    Sha256Manifest manifest(QFileInfo(output).absolutePath());
    QStringList sources;
    for (const ClipSegment &segment : plan.segments) {
        sources << segment.frontPath;
        if (!segment.rearPath.isEmpty())
            sources << segment.rearPath;
    }
    // Three staged outputs plus every source. With two segments that each have a rear file, 7
    // files are hashed, and each one adds 0.1 / 7 to the progress.
    const qsizetype toHash = 3 + sources.size();
    qsizetype hashed = 0;
    // The manifest names each staged output by its target but reads the bytes from the temporary
    // file, so the list matches the files after the rename.
    auto hashOne = [&](const QString &path, const QString &bytesAt) {
        const bool ok = manifest.add(path, bytesAt, &result.error, cancel);
        if (progress)
            progress(0.9 + 0.1 * double(++hashed) / double(toHash));
        return ok;
    };
    for (int i = 0; i < 3; ++i) {
        if (!hashOne(staged[i]->target(), staged[i]->tempPath()))
            break;
    }
    for (const QString &source : sources) {
        if (!result.error.isEmpty() || isCancelled() || !hashOne(source, source))
            break;
    }
    // Cancellation takes precedence over any error that a cancelled hash left, and the staged
    // files are removed on return.
    if (isCancelled()) {
        result.cancelled = true;
        result.error.clear();
        return result;
    }
    if (!result.error.isEmpty())
        return result;
    result.error = staged[3]->write(manifest.text().toStdString());
    // All four files are flushed before any is renamed; the first failure stops the rest.
    for (const auto &file : staged) {
        if (result.error.isEmpty())
            result.error = file->sync();
    }
    if (!result.error.isEmpty())
        return result;
    // The clip comes last: a clip under its name always has its data beside it.
    for (int i : {1, 2, 3, 0}) {
        result.error = staged[i]->commit();
        // A failed rename takes back every file already renamed, so no sidecar set is left without
        // its clip.
        if (!result.error.isEmpty()) {
            for (const auto &file : staged)
                file->undo();
            return result;
        }
    }
    // The folder itself is flushed so that the renames survive a power cut; a failure here is
    // ignored, because the files are in place already.
    const QByteArray folder = QFile::encodeName(QFileInfo(output).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    result.files = targets;
    return result;
}
