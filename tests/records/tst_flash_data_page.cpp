/*
 * Drives the drive record page, ORVSettingForFlashDataViewController, as a user would. The page
 * reads files in the background through setFileData or loadFlashDataFile and shows
 * ORVFlashDataTable's cells in a read-only table. It exports CSV through a save dialog, with the
 * write on the global thread pool, and opens a map window on a double click or Enter. Tests wait
 * on isLoading with QTRY macros and find dialogs and alerts among the visible top-level widgets,
 * and one test runs the page inside the settings window with a card folder listed as a USB volume.
 */
#include "ListedVolumes.h"

#include "DriveRecordFixture.h"

#include "common/ORVLanguage.h"
#include "player/ORVMapWindowController.h"
#include "records/ORVFlashDataTable.h"
#include "records/ORVFlashDataTableModel.h"
#include "records/ORVSettingForFlashDataViewController.h"
#include "settings/ORVSettingController.h"
#include "settings/SettingFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One card, at a folder of the test, for a real settings window.

template <typename T> T *findTopLevel()
{
    // Returns the first visible top-level widget of type T and skips hidden ones left over from
    // earlier tests.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Waits for the alert the page shows and closes it; its informative text.
QString takeAlert()
{
    QMessageBox *box = nullptr;
    // Waits up to five seconds; on timeout the placeholder text makes a later contains check fail
    // with a readable message.
    if (!QTest::qWaitFor([&] { return (box = findTopLevel<QMessageBox>()) != nullptr; }, 5000))
        return QStringLiteral("(no alert)");
    // Only the informative text is returned, since it carries the path or the system's error.
    const QString text = box->informativeText();
    box->close();
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The display text of one cell, read through the model as the view reads it.
QString cell(const ORVSettingForFlashDataViewController &page, int row, int column)
{
    return page.tableModel()->index(row, column).data().toString();
}

} // namespace

using RecordEdit = std::function<void(_FLASH_SAVE_VALUE_STRUCT &)>;
// Lets the functions that change a record be a column of test data.
Q_DECLARE_METATYPE(RecordEdit)

class TestFlashDataPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void showsRecordCells_data();
    void showsRecordCells();
    void loadsOnlyAtFirstDisplay();
    void damagedFileShowsWhatIsPresent_data();
    void damagedFileShowsWhatIsPresent();
    void oldRecordsStayUntilTheReadEnds();
    void settingsWindowTabLoadsCard();
    void openDialogLoadsChosenFile();

    void exportWritesTheTable();
    void exportWithoutRecordsDoesNothing();
    void failedExportIsReported_data();
    void failedExportIsReported();

    void doubleClickMovesMap();
    void rowsWithoutPositionOrOutsideLeaveMap();

private:
    // A page showing `records`, loaded in the background from a file.
    void loadPage(ORVSettingForFlashDataViewController &page,
                  const QList<_FLASH_SAVE_VALUE_STRUCT> &records);
    QTemporaryDir m_dir;
    // One zero-filled settings record, handed to every page through setFileData.
    _FILEDATA m_record{};
};

void TestFlashDataPage::initTestCase()
{
    ORVLanguage::installTranslations(QStringLiteral("en"));
    QVERIFY(m_dir.isValid());
}

void TestFlashDataPage::cleanup()
{
    // Loops so that a second box or dialog behind the first is closed too, and the next test
    // starts without any.
    while (QMessageBox *box = findTopLevel<QMessageBox>())
        box->close();
    while (QFileDialog *dialog = findTopLevel<QFileDialog>())
        dialog->reject();
}

void TestFlashDataPage::loadPage(ORVSettingForFlashDataViewController &page,
                                 const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    // The same file name is used for every load, and writeBytes truncates it each time.
    const QString path = m_dir.filePath(QStringLiteral("load.drv"));
    QVERIFY(writeBytes(path, driveRecordFile(records)));
    page.m_FlashDataFilePath = path;
    page.setFileData(&m_record);
    // The read runs off the GUI thread, and the QTRY loop keeps events running until it has ended.
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.flashDataNum(), records.size());
}

void TestFlashDataPage::showsRecordCells_data()
{
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    const RecordEdit none = [](_FLASH_SAVE_VALUE_STRUCT &) {};
    // Row 1 holds the second record, so the index column shows 2.
    QTest::newRow("index") << none << 0 << "2";
    QTest::newRow("date") << none << 2 << "2024/05/01";
    QTest::newRow("weekday 7") << RecordEdit([](auto &r) { r.yoil = 7; }) << 4 << "-";
    QTest::newRow("latitude") << none << 5 << "3734.5678";
    QTest::newRow("longitude") << none << 6 << "12659.0123";
    QTest::newRow("status 2") << RecordEdit([](auto &r) { r.value = 2; }) << 10 << "V";
    QTest::newRow("g -256") << none << 11 << "-1.00";
    QTest::newRow("g 0") << none << 12 << "+0.00";
    QTest::newRow("battery 5") << RecordEdit([](auto &r) { r.battery = 5; }) << 14 << " 0.5";
}

void TestFlashDataPage::showsRecordCells()
{
    QFETCH(RecordEdit, edit);
    QFETCH(int, column);
    QFETCH(QString, text);
    // Only the second record is edited, and row 1 of the table is checked.
    _FLASH_SAVE_VALUE_STRUCT second = sampleDriveRecord(18);
    edit(second);
    ORVSettingForFlashDataViewController page;
    loadPage(page, {sampleDriveRecord(17), second});

    QCOMPARE(page.tableModel()->rowCount(), 2);
    QCOMPARE(page.tableModel()->columnCount(), ORVFlashDataTable::kColumnCount);
    QCOMPARE(cell(page, 1, column), text);
    const QModelIndex index = page.tableModel()->index(1, column);
    // Cells are right-aligned, 11 point and not editable, and the titles are centered.
    QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(index.data(Qt::FontRole).value<QFont>().pointSize(), 11);
    QVERIFY(!(index.flags() & Qt::ItemIsEditable));
    QCOMPARE(page.tableModel()->headerData(column, Qt::Horizontal).toString(),
             ORVFlashDataTable::columnName(column));
    QCOMPARE(page.tableModel()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignCenter));
    // Each view column is at least as wide as ORVFlashDataTable gives for it.
    QVERIFY(page.tableView()->columnWidth(column) >= ORVFlashDataTable::columnWidth(column));
    // A sound file shows no notice and enables export.
    QVERIFY(page.noticeLabel()->isHidden());
    QVERIFY(page.exportButton()->isEnabled());
}

void TestFlashDataPage::loadsOnlyAtFirstDisplay()
{
    ORVSettingForFlashDataViewController page;
    loadPage(page, {sampleDriveRecord()});
    // After a load, isFirstLoad is false and populate is true; a fresh page's populate is false,
    // as shown further down.
    QVERIFY(!page.isFirstLoad());
    QVERIFY(page.populate());
    QCOMPARE(page.validateUserInput(), std::nullopt);

    // Coming back to the tab shows what was loaded, not the file as it is now.
    QVERIFY(writeBytes(page.m_FlashDataFilePath,
                       driveRecordFile({sampleDriveRecord(1), sampleDriveRecord(2)})));
    // A second setFileData neither reloads nor starts a read, so the count stays 1 though the file
    // now holds two records.
    page.setFileData(&m_record);
    QVERIFY(!page.isLoading());
    QCOMPARE(page.flashDataNum(), 1);

    // A path that names no file loads nothing.
    ORVSettingForFlashDataViewController empty;
    QVERIFY(!empty.populate());
    empty.m_FlashDataFilePath = m_dir.filePath(QStringLiteral("missing.drv"));
    // With a path that names no file, setFileData ends at once with no rows, counts as the first
    // load and leaves export disabled.
    empty.setFileData(&m_record);
    QVERIFY(!empty.isLoading());
    QVERIFY(!empty.isFirstLoad());
    QCOMPARE(empty.tableModel()->rowCount(), 0);
    QVERIFY(!empty.exportButton()->isEnabled());
}

void TestFlashDataPage::damagedFileShowsWhatIsPresent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("notice");
    const QList<_FLASH_SAVE_VALUE_STRUCT> three = {sampleDriveRecord(1), sampleDriveRecord(2),
                                                   sampleDriveRecord(3)};
    // Each damaged case shows rows for what was read and a notice that says what is wrong.
    QTest::newRow("count beyond records") << driveRecordFile(three, 10) << 3 << "3 of 10";
    QTest::newRow("huge count") << driveRecordFile(three, 0xffffffffu) << 3 << "3 of 4294967295";
    QTest::newRow("partial last record")
        << driveRecordFile(three).left(12 + 2 * 40 + 17) << 2 << "2 of 3";
    // Five bytes are less than a header, so no rows appear.
    QTest::newRow("ends in header") << QByteArray(5, '\x01') << 0 << "header";
    // A count of 2 followed by three records and 100 more bytes.
    QTest::newRow("not a drive record file")
        << driveRecordFile(three, 2) + QByteArray(100, '\x7f') << 2 << "does not look like";
}

void TestFlashDataPage::damagedFileShowsWhatIsPresent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, notice);
    ORVSettingForFlashDataViewController page;
    // Shown, so that the notice label's visibility can be tested.
    page.show();
    page.m_FlashDataFilePath = m_dir.filePath(QStringLiteral("damaged.drv"));
    QVERIFY(writeBytes(page.m_FlashDataFilePath, bytes));
    page.setFileData(&m_record);
    QTRY_VERIFY(!page.isLoading());

    QCOMPARE(page.tableModel()->rowCount(), rows);
    if (rows > 0)
        QCOMPARE(cell(page, rows - 1, 1), QString::number(rows));
    QVERIFY(page.noticeLabel()->isVisible());
    QVERIFY2(page.noticeLabel()->text().contains(notice), qPrintable(page.noticeLabel()->text()));

    // A sound file afterwards clears the notice.
    QVERIFY(writeBytes(page.m_FlashDataFilePath, driveRecordFile({sampleDriveRecord()})));
    // loadFlashDataFile reads again on demand, which a second setFileData does not.
    page.loadFlashDataFile();
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.tableModel()->rowCount(), 1);
    QVERIFY(page.noticeLabel()->isHidden());

    // A file that cannot be opened keeps the table and says so.
    page.m_FlashDataFilePath = m_dir.filePath(QStringLiteral("gone.drv"));
    // The read of a missing file fails, and the table keeps the last good records.
    page.loadFlashDataFile();
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.tableModel()->rowCount(), 1);
    QVERIFY(page.noticeLabel()->isVisible());
    QVERIFY(page.noticeLabel()->text().contains(QStringLiteral("cannot be read")));
}

// The read waits behind a busy pool as long as the test likes: the table
// shows the old records until the new ones are all there. A FIFO in place of
// the file is refused at once instead of holding the read forever.
void TestFlashDataPage::oldRecordsStayUntilTheReadEnds()
{
    ORVSettingForFlashDataViewController page;
    loadPage(page, {sampleDriveRecord(1)});

    // The global pool is narrowed to one thread and that thread is held by a task waiting on the
    // semaphore, so the page's read stays queued behind it.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });
    // Frees the pool however the test ends.
    const auto freePool = qScopeGuard([&] {
        release.release();
        // waitForDone lets any queued read finish before the old thread count is restored.
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });
    const QString path = m_dir.filePath(QStringLiteral("slow.drv"));
    QVERIFY(writeBytes(path, driveRecordFile({sampleDriveRecord(7), sampleDriveRecord(8)})));
    page.m_FlashDataFilePath = path;
    page.loadFlashDataFile();
    // Long enough for a read that was not held back to have ended.
    QTest::qWait(100);
    // Still loading, and the one old row is still shown rather than an empty table.
    QVERIFY(page.isLoading());
    QCOMPARE(page.tableModel()->rowCount(), 1);
    QCOMPARE(cell(page, 0, 1), QStringLiteral("1"));

    // Frees the pool's thread, so the queued read can run.
    release.release();
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.tableModel()->rowCount(), 2);
    QCOMPARE(cell(page, 1, 1), QStringLiteral("8"));

    const QString fifo = m_dir.filePath(QStringLiteral("pipe.drv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    page.m_FlashDataFilePath = fifo;
    page.loadFlashDataFile();
    // The FIFO has no writer, yet the read ends within three seconds and the two rows stay.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 3000);
    QCOMPARE(page.tableModel()->rowCount(), 2);
    QVERIFY(page.noticeLabel()->text().contains(QStringLiteral("a FIFO")));
}

// The settings window's tab 5 with a card that holds drive records: the
// page reads them behind the window's loading sheet.
void TestFlashDataPage::settingsWindowTabLoadsCard()
{
    const QString card = m_dir.filePath(QStringLiteral("card"));
    // A card folder with DrvInfo, default settings in config.bin, and 500 records at the card's
    // drive record path.
    QVERIFY(QDir().mkpath(card + QStringLiteral("/DrvInfo")));
    _FILEDATA defaults{};
    fillDefaultFileData(&defaults);
    QCOMPARE(writeSettingFile(defaults, card + QStringLiteral("/config.bin")), std::nullopt);
    QList<_FLASH_SAVE_VALUE_STRUCT> records;
    // Seq 0 to 499, so the last row's seq is 499.
    for (int i = 0; i < 500; ++i)
        records.append(sampleDriveRecord(std::uint16_t(i)));
    QVERIFY(writeBytes(QDir(card).filePath(QString::fromLatin1(ORVFlashDataFile::kCardPath)),
                       driveRecordFile(records)));

    ListedVolumes volumes;
    // The card folder is listed as a single USB volume named NIVO.
    volumes.volumes = {usbCard(card, QStringLiteral("NIVO"), QStringLiteral("/dev/fake1"))};
    ORVSettingController settings(volumes);
    settings.showWindow();
    // The card is found behind the loading sheet first.
    QTRY_VERIFY(!settings.isLoading() && !settings.isLoadingSheetShown());
    // Switching to tab 5 starts the page's first read behind the window's loading sheet.
    settings.changeViewController(5);
    auto *page = qobject_cast<ORVSettingForFlashDataViewController *>(settings.targetController());
    QVERIFY(page);
    QVERIFY(page->isLoading());
    QVERIFY(settings.isLoadingSheetShown());
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->tableModel()->rowCount(), 500);
    QCOMPARE(cell(*page, 499, 1), QStringLiteral("499"));
    // The sheet goes away once the page's read has ended.
    QTRY_VERIFY(!settings.isLoadingSheetShown());

    // Leaving the tab and coming back keeps the page and its records.
    settings.changeViewController(0);
    // Coming back gives the same page, and it does not read again.
    settings.changeViewController(5);
    QCOMPARE(settings.targetController(), page);
    QVERIFY(!page->isLoading());
    QCOMPARE(page->flashDataNum(), 500);
}

void TestFlashDataPage::openDialogLoadsChosenFile()
{
    ORVSettingForFlashDataViewController page;
    page.show();
    const QString path = m_dir.filePath(QStringLiteral("chosen.drv"));
    QVERIFY(writeBytes(path, driveRecordFile({sampleDriveRecord(3), sampleDriveRecord(4)})));

    // The open button shows a dialog for one existing file, filtered on *.drv.
    QTest::mouseClick(page.openButton(), Qt::LeftButton);
    QFileDialog *dialog = findTopLevel<QFileDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(dialog->nameFilters().join(u' ').contains(QStringLiteral("*.drv")));
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does

    // Accepting stores the chosen path on the page and starts its read.
    QCOMPARE(page.m_FlashDataFilePath, path);
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.tableModel()->rowCount(), 2);
    QCOMPARE(cell(page, 0, 1), QStringLiteral("3"));
}

void TestFlashDataPage::exportWritesTheTable()
{
    ORVSettingForFlashDataViewController page;
    page.show();
    _FLASH_SAVE_VALUE_STRUCT other = sampleDriveRecord(2);
    other.battery = 5;
    other.yoil = 7;
    const QList<_FLASH_SAVE_VALUE_STRUCT> records = {sampleDriveRecord(1), other};
    loadPage(page, records);

    // The save dialog suggests nivo_000.csv and filters on *.csv.
    QTest::mouseClick(page.exportButton(), Qt::LeftButton);
    QFileDialog *dialog = findTopLevel<QFileDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
             QStringLiteral("nivo_000.csv"));
    QVERIFY(dialog->nameFilters().join(u' ').contains(QStringLiteral("*.csv")));
    const QString path = m_dir.filePath(QStringLiteral("export.csv"));
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does

    // The alert's text ends with the path that was written.
    QVERIFY(takeAlert().endsWith(path));
    QCOMPARE(readAll(path), ORVFlashDataTable::csvText(records));
}

void TestFlashDataPage::exportWithoutRecordsDoesNothing()
{
    ORVSettingForFlashDataViewController page;
    page.show();
    loadPage(page, {});
    QVERIFY(!page.exportButton()->isEnabled());
    // Calling the slot directly still opens no dialog when there are no records.
    page.onSaveCSVFile();
    QVERIFY(!findTopLevel<QFileDialog>());
    const QString path = m_dir.filePath(QStringLiteral("none.csv"));
    // Writing straight to a path is skipped as well.
    page.saveCSVFileTo(path);
    // An export shows its sheet at once and writes on the pool; its alert
    // follows the write.
    QVERIFY(!page.isLoading());
    // Waits for all pool work and delivers queued events, so an alert from a background write
    // would be on screen by now.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    QVERIFY(!findTopLevel<QMessageBox>());
    QVERIFY(!QFile::exists(path));
}

void TestFlashDataPage::failedExportIsReported_data()
{
    QTest::addColumn<bool>("targetIsFolder");
    QTest::newRow("path is a folder") << true;
    QTest::newRow("folder not writable") << false;
}

void TestFlashDataPage::failedExportIsReported()
{
    QFETCH(bool, targetIsFolder);
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    // Cleared first, since the earlier row leaves its folder and files behind.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QString target = QDir(folder).filePath(QStringLiteral("nivo_000.csv"));
    QString oldFile = target;
    if (targetIsFolder) {
        // In this case the target name is a folder holding a file that must survive.
        QVERIFY(QDir().mkpath(target));
        oldFile = QDir(target).filePath(QStringLiteral("kept.txt"));
    } else if (::geteuid() == 0) {
        QSKIP("the administrator writes into any folder");
    }
    QVERIFY(writeBytes(oldFile, "old export\n"));
    if (!targetIsFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    ORVSettingForFlashDataViewController page;
    page.show();
    loadPage(page, {sampleDriveRecord()});
    page.saveCSVFileTo(target);
    const QString alert = takeAlert();
    // Write permission comes back before the checks, so a failing check still leaves a folder the
    // temporary directory can remove.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The user reads what failed in the system's words.
    QVERIFY2(!alert.contains(QStringLiteral("saved")), qPrintable(alert));
    QVERIFY2(alert.contains(targetIsFolder ? QStringLiteral("is a folder")
                                           : QStringLiteral("Permission denied")),
             qPrintable(alert));
    QCOMPARE(readAll(oldFile), QByteArray("old export\n"));
    // Only nivo_000.csv remains, the folder in one case and the old file in the other, so the
    // failed export left no temporary file.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("nivo_000.csv")});
}

void TestFlashDataPage::doubleClickMovesMap()
{
    // Narrow enough that the map window fits right of it on the offscreen
    // platform's 800 x 600 screen.
    QWidget window;
    window.setGeometry(10, 60, 280, 400);
    // The page is a child of the window, so the map window is placed against the outer window's
    // frame.
    auto *page = new ORVSettingForFlashDataViewController(&window);
    page->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    loadPage(*page, {sampleDriveRecord(1), sampleDriveRecord(2)});
    QSignalSpy positions(page, &ORVSettingForFlashDataViewController::mapPositionRequested);

    QTableView *table = page->tableView();
    const QRect cellRect = table->visualRect(page->tableModel()->index(1, 3));
    // A real double click: press and release, then the double click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellRect.center());
    // One signal for the whole click and double click sequence; the single click asks for no
    // position.
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions[0][0].toDouble(), 37 + 34.5678 / 60);
    QCOMPARE(positions[0][1].toDouble(), 126 + 59.0123 / 60);

    ORVMapWindowController *map = page->mapWindowController();
    QVERIFY(map);
    QVERIFY(map->isVisible());
    // The map holds the script built from the same degrees.
    QCOMPARE(map->lastScript(),
             ORVMapWindowController::mapScript(37 + 34.5678 / 60, 126 + 59.0123 / 60));
    // The map window's top-left meets the window's top-right corner; QTRY allows for placement
    // arriving after the show.
    QTRY_COMPARE(map->frameGeometry().topLeft(),
                 QPoint(window.frameGeometry().x() + window.frameGeometry().width(),
                        window.frameGeometry().y()));

    // Enter on a row does the same, in the same map window.
    table->setFocus();
    table->setCurrentIndex(page->tableModel()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Return);
    // Enter sends the signal again and reuses the open map window.
    QCOMPARE(positions.size(), 2);
    QCOMPARE(page->mapWindowController(), map);

    // Leaving the tab closes the map window, and so does closing the window.
    page->onHide();
    QVERIFY(!page->mapWindowController());
    // A call with a row number opens a new map window once the old one has closed.
    page->doubleClickTableRow(1);
    QVERIFY(page->mapWindowController());
    window.close();
    // Closing the outer window closes the map as well.
    QVERIFY(!page->mapWindowController());
}

void TestFlashDataPage::rowsWithoutPositionOrOutsideLeaveMap()
{
    ORVSettingForFlashDataViewController page;
    _FLASH_SAVE_VALUE_STRUCT noFix = sampleDriveRecord(2);
    noFix.lat_ddmm = 0;
    noFix.lat_frac = 0;
    loadPage(page, {sampleDriveRecord(1), noFix});
    QSignalSpy positions(&page, &ORVSettingForFlashDataViewController::mapPositionRequested);

    // Rows -1 and 2 lie outside the two rows and open no map.
    for (const qsizetype row : {qsizetype(-1), qsizetype(2)})
        page.doubleClickTableRow(row);
    QVERIFY(!page.mapWindowController());

    page.doubleClickTableRow(0);
    const QString shown = page.mapWindowController()->lastScript();
    // Row 1 has no latitude, so the map stays open with its last script and no signal is sent.
    page.doubleClickTableRow(1);
    QVERIFY(page.mapWindowController()->isVisible());
    QCOMPARE(page.mapWindowController()->lastScript(), shown);
    QCOMPARE(positions.size(), 1);

    // Opening another file or exporting closes the map window first.
    page.openFileDialog();
    // The dialog this leaves open is rejected by cleanup.
    QVERIFY(!page.mapWindowController());
}

QTEST_MAIN(TestFlashDataPage)
#include "tst_flash_data_page.moc"
