/*
 * Drives ORVTimeSetupController offscreen through its named child widgets. Save writes to the card
 * whose folder already holds timeset.cfg, or asks the injected save panel when none does. setClock
 * replaces the clock the pickers follow, so tests move time by assigning to a captured QDateTime.
 * Every alert is found as a QMessageBox child of the window.
 */
#include "ListedVolumes.h"

#include "common/ORVLanguage.h"
#include "sdcard/ORVTimeSetupController.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

// The clock window offscreen: what it writes for the date and time chosen,
// where it writes, and what it tells the user.

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first message box under the window, or null when there is none; it relies on the controller
// making the alert a child of the window.
QMessageBox *alertOf(QWidget *window)
{
    return window->findChild<QMessageBox *>();
}

} // namespace

class TestTimeSetupWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // English is installed for every test so alert texts compare against English strings; the
    // language test puts it back after switching.
    void initTestCase() { ORVLanguage::installTranslations(QStringLiteral("en")); }
    void writesTheChosenDateAndTimeToTheCard();
    void followsTheClockUntilAPickerChanges();
    void confirmsInTheUsersLanguage_data();
    void confirmsInTheUsersLanguage();
    void timePickersFollowEachOtherAndTodayKeepsTheTime();
    void withoutACardAsksWhereAndReportsAFailedWrite();
};

void TestTimeSetupWindow::writesTheChosenDateAndTimeToTheCard()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("first") && QDir(root.path()).mkpath("second"));
    const QString first = root.filePath("first/timeset.cfg");
    const QString second = root.filePath("second/timeset.cfg");
    // Both cards get a longer old line, so the first shows a whole replacement and the second
    // shows which card was left alone.
    for (const QString &path : {first, second}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1999/12/31 23:59:59 and more old text");
    }
    ListedVolumes volumes;
    volumes.volumes = {usbCard(root.filePath("first")), usbCard(root.filePath("second"))};

    ORVTimeSetupController window(volumes);
    bool panelAsked = false;
    // Returning nullopt acts as a cancel; the flag proves the panel is never asked while a card
    // holds the file.
    window.setSavePanel([&](QWidget *) -> std::optional<QString> {
        panelAsked = true;
        return std::nullopt;
    });
    window.show();
    window.findChild<QCalendarWidget *>("datePicker")->setSelectedDate(QDate(2025, 1, 9));
    window.findChild<QTimeEdit *>("timePicker")->setTime(QTime(7, 5, 3));
    QTest::mouseClick(window.findChild<QPushButton *>("saveButton"), Qt::LeftButton);

    QVERIFY(!panelAsked);
    QCOMPARE(readAll(first), QByteArray("2025/01/09 07:05:03"));
    // Only the first card holding the file is written; the second keeps its old text.
    QCOMPARE(readAll(second), QByteArray("1999/12/31 23:59:59 and more old text"));

    QMessageBox *alert = alertOf(&window);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QString("The recorder's clock file was saved"));
    // OK closes the window after a successful save; QTRY_VERIFY polls because the hide may come
    // after the click returns.
    alert->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window.isVisible());
}

void TestTimeSetupWindow::followsTheClockUntilAPickerChanges()
{
    QTemporaryDir root;
    QVERIFY(QFile(root.filePath("timeset.cfg")).open(QIODevice::WriteOnly));
    ListedVolumes volumes;
    volumes.volumes = {usbCard(root.path())};
    ORVTimeSetupController window(volumes);
    // The pickers show whole seconds, so 23:59:58.700 reads 23:59:58.
    QDateTime now(QDate(2025, 12, 31), QTime(23, 59, 58, 700));
    window.setClock([&] { return now; });
    window.show();
    auto *timePicker = window.findChild<QTimeEdit *>("timePicker");
    auto *clockPicker = window.findChild<QTimeEdit *>("clockTimePicker");
    auto *calendar = window.findChild<QCalendarWidget *>("datePicker");
    QCOMPARE(timePicker->time(), QTime(23, 59, 58));

    // The pickers tick on, across midnight too.
    now = QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1, 20));
    // Up to three seconds for a tick to carry both pickers and the calendar past midnight into
    // 2026-01-01.
    QTRY_COMPARE_WITH_TIMEOUT(timePicker->time(), QTime(0, 0, 1), 3000);
    QCOMPARE(clockPicker->time(), QTime(0, 0, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 1));
    // Ticks set by the clock itself do not stop following it.
    QVERIFY(window.followsClock());

    // Save writes the time of the moment it is pressed, not of the last tick.
    now = now.addSecs(20);
    QTest::mouseClick(window.findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    // now is 00:00:01.020 plus 20 s, so 00:00:21 is written and the picker catches up to it.
    QCOMPARE(readAll(root.filePath("timeset.cfg")), QByteArray("2026/01/01 00:00:21"));
    QCOMPARE(timePicker->time(), QTime(0, 0, 21));
    // The confirmation is dismissed before the next window is built.
    QTRY_VERIFY(alertOf(&window));
    alertOf(&window)->button(QMessageBox::Ok)->click();

    // A time the user sets stays while the clock goes on, and is what is saved.
    ORVTimeSetupController edited(volumes);
    // Just short of a whole second: a clock still followed ticks 25 ms later.
    now = now.addMSecs(960);
    // The clock is injected before the picker change; this window is never shown.
    edited.setClock([&] { return now; });
    edited.findChild<QTimeEdit *>("timePicker")->setTime(QTime(8, 0, 0));
    // Any picker change by the user stops following the clock.
    QVERIFY(!edited.followsClock());
    now = now.addSecs(5);
    // now stands at 00:00:26.980, and 300 ms is time enough for a followed clock to tick; the
    // picker must still read 08:00:00.
    QTest::qWait(300);
    QCOMPARE(edited.findChild<QTimeEdit *>("timePicker")->time(), QTime(8, 0, 0));
    QTest::mouseClick(edited.findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    // The date still comes from the clock, the time from the picker.
    QCOMPARE(readAll(root.filePath("timeset.cfg")), QByteArray("2026/01/01 08:00:00"));
}

void TestTimeSetupWindow::confirmsInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Korean") << "ko"
                            << "저장되었습니다";
    QTest::newRow("English") << "en"
                             << "Saved. The recorder takes its date and time from this file.";
}

void TestTimeSetupWindow::confirmsInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    ORVLanguage::installTranslations(language);
    QTemporaryDir root;
    ListedVolumes none;
    ORVTimeSetupController window(none);
    // With no volumes, the save goes to the panel's path in the temporary folder.
    window.setSavePanel(
        [&](QWidget *) -> std::optional<QString> { return root.filePath("timeset.cfg"); });
    QTest::mouseClick(window.findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    QMessageBox *alert = alertOf(&window);
    // English is restored before the checks, since a failing QCOMPARE returns at once and would
    // leave later tests in another language.
    ORVLanguage::installTranslations(QStringLiteral("en"));
    QVERIFY(alert);
    QCOMPARE(alert->informativeText(), text);
    // The main text must exist and differ from the translated informative text.
    QVERIFY(!alert->text().isEmpty() && alert->text() != text);
}

void TestTimeSetupWindow::timePickersFollowEachOtherAndTodayKeepsTheTime()
{
    ListedVolumes none;
    ORVTimeSetupController window(none);
    auto *timePicker = window.findChild<QTimeEdit *>("timePicker");
    auto *clockPicker = window.findChild<QTimeEdit *>("clockTimePicker");
    auto *calendar = window.findChild<QCalendarWidget *>("datePicker");
    auto *today = window.findChild<QCheckBox *>("nowDaySettingChk");

    // The two time editors mirror each other, and selectedTime gives the shared value.
    timePicker->setTime(QTime(22, 10, 0));
    QCOMPARE(clockPicker->time(), QTime(22, 10, 0));
    clockPicker->setTime(QTime(6, 30, 15));
    QCOMPARE(timePicker->time(), QTime(6, 30, 15));
    QCOMPARE(window.selectedTime(), QTime(6, 30, 15));

    calendar->setSelectedDate(QDate(2020, 2, 29));
    QCOMPARE(window.selectedDate(), QDate(2020, 2, 29));
    // The today box moves the date to the current date but keeps 06:30:15.
    QTest::mouseClick(today, Qt::LeftButton);
    QCOMPARE(window.selectedDate(), QDate::currentDate());
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(window.selectedTime(), QTime(6, 30, 15));
    // It acts as a push button: checked by the click, cleared by itself.
    QVERIFY(today->isChecked());
    // Polled because the box clears itself after the click has been handled.
    QTRY_VERIFY(!today->isChecked());
}

void TestTimeSetupWindow::withoutACardAsksWhereAndReportsAFailedWrite()
{
    QTemporaryDir root;
    ListedVolumes volumes;
    // The card's folder has no timeset.cfg, so the window has no file path and must ask.
    VolumeDescription cardWithoutFile = usbCard(root.path());
    volumes.volumes = {cardWithoutFile};

    ORVTimeSetupController window(volumes);
    QVERIFY(!window.settingFilePath());
    window.show();
    auto *save = window.findChild<QPushButton *>("saveButton");

    // Cancelled: nothing written, nothing said, the window stays.
    int asked = 0;
    window.setSavePanel([&](QWidget *) -> std::optional<QString> {
        ++asked;
        return std::nullopt;
    });
    // A cancelled panel gives no write, no alert and an open window.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QVERIFY(!alertOf(&window));
    QVERIFY(QDir(root.path()).isEmpty());
    QVERIFY(window.isVisible());

    // A place that cannot be written: the user is told, not told it was saved.
    const QString unwritable = root.filePath("no/such/folder/timeset.cfg");
    window.setSavePanel([&](QWidget *) -> std::optional<QString> { return unwritable; });
    QTest::mouseClick(save, Qt::LeftButton);
    QMessageBox *alert = alertOf(&window);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QString("The clock file could not be saved."));
    // The failure alert names the path that could not be written.
    QVERIFY(alert->informativeText().contains(unwritable));
    alert->button(QMessageBox::Ok)->click();
    // A short wait shows the window does not close after OK, unlike after a successful save.
    QTest::qWait(50);
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(unwritable));

    // The card's own folder is chosen in the panel: written there.
    const QString chosen = root.filePath("timeset.cfg");
    window.setSavePanel([&](QWidget *) -> std::optional<QString> { return chosen; });
    window.findChild<QCalendarWidget *>("datePicker")->setSelectedDate(QDate(2024, 5, 1));
    // A time entered in the second picker is what gets saved.
    window.findChild<QTimeEdit *>("clockTimePicker")->setTime(QTime(13, 45, 0));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(readAll(chosen), QByteArray("2024/05/01 13:45:00"));
    // Polled because the alert may appear after the click returns.
    QTRY_VERIFY(alertOf(&window) &&
                alertOf(&window)->text() == QString("The recorder's clock file was saved"));
}

QTEST_MAIN(TestTimeSetupWindow)
#include "tst_time_setup_window.moc"
