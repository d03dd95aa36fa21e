/*
 * Tests FrameCapture as it takes a snapshot from a player, saves it where a save panel says, shows
 * it through a viewer, and prints it to a PDF file or a print server. SnapshotPlayer stands in for
 * the player and writes a real JPEG of one solid colour, so the saved, shown and printed bytes can
 * be compared with what it wrote. FakePrinter records each print job under a mutex and returns a
 * preset Result. initTestCase points XDG_RUNTIME_DIR at an owner-only temporary folder, and
 * captureFilePath resolves under that folder. Each test swaps in its panel, viewer and printer
 * through setters before calling captureVideo or print.
 */
#include "FakeMediaPlayer.h"
#include "common/ORVLanguage.h"
#include "player/FrameCapture.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QMutex>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Capture and the print dialog's end, with a player whose snapshot is a
// small JPEG and the panels answered by the test.

namespace {

// Records each snapshot path in call order, so tests can count captures and find the file that was
// written.
class SnapshotPlayer : public FakeMediaPlayer
{
public:
    QStringList snapshots;
    // Tests change this between captures so that a second picture differs from the first in both
    // bytes and pixels.
    QColor colour = Qt::red;

    // A width or height of 0 or less falls back to 64 × 48. The return value is whatever
    // QImage::save gives, so an unwritable path reports failure.
    bool saveVideoSnapshotAt(const QString &path, int width, int height) override
    {
        snapshots << path;
        QImage frame(width > 0 ? width : 64, height > 0 ? height : 48, QImage::Format_RGB32);
        frame.fill(colour);
        return frame.save(path, "JPG");
    }
};

// A print server that records the job and answers as told.
class FakePrinter : public PicturePrinter
{
public:
    // Returned unchanged by every printJpegFile call; tests set its outcome and error before
    // printing.
    Result answer;
    // Held while a job is recorded and again while the test reads the record, so the two never
    // overlap even if the job runs on another thread.
    mutable QMutex lock;
    // These fields are mutable because printJpegFile is const. queues gains one entry per job,
    // while received and options keep only the last job.
    mutable QStringList queues;
    mutable QByteArray received;
    mutable Options options;

    Result printJpegFile(const QString &printerName, const QString &jpegFile, const QString &,
                         const Options &jobOptions) const override
    {
        QMutexLocker locked(&lock);
        queues << printerName;
        QFile file(jpegFile);
        // Reads the file at call time, so the test sees the exact bytes that reached the printer;
        // an unreadable file leaves received empty.
        received = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        options = jobOptions;
        return answer;
    }
};

// Takes the format from the file's content, not its suffix, so PNG data saved under a .jpg name
// still reports png.
QString formatOf(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return QString::fromLatin1(reader.format());
}

// Returns null when the window has no message box below it, which tests use to prove that no alert
// was raised.
QMessageBox *alertOf(QWidget *window)
{
    return window->findChild<QMessageBox *>();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read, write and execute for the owner only, with every group and other bit clear.
const QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

class TestFrameCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theCaptureFileIsPrivate();
    void linksAreRefused_data();
    void linksAreRefused();
    void captureSavesAndShowsThePicture();
    void captureSavesInTheFormatOfItsName_data();
    void captureSavesInTheFormatOfItsName();
    void printNeedsARecordingAndAPrinter();
    void printerAnswersAreShown_data();
    void printerAnswersAreShown();

private:
    // Serves as XDG_RUNTIME_DIR for every test; the folder and its contents go when the test
    // object is destroyed.
    QTemporaryDir m_runtime;
};

void TestFrameCapture::initTestCase()
{
    // English is installed so the alert texts compared below match their English wording.
    ORVLanguage::installTranslations(QStringLiteral("en"));
    QVERIFY(m_runtime.isValid());
    // Restricted to the owner, so the only widened permissions seen later are the ones a test sets
    // on purpose.
    QFile::setPermissions(m_runtime.path(), kOwnerOnly);
    // Set before any capture, so captureFilePath builds its path under m_runtime, as
    // theCaptureFileIsPrivate checks.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void TestFrameCapture::theCaptureFileIsPrivate()
{
    const QString folder = m_runtime.filePath("orv-capture");
    // A folder left open to everyone is closed again before it is used.
    QVERIFY(QDir().mkpath(folder));
    // Others get read, write and execute on top of the owner bits. captureFilePath must strip
    // these again: no group or other bit may remain, and all owner bits must stay set.
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ReadOther | QFileDevice::WriteOther |
                                      QFileDevice::ExeOther);
    const QString path = FrameCapture::captureFilePath();
    QCOMPARE(path, QDir(folder).filePath("nivo_capture.jpg"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
    QVERIFY(QFileInfo(folder).permissions().testFlags(kOwnerOnly));
}

void TestFrameCapture::linksAreRefused_data()
{
    QTest::addColumn<QString>("linkAt"); // relative to the runtime folder
    QTest::addColumn<QString>("target"); // relative to a folder elsewhere
    // With an empty target the link points at the elsewhere folder itself, so the capture folder
    // becomes a link to a directory open to others.
    QTest::newRow("link as the folder") << "orv-capture"
                                        << "";
    // The picture name points at an existing file whose contents must come through unchanged.
    QTest::newRow("link as the picture") << "orv-capture/nivo_capture.jpg"
                                         << "victim.jpg";
    // The link's target does not exist, yet the link itself must still be refused.
    QTest::newRow("dangling link as the picture") << "orv-capture/nivo_capture.jpg"
                                                  << "missing";
    // An empty target again, so this time the picture name is a link to a directory.
    QTest::newRow("link to a folder as the picture") << "orv-capture/nivo_capture.jpg"
                                                     << "";
}

void TestFrameCapture::linksAreRefused()
{
    QFETCH(QString, linkAt);
    QFETCH(QString, target);
    const QString folder = m_runtime.filePath("orv-capture");
    // Each row starts from a fresh, empty capture folder, because earlier rows and tests leave
    // links or files in it.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    QTemporaryDir elsewhere;
    const QFileDevice::Permissions open =
        kOwnerOnly | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The link's target is opened to others, so the test can check below that nothing tightened
    // its permissions through the link.
    QVERIFY(QFile::setPermissions(elsewhere.path(), open));
    const QByteArray victim = "not a picture";
    {
        QFile file(elsewhere.filePath("victim.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(victim);
    }
    // In the folder row the real folder is deleted so that the link can take its name.
    if (linkAt == "orv-capture")
        QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::link(elsewhere.filePath(target), m_runtime.filePath(linkAt)));

    SnapshotPlayer player;
    player.playing = true;
    QWidget window;
    FrameCapture capture(player, &window);
    bool panelShown = false;
    // This panel returns no path; panelShown records whether the capture got as far as asking
    // where to save.
    capture.setSavePanel([&](QWidget *) -> std::optional<QString> {
        panelShown = true;
        return std::nullopt;
    });
    // The refusal must log a warning matching this pattern; QTest fails the test if an ignored
    // message is never emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not private"));
    capture.captureVideo();

    // No picture is taken, nothing is written through the link, and the
    // link's target keeps its permissions.
    QVERIFY(player.snapshots.isEmpty());
    QVERIFY(!panelShown);
    QCOMPARE(readAll(elsewhere.filePath("victim.jpg")), victim);
    QCOMPARE(QFileInfo(elsewhere.path()).permissions() & open, open);
    // The link is left in place, neither removed nor replaced.
    QVERIFY(QFileInfo(m_runtime.filePath(linkAt)).isSymLink());

    // Once the link is gone, a non-empty path comes back, so the refusal was caused by the link
    // alone.
    QVERIFY(QFile::remove(m_runtime.filePath(linkAt)));
    QVERIFY(!FrameCapture::captureFilePath().isEmpty());
}

void TestFrameCapture::captureSavesAndShowsThePicture()
{
    SnapshotPlayer player;
    QWidget window;
    FrameCapture capture(player, &window);
    QTemporaryDir documents;
    QStringList panels;
    // The panel reads chosen at each call, so changing it between captures changes the answer; an
    // empty value makes the panel cancel.
    QString chosen = documents.filePath("nivo_capture.png");
    capture.setSavePanel([&](QWidget *parent) -> std::optional<QString> {
        // Records whether the panel was parented on the capture's window.
        panels << (parent == &window ? "window" : "other");
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    });
    QList<QUrl> shown;
    // The viewer receives the URL of the captured file, not of the chosen copy, as the comparison
    // below shows.
    capture.setViewer([&](const QUrl &url) { shown << url; });

    // Paused: nothing at all.
    capture.captureVideo();
    QVERIFY(player.snapshots.isEmpty());
    QVERIFY(panels.isEmpty());

    player.playing = true;
    capture.captureVideo();
    const QString picture = FrameCapture::captureFilePath();
    QCOMPARE(player.snapshots, QStringList{picture});
    QCOMPARE(panels, QStringList{"window"});
    // The snapshot is JPEG, yet the .png name yields PNG content.
    QCOMPARE(formatOf(chosen), QString("png"));
    QCOMPARE(shown, QList<QUrl>{QUrl::fromLocalFile(picture)});

    // The panel has asked before replacing a file: the new picture replaces
    // it, and the file keeps its permissions.
    const QByteArray first = readAll(chosen);
    // Permissions are narrowed to owner read and write; after the overwrite the owner bits must
    // still be exactly these.
    QVERIFY(QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    player.colour = Qt::blue;
    capture.captureVideo();
    QVERIFY(readAll(chosen) != first);
    // Pixels are compared rather than bytes, because the copy is PNG while its source is JPEG.
    QCOMPARE(QImage(chosen).convertToFormat(QImage::Format_RGB32),
             QImage(picture).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QFileInfo(chosen).permissions() & kOwnerOnly,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(shown.size(), 2);

    // A target that is not a regular file is refused and the user told; the
    // picture is still shown.
    chosen = documents.filePath("folder.jpg");
    // A directory with a .jpg name. The capture must leave it a directory, raise an alert naming
    // it, and still show the snapshot.
    QVERIFY(QDir().mkdir(chosen));
    QVERIFY(!alertOf(&window));
    capture.captureVideo();
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(shown.size(), 3);
    QVERIFY(alertOf(&window));
    QVERIFY(alertOf(&window)->informativeText().contains(chosen));

    // Cancelled: the picture is taken but not shown.
    chosen.clear();
    capture.captureVideo();
    // Four captures reached the player while it was playing: two saved, one refused and this
    // cancelled one. The viewer count stays at 3.
    QCOMPARE(player.snapshots.size(), 4);
    QCOMPARE(shown.size(), 3);
}

void TestFrameCapture::captureSavesInTheFormatOfItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    // Expected names are QImageReader's format names, so .jpg and .JPEG both read back as jpeg.
    QTest::newRow("png") << "nivo_capture.png"
                         << "png";
    QTest::newRow("jpg") << "shot.jpg"
                         << "jpeg";
    QTest::newRow("JPEG in capitals") << "shot.JPEG"
                                      << "jpeg";
    QTest::newRow("another known format") << "shot.bmp"
                                          << "bmp";
    // A missing or unknown suffix falls back to PNG.
    QTest::newRow("no suffix: the offered PNG") << "shot"
                                                << "png";
    QTest::newRow("unknown suffix: the offered PNG") << "shot.xyz"
                                                     << "png";
}

void TestFrameCapture::captureSavesInTheFormatOfItsName()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    SnapshotPlayer player;
    player.playing = true;
    QWidget window;
    FrameCapture capture(player, &window);
    QTemporaryDir documents;
    const QString chosen = documents.filePath(name);
    // The panel always gives the same path, and the viewer does nothing so that no window opens.
    capture.setSavePanel([&](QWidget *) -> std::optional<QString> { return chosen; });
    capture.setViewer([](const QUrl &) {});
    capture.captureVideo();

    QCOMPARE(formatOf(chosen), format);
    // The player's picture, pixel for pixel.
    const QImage saved(chosen, qPrintable(format));
    const QImage snapshot(FrameCapture::captureFilePath(), "JPEG");
    // 64 × 48 is SnapshotPlayer's fallback size, so the saved copy is neither scaled nor cropped
    // relative to the snapshot.
    QCOMPARE(saved.size(), QSize(64, 48));
    // The copy is read with the format detected from its content, and must decode to the same
    // pixels as the JPEG snapshot.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             snapshot.convertToFormat(QImage::Format_RGB32));
    // A JPEG name keeps the player's own bytes: no second lossy compression.
    if (format == "jpeg")
        QCOMPARE(readAll(chosen), readAll(FrameCapture::captureFilePath()));
    // A successful save raises no alert.
    QVERIFY(!alertOf(&window));
}

void TestFrameCapture::printNeedsARecordingAndAPrinter()
{
    SnapshotPlayer player;
    QWidget window;
    FrameCapture capture(player, &window);
    // printFinished carries one bool, which is true on success and false on failure; the spy
    // counts each emission.
    QSignalSpy printed(&capture, &FrameCapture::printFinished);

    // No recording loaded: no snapshot, no dialog.
    capture.print();
    // Without media, print returns before taking a snapshot.
    QVERIFY(player.snapshots.isEmpty());
    QVERIFY(!window.findChild<QDialog *>());

    // Loaded but paused: the picture is taken and the dialog opens on the window.
    player.setMedia(VLCMedia::mediaWithPath("/cards/alwa_20240501_134500_F.avi"));
    capture.print();
    QCOMPARE(player.snapshots.size(), 1);
    QDialog *dialog = window.findChild<QDialog *>();
    QVERIFY(dialog);
    // Window-modal, so only the owning window is blocked.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    // loadPrintInfo returns the same object on each call, so settings made through it reach the
    // next printPanelDidEnd.
    QVERIFY(capture.loadPrintInfo() == capture.loadPrintInfo());

    // Cancelled: nothing is sent and nothing is logged.
    dialog->reject();
    // The short wait lets any queued handling of the rejection run before the spy is checked.
    QTest::qWait(50);
    QCOMPARE(printed.size(), 0);

    // Print to a PDF file: one page holding the picture, and the user is
    // told where it went. No print server is asked.
    auto fake = std::make_shared<FakePrinter>();
    // A fake server is installed so the test can prove that PDF output bypasses it.
    capture.setPrinter(fake);
    QTemporaryDir out;
    const QString pdf = out.filePath("picture.pdf");
    capture.loadPrintInfo()->setOutputFormat(QPrinter::PdfFormat);
    capture.loadPrintInfo()->setOutputFileName(pdf);
    // Called directly, as if the dialog had been accepted, with the output settings just changed
    // on the shared print info.
    capture.printPanelDidEnd(QDialog::Accepted);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().first().toBool(), true);
    const QByteArray bytes = readAll(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    // Counting /Type /Page followed by either kind of line end matches page objects but not the
    // /Type /Pages tree.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    QVERIFY(fake->queues.isEmpty());
    QMessageBox *alert = alertOf(&window);
    QVERIFY(alert);
    QVERIFY(alert->informativeText().contains(pdf));
    alert->close();
    QTest::qWait(10);

    // A PDF file that cannot be written is reported, not announced as done.
    const QString unwritable = out.filePath("no/such/folder/picture.pdf");
    // The missing folders make the PDF unwritable, so the expected result is printFinished(false)
    // and an alert naming the path.
    capture.loadPrintInfo()->setOutputFileName(unwritable);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("PDF not written"));
    capture.printPanelDidEnd(QDialog::Accepted);
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.last().first().toBool(), false);
    QVERIFY(alertOf(&window) && alertOf(&window)->informativeText().contains(unwritable));
}

void TestFrameCapture::printerAnswersAreShown_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("shown"); // empty: no alert
    // Each row pairs a printer outcome with text the alert must contain; only Printed expects no
    // alert.
    QTest::newRow("printed") << int(PicturePrinter::Outcome::Printed) << "";
    QTest::newRow("no printer") << int(PicturePrinter::Outcome::NotAPrinter)
                                << "No printer was chosen.";
    QTest::newRow("unknown printer")
        << int(PicturePrinter::Outcome::PrinterNotFound) << "does not know the printer";
    QTest::newRow("no formats") << int(PicturePrinter::Outcome::NoDocumentFormats)
                                << "did not say which documents";
    QTest::newRow("no jpeg") << int(PicturePrinter::Outcome::JpegNotSupported)
                             << "cannot print JPEG pictures";
    // PrintFailed shows the Result's error, set to 1280 below, in parentheses.
    QTest::newRow("refused") << int(PicturePrinter::Outcome::PrintFailed) << "(error 1280)";
}

void TestFrameCapture::printerAnswersAreShown()
{
    QFETCH(int, outcome);
    QFETCH(QString, shown);
    SnapshotPlayer player;
    player.setMedia(VLCMedia::mediaWithPath("/cards/alwa_20240501_134500_F.avi"));
    QWidget window;
    FrameCapture capture(player, &window);
    auto fake = std::make_shared<FakePrinter>();
    // The error is set for every row, but only the PrintFailed row expects to see it.
    fake->answer.outcome = PicturePrinter::Outcome(outcome);
    fake->answer.error = 1280;
    capture.setPrinter(fake);
    QSignalSpy printed(&capture, &FrameCapture::printFinished);

    capture.print();
    QDialog *dialog = window.findChild<QDialog *>();
    QVERIFY(dialog);
    // The dialog is rejected and printPanelDidEnd is then called directly with Accepted, so the
    // job runs with the settings below without a user.
    dialog->reject();
    // An empty output file name means no PDF, so the job goes to the printer.
    capture.loadPrintInfo()->setOutputFileName(QString());
    capture.loadPrintInfo()->setPageSize(QPageSize(QPageSize::A5));
    capture.printPanelDidEnd(QDialog::Accepted);
    // The job finishes asynchronously, so the test waits up to 5 s for the signal.
    QVERIFY(printed.wait(5000));

    // The printer got the picture the player wrote, with the paper size.
    QMutexLocker locked(&fake->lock);
    // Exactly one job reached the fake printer.
    QCOMPARE(fake->queues.size(), 1);
    QVERIFY(fake->received.startsWith("\xff\xd8"));
    // The printer received exactly the bytes of the file the player wrote.
    QCOMPARE(fake->received, readAll(FrameCapture::captureFilePath()));
    // The A5 page size reaches the printer as a media option with the value A5.
    QVERIFY(fake->options.contains({QByteArray("media"), QByteArray("A5")}));
    // printFinished reports true exactly for the row that expects no alert text.
    QCOMPARE(printed.first().first().toBool(), shown.isEmpty());
    QMessageBox *alert = alertOf(&window);
    if (shown.isEmpty()) {
        QVERIFY(!alert);
    } else {
        QVERIFY(alert);
        QCOMPARE(alert->text(), QString("The picture was not printed"));
        QVERIFY2(alert->informativeText().contains(shown), qPrintable(alert->informativeText()));
    }
}

// QTEST_MAIN creates the application object that the widgets and dialogs need, then runs each
// private slot in declaration order.
QTEST_MAIN(TestFrameCapture)
#include "tst_frame_capture.moc"
