#include "ListedVolumes.h"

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

QMessageBox *alertOf(QWidget *window)
{
    return window->findChild<QMessageBox *>();
}

} // namespace

class TestTimeSetupWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheChosenDateAndTimeToTheCard();
    void timePickersFollowEachOtherAndTodayKeepsTheTime();
    void withoutACardAsksWhereAndReportsAFailedWrite();
};

void TestTimeSetupWindow::writesTheChosenDateAndTimeToTheCard()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("first") && QDir(root.path()).mkpath("second"));
    const QString first = root.filePath("first/timeset.cfg");
    const QString second = root.filePath("second/timeset.cfg");
    for (const QString &path : {first, second}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1999/12/31 23:59:59 and more old text");
    }
    ListedVolumes volumes;
    volumes.volumes = {usbCard(root.filePath("first")), usbCard(root.filePath("second"))};

    ORVTimeSetupController window(volumes);
    bool panelAsked = false;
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
    QCOMPARE(readAll(second), QByteArray("1999/12/31 23:59:59 and more old text"));

    QMessageBox *alert = alertOf(&window);
    QVERIFY(alert);
    QCOMPARE(alert->text(), QString("NIVONIVO"));
    QCOMPARE(alert->informativeText(), QString("저장되었습니다"));
    alert->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window.isVisible());
}

void TestTimeSetupWindow::timePickersFollowEachOtherAndTodayKeepsTheTime()
{
    ListedVolumes none;
    ORVTimeSetupController window(none);
    auto *timePicker = window.findChild<QTimeEdit *>("timePicker");
    auto *clockPicker = window.findChild<QTimeEdit *>("clockTimePicker");
    auto *calendar = window.findChild<QCalendarWidget *>("datePicker");
    auto *today = window.findChild<QCheckBox *>("nowDaySettingChk");

    timePicker->setTime(QTime(22, 10, 0));
    QCOMPARE(clockPicker->time(), QTime(22, 10, 0));
    clockPicker->setTime(QTime(6, 30, 15));
    QCOMPARE(timePicker->time(), QTime(6, 30, 15));
    QCOMPARE(window.selectedTime(), QTime(6, 30, 15));

    calendar->setSelectedDate(QDate(2020, 2, 29));
    QCOMPARE(window.selectedDate(), QDate(2020, 2, 29));
    QTest::mouseClick(today, Qt::LeftButton);
    QCOMPARE(window.selectedDate(), QDate::currentDate());
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(window.selectedTime(), QTime(6, 30, 15));
    // It acts as a push button: checked by the click, cleared by itself.
    QVERIFY(today->isChecked());
    QTRY_VERIFY(!today->isChecked());
}

void TestTimeSetupWindow::withoutACardAsksWhereAndReportsAFailedWrite()
{
    QTemporaryDir root;
    ListedVolumes volumes;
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
    QVERIFY(alert->text() != QString("NIVONIVO"));
    QVERIFY(alert->informativeText().contains(unwritable));
    alert->button(QMessageBox::Ok)->click();
    QTest::qWait(50);
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(unwritable));

    // The card's own folder is chosen in the panel: written there.
    const QString chosen = root.filePath("timeset.cfg");
    window.setSavePanel([&](QWidget *) -> std::optional<QString> { return chosen; });
    window.findChild<QCalendarWidget *>("datePicker")->setSelectedDate(QDate(2024, 5, 1));
    window.findChild<QTimeEdit *>("clockTimePicker")->setTime(QTime(13, 45, 0));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(readAll(chosen), QByteArray("2024/05/01 13:45:00"));
    QTRY_VERIFY(alertOf(&window) && alertOf(&window)->text() == QString("NIVONIVO"));
}

QTEST_MAIN(TestTimeSetupWindow)
#include "tst_time_setup_window.moc"
