/*
 * Drives ORVFormatWindowController offscreen over folder-backed volumes and a runner that records
 * which node it formats and then empties that folder. The volume list sits behind a mutex that
 * mountedVolumes, the runner and tests take whenever they read or edit it. Fixture::open builds
 * the window, replaces its confirmation dialog with a callback that logs the text and returns
 * confirmAnswer, shows the window and waits for volumesLoaded before any widget is touched.
 * Widgets are found by object name, and alerts as the window's QMessageBox child. With hold set,
 * the runner signals entered and then blocks on gate, so a test can inspect the window mid-format
 * and then release it.
 */
#include "sdcard/CommandRunner.h"
#include "sdcard/FormatChecks.h"
#include "sdcard/ORVFormatWindowController.h"
#include "sdcard/RemovableVolumes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

// The format window offscreen, over volumes that are plain folders and a
// runner that "formats" a card by emptying its folder and naming it NIVO.

namespace {

// mountedVolumes hands out a copy taken under the lock; mount and unmount do nothing and succeed.
class FolderVolumes : public VolumeSource
{
public:
    mutable QMutex mutex;
    QList<VolumeDescription> volumes;

    QList<VolumeDescription> mountedVolumes() const override
    {
        QMutexLocker lock(&mutex);
        return volumes;
    }
    bool unmountVolume(const QString &, QString *) override { return true; }
    bool mountVolume(const QString &, QString *) override { return true; }
};

class FakeRunner : public CommandRunner
{
public:
    FolderVolumes *volumes = nullptr;
    int exitCode = 0;
    // The last argument of each format call, i.e. the node it was asked to format; empty means no
    // format started.
    QStringList devices;
    // With `hold`, the format waits until the test lets it go on, so that
    // the test can look at the window meanwhile.
    bool hold = false;
    // entered gets one permit per call, so tests can wait until a format has begun; a held format
    // waits on gate until the test releases it.
    QSemaphore gate;
    QSemaphore entered;

    QVariantMap runShellScript(const QString &, const QStringList &arguments, bool) override
    {
        devices << arguments.last();
        entered.release();
        if (hold)
            gate.acquire();
        // On a nonzero code the folder is left as it is, and a fixed message is returned under the
        // runner's error keys.
        if (exitCode != 0)
            return {{kErrorNumberKey, exitCode}, {kErrorMessageKey, "mkfs.fat: no luck"}};
        // The list is edited under the same mutex that mountedVolumes takes.
        QMutexLocker lock(&volumes->mutex);
        // Every entry on the node is emptied and relabelled, not just the first.
        for (VolumeDescription &v : volumes->volumes) {
            if (v.deviceName != arguments.last())
                continue;
            QDir dir(v.mountPath);
            dir.removeRecursively();
            dir.mkpath(".");
            v.volumeName = "NIVO";
        }
        return {};
    }
};

// Defaults to a writable USB card of 3965190144 bytes labelled OLDCARD; with this size the window
// shows 32 KB allocation units.
VolumeDescription usbCard(const QString &folder, const QString &device, bool writable = true)
{
    VolumeDescription v;
    v.mountPath = folder;
    v.removable = true;
    v.deviceProtocol = "USB";
    v.mediaWritable = writable;
    v.mediaSize = 3965190144ULL;
    v.volumeName = "OLDCARD";
    v.deviceName = device;
    v.deviceModel = "Card Reader";
    return v;
}

struct Fixture
{
    QTemporaryDir root;
    FolderVolumes volumes;
    FakeRunner runner;
    QStringList confirmations;
    bool confirmAnswer = true;
    std::unique_ptr<ORVFormatWindowController> window;

    Fixture()
    {
        runner.volumes = &volumes;
        QDir(root.path()).mkpath("card");
        QDir(root.path()).mkpath("other");
    }
    ~Fixture()
    {
        // A failed check must not leave the format waiting for ever.
        runner.gate.release(100);
        window.reset();
    }
    QString card() const { return root.filePath("card"); }

    void open()
    {
        window = std::make_unique<ORVFormatWindowController>(volumes, runner);
        // Stands in for the real confirmation dialog, so tests can read the text and choose the
        // answer without a modal window.
        window->setConfirmation([this](QWidget *, const QString &text) {
            confirmations << text;
            return confirmAnswer;
        });
        QSignalSpy loaded(window.get(), &ORVFormatWindowController::volumesLoaded);
        window->showWindow();
        // Waits up to 5 s for the first list; a timeout fails the check inside open.
        QVERIFY(loaded.wait(5000));
    }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Gives null when no alert was shown.
    QMessageBox *alert() const { return window->findChild<QMessageBox *>(); }
};

} // namespace

class TestFormatWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheSelectedCard();
    void choosesTheRecorderCardFirst();
    void noCardDisablesFormatting();
    void checksBeforeFormatting_data();
    void checksBeforeFormatting();
    void declinedConfirmationLeavesTheCard();
    void formatsWithTheControlsDisabled();
    void reportsAFailedFormat_data();
    void reportsAFailedFormat();
    void aWindowDestroyedUnderAFormatLetsItFinish();
};

void TestFormatWindow::showsTheSelectedCard()
{
    Fixture f;
    f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1"),
                         usbCard(f.root.filePath("other"), "/dev/sdd1")};
    // The second card is 8 << 30 bytes, for which the window must show 128 KB.
    f.volumes.volumes[1].mediaSize = 8ULL << 30;
    f.open();

    auto *combo = f.child<QComboBox>("usbDiskCombo");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), usbDiskEntities(f.volumes).at(0).displayString());
    QCOMPARE(f.child<QLineEdit>("allocationUnitField")->text(), QString("32 KB"));
    QCOMPARE(f.child<QLineEdit>("fileSystemField")->text(), QString("FAT32"));
    // The path field is the device node, three spaces, then the mount path.
    QCOMPARE(f.child<QLineEdit>("pathField")->text(), "/dev/sdc1   " + f.card());

    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which is the signal for a user's choice, so the
    // test emits it itself.
    Q_EMIT combo->activated(1);
    QCOMPARE(f.child<QLineEdit>("allocationUnitField")->text(), QString("128 KB"));

    // A card inserted later does not move the choice away from the chosen one.
    {
        QMutexLocker lock(&f.volumes.mutex);
        // The new card goes to the front of the list; after the reload the choice must still be
        // /dev/sdd1.
        f.volumes.volumes.prepend(usbCard(f.root.filePath("new"), "/dev/sdb1"));
    }
    QSignalSpy loaded(f.window.get(), &ORVFormatWindowController::volumesLoaded);
    f.window->loadUSBVolumes();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(f.window->selectedUSBDisk()->deviceFilePath(), QString("/dev/sdd1"));
}

void TestFormatWindow::choosesTheRecorderCardFirst()
{
    Fixture f;
    f.volumes.volumes = {usbCard(f.root.filePath("other"), "/dev/sdb1"),
                         usbCard(f.card(), "/dev/sdc1")};
    // The second card is labelled NIVO and gets an empty config.bin; it must be chosen although it
    // is listed second.
    f.volumes.volumes[1].volumeName = "NIVO";
    QFile config(f.root.filePath("card/config.bin"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.close();
    f.open();
    QCOMPARE(f.window->selectedUSBDisk()->deviceFilePath(), QString("/dev/sdc1"));
    QCOMPARE(f.child<QLineEdit>("pathField")->text(), "/dev/sdc1   " + f.card());

    // Another medium in the chosen card's reader, under the same node: the
    // choice does not follow the node to it.
    {
        QMutexLocker lock(&f.volumes.mutex);
        // After this edit /dev/sdc1 carries another label and a drive serial, while /dev/sdb1 is
        // now the one labelled NIVO.
        f.volumes.volumes[0].volumeName = "NIVO";
        f.volumes.volumes[1].volumeName = "BACKUP";
        f.volumes.volumes[1].driveSerial = "HDD-1";
    }
    QSignalSpy loaded(f.window.get(), &ORVFormatWindowController::volumesLoaded);
    f.window->loadUSBVolumes();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(f.window->selectedUSBDisk()->deviceFilePath(), QString("/dev/sdb1"));
}

void TestFormatWindow::noCardDisablesFormatting()
{
    Fixture f;
    f.open();
    auto *button = f.child<QPushButton>("formatButton");
    QVERIFY(!button->isEnabled());
    QVERIFY(f.child<QLabel>("noCardLabel")->isVisible());
    // With no card, the path field shows a single dash.
    QCOMPARE(f.child<QLineEdit>("pathField")->text(), QString("-"));

    // A card comes: it can be formatted, and the note goes.
    {
        QMutexLocker lock(&f.volumes.mutex);
        f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1")};
    }
    QSignalSpy loaded(f.window.get(), &ORVFormatWindowController::volumesLoaded);
    f.window->loadUSBVolumes();
    QVERIFY(loaded.wait(5000));
    QVERIFY(button->isEnabled());
    QVERIFY(!f.child<QLabel>("noCardLabel")->isVisible());
}

void TestFormatWindow::checksBeforeFormatting_data()
{
    QTest::addColumn<int>("volumes");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("unselect");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // "none chosen" clears the selection and expects a select prompt under the title NIVO.
    // "read-only" leaves the text empty so the body can build the write-protected alert from the
    // fixture's card.
    const QString cannot = qtTrId("msg.cannot_format");
    QTest::newRow("none chosen") << 1 << true << true << "NIVO"
                                 << "Please select USB drive.";
    QTest::newRow("read-only") << 1 << false << false << cannot << QString();
}

void TestFormatWindow::checksBeforeFormatting()
{
    QFETCH(int, volumes);
    QFETCH(bool, writable);
    QFETCH(bool, unselect);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Fixture f;
    if (volumes > 0)
        f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1", writable)};
    f.open();
    if (unselect)
        f.child<QComboBox>("usbDiskCombo")->setCurrentIndex(-1);
    if (text.isEmpty())
        text = writeProtectedAlert(usbDiskEntities(f.volumes).at(0)).text;

    QTest::mouseClick(f.child<QPushButton>("formatButton"), Qt::LeftButton);
    QMessageBox *alert = f.alert();
    QVERIFY(alert);
    QCOMPARE(alert->text(), title);
    QCOMPARE(alert->informativeText(), text);
    // Both cases stop before the confirmation is asked and before the runner is called.
    QVERIFY(f.confirmations.isEmpty());
    QVERIFY(f.runner.devices.isEmpty());
}

void TestFormatWindow::declinedConfirmationLeavesTheCard()
{
    Fixture f;
    f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1")};
    // Any existing file will do; this source file is copied in so there is a config.bin that a
    // format would remove.
    QFile::copy(QFINDTESTDATA("tst_format_window.cpp"), f.root.filePath("card/config.bin"));
    f.confirmAnswer = false;
    f.open();

    QTest::mouseClick(f.child<QPushButton>("formatButton"), Qt::LeftButton);
    QCOMPARE(f.confirmations.size(), 1);
    QCOMPARE(f.confirmations.first(), formatConfirmationText(usbDiskEntities(f.volumes).at(0)));
    // A format would run on the pool.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    QVERIFY(f.runner.devices.isEmpty());
    QVERIFY(!f.window->isFormatting());
    QVERIFY(QFile::exists(f.root.filePath("card/config.bin")));
}

void TestFormatWindow::formatsWithTheControlsDisabled()
{
    Fixture f;
    f.volumes.volumes = {usbCard(f.root.filePath("other"), "/dev/sdd1"),
                         usbCard(f.card(), "/dev/sdc1")};
    f.runner.hold = true;
    f.open();
    auto *combo = f.child<QComboBox>("usbDiskCombo");
    auto *button = f.child<QPushButton>("formatButton");
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);

    QSignalSpy finished(f.window.get(), &ORVFormatWindowController::formatFinished);
    QTest::mouseClick(button, Qt::LeftButton);
    // The runner has been entered, so the format is running and now blocked on gate.
    QTRY_VERIFY(f.runner.entered.available() > 0);

    // Formatting: the step is shown, the list and the button wait, and the
    // window does not close under the running format.
    QTRY_COMPARE(f.child<QLabel>("progressMessageField")->text(), QString("formatting..."));
    QVERIFY(f.child<QLabel>("progressMessageField")->isVisible());
    QVERIFY(!combo->isEnabled());
    QVERIFY(!button->isEnabled());
    // close() returns false while a format runs, and the window stays shown.
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());
    // A click on the disabled button must not start a second format; the single entry in devices
    // checks this after the release.
    QTest::mouseClick(button, Qt::LeftButton);

    f.runner.gate.release();
    QVERIFY(finished.wait(10000));
    QCOMPARE(f.runner.devices, QStringList{"/dev/sdc1"});
    QVERIFY(combo->isEnabled());
    QVERIFY(button->isEnabled());
    QVERIFY(!f.child<QLabel>("progressMessageField")->isVisible());

    // The same card, now NIVO, with the default record and the folders.
    QCOMPARE(f.window->selectedUSBDisk()->deviceFilePath(), QString("/dev/sdc1"));
    QVERIFY(combo->currentText().contains("NIVO"));
    // The card had no config.bin, so it now holds the default record, which is 464 bytes.
    QCOMPARE(QFileInfo(f.root.filePath("card/config.bin")).size(), 464);
    for (const QString &folder : recorderFolders())
        QVERIFY(QFileInfo(f.root.filePath("card/" + folder)).isDir());
    QVERIFY(QDir(f.root.filePath("other")).isEmpty());

    QMessageBox *alert = f.alert();
    QVERIFY(alert);
    QCOMPARE(alert->text(), qtTrId("msg.format_complete"));
    QCOMPARE(alert->informativeText(), combo->currentText());
    alert->button(QMessageBox::Ok)->click();
    // Dismissing the success alert closes the window.
    QTRY_VERIFY(!f.window->isVisible());
}

void TestFormatWindow::reportsAFailedFormat_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("writeProtected");
    // Only status 1 adds the write-protected note; 126 is reported like any other failure.
    QTest::newRow("status 1: write-protected") << 1 << true;
    QTest::newRow("other status") << 2 << false;
    QTest::newRow("authorisation refused") << 126 << false;
}

void TestFormatWindow::reportsAFailedFormat()
{
    QFETCH(int, exitCode);
    QFETCH(bool, writeProtected);

    Fixture f;
    f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1")};
    f.runner.exitCode = exitCode;
    f.open();
    const QString label = f.child<QComboBox>("usbDiskCombo")->currentText();

    QSignalSpy finished(f.window.get(), &ORVFormatWindowController::formatFinished);
    QTest::mouseClick(f.child<QPushButton>("formatButton"), Qt::LeftButton);
    QVERIFY(finished.wait(10000));

    QMessageBox *alert = f.alert();
    QVERIFY(alert);
    QCOMPARE(alert->text(), qtTrId("msg.cannot_format"));
    // The detail starts with the card's combo label and a newline, followed by the runner's
    // message.
    QVERIFY(alert->informativeText().startsWith(label + "\n"));
    QVERIFY(alert->informativeText().contains("Error:mkfs.fat: no luck"));
    QCOMPARE(alert->informativeText().contains(qtTrId("msg.write_protected_disk")), writeProtected);
    QVERIFY(f.child<QPushButton>("formatButton")->isEnabled());
    // No recorder folder was created, so nothing ran after the failed command.
    QVERIFY(!QFile::exists(f.root.filePath("card/AlwaysMovie")));
    // The window stays open for another try.
    alert->button(QMessageBox::Ok)->click();
    // qWait lets the alert's handling run before the window is checked.
    QTest::qWait(50);
    QVERIFY(f.window->isVisible());
}

void TestFormatWindow::aWindowDestroyedUnderAFormatLetsItFinish()
{
    Fixture f;
    f.volumes.volumes = {usbCard(f.card(), "/dev/sdc1")};
    f.runner.hold = true;
    f.open();
    QTest::mouseClick(f.child<QPushButton>("formatButton"), Qt::LeftButton);
    QTRY_VERIFY(f.runner.entered.available() > 0);

    // The settings window closing takes this one with it: no hang, and the
    // card is still finished rather than left half-formatted.
    f.window.reset();
    f.runner.gate.release();
    // MotionMovie and a 464-byte config.bin show that the steps after the format ran without the
    // window.
    QTRY_VERIFY(QFileInfo(f.root.filePath("card/MotionMovie")).isDir());
    QCOMPARE(QFileInfo(f.root.filePath("card/config.bin")).size(), 464);
    // The pool task ends before the fixture's folders and fakes, which it uses, are destroyed.
    QThreadPool::globalInstance()->waitForDone();
}

// A full QApplication, since the window and its widgets are created.
QTEST_MAIN(TestFormatWindow)
#include "tst_format_window.moc"
