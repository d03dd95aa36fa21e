#include "player/FrameCapture.h"

#include "common/Logging.h"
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

#include <unistd.h>

namespace {

const QString kCaptureName = QStringLiteral("nivo_capture.jpg");

// A folder of our own: not a link, owned by us, readable by no one else.
bool isPrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(geteuid()))
        return false;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(info.permissions() & others);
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
    const QString folder = QDir(base).filePath(QStringLiteral("orv-capture"));
    if (!QFileInfo(folder).isSymLink())
        QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!isPrivateFolder(folder)) {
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
    // The saved file holds the JPEG data whatever its name; an existing file
    // is left as it was.
    if (!QFile::copy(picture, *chosen))
        qCInfo(lcPlayer, "capture not copied to %s", qUtf8Printable(*chosen));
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
