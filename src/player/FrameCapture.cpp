#include "player/FrameCapture.h"

#include "common/AtomicFileWriter.h"
#include "common/Logging.h"
#include "common/RegularFile.h"
#include "player/CupsPrinter.h"
#include "player/MediaPlayer.h"
#include "widgets/ORVAlertSheet.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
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

// Reads the picture the player wrote, refusing what is not a regular file
// or is far too large to be one picture.
QByteArray readPicture(const QString &path, QString *error)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, error))
        return {};
    if (file.size() > kMaxPictureBytes) {
        *error = QStringLiteral("the picture is too large");
        return {};
    }
    QByteArray data = file.readAll();
    if (data.isEmpty())
        *error = file.errorString();
    return data;
}

// The format a saved picture is written in, from its name: the JPEG as the
// player wrote it for ".jpg" and ".jpeg", another format the image writer
// knows by its own suffix, and PNG (the name offered) otherwise.
QByteArray formatForName(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "jpg" || suffix == "jpeg")
        return QByteArrayLiteral("jpeg");
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return QByteArrayLiteral("png");
}

// The picture's bytes in `format`; empty with `error` set when it cannot be
// converted.
QByteArray encodePicture(const QByteArray &jpeg, const QByteArray &format, QString *error)
{
    if (format == "jpeg")
        return jpeg; // no second lossy compression
    QImage image;
    if (!image.loadFromData(jpeg, "JPEG")) {
        *error = QStringLiteral("the picture could not be read");
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        *error = writer.errorString();
        return {};
    }
    return bytes;
}

} // namespace

FrameCapture::FrameCapture(MediaPlayer &player, QWidget *window, QObject *parent)
    : QObject(parent), m_player(player), m_window(window),
      m_savePanel([this](QWidget *window) { return openSavePanel(window, m_startFolder); }),
      m_viewer([](const QUrl &file) { QDesktopServices::openUrl(file); }),
      m_printer(std::make_shared<CupsPrinter>())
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
    if (path->isEmpty()) {
        showAlertSheet(m_window, qtTrId("msg.capture_failed"),
                       //% "There is no private folder to put the picture in."
                       qtTrId("msg.capture_failed.folder"));
        return false;
    }
    if (!(m_snapshot ? m_snapshot(*path) : m_player.saveVideoSnapshotAt(*path, 0, 0))) {
        qCWarning(lcPlayer, "snapshot to %s failed", qUtf8Printable(*path));
        //% "The picture could not be taken"
        showAlertSheet(m_window, qtTrId("msg.capture_failed"),
                       //% "The player could not write the picture shown."
                       qtTrId("msg.capture_failed.text"));
        return false;
    }
    return true;
}

std::optional<QString> FrameCapture::openSavePanel(QWidget *window, const QString &startFolder)
{
    QFileDialog panel(window);
    //% "Save the picture"
    panel.setWindowTitle(qtTrId("capture.save.title"));
    panel.setAcceptMode(QFileDialog::AcceptSave);
    //% "PNG picture (*.png)"
    panel.setNameFilters({qtTrId("capture.filter.png"),
                          //% "JPEG picture (*.jpg *.jpeg)"
                          qtTrId("capture.filter.jpeg")});
    panel.setDefaultSuffix(QStringLiteral("png"));
    panel.setOption(QFileDialog::ShowDirsOnly, false);
    panel.setFilter(panel.filter() | QDir::Hidden);
    panel.setDirectory(startFolder.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                           : startFolder);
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
    // The panel has asked before replacing a file; the writer keeps the old
    // one whole if the new one cannot be written, and refuses what is not a
    // regular file.
    QString error;
    const QByteArray jpeg = readPicture(picture, &error);
    const QByteArray data =
        error.isEmpty() ? encodePicture(jpeg, formatForName(*chosen), &error) : QByteArray();
    if (!error.isEmpty() || !AtomicFileWriter::writeFile(*chosen, data, &error)) {
        qCInfo(lcPlayer, "capture not copied to %s: %s", qUtf8Printable(*chosen),
               qUtf8Printable(error));
        //% "The picture could not be saved"
        showAlertSheet(m_window, qtTrId("msg.capture_save_failed"),
                       QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(*chosen), error));
    }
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
    const QString picture = captureFilePath();
    // "Print to File (PDF)" names the file; Qt writes the PDF itself.
    if (!printer->outputFileName().isEmpty()) {
        writePdf(printer, picture);
        return;
    }
    PicturePrinter::Options options;
    const QString media = printer->pageLayout().pageSize().key();
    if (!media.isEmpty())
        options.append({QByteArrayLiteral("media"), media.toUtf8()});
    if (printer->copyCount() > 1)
        options.append({QByteArrayLiteral("copies"), QByteArray::number(printer->copyCount())});
    const QString name = printer->printerName();

    // The print server may be slow to answer; the window stays responsive.
    auto *watcher = new QFutureWatcher<PicturePrinter::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, name] {
        watcher->deleteLater();
        showPrinterResult(watcher->result(), name);
    });
    watcher->setFuture(QtConcurrent::run([printer = m_printer, name, picture, options] {
        return printer->printJpegFile(name, picture, QStringLiteral("nivo_capture.jpg"), options);
    }));
}

void FrameCapture::showPrinterResult(const PicturePrinter::Result &result,
                                     const QString &printerName)
{
    using Outcome = PicturePrinter::Outcome;
    QString text;
    switch (result.outcome) {
    case Outcome::Printed:
        Q_EMIT printFinished(true);
        return;
    case Outcome::NotAPrinter:
        //% "No printer was chosen."
        text = qtTrId("msg.print.not_a_printer");
        break;
    case Outcome::PrinterNotFound:
        //% "The print server does not know the printer %1."
        text = qtTrId("msg.print.printer_not_found").arg(printerName);
        break;
    case Outcome::NoDocumentFormats:
        //% "The printer %1 did not say which documents it can print."
        text = qtTrId("msg.print.no_formats").arg(printerName);
        break;
    case Outcome::JpegNotSupported:
        //% "The printer %1 cannot print JPEG pictures."
        text = qtTrId("msg.print.no_jpeg").arg(printerName);
        break;
    case Outcome::PrintFailed:
        //% "The printer %1 refused the job (error %2)."
        text = qtTrId("msg.print.refused").arg(printerName).arg(result.error);
        break;
    }
    //% "The picture was not printed"
    showAlertSheet(m_window, qtTrId("msg.print_failed"), text);
    Q_EMIT printFinished(false);
}

void FrameCapture::writePdf(QPrinter *printer, const QString &picture)
{
    const QString target = printer->outputFileName();
    QString error;
    QImage image;
    const QByteArray jpeg = readPicture(picture, &error);
    if (error.isEmpty() && !image.loadFromData(jpeg, "JPEG"))
        error = QStringLiteral("the picture could not be read");
    if (error.isEmpty()) {
        // One page: the picture scaled to fit the printable area, centred.
        printer->setOutputFormat(QPrinter::PdfFormat);
        QPainter painter;
        if (painter.begin(printer)) {
            const QRect area = painter.viewport();
            const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
            const QRect placed(area.x() + (area.width() - size.width()) / 2,
                               area.y() + (area.height() - size.height()) / 2, size.width(),
                               size.height());
            painter.drawImage(placed, image);
            if (!painter.end())
                error = QStringLiteral("the file could not be written");
        } else {
            error = QStringLiteral("the file could not be created");
        }
    }
    const QString shown = QDir::toNativeSeparators(target);
    if (!error.isEmpty()) {
        qCWarning(lcPlayer, "PDF not written to %s: %s", qUtf8Printable(target),
                  qUtf8Printable(error));
        //% "The PDF file could not be written"
        showAlertSheet(m_window, qtTrId("msg.print_pdf_failed"),
                       QStringLiteral("%1\n%2").arg(shown, error));
        Q_EMIT printFinished(false);
        return;
    }
    //% "The picture was printed to a PDF file"
    showAlertSheet(m_window, qtTrId("msg.print_pdf"), shown);
    Q_EMIT printFinished(true);
}

#include "moc_FrameCapture.cpp"
