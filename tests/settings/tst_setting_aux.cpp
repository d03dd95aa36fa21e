/*
 * Tests the auxiliary settings page. A two-knob slider splits the SD card into always, motion and
 * event shares (lo, hi − lo, 100 − hi), which three text fields show as percentages and an axis
 * view labels from below. The page also has segment controls for exposure, frequency, sensitivity
 * and recording length, a motion check box, and Wi-Fi name, password and channel fields.
 * setFileData fills every control. The motion box and a stored zero length reach the record at
 * once; populate writes the rest. Populate refuses when validateUserInput reports a share that is
 * too small, and raises a Warning alert when the Wi-Fi name or password breaks the page's rules.
 */
#include "SettingPageTesting.h"

#include "lib/RangeSlider/SMDoubleSlider.h"
#include "lib/RangeSlider/ZizSliderAxisView.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVSettingForAuxViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

namespace {

// Gives the always, motion and event percentage texts, in that order.
QStringList shareTexts(const ORVSettingForAuxViewController &page)
{
    return {page.alwaysField()->text(), page.motionField()->text(), page.eventField()->text()};
}

// Gives the integer positions of the low and high knobs.
QList<qint64> knobs(const ORVSettingForAuxViewController &page)
{
    return {page.sdRatioSlider()->integerLoValue(), page.sdRatioSlider()->integerHiValue()};
}

// Takes all N bytes, including anything after a terminator, so comparisons see the padding as
// well.
template <std::size_t N> QByteArray bytesOf(const std::array<char, N> &field)
{
    return QByteArray(field.data(), qsizetype(N));
}

// Cuts the text to 16 bytes and zero-fills it to 16, the shape the 16-byte Wi-Fi fields are
// compared in. "Car-5" becomes 5 bytes followed by 11 zeros.
QByteArray padded(const QByteArray &text)
{
    QByteArray bytes = text.left(16);
    bytes.append(16 - bytes.size(), '\0');
    return bytes;
}

// The alerts the page has opened, as "title: text", closed and gone afterwards.
QStringList takeAlerts(QWidget *page)
{
    QStringList seen;
    for (QMessageBox *box : page->findChildren<QMessageBox *>()) {
        seen << box->text() + QStringLiteral(": ") + box->informativeText();
        delete box;
    }
    return seen;
}

} // namespace

class TestSettingAux : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixedTexts();
    void showsRecord_data();
    void showsRecord();
    void keepsWhatItCannotShow_data();
    void keepsWhatItCannotShow();
    void storedZeroLength();
    void sensitivity_data();
    void sensitivity();
    void split_data();
    void split();
    void wifiChecks_data();
    void wifiChecks();
    void wifiFieldsTakeNoMoreThanTheRecordHolds();
    void motionCheckWritesAtOnce();
    void sliderDrivesPage();
    void axisTakesSliderWidth();
};

// Checks the texts and ranges the page sets up before any record is attached.
void TestSettingAux::fixedTexts()
{
    ORVSettingForAuxViewController page;
    QComboBox *channels = page.wifiChannelCombo();
    QCOMPARE(channels->count(), 14);
    // Channel texts are right-aligned to four characters: "   1" has three leading blanks and "
    // 10" has two. Channel 0 adds "(Auto)".
    QCOMPARE(channels->itemText(0), QStringLiteral("   0(Auto)"));
    QCOMPARE(channels->itemText(1), QStringLiteral("   1"));
    QCOMPARE(channels->itemText(9), QStringLiteral("   9"));
    QCOMPARE(channels->itemText(10), QStringLiteral("  10"));
    QCOMPARE(channels->itemText(13), QStringLiteral("  13"));
    QCOMPARE(page.gammaSeg()->labelForSegment(0), QStringLiteral("60Hz(30fps)"));
    QCOMPARE(page.gammaSeg()->labelForSegment(1), QStringLiteral("50Hz(25fps)"));
    QCOMPARE(page.FHDSensitivitySeg()->segmentCount(), 5);
    QVERIFY(page.FHDSensitivitySeg()->labelForSegment(0).startsWith("1("));
    QCOMPARE(page.FHDSensitivitySeg()->labelForSegment(2), QStringLiteral("3"));
    QVERIFY(page.FHDSensitivitySeg()->labelForSegment(4).startsWith("5("));
    QCOMPARE(page.dayTimeAESeg()->segmentCount(), 3);
    QCOMPARE(page.recordingLengthSeg()->segmentCount(), 3);
    QCOMPARE(page.sdcardCapacityWarningLabel()->text(), qtTrId("msg.memconfig_warning"));
    page.show();
    // Shown with no record, the memory warning label stays hidden.
    QVERIFY(page.sdcardCapacityWarningLabel()->isHidden());
    QCOMPARE(page.sdRatioSlider()->minValue(), 0.0);
    QCOMPARE(page.sdRatioSlider()->maxValue(), 100.0);
    QCOMPARE(page.sdRatioSlider()->altIncrementValue(), 1.0);
    // The slider runs from 0 to 100 in steps of 1, and the low knob is the active one at the
    // start.
    QVERIFY(page.sdRatioSlider()->trackingLoKnob());
}

void TestSettingAux::showsRecord_data()
{
    // Each row has an edit, the expected knob positions, the three share texts, the selected
    // segments, the motion box state, the Wi-Fi texts and the channel text.
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QList<qint64>>("knobs");
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QList<int>>("segments"); // exposure, frequency, sensitivity, length
    QTest::addColumn<bool>("motionOn");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("channel");

    QTest::newRow("defaults") << RecordEdit([](_FILEDATA &) {}) << QList<qint64>{70, 90}
                              << QStringList{"70%", "20%", "10%"} << QList<int>{1, 0, 3, 2} << true
                              << "NivoT"
                              << "73920584"
                              << "   0(Auto)";
    // Shares 20, 50 and 30 give knobs at 20 and 20 + 50 = 70. Sensitivity 130 selects segment 4,
    // and recording time 1 selects segment 0.
    QTest::newRow("other values, full text fields") << RecordEdit([](_FILEDATA &d) {
        d.sd_mem_always_ratio = 20;
        d.sd_mem_motion_ratio = 50;
        d.sd_mem_event_ratio = 30;
        d.DayTime = 2;
        d.Gamma = 1;
        d.motion_detect_mode_on = 0;
        d.motion1080pCValue = 130;
        d.always_mode_recording_time = 1;
        d.wifi_channel = 13;
        // With no terminator, all 16 bytes are shown, so the page reads at most 16 bytes and does
        // not rely on a NUL.
        std::copy_n("ABCDEFGHIJKLMNOP", 16, d.wifi_ssid.begin()); // no terminator
        std::copy_n("0123456789abcdef", 16, d.wifi_password.begin());
    }) << QList<qint64>{20, 70} << QStringList{"20%", "50%", "30%"}
                                                    << QList<int>{2, 1, 4, 0} << false
                                                    << "ABCDEFGHIJKLMNOP"
                                                    << "0123456789abcdef"
                                                    << "  13";
    // The event share follows the knobs, not the stored field.
    QTest::newRow("shares not adding up")
        << RecordEdit([](_FILEDATA &d) { d.sd_mem_event_ratio = 55; }) << QList<qint64>{70, 90}
        << QStringList{"70%", "20%", "10%"} << QList<int>{1, 0, 3, 2} << true << "NivoT"
        << "73920584"
        << "   0(Auto)";
    // Knobs and texts agree where the scale ends.
    QTest::newRow("shares beyond the scale") << RecordEdit([](_FILEDATA &d) {
        d.sd_mem_always_ratio = 95;
        d.sd_mem_motion_ratio = 20;
        d.DayTime = 3;
        d.Gamma = 2;
        d.always_mode_recording_time = 4;
        d.wifi_channel = 14;
    }) << QList<qint64>{95, 100} << QStringList{"95%", "5%", "0%"}
                                             << QList<int>{-1, -1, 3, -1} << true << "NivoT"
                                             << "73920584" << QString();
    // Values at the 32-bit limit hold both knobs at 100 rather than wrapping around when always
    // and motion are added.
    QTest::newRow("largest stored shares") << RecordEdit([](_FILEDATA &d) {
        d.sd_mem_always_ratio = 0xFFFFFFFF;
        d.sd_mem_motion_ratio = 0xFFFFFFFF;
        d.wifi_channel = 0xFFFFFFFF;
    }) << QList<qint64>{100, 100} << QStringList{"100%", "0%", "0%"}
                                           << QList<int>{1, 0, 3, 2} << true << "NivoT"
                                           << "73920584" << QString();
}

void TestSettingAux::showsRecord()
{
    QFETCH(RecordEdit, edit);
    QFETCH(QList<qint64>, knobs);
    QFETCH(QStringList, shares);
    QFETCH(QList<int>, segments);
    QFETCH(bool, motionOn);
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, channel);

    _FILEDATA d = defaults();
    edit(d);
    ORVSettingForAuxViewController page;
    // Shown over a record with other knobs, as after Initialize.
    _FILEDATA other = defaults();
    other.sd_mem_always_ratio = 15;
    other.sd_mem_motion_ratio = 10;
    page.setFileData(&other);
    page.setFileData(&d);

    QCOMPARE(::knobs(page), knobs);
    // The page's ratio values track the knobs exactly.
    QCOMPARE(page.ratioLoValue(), double(knobs[0]));
    QCOMPARE(page.ratioHiValue(), double(knobs[1]));
    QCOMPARE(shareTexts(page), shares);
    const QList<int> shown = {
        page.dayTimeAESeg()->selectedSegment(), page.gammaSeg()->selectedSegment(),
        page.FHDSensitivitySeg()->selectedSegment(), page.recordingLengthSeg()->selectedSegment()};
    QCOMPARE(shown, segments);
    QCOMPARE(page.useMotionChk()->isChecked(), motionOn);
    QCOMPARE(page.ssidLabel()->text(), ssid);
    QCOMPARE(page.passwordLabel()->text(), password);
    QCOMPARE(page.wifiChannelCombo()->currentText(), channel);
}

// Populate with untouched controls must leave the record byte for byte as it was, even for values
// that no control can show, and must raise no alert.
void TestSettingAux::keepsWhatItCannotShow_data()
{
    QTest::addColumn<RecordEdit>("edit");

    QTest::newRow("defaults") << RecordEdit([](_FILEDATA &) {});
    QTest::newRow("full text fields") << RecordEdit([](_FILEDATA &d) {
        std::copy_n("ABCDEFGHIJKLMNOP", 16, d.wifi_ssid.begin());
        std::copy_n("~!@#$%^&*()_+{}|", 16, d.wifi_password.begin());
    });
    QTest::newRow("values outside the controls") << RecordEdit([](_FILEDATA &d) {
        d.DayTime = 7;
        d.Gamma = 2;
        d.always_mode_recording_time = 4;
        d.wifi_channel = 14;
    });
}

void TestSettingAux::keepsWhatItCannotShow()
{
    QFETCH(RecordEdit, edit);

    _FILEDATA d = defaults();
    edit(d);
    const _FILEDATA before = d;
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    QVERIFY(page.populate());
    QCOMPARE(d, before);
    QVERIFY(takeAlerts(&page).isEmpty());
}

// A stored length of 0 selects segment 2, the 3-minute label. setFileData writes 3 into the record
// straight away.
void TestSettingAux::storedZeroLength()
{
    _FILEDATA d = defaults();
    d.always_mode_recording_time = 0;
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    QCOMPARE(page.recordingLengthSeg()->selectedSegment(), 2);
    QCOMPARE(page.recordingLengthSeg()->labelForSegment(2),
             qtTrId("setting.aux.recording_length_3min"));
    // In the record at once, without populate: Cancel keeps it in memory too.
    QCOMPARE(d.always_mode_recording_time, 3u);

    // Segment 1 writes 2, so segment i writes i + 1.
    clickSegment(page.recordingLengthSeg(), 1);
    QVERIFY(page.populate());
    QCOMPARE(d.always_mode_recording_time, 2u);
}

// The stored values 65, 70, 90, 100 and 130 select segments 0 to 4. Any other value shows segment
// 0, and populate writes 65 in its place.
void TestSettingAux::sensitivity_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<int>("segment");
    QTest::addColumn<quint32>("written");

    QTest::newRow("65") << 65u << 0 << 65u;
    QTest::newRow("70") << 70u << 1 << 70u;
    QTest::newRow("90") << 90u << 2 << 90u;
    QTest::newRow("100") << 100u << 3 << 100u;
    QTest::newRow("130") << 130u << 4 << 130u;
    QTest::newRow("unknown 80 shows the first") << 80u << 0 << 65u;
    QTest::newRow("0") << 0u << 0 << 65u;
    QTest::newRow("largest") << 0xFFFFFFFFu << 0 << 65u;
}

void TestSettingAux::sensitivity()
{
    QFETCH(quint32, stored);
    QFETCH(int, segment);
    QFETCH(quint32, written);

    _FILEDATA d = defaults();
    d.motion1080pCValue = stored;
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    QCOMPARE(page.FHDSensitivitySeg()->selectedSegment(), segment);
    QVERIFY(page.populate());
    QCOMPARE(d.motion1080pCValue, written);

    // The user's choice goes through the same table.
    clickSegment(page.FHDSensitivitySeg(), segment == 4 ? 1 : 4);
    QVERIFY(page.populate());
    QCOMPARE(d.motion1080pCValue, segment == 4 ? 70u : 130u);
}

// Each row gives the two knob positions, whether validateUserInput and populate accept them, and
// the three share texts. The rows accept shares of 10% and refuse shares of 9%, 5% and 0%.
void TestSettingAux::split_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("shares");

    QTest::newRow("10 80 10") << 10 << 90 << true << QStringList{"10%", "80%", "10%"};
    QTest::newRow("40 30 30, both knobs down")
        << 40 << 70 << true << QStringList{"40%", "30%", "30%"};
    QTest::newRow("always 9") << 9 << 90 << false << QStringList{"9%", "81%", "10%"};
    QTest::newRow("event 5") << 50 << 95 << false << QStringList{"50%", "45%", "5%"};
    QTest::newRow("knobs together") << 40 << 40 << false << QStringList{"40%", "0%", "60%"};
    QTest::newRow("both at the end") << 100 << 100 << false << QStringList{"100%", "0%", "0%"};
}

void TestSettingAux::split()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, accepted);
    QFETCH(QStringList, shares);

    _FILEDATA d = defaults();
    // Starts from 75/15/10, so the knobs begin at 75 and 90.
    d.sd_mem_always_ratio = 75;
    d.sd_mem_motion_ratio = 15;
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    const _FILEDATA before = d;
    // The low knob is set before the high one. In "both at the end" the low knob therefore passes
    // the old high knob at 90 on its way to 100.
    page.setRatioLoValue(lo);
    page.setRatioHiValue(hi);
    QCOMPARE(knobs(page), (QList<qint64>{lo, hi}));
    QCOMPARE(shareTexts(page), shares);

    // An empty optional means accepted. Otherwise it holds the message text.
    const auto message = page.validateUserInput();
    QCOMPARE(!message.has_value(), accepted);
    // Populate applies the same check and leaves the record untouched when it refuses.
    QCOMPARE(page.populate(), accepted);
    if (!accepted) {
        QCOMPARE(*message, qtTrId("msg.sdcard_ratio_too_low"));
        QCOMPARE(d, before);
        return;
    }
    QCOMPARE(d.sd_mem_always_ratio, quint32(lo));
    QCOMPARE(d.sd_mem_motion_ratio, quint32(hi - lo));
    QCOMPARE(d.sd_mem_event_ratio, quint32(100 - hi));
}

// What the user types beyond 16 characters would be cut on saving: the
// fields stop taking characters there instead.
void TestSettingAux::wifiFieldsTakeNoMoreThanTheRecordHolds()
{
    _FILEDATA d = defaults();
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    for (QLineEdit *field : {page.ssidLabel(), page.passwordLabel()}) {
        // The field starts with the stored default text, so it is cleared before typing.
        field->clear();
        // Twenty characters are typed, and only the first 16 remain.
        QTest::keyClicks(field, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(field->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    }
}

void TestSettingAux::wifiChecks_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    // An empty messageId means accepted, and the stored columns then give the expected field bytes
    // before padding.
    QTest::addColumn<QString>("messageId"); // empty: accepted
    QTest::addColumn<QByteArray>("storedSsid");
    QTest::addColumn<QByteArray>("storedPassword");

    QTest::newRow("5 characters") << "Car-5"
                                  << "12345678" << QString() << QByteArray("Car-5")
                                  << QByteArray("12345678");
    // The line edits keep only 16 characters even when text is set directly, so 16 bytes are
    // stored.
    QTest::newRow("20 characters keep 16")
        << "ABCDEFGHIJKLMNOPQRST"
        << "~!@#$%^&*()_+{}|:<>?" << QString() << QByteArray("ABCDEFGHIJKLMNOP")
        << QByteArray("~!@#$%^&*()_+{}|");
    // The rows show a name shorter than 5 characters refused for length, and a password shorter
    // than 8 refused for length.
    QTest::newRow("4 characters") << "Car4"
                                  << "12345678"
                                  << "setting.aux.ssid_length" << QByteArray() << QByteArray();
    QTest::newRow("blank in the name")
        << "My Car"
        << "12345678"
        << "setting.aux.ssid_invalid" << QByteArray() << QByteArray();
    QTest::newRow("accented name") << QString::fromUtf8("Cam\xc3\xa9ra-01") << "12345678"
                                   << "setting.aux.ssid_invalid" << QByteArray() << QByteArray();
    // This text fits the 16-byte field in UTF-8, but characters outside printable ASCII still make
    // the name invalid.
    QTest::newRow("Hangul name of 16 bytes in UTF-8")
        << QString::fromUtf8("\xeb\xb8\x94\xeb\x9e\x99\xeb\xb0\x95\xec\x8a\xa4\x41\x42\x43\x44")
        << "12345678"
        << "setting.aux.ssid_invalid" << QByteArray() << QByteArray();
    QTest::newRow("7-character password")
        << "NivoT"
        << "1234567"
        << "setting.aux.password_length" << QByteArray() << QByteArray();
    QTest::newRow("blank in the password")
        << "NivoT"
        << "1234 5678"
        << "setting.aux.password_invalid" << QByteArray() << QByteArray();
    // A tab is refused just like a blank.
    QTest::newRow("tab in the password")
        << "NivoT"
        << "1234\t5678"
        << "setting.aux.password_invalid" << QByteArray() << QByteArray();
    // Both texts are bad, but only the name's message appears, so the name is checked first.
    QTest::newRow("name checked first")
        << "abc"
        << "1 2"
        << "setting.aux.ssid_length" << QByteArray() << QByteArray();
}

void TestSettingAux::wifiChecks()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, messageId);
    QFETCH(QByteArray, storedSsid);
    QFETCH(QByteArray, storedPassword);

    _FILEDATA d = defaults();
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    // Every other control changed as well, to see which fields a refusal keeps.
    page.sdRatioSlider()->moveKnob(true, 20);
    clickSegment(page.dayTimeAESeg(), 2);
    clickSegment(page.gammaSeg(), 1);
    page.useMotionChk()->setChecked(false); // not clicked: only populate writes it
    clickSegment(page.FHDSensitivitySeg(), 1);
    // Index 11 is channel 11.
    page.wifiChannelCombo()->setCurrentIndex(11);
    clickSegment(page.recordingLengthSeg(), 0);
    page.ssidLabel()->setText(ssid);
    page.passwordLabel()->setText(password);

    // The Wi-Fi texts are not the settings window's check: only the page's own.
    QVERIFY(!page.validateUserInput());
    const bool accepted = messageId.isEmpty();
    QCOMPARE(page.populate(), accepted);

    // These fields are written even when the Wi-Fi check refuses. Populate therefore writes them
    // before it checks the name and password.
    QCOMPARE(d.sd_mem_always_ratio, 20u);
    QCOMPARE(d.sd_mem_motion_ratio, 70u);
    QCOMPARE(d.sd_mem_event_ratio, 10u);
    QCOMPARE(d.DayTime, 2u);
    QCOMPARE(d.Gamma, 1u);
    QCOMPARE(d.motion_detect_mode_on, 0u);
    // Sensitivity segment 1 writes 70.
    QCOMPARE(d.motion1080pCValue, 70u);
    if (accepted) {
        QVERIFY(takeAlerts(&page).isEmpty());
        QCOMPARE(bytesOf(d.wifi_ssid), padded(storedSsid));
        QCOMPARE(bytesOf(d.wifi_password), padded(storedPassword));
        QCOMPARE(d.wifi_channel, 11u);
        QCOMPARE(d.always_mode_recording_time, 1u);
        return;
    }
    // Exactly one alert, titled Warning, carries the translated message. The id goes to qtTrId as
    // Latin-1 bytes.
    QCOMPARE(takeAlerts(&page), QStringList{"Warning: " + qtTrId(messageId.toLatin1())});
    const _FILEDATA original = defaults();
    // On refusal the Wi-Fi texts, the channel (default 0) and the recording length (default 3)
    // keep their stored values.
    QCOMPARE(bytesOf(d.wifi_ssid), bytesOf(original.wifi_ssid));
    QCOMPARE(bytesOf(d.wifi_password), bytesOf(original.wifi_password));
    QCOMPARE(d.wifi_channel, 0u);
    QCOMPARE(d.always_mode_recording_time, 3u);
}

void TestSettingAux::motionCheckWritesAtOnce()
{
    _FILEDATA d = defaults();
    ORVSettingForAuxViewController page;
    page.setFileData(&d);
    // click() emits clicked, so the field changes without populate: first to 0, then back to 1.
    page.useMotionChk()->click();
    QCOMPARE(d.motion_detect_mode_on, 0u);
    page.useMotionChk()->click();
    QCOMPARE(d.motion_detect_mode_on, 1u);

    ORVSettingForAuxViewController noRecord;
    // Without a record the click only moves the box, and populate still returns false.
    noRecord.useMotionChk()->click();
    QVERIFY(!noRecord.populate());
}

void TestSettingAux::sliderDrivesPage()
{
    _FILEDATA d = defaults();
    ORVSettingForAuxViewController page;
    page.resize(700, 800);
    // The page is shown and exposed first, so the slider has real geometry for knobRect and mouse
    // positions.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setFileData(&d);
    SMDoubleSlider *slider = page.sdRatioSlider();

    // As assistive technology moves a knob.
    slider->moveKnob(true, 30);
    QCOMPARE(page.ratioLoValue(), 30.0);
    QCOMPARE(shareTexts(page), (QStringList{"30%", "60%", "10%"}));

    // The arrow keys move the active knob by one.
    slider->setFocus();
    slider->setTrackingLoKnob(false);
    // With the high knob active, Left moves it from 90 to 89, giving 30/59/11.
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(page.ratioHiValue(), 89.0);
    QCOMPARE(shareTexts(page), (QStringList{"30%", "59%", "11%"}));

    // A drag of the high knob past the end of the bar.
    const QPoint from = slider->knobRect(false).center().toPoint();
    const QPoint to(slider->width() + 40, from.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    // The move carries the left button as held, so the slider treats it as a drag. The texts
    // change during the drag, before the release.
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    // A drag past the end holds the high knob at 100, leaving an event share of 0%.
    QCOMPARE(shareTexts(page), (QStringList{"30%", "70%", "0%"}));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(page.ratioHiValue(), 100.0);
    // An event share of 0% is refused with the ratio message.
    QCOMPARE(page.validateUserInput().value_or(QString()), qtTrId("msg.sdcard_ratio_too_low"));

    // The other way: the page's values move the knobs.
    page.setRatioHiValue(80);
    page.setRatioLoValue(25);
    QCOMPARE(knobs(page), (QList<qint64>{25, 80}));
    QVERIFY(page.populate());
    QCOMPARE(d.sd_mem_always_ratio, 25u);
    QCOMPARE(d.sd_mem_motion_ratio, 55u);
    QCOMPARE(d.sd_mem_event_ratio, 20u);
}

void TestSettingAux::axisTakesSliderWidth()
{
    ORVSettingForAuxViewController page;
    const int narrowest = page.minimumSizeHint().width();
    // Runs once well above the page's minimum width and once at the minimum.
    for (const int width : {narrowest + 300, narrowest}) {
        page.resize(width, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Lets pending layout requests run before the geometries are read.
        QCoreApplication::processEvents();
        const QRect slider = page.sdRatioSlider()->geometry();
        const QRect axis = page.sdRatioSliderAxisView()->geometry();
        QCOMPARE(axis.width(), slider.width());
        QCOMPARE(axis.left(), slider.left());
        QVERIFY(axis.top() > slider.bottom());
        // Nothing holds the page at its widest.
        QCOMPARE(page.width(), width); // nothing holds the page at its widest
    }

    // The scale reads true: its long ticks stand under knobs at 0, 50 and 100.
    const QList<QRectF> ticks = ZizSliderAxisView::tickRects(page.sdRatioSliderAxisView()->width());
    for (const int percent : {0, 50, 100}) {
        // High first, then low. As the percentages rise, the low knob never has to pass the high
        // one.
        page.setRatioHiValue(percent);
        page.setRatioLoValue(percent);
        const qreal knob = page.sdRatioSlider()->knobRect(true).center().x();
        // A knob centre within 3 pixels of its tick counts as under it. The message names the
        // failing percentage.
        QVERIFY2(qAbs(ticks[percent / 5].center().x() - knob) <= 3.0,
                 qPrintable(QString::number(percent)));
    }
}

QTEST_MAIN(TestSettingAux)
#include "tst_setting_aux.moc"
