/*
 * Tests the settings window against a fake volume list and a temporary folder that stands in for
 * the recorder's card. Each test builds an ORVSettingController from FakeVolumes, calls
 * showWindow, and waits until loading has finished and a page exists. It then drives the tabs, the
 * segmented controls and the Save, Reset and Cancel buttons. It checks the record in memory, the
 * bytes of config.bin, the alerts parented to the window and the calls to FakeMainWindow. init
 * gives each test a fresh folder and fresh fakes, and cleanup fails any test in which a volume
 * call ran on the GUI thread.
 */
#include "ListedVolumes.h"

#include "common/ORVLanguage.h"
#include "records/ORVSettingForFlashDataViewController.h"
#include "settings/ORVCarNumberTextField.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVSettingController.h"
#include "settings/ORVSettingForBasicViewController.h"
#include "settings/ORVSettingForGpsViewController.h"
#include "settings/SettingFile.h"
#include "settings/viewControllerForORVSettingDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Cards at folders of the test instead of the machine's volumes.
class FakeVolumes : public ListedVolumes
{
public:
    // When false, relabelVolume reports "not authorised" and leaves every label as it was.
    bool relabelSucceeds = true;
    // Each relabel request, in call order, as "device=label", so a test can see how many there
    // were and what they asked for.
    QStringList relabelCalls;
    // Every question to the volumes stands for a call to the volume service,
    // which may keep its caller waiting: none may come from the window's thread.
    mutable QAtomicInt guiThreadCalls = 0;

    // Only counts GUI-thread calls and otherwise defers to ListedVolumes.
    bool listVolumes(QList<VolumeDescription> *list, QString *errorText) const override
    {
        countGuiThread();
        return ListedVolumes::listVolumes(list, errorText);
    }
    // Returns the cards added with addCard, after counting the call.
    QList<VolumeDescription> mountedVolumes() const override
    {
        countGuiThread();
        return volumes;
    }
    // Counts only calls made on the application's own thread. Worker-thread calls are allowed and
    // are not counted.
    void countGuiThread() const
    {
        if (QThread::currentThread() == qApp->thread())
            guiThreadCalls.fetchAndAddRelaxed(1);
    }

    // Appends a description built by usbCard, so the controller finds a card mounted at the test's
    // folder.
    void addCard(const QString &mountPath, const QString &label, const QString &device)
    {
        volumes.append(usbCard(mountPath, label, device));
    }
    // On success every volume with that device name takes the new label, so later queries see it.
    // cardIsRelabelled checks this through volumeName.
    bool relabelVolume(const QString &deviceName, const QString &label, QString *errorText) override
    {
        countGuiThread();
        relabelCalls << deviceName + QLatin1Char('=') + label;
        if (!relabelSucceeds) {
            *errorText = QStringLiteral("not authorised");
            return false;
        }
        for (VolumeDescription &v : volumes)
            if (v.deviceName == deviceName)
                v.volumeName = label;
        return true;
    }
};

// Records what the controller tells its delegate: each mile value passed to setDisplayMile and the
// number of settingsSaved calls.
class FakeMainWindow : public viewControllerForORVSettingDelegate
{
public:
    QList<std::uint32_t> miles;
    int saves = 0;
    void setDisplayMile(std::uint32_t value) override { miles << value; }
    void settingsSaved() override { ++saves; }
};

// A file that cannot be opened reads as an empty array, so a missing file and an empty one both
// have size 0.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates an existing file, so the file holds exactly these bytes
// afterwards.
void writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// The record's serialised bytes, copied into a QByteArray so they can be written or compared with
// file contents.
QByteArray bytesOf(const _FILEDATA &r)
{
    const auto b = r.toBytes();
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

// A card record that differs from the defaults where the pages show it.
_FILEDATA cardRecord()
{
    _FILEDATA r;
    fillDefaultFileData(&r);
    r.always_mode_timeout = 60;
    r.nodriving_day = 3;
    r.speed_disp_unit = 0;
    // Sealed after the edits, so the checksum covers the changed fields and the record is read as
    // a valid card record.
    sealFileData(&r);
    return r;
}

// Searches only the window's children, and returns the first visible message box or null.
QMessageBox *visibleAlert(QWidget *window)
{
    const auto boxes = window->findChildren<QMessageBox *>();
    for (QMessageBox *box : boxes)
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// Each slot is one test case; the _data slots supply rows for the slot of the same name.
class TestSettingController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void noCardShowsDefaults();
    void cardNeedsRecordOfExactSize_data();
    void cardNeedsRecordOfExactSize();
    void cardIsRelabelled_data();
    void cardIsRelabelled();
    void loadingSheetCoversTheRead();
    void tabSwitching();
    void saveWritesSealedRecordAndCloses();
    void saveFailureKeepsWindow();
    void saveAsksBeforeReplacingAnotherSize_data();
    void saveAsksBeforeReplacingAnotherSize();
    void initializeThenCancelLeavesCard();
    void openFolderRecordWithoutCard();
    void dialogsStartInTheOpenFolder();
    void cleanup();

private:
    // Recreated in init, so every test starts with an empty folder that stands for the card's
    // root.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeVolumes m_volumes;
    QString cardPath() const { return m_dir->path(); }
    QString configPath() const { return QDir(cardPath()).filePath("config.bin"); }
    // QTRY_VERIFY keeps the event loop running until loading has finished and a page exists, or
    // until its timeout fails the test.
    void waitForFirstPage(ORVSettingController &c)
    {
        QTRY_VERIFY(!c.isLoading() && c.targetController());
    }
};

void TestSettingController::initTestCase()
{
    // The English texts compiled into the program, as the user sees them.
    ORVLanguage::installTranslations(QStringLiteral("en"));
}

void TestSettingController::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Assigning a fresh fake clears the cards, the relabel log and the GUI-thread counter from the
    // previous test.
    m_volumes = FakeVolumes();
}

void TestSettingController::noCardShowsDefaults()
{
    // No card has been added, so the list of volumes is empty.
    ORVSettingController c(m_volumes);
    c.showWindow();
    waitForFirstPage(c);
    QVERIFY(c.settingFilePath().isEmpty());
    // The title shows the version but no " : path" part, because no record file was chosen.
    QVERIFY(!c.windowTitle().contains(" : "));
    QVERIFY(c.windowTitle().contains("[Ver "));
    _FILEDATA defaults;
    fillDefaultFileData(&defaults);
    QCOMPARE(*c.filedata(), defaults);
    QCOMPARE(c.lastSelectedTabIndex(), 0);
    // Six tabs, with the first one selected.
    QCOMPARE(c.functionSegmentedControl()->segmentCount(), 6);
    QCOMPARE(c.functionSegmentedControl()->selectedSegment(), 0);
}

void TestSettingController::cardNeedsRecordOfExactSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("used");
    // Only a file of exactly 464 bytes is taken as the recorder's record; one byte short, one byte
    // long and a missing file are all passed over.
    QTest::newRow("463 bytes") << 463 << false;
    QTest::newRow("464 bytes") << 464 << true;
    QTest::newRow("465 bytes") << 465 << false;
    QTest::newRow("no file") << 0 << false;
}

void TestSettingController::cardNeedsRecordOfExactSize()
{
    QFETCH(int, size);
    QFETCH(bool, used);

    // resize truncates or pads with zero bytes. For example, 465 adds one zero byte, and 0 leaves
    // nothing, so no file is written.
    QByteArray bytes = bytesOf(cardRecord());
    bytes.resize(size, '\0');
    if (size > 0)
        writeRaw(configPath(), bytes);
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");

    ORVSettingController c(m_volumes);
    c.showWindow();
    waitForFirstPage(c);
    // When the file is passed over, nothing is selected and the record keeps its defaults:
    // nodriving_day 0 and a standby of 10 s instead of 3 and 60.
    QCOMPARE(c.settingFilePath().isEmpty(), !used);
    QCOMPARE(c.selectedUSBDisk().has_value(), used);
    QCOMPARE(c.filedata()->nodriving_day, used ? 3u : 0u);
    QCOMPARE(c.windowTitle().endsWith(" : " + configPath()), used);
    QCOMPARE(c.filedata()->always_mode_timeout, used ? 60u : 10u);
    // The window never touches a file it did not take for the recorder's.
    QCOMPARE(readAll(configPath()).size(), size);
}

void TestSettingController::cardIsRelabelled_data()
{
    QTest::addColumn<bool>("relabelSucceeds");
    QTest::newRow("relabelled") << true;
    QTest::newRow("relabel refused") << false;
}

void TestSettingController::cardIsRelabelled()
{
    QFETCH(bool, relabelSucceeds);
    // A valid record on a card labelled "UNTITLED" should make the controller relabel the card to
    // "NIVO".
    writeRaw(configPath(), bytesOf(cardRecord()));
    m_volumes.addCard(cardPath(), "UNTITLED", "/dev/sdx1");
    m_volumes.relabelSucceeds = relabelSucceeds;

    ORVSettingController c(m_volumes);
    QVERIFY(m_volumes.relabelCalls.isEmpty()); // nothing before the window shows
    c.showWindow();
    waitForFirstPage(c);
    // Exactly one relabel request, for the card's device.
    QCOMPARE(m_volumes.relabelCalls, QStringList{"/dev/sdx1=NIVO"});
    // Used either way; a refused relabel is only logged.
    QCOMPARE(c.settingFilePath(), configPath());
    QVERIFY(c.selectedUSBDisk());
    // The label shown follows the fake, which renames the card only when the relabel succeeds.
    QCOMPARE(c.selectedUSBDisk()->volumeName(), QString(relabelSucceeds ? "NIVO" : "UNTITLED"));
    QCOMPARE(c.filedata()->nodriving_day, 3u);
}

void TestSettingController::loadingSheetCoversTheRead()
{
    writeRaw(configPath(), bytesOf(cardRecord()));
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    ORVSettingController c(m_volumes);
    c.showWindow();
    // The loading sheet is already up when showWindow returns, before the read has ended.
    QVERIFY(c.isLoadingSheetShown());
    waitForFirstPage(c);
    // The sheet goes at its next tick after the read, half a second apart.
    QTRY_VERIFY_WITH_TIMEOUT(!c.isLoadingSheetShown(), 1500);
    // The sheet is taken down while the progress value is still partway, strictly between 0 and
    // 100.
    QVERIFY(c.progress() > 0 && c.progress() < 100);
}

void TestSettingController::tabSwitching()
{
    writeRaw(configPath(), bytesOf(cardRecord()));
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    ORVSettingController c(m_volumes);
    c.showWindow();
    waitForFirstPage(c);

    QWidget *video = c.targetController();
    c.changeViewController(0); // the tab shown: nothing happens
    QCOMPARE(c.targetController(), video);

    // Tab 1 is the basic page.
    QTest::mouseClick(c.functionSegmentedControl()->buttonForSegment(1), Qt::LeftButton);
    auto *basic = qobject_cast<ORVSettingForBasicViewController *>(c.targetController());
    QVERIFY(basic);
    QCOMPARE(basic->standbyTimeSeg()->selectedSegment(), 3); // the card's 60 s
    // Segment 6 is later written as an always_mode_timeout of 300.
    basic->standbyTimeSeg()->buttonForSegment(6)->click();
    // Driving segment 5 is the custom choice, which enables the three threshold fields.
    basic->gsensorSensitivityDrivingSeg()->buttonForSegment(5)->click();
    // 1.51 is just above the allowed top of 1.5, so leaving the page must be refused.
    basic->drivingFields()[1]->setText("1.51");

    // Bad input keeps the page and its tab.
    QTest::mouseClick(c.functionSegmentedControl()->buttonForSegment(2), Qt::LeftButton);
    // The refusal keeps the same page object, the remembered tab and the selected segment at 1.
    QCOMPARE(c.targetController(), basic);
    QCOMPARE(c.lastSelectedTabIndex(), 1);
    QCOMPARE(c.functionSegmentedControl()->selectedSegment(), 1);
    QMessageBox *alert = visibleAlert(&c);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QStringLiteral("NIVO"));
    QCOMPARE(alert->informativeText(), qtTrId("msg.gsensor_outofrange_fmt").arg(0.05).arg(1.5));
    alert->close();
    // The refused page wrote nothing, so the card's 60 s is still in the record.
    QCOMPARE(c.filedata()->always_mode_timeout, 60u);

    // Save refuses the same input and writes nothing.
    const QByteArray card = readAll(configPath());
    c.onSave();
    alert = visibleAlert(&c);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QStringLiteral("NIVO"));
    alert->close();
    // The file on the card is byte for byte unchanged, and the window stays open.
    QCOMPARE(readAll(configPath()), card);
    QVERIFY(c.isVisible());

    // Good input is written when the page is left and shown when it comes back.
    basic->drivingFields()[1]->setText("1.50");
    // Leaving the page writes it: segment 6 becomes 300 s and "1.50" becomes 150 hundredths.
    c.changeViewController(2);
    QVERIFY(qobject_cast<ORVSettingForGpsViewController *>(c.targetController()));
    QCOMPARE(c.filedata()->always_mode_timeout, 300u);
    QCOMPARE(c.filedata()->gsen_y_threshold, 150);
    c.changeViewController(1);
    // Coming back builds the page again from the record, so it shows the stored values.
    basic = qobject_cast<ORVSettingForBasicViewController *>(c.targetController());
    QVERIFY(basic);
    QCOMPARE(basic->standbyTimeSeg()->selectedSegment(), 6);
    QCOMPARE(basic->drivingFields()[1]->text(), QStringLiteral("1.50"));

    // The pages still to come accept being shown and left.
    for (int tab : {3, 4, 5, 0})
        c.changeViewController(tab);
    // Switching through tabs 3, 4, 5 and then 0 leaves tab 0 remembered.
    QCOMPARE(c.lastSelectedTabIndex(), 0);
}

void TestSettingController::saveWritesSealedRecordAndCloses()
{
    writeRaw(configPath(), bytesOf(cardRecord()));
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    FakeMainWindow main;
    ORVSettingController c(m_volumes);
    c.setDelegate(&main);
    c.showWindow();
    waitForFirstPage(c);
    c.changeViewController(2);
    auto *gps = qobject_cast<ORVSettingForGpsViewController *>(c.targetController());
    QVERIFY(gps);
    // Speed unit segment 1 is expected in the saved record as speed_disp_unit 1.
    gps->speedDisplayUnitSeg()->buttonForSegment(1)->click();
    c.changeViewController(1);
    auto *basic = qobject_cast<ORVSettingForBasicViewController *>(c.targetController());
    // Entering a plate number is expected to set osd_plate_flag to 1 in the saved record.
    basic->carNumberField()->setText("12GA3456");

    // The file is read straight after the click, so the write must be complete when the click
    // returns, while the confirmation stays open.
    QTest::mouseClick(c.saveButton(), Qt::LeftButton);
    const QByteArray saved = readAll(configPath());
    QCOMPARE(saved.size(), 464);
    const _FILEDATA record = _FILEDATA::fromBytes(std::span<const std::uint8_t, 464>(
        reinterpret_cast<const std::uint8_t *>(saved.data()), 464));
    // The saved record is sealed: its checksum equals one recomputed from the record itself.
    QCOMPARE(record.checksum, fileDataChecksum(record));
    QCOMPARE(record.osd_plate_flag, 1);
    QCOMPARE(record.speed_disp_unit, 1u);
    QCOMPARE(record.nodriving_day, 3u);
    // The delegate gets one setDisplayMile call with 1 and one settingsSaved call.
    QCOMPARE(main.miles, QList<std::uint32_t>{1});
    QCOMPARE(main.saves, 1);

    QMessageBox *alert = visibleAlert(&c);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QStringLiteral("Information"));
    QCOMPARE(alert->informativeText(), qtTrId("msg.saved") + configPath());
    QVERIFY(c.isVisible());
    // The window closes only after the confirmation is answered with Ok.
    alert->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!c.isVisible());
}

void TestSettingController::saveFailureKeepsWindow()
{
    // A folder where config.bin should be: no card record is chosen, the
    // card is still the recorder's, and the write there fails.
    QVERIFY(QDir(cardPath()).mkdir("config.bin"));
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    FakeMainWindow main;
    ORVSettingController c(m_volumes);
    c.setDelegate(&main);
    c.showWindow();
    waitForFirstPage(c);
    // The card has no record file, and a folder stands where the record should be written.
    c.onSave();
    QMessageBox *alert = visibleAlert(&c);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QStringLiteral("Warn"));
    // The hint about a locked card, then what really stood in the way.
    QVERIFY(alert->informativeText().startsWith(qtTrId("msg.write_protected_disk")));
    QVERIFY2(alert->informativeText().contains(configPath() + " is a folder"),
             qPrintable(alert->informativeText()));
    alert->button(QMessageBox::Ok)->click();
    // Lets any queued close run, so that the window still being visible below means something.
    QTest::qWait(50);
    QVERIFY(c.isVisible());
    QVERIFY(main.miles.isEmpty());
    QCOMPARE(main.saves, 0);
    // The folder in the way is left as it was.
    QVERIFY(QFileInfo(configPath()).isDir());
}

void TestSettingController::saveAsksBeforeReplacingAnotherSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("replace");
    QTest::newRow("100 bytes, kept") << 100 << false;
    QTest::newRow("5000 bytes, kept") << 5000 << false;
    QTest::newRow("463 bytes, replaced") << 463 << true;
    QTest::newRow("empty, replaced") << 0 << true;
}

void TestSettingController::saveAsksBeforeReplacingAnotherSize()
{
    QFETCH(int, size);
    QFETCH(bool, replace);
    const QByteArray other(size, 'x');
    writeRaw(configPath(), other);
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    FakeMainWindow main;
    ORVSettingController c(m_volumes);
    c.setDelegate(&main);
    c.showWindow();
    waitForFirstPage(c);

    c.onSave();
    QMessageBox *question = visibleAlert(&c);
    QVERIFY(question);
    // The question shows the file's size as QLocale formats it, so 5000 appears with the locale's
    // digit grouping.
    QVERIFY2(question->text().contains(QLocale().toString(size)), qPrintable(question->text()));
    // Before the answer the file still holds the other bytes.
    QCOMPARE(readAll(configPath()), other); // nothing before the answer
    question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    QTRY_VERIFY(!question->isVisible());

    if (!replace) {
        QTest::qWait(50);
        // Answering No brings no further alert, writes nothing and tells the delegate nothing.
        QVERIFY(!visibleAlert(&c));
        QCOMPARE(readAll(configPath()), other);
        QVERIFY(main.miles.isEmpty());
        QVERIFY(c.isVisible());
        return;
    }
    // Answering Yes writes a full 464-byte record and then shows the saved confirmation.
    QCOMPARE(readAll(configPath()).size(), 464);
    QMessageBox *saved = visibleAlert(&c);
    QVERIFY(saved);
    QCOMPARE(saved->text(), QStringLiteral("Information"));
    QCOMPARE(main.miles.size(), 1);
}

void TestSettingController::initializeThenCancelLeavesCard()
{
    const QByteArray card = bytesOf(cardRecord());
    writeRaw(configPath(), card);
    m_volumes.addCard(cardPath(), "NIVO", "/dev/sdx1");
    ORVSettingController c(m_volumes);
    c.showWindow();
    waitForFirstPage(c);
    c.changeViewController(1);
    // Reset puts the defaults into the record in memory and into the page shown.
    QTest::mouseClick(c.resetButton(), Qt::LeftButton);
    auto *basic = qobject_cast<ORVSettingForBasicViewController *>(c.targetController());
    QCOMPARE(basic->standbyTimeSeg()->selectedSegment(), 1); // the default 10 s
    QCOMPARE(c.filedata()->always_mode_timeout, 10u);
    // Cancel closes the window without writing, so the card keeps its record.
    QTest::mouseClick(c.cancelButton(), Qt::LeftButton);
    QVERIFY(!c.isVisible());
    QCOMPARE(readAll(configPath()), card);
}

void TestSettingController::openFolderRecordWithoutCard()
{
    // A copy of the card's files in the folder open in the main window.
    writeRaw(configPath(), bytesOf(cardRecord()));
    // The second argument is the folder open in the main window; no card is listed.
    ORVSettingController c(m_volumes, cardPath());
    c.showWindow();
    waitForFirstPage(c);
    // config.bin in that folder is taken as the record to edit.
    QVERIFY(c.editsOpenFolder());
    QCOMPARE(c.settingFilePath(), configPath());
    QVERIFY(c.windowTitle().endsWith(" : " + configPath()));
    QCOMPARE(c.filedata()->nodriving_day, 3u);

    c.changeViewController(1);
    auto *basic = qobject_cast<ORVSettingForBasicViewController *>(c.targetController());
    QVERIFY(basic);
    // Segment 6 is saved as 300 s, and fields the pages did not touch, such as nodriving_day, stay
    // as read.
    basic->standbyTimeSeg()->buttonForSegment(6)->click();
    c.onSave();
    const QByteArray saved = readAll(configPath());
    QCOMPARE(saved.size(), 464);
    const _FILEDATA record = _FILEDATA::fromBytes(std::span<const std::uint8_t, 464>(
        reinterpret_cast<const std::uint8_t *>(saved.data()), 464));
    QCOMPARE(record.always_mode_timeout, 300u);
    QCOMPARE(record.nodriving_day, 3u);
}

void TestSettingController::dialogsStartInTheOpenFolder()
{
    // No card and no record in the folder: the save asks where, starting in
    // the folder open in the main window, as the drive records dialogs do.
    ORVSettingController c(m_volumes, cardPath());
    c.showWindow();
    waitForFirstPage(c);
    QVERIFY(!c.editsOpenFolder());
    // Canonical paths are compared so that a symlinked temporary path does not make equal folders
    // look different.
    const QString folder = QDir(cardPath()).canonicalPath();
    // The dialogs are children of the window and stay open without blocking, so the first visible
    // one is the dialog just opened.
    const auto shownDialog = [&c]() -> QFileDialog * {
        for (QFileDialog *d : c.findChildren<QFileDialog *>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    // With no record chosen, Save asks where to write.
    c.onSave();
    QFileDialog *save = shownDialog();
    QVERIFY(save);
    QCOMPARE(save->directory().canonicalPath(), folder);
    save->reject();

    // Tab 5 is the records page, whose open dialog must start in the same folder.
    c.changeViewController(5);
    auto *records = qobject_cast<ORVSettingForFlashDataViewController *>(c.targetController());
    QVERIFY(records);
    records->openFileDialog();
    QFileDialog *open = shownDialog();
    QVERIFY(open);
    QCOMPARE(open->directory().canonicalPath(), folder);
    open->reject();
}

void TestSettingController::cleanup()
{
    // Runs after every test: any call to the volumes made on the GUI thread fails the test.
    QCOMPARE(m_volumes.guiThreadCalls.loadRelaxed(), 0);
}

QTEST_MAIN(TestSettingController)
#include "tst_setting_controller.moc"
