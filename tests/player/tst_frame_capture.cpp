#include "FakeMediaPlayer.h"
#include "player/FrameCapture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Capture and the print dialog's end, with a player whose snapshot is a
// small JPEG and the panels answered by the test.

namespace {

class SnapshotPlayer : public FakeMediaPlayer
{
public:
    QStringList snapshots;
    QColor colour = Qt::red;

    bool saveVideoSnapshotAt(const QString &path, int width, int height) override
    {
        snapshots << path;
        QImage frame(width > 0 ? width : 64, height > 0 ? height : 48, QImage::Format_RGB32);
        frame.fill(colour);
        return frame.save(path, "JPG");
    }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    void printNeedsARecordingAndAPrinter();

private:
    QTemporaryDir m_runtime;
};

void TestFrameCapture::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), kOwnerOnly);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void TestFrameCapture::theCaptureFileIsPrivate()
{
    const QString folder = m_runtime.filePath("orv-capture");
    // A folder left open to everyone is closed again before it is used.
    QVERIFY(QDir().mkpath(folder));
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
    QTest::newRow("link as the folder") << "orv-capture"
                                        << "";
    QTest::newRow("link as the picture") << "orv-capture/nivo_capture.jpg"
                                         << "victim.jpg";
    QTest::newRow("dangling link as the picture") << "orv-capture/nivo_capture.jpg"
                                                  << "missing";
    QTest::newRow("link to a folder as the picture") << "orv-capture/nivo_capture.jpg"
                                                     << "";
}

void TestFrameCapture::linksAreRefused()
{
    QFETCH(QString, linkAt);
    QFETCH(QString, target);
    const QString folder = m_runtime.filePath("orv-capture");
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    QTemporaryDir elsewhere;
    const QFileDevice::Permissions open =
        kOwnerOnly | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(elsewhere.path(), open));
    const QByteArray victim = "not a picture";
    {
        QFile file(elsewhere.filePath("victim.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(victim);
    }
    if (linkAt == "orv-capture")
        QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::link(elsewhere.filePath(target), m_runtime.filePath(linkAt)));

    SnapshotPlayer player;
    player.playing = true;
    QWidget window;
    FrameCapture capture(player, &window);
    bool panelShown = false;
    capture.setSavePanel([&](QWidget *) -> std::optional<QString> {
        panelShown = true;
        return std::nullopt;
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not private"));
    capture.captureVideo();

    // No picture is taken, nothing is written through the link, and the
    // link's target keeps its permissions.
    QVERIFY(player.snapshots.isEmpty());
    QVERIFY(!panelShown);
    QCOMPARE(readAll(elsewhere.filePath("victim.jpg")), victim);
    QCOMPARE(QFileInfo(elsewhere.path()).permissions() & open, open);
    QVERIFY(QFileInfo(m_runtime.filePath(linkAt)).isSymLink());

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
    QString chosen = documents.filePath("nivo_capture.png");
    capture.setSavePanel([&](QWidget *parent) -> std::optional<QString> {
        panels << (parent == &window ? "window" : "other");
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    });
    QList<QUrl> shown;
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
    QVERIFY(readAll(chosen).startsWith("\xff\xd8"));
    QCOMPARE(readAll(chosen), readAll(picture));
    QCOMPARE(shown, QList<QUrl>{QUrl::fromLocalFile(picture)});

    // The panel has asked before replacing a file: the new picture replaces
    // it, and the file keeps its permissions.
    const QByteArray first = readAll(chosen);
    QVERIFY(QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    player.colour = Qt::blue;
    capture.captureVideo();
    QVERIFY(readAll(chosen) != first);
    QCOMPARE(readAll(chosen), readAll(picture));
    QCOMPARE(QFileInfo(chosen).permissions() & kOwnerOnly,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(shown.size(), 2);

    // A target that is not a regular file is refused; the picture is still shown.
    chosen = documents.filePath("folder.jpg");
    QVERIFY(QDir().mkdir(chosen));
    capture.captureVideo();
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(shown.size(), 3);

    // Cancelled: the picture is taken but not shown.
    chosen.clear();
    capture.captureVideo();
    QCOMPARE(player.snapshots.size(), 4);
    QCOMPARE(shown.size(), 3);
}

void TestFrameCapture::printNeedsARecordingAndAPrinter()
{
    SnapshotPlayer player;
    QWidget window;
    FrameCapture capture(player, &window);
    QSignalSpy printed(&capture, &FrameCapture::printFinished);

    // No recording loaded: no snapshot, no dialog.
    capture.print();
    QVERIFY(player.snapshots.isEmpty());
    QVERIFY(!window.findChild<QDialog *>());

    // Loaded but paused: the picture is taken and the dialog opens on the window.
    player.setMedia(VLCMedia::mediaWithPath("/cards/alwa_20240501_134500_F.avi"));
    capture.print();
    QCOMPARE(player.snapshots.size(), 1);
    QDialog *dialog = window.findChild<QDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(capture.loadPrintInfo() == capture.loadPrintInfo());

    // Cancelled: nothing is sent and nothing is logged.
    dialog->reject();
    QTest::qWait(50);
    QCOMPARE(printed.size(), 0);

    // Printing to a file is not printing on a printer.
    QTemporaryDir out;
    capture.loadPrintInfo()->setOutputFormat(QPrinter::PdfFormat);
    capture.loadPrintInfo()->setOutputFileName(out.filePath("picture.pdf"));
    QTest::ignoreMessage(QtWarningMsg,
                         "Either got an error from PMSessionGetDestinationType or the print "
                         "destination wasn't kPMDestinationPrinter");
    capture.printPanelDidEnd(QDialog::Accepted);
    QVERIFY(printed.wait(5000));
    QCOMPARE(int(printed.first().first().value<CupsPrinter::Result>().outcome),
             int(CupsPrinter::Outcome::NotAPrinter));
    QVERIFY(!QFile::exists(out.filePath("picture.pdf")));
}

QTEST_MAIN(TestFrameCapture)
#include "tst_frame_capture.moc"
