#include "player/FrameCapture.h"

#include "common/AtomicFileWriter.h"
#include "common/Logging.h"
#include "common/RegularFile.h"
#include "player/MediaPlayer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QtConcurrent>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCaptureName = QStringLiteral("nivo_capture.jpg");
// A snapshot is one picture of the video; anything much larger in its place
// is not one.
constexpr qint64 kMaxPictureBytes = qint64(256) << 20;

// Makes the folder owner-only and checks that the picture's name in it is a
// plain file of ours or nothing yet. Everything goes through the folder's own
// descriptor, opened without following a link, so a link put in the folder's
// place is refused rather than have its target's permissions changed, and a
// link put at the picture's name is refused rather than written through.
bool makePrivate(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
              ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    if (ok) {
        struct stat picture;
        const QByteArray name = QFile::encodeName(kCaptureName);
        if (::fstatat(fd, name.constData(), &picture, AT_SYMLINK_NOFOLLOW) == 0) {
            // Not a link, not another kind of file, and not a second name of a
            // file elsewhere (left there while the folder was still open).
            ok = S_ISREG(picture.st_mode) && picture.st_uid == ::geteuid() && picture.st_nlink == 1;
        } else {
            ok = errno == ENOENT;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace

FrameCapture::FrameCapture(MediaPlayer &player, QWidget *window, QObject *parent)
    : QObject(parent), m_player(player), m_window(window),
      m_savePanel(&FrameCapture::openSavePanel),
      m_viewer([](const QUrl &file) { QDesktopServices::openUrl(file); })
{}

FrameCapture::~FrameCapture() = default;

QString FrameCapture::captureFilePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return {};
    QDir().mkpath(base);
    const QString folder = QDir(base).filePath(QStringLiteral("orv-capture"));
    if (!makePrivate(folder)) {
        qCWarning(lcPlayer, "capture folder %s is not private", qUtf8Printable(folder));
        return {};
    }
    return QDir(folder).filePath(kCaptureName);
}

bool FrameCapture::takeSnapshot(QString *path)
{
    *path = captureFilePath();
    if (path->isEmpty())
        return false;
    if (!m_player.saveVideoSnapshotAt(*path, 0, 0)) {
        qCWarning(lcPlayer, "snapshot to %s failed", qUtf8Printable(*path));
        return false;
    }
    return true;
}

std::optional<QString> FrameCapture::openSavePanel(QWidget *window)
{
    QFileDialog panel(window);
    panel.setWindowTitle(QStringLiteral("Save Settings"));
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setOption(QFileDialog::ShowDirsOnly, false);
    panel.setFilter(panel.filter() | QDir::Hidden);
    panel.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    panel.selectFile(QStringLiteral("nivo_capture.png"));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().constFirst();
}

void FrameCapture::captureVideo()
{
    if (!m_player.isPlaying())
        return;
    QString picture;
    if (!takeSnapshot(&picture))
        return;
    const std::optional<QString> chosen = m_savePanel(m_window);
    if (!chosen)
        return;
    // The saved file holds the JPEG data whatever its name. The panel has
    // asked before replacing a file; the writer keeps the old one whole if
    // the new one cannot be written, and refuses what is not a regular file.
    QString error;
    QFile file;
    QByteArray data;
    if (RegularFile::openForReading(file, picture, &error)) {
        if (file.size() > kMaxPictureBytes)
            error = QStringLiteral("the picture is too large");
        else
            data = file.readAll();
    }
    if (!error.isEmpty() || !AtomicFileWriter::writeFile(*chosen, data, &error))
        qCInfo(lcPlayer, "capture not copied to %s: %s", qUtf8Printable(*chosen),
               qUtf8Printable(error));
    m_viewer(QUrl::fromLocalFile(picture));
}

QPrinter *FrameCapture::loadPrintInfo()
{
    if (!m_printInfo)
        m_printInfo = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printInfo.get();
}

void FrameCapture::print()
{
    if (!m_player.media())
        return;
    QString picture;
    if (!takeSnapshot(&picture))
        return;
    auto *dialog = new QPrintDialog(loadPrintInfo(), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    connect(dialog, &QDialog::finished, this, &FrameCapture::printPanelDidEnd);
    dialog->open();
}

void FrameCapture::printPanelDidEnd(int result)
{
    if (result != QDialog::Accepted)
        return;
    QPrinter *printer = loadPrintInfo();
    const bool toPrinter =
        printer->outputFormat() == QPrinter::NativeFormat && printer->outputFileName().isEmpty();
    CupsPrinter::Options options;
    const QString media = printer->pageLayout().pageSize().key();
    if (!media.isEmpty())
        options.append({QByteArrayLiteral("media"), media.toUtf8()});
    if (printer->copyCount() > 1)
        options.append({QByteArrayLiteral("copies"), QByteArray::number(printer->copyCount())});
    const QString name = printer->printerName();
    const QString picture = captureFilePath();

    // The print server may be slow to answer; the window stays responsive.
    auto *watcher = new QFutureWatcher<CupsPrinter::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        Q_EMIT printFinished(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([toPrinter, name, picture, options] {
        return CupsPrinter::printJpegFile(toPrinter, name, picture,
                                          QStringLiteral("nivo_capture.jpg"), options);
    }));
}
