/*
 * Tests the video, basic and GPS settings pages one at a time, each set onto a record in memory
 * with setFileData and read back through populate. setFileData selects segments, combo items and
 * field texts from the record. populate writes the controls back and returns false when the page
 * has no record or refuses its input. Most edits reach the record only through populate; the
 * external-power check box writes at once. Values the controls cannot show are kept as they are.
 * Table-driven rows trace stored numbers to shown segments and back.
 */
#include "SettingPageTesting.h"
#include "common/PrintfNumber.h"

#include "settings/ORVCarNumberTextField.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVSettingForBasicViewController.h"
#include "settings/ORVSettingForGpsViewController.h"
#include "settings/ORVSettingForVideoViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

QStringList fieldTexts(const std::array<QLineEdit *, 3> &fields)
{
    return {fields[0]->text(), fields[1]->text(), fields[2]->text()};
}

// True when every field's enabled state equals the given one.
bool allEnabled(const std::array<QLineEdit *, 3> &fields, bool enabled)
{
    for (QLineEdit *f : fields)
        if (f->isEnabled() != enabled)
            return false;
    return true;
}

// Closes any visible message box among the top-level widgets.
void closeAlerts()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            box->close();
}

} // namespace

class TestSettingPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void videoShowsRecord_data();
    void videoShowsRecord();
    void videoWritesSegments();
    void videoKeepsValuesOutsideItsScale();

    void basicShowsDefaults();
    void basicThresholdsChooseSegment_data();
    void basicThresholdsChooseSegment();
    void basicPresetFillsAndStores();
    void basicCustomThresholds_data();
    void basicCustomThresholds();
    void basicExternalPowerWritesAtOnce();
    void basicLookupFallbacks();
    void basicCarNumber();
    void basicSafetyModeAlert();

    void gpsShowsDefaults();
    void gpsWritesIndices_data();
    void gpsWritesIndices();
};

void TestSettingPages::videoShowsRecord_data()
{
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QList<int>>("segments"); // bitrate, resolution, rate, bright, sharp, noise
    QTest::addColumn<quint32>("framerateAfterShow");

    // Each row shows the segments expected after setFileData, and the frame rate left in the
    // record by the showing itself.
    QTest::newRow("defaults") << RecordEdit([](_FILEDATA &) {}) << QList<int>{1, 0, 1, 1, 2, 1}
                              << 7680u;
    QTest::newRow("24 fps") << RecordEdit([](_FILEDATA &d) { d.vid_framerate = 6144; })
                            << QList<int>{1, 0, 0, 1, 2, 1} << 6144u;
    // 5000 is not on the frame-rate scale: it is shown as segment 1 and rewritten as 7680.
    QTest::newRow("5000 corrected to 30 fps")
        << RecordEdit([](_FILEDATA &d) { d.vid_framerate = 5000; }) << QList<int>{1, 0, 1, 1, 2, 1}
        << 7680u;
    // The extremes: brightness 140 is segment 4, sharpness 1 is segment 0 and hue 5 is noise
    // segment 4.
    QTest::newRow("ends of the scales") << RecordEdit([](_FILEDATA &d) {
        d.vid_enc_bitrate = 2;
        d.vid_enc_res = 1;
        d.vid_brightness = 140;
        d.vid_sharpness = 1;
        d.vid_hue = 5;
    }) << QList<int>{2, 1, 1, 4, 0, 4} << 7680u;
}

void TestSettingPages::videoShowsRecord()
{
    QFETCH(RecordEdit, edit);
    QFETCH(QList<int>, segments);
    QFETCH(quint32, framerateAfterShow);

    _FILEDATA d = defaults();
    edit(d);
    ORVSettingForVideoViewController page;
    page.setFileData(&d);
    const QList<int> shown = {
        page.videoEncodingBitrate()->selectedSegment(), page.videoResolution()->selectedSegment(),
        page.videoFrameRate()->selectedSegment(),       page.videoBrightness()->selectedSegment(),
        page.videoSharpness()->selectedSegment(),       page.videoNoisefilter()->selectedSegment()};
    QCOMPARE(shown, segments);
    // The frame rate is corrected in the record as soon as it is shown.
    QCOMPARE(d.vid_framerate, framerateAfterShow);

    // Written back unchanged when nothing was touched.
    const _FILEDATA before = d;
    // Untouched controls write back exactly what was shown.
    QVERIFY(page.populate());
    QCOMPARE(d, before);
}

void TestSettingPages::videoWritesSegments()
{
    _FILEDATA d = defaults();
    ORVSettingForVideoViewController page;
    page.setFileData(&d);
    // Brightness and sharpness labels start with a one-based number, for example "2(" at segment
    // 1.
    QVERIFY(page.videoBrightness()->labelForSegment(1).startsWith("2("));
    QVERIFY(page.videoSharpness()->labelForSegment(2).startsWith("3("));

    clickSegment(page.videoBrightness(), 4);
    clickSegment(page.videoFrameRate(), 0);
    // The resolution only shows what is stored: a click changes nothing.
    QVERIFY(!page.videoResolution()->isEnabled());
    QVERIFY(!page.resolutionNote()->text().isEmpty());
    // The resolution control is disabled, so the click changes neither the selection nor the
    // record.
    QTest::mouseClick(page.videoResolution()->buttonForSegment(1), Qt::LeftButton);
    QCOMPARE(page.videoResolution()->selectedSegment(), 0);
    clickSegment(page.videoEncodingBitrate(), 2);
    clickSegment(page.videoSharpness(), 4);
    clickSegment(page.videoNoisefilter(), 0);
    // Nothing reaches the record before populate.
    QCOMPARE(d, defaults());
    QVERIFY(page.populate());
    // Brightness segment 4 is stored as 140, sharpness segment 4 as 5 and noise segment 0 as hue
    // 1.
    QCOMPARE(d.vid_brightness, 140u);
    QCOMPARE(d.vid_framerate, 6144u);
    QCOMPARE(d.vid_enc_res, 0u); // shown only
    QCOMPARE(d.vid_enc_bitrate, 2u);
    QCOMPARE(d.vid_sharpness, 5u);
    QCOMPARE(d.vid_hue, 1u);

    ORVSettingForVideoViewController noRecord;
    // A page with no record refuses populate.
    QVERIFY(!noRecord.populate());
}

void TestSettingPages::videoKeepsValuesOutsideItsScale()
{
    // A value the controls cannot show must not be replaced by one computed
    // from "no segment".
    _FILEDATA d = defaults();
    d.vid_brightness = 100;
    d.vid_sharpness = 0;
    d.vid_hue = 9;
    d.vid_enc_bitrate = 7;
    ORVSettingForVideoViewController page;
    page.setFileData(&d);
    // -1 means no segment is selected for a value that is off the scale.
    QCOMPARE(page.videoBrightness()->selectedSegment(), -1);
    QCOMPARE(page.videoSharpness()->selectedSegment(), -1);
    QVERIFY(page.populate());
    QCOMPARE(d.vid_brightness, 100u);
    QCOMPARE(d.vid_sharpness, 0u);
    QCOMPARE(d.vid_hue, 9u);
    QCOMPARE(d.vid_enc_bitrate, 7u);
}

void TestSettingPages::basicShowsDefaults()
{
    _FILEDATA d = defaults();
    ORVSettingForBasicViewController page;
    page.setFileData(&d);
    QCOMPARE(page.standbyTimeSeg()->selectedSegment(), 1); // 10 s
    QVERIFY(page.gsensorEnableChk()->isChecked());
    QCOMPARE(page.gsensorSensitivityDrivingSeg()->selectedSegment(), 2);
    // Driving segment 2 is the preset 0.50, 0.45, 0.45, shown with two decimals.
    QCOMPARE(fieldTexts(page.drivingFields()), (QStringList{"0.50", "0.45", "0.45"}));
    QCOMPARE(page.gsensorSensitivityParkingSeg()->selectedSegment(), 2);
    QCOMPARE(fieldTexts(page.parkingFields()), (QStringList{"0.15", "0.15", "0.15"}));
    // The threshold fields are enabled only for the custom segment 5.
    QVERIFY(allEnabled(page.drivingFields(), false));
    QVERIFY(allEnabled(page.parkingFields(), false));
    QVERIFY(page.ledOffChk()->isChecked());
    QVERIFY(page.safeTemperatureModeOnChk()->isChecked());
    QCOMPARE(page.cableLossCombo()->currentIndex(), 3);
    QCOMPARE(page.compositeModeSeg()->selectedSegment(), 0);
    QCOMPARE(page.carNumberField()->text(), QString());
    QCOMPARE(page.powerVoltageCombo()->currentText(), QStringLiteral("12.1v / 24.2v"));
    QCOMPARE(page.powerTimeCombo()->currentIndex(), 0);
    QVERIFY(!page.useExternalPowerChk()->isChecked());
    QVERIFY(page.powerVoltageCombo()->isEnabled());
    QVERIFY(page.powerTimeCombo()->isEnabled());

    // The defaults go back as they came.
    QVERIFY(page.populate());
    QCOMPARE(d, defaults());
}

void TestSettingPages::basicThresholdsChooseSegment_data()
{
    QTest::addColumn<QList<int>>("driving"); // x, y, z in hundredths
    QTest::addColumn<QList<int>>("parking");
    QTest::addColumn<int>("drivingSegment");
    QTest::addColumn<int>("parkingSegment");

    // Presets match all three axes exactly, for example 70/65/65 is segment 0 and 8/8/8 parking is
    // segment 4. Any mismatch selects custom segment 5.
    QTest::newRow("least sensitive") << QList<int>{70, 65, 65} << QList<int>{25, 25, 25} << 0 << 0;
    QTest::newRow("most sensitive") << QList<int>{30, 25, 25} << QList<int>{8, 8, 8} << 4 << 4;
    QTest::newRow("0.50 0.45 0.46 is custom")
        << QList<int>{50, 45, 46} << QList<int>{15, 15, 16} << 5 << 5;
    QTest::newRow("Y and Z must both match")
        << QList<int>{60, 55, 65} << QList<int>{20, 20, 20} << 5 << 1;
}

void TestSettingPages::basicThresholdsChooseSegment()
{
    QFETCH(QList<int>, driving);
    QFETCH(QList<int>, parking);
    QFETCH(int, drivingSegment);
    QFETCH(int, parkingSegment);

    _FILEDATA d = defaults();
    d.gsen_x_threshold = driving[0];
    d.gsen_y_threshold = driving[1];
    d.gsen_z_threshold = driving[2];
    d.parkmode_x_threshold = parking[0];
    d.parkmode_y_threshold = parking[1];
    d.parkmode_z_threshold = parking[2];
    // The fields follow the segment even with the sensor off.
    d.g_sensor_enable = 0;
    ORVSettingForBasicViewController page;
    page.setFileData(&d);
    QCOMPARE(page.gsensorSensitivityDrivingSeg()->selectedSegment(), drivingSegment);
    QCOMPARE(page.gsensorSensitivityParkingSeg()->selectedSegment(), parkingSegment);
    QVERIFY(allEnabled(page.drivingFields(), drivingSegment == 5));
    QVERIFY(allEnabled(page.parkingFields(), parkingSegment == 5));
    // The field shows the stored hundredths with two decimals, for example 46 as "0.46".
    QCOMPARE(page.drivingFields()[2]->text(), PrintfNumber::fixed(driving[2] / 100.0, 2));

    const _FILEDATA before = d;
    QVERIFY(page.populate());
    // Showing and writing back leaves thresholds and segments exactly as stored.
    QCOMPARE(d, before);
}

void TestSettingPages::basicPresetFillsAndStores()
{
    _FILEDATA d = defaults();
    ORVSettingForBasicViewController page;
    page.setFileData(&d);

    clickSegment(page.gsensorSensitivityParkingSeg(), 4);
    // Parking preset 4 fills 0.08 into the three fields and keeps them disabled.
    QCOMPARE(fieldTexts(page.parkingFields()), (QStringList{"0.08", "0.08", "0.08"}));
    QVERIFY(allEnabled(page.parkingFields(), false));
    clickSegment(page.gsensorSensitivityDrivingSeg(), 5);
    QVERIFY(allEnabled(page.drivingFields(), true));

    // Turning the sensor off disables all eight impact controls together.
    page.gsensorEnableChk()->click();
    QVERIFY(!page.gsensorSensitivityDrivingSeg()->isEnabled());
    QVERIFY(allEnabled(page.drivingFields(), false));

    // Standby segment 8 is stored as 600 s.
    clickSegment(page.standbyTimeSeg(), 8);
    QVERIFY(page.populate());
    QCOMPARE(d.parkmode_x_threshold, 8);
    QCOMPARE(d.parkmode_y_threshold, 8);
    QCOMPARE(d.parkmode_z_threshold, 8);
    // The driving fields still hold the default 0.50, so custom segment 5 stores 50.
    QCOMPARE(d.gsen_x_threshold, 50);
    QCOMPARE(d.g_sensor_enable, 0u);
    QCOMPARE(d.always_mode_timeout, 600u);
}

void TestSettingPages::basicCustomThresholds_data()
{
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");

    // Both bounds are inclusive: 0.05 and 1.5.
    const QString range = qtTrId("msg.gsensor_outofrange_fmt").arg(0.05).arg(1.5);
    const QString format = qtTrId("msg.input_value_invalid_format");
    QTest::newRow("1.50 is the top") << "1.50" << true << QString() << 150;
    QTest::newRow("0.05 is the bottom") << "0.05" << true << QString() << 5;
    QTest::newRow("1.51 too high") << "1.51" << false << range << 0;
    QTest::newRow("0.04 too low") << "0.04" << false << range << 0;
    QTest::newRow("not a number") << "x1" << false << format << 0;
    // An empty field is accepted and stores 0; text after a leading number is ignored; 0.289
    // rounds to 29 hundredths.
    QTest::newRow("empty stores 0") << "" << true << QString() << 0;
    QTest::newRow("trailing text ignored") << "0.5abc" << true << QString() << 50;
    QTest::newRow("rounded to hundredths") << "0.289" << true << QString() << 29;
}

void TestSettingPages::basicCustomThresholds()
{
    QFETCH(QString, y);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(int, stored);

    _FILEDATA d = defaults();
    ORVSettingForBasicViewController page;
    page.setFileData(&d);
    clickSegment(page.gsensorSensitivityDrivingSeg(), 5);
    page.drivingFields()[0]->setText("0.30");
    page.drivingFields()[1]->setText(y);
    page.drivingFields()[2]->setText("0.40");

    // validateUserInput returns no value for good input and the alert text for bad input; populate
    // refuses the same cases.
    const auto result = page.validateUserInput();
    QCOMPARE(!result.has_value(), accepted);
    QCOMPARE(page.populate(), accepted);
    if (!accepted) {
        QCOMPARE(*result, message);
        QCOMPARE(d, defaults()); // refused input writes nothing
        return;
    }
    QCOMPARE(d.gsen_x_threshold, 30);
    QCOMPARE(d.gsen_y_threshold, stored);
    QCOMPARE(d.gsen_z_threshold, 40);
}

void TestSettingPages::basicExternalPowerWritesAtOnce()
{
    _FILEDATA d = defaults();
    ORVSettingForBasicViewController page;
    page.setFileData(&d);
    page.useExternalPowerChk()->click();
    // Written without populate: leaving the window with Cancel keeps it in
    // the record in memory.
    QCOMPARE(d.sd_mem_event_reserved, 1u);
    // With external power on, the voltage and time combos are disabled.
    QVERIFY(!page.powerVoltageCombo()->isEnabled());
    QVERIFY(!page.powerTimeCombo()->isEnabled());
    page.useExternalPowerChk()->click();
    QCOMPARE(d.sd_mem_event_reserved, 0u);
    QVERIFY(page.powerVoltageCombo()->isEnabled());
}

void TestSettingPages::basicLookupFallbacks()
{
    _FILEDATA d = defaults();
    // Values outside the lookups: 11500 shows "Auto" and is written as 1, 7 shows index 0 and is
    // written as 0, and 45 s shows segment 2 and is written as 30.
    d.sd_mem_always_reserved = 11500;
    d.sd_mem_motion_reserved = 7;
    d.always_mode_timeout = 45;
    d.sd_mem_event_reserved = 1;
    d.CableVoltCorr = 0; // shows no item and is kept
    d.composite_mode = 2;
    ORVSettingForBasicViewController page;
    page.setFileData(&d);
    QCOMPARE(page.powerVoltageCombo()->currentText(), QStringLiteral("Auto"));
    QCOMPARE(page.powerTimeCombo()->currentIndex(), 0);
    QCOMPARE(page.standbyTimeSeg()->selectedSegment(), 2);
    QVERIFY(page.useExternalPowerChk()->isChecked());
    QVERIFY(!page.powerVoltageCombo()->isEnabled());
    // Cable correction 0 selects no item, and populate keeps the stored 0.
    QCOMPARE(page.cableLossCombo()->currentIndex(), -1);

    QVERIFY(page.populate());
    QCOMPARE(d.sd_mem_always_reserved, 1u);
    QCOMPARE(d.sd_mem_motion_reserved, 0u);
    QCOMPARE(d.always_mode_timeout, 30u);
    QCOMPARE(d.sd_mem_event_reserved, 1u);
    QCOMPARE(d.CableVoltCorr, 0u);
    QCOMPARE(d.composite_mode, 2u);

    // Power-time index 4 is stored as 48 and cable-loss index 6 as 7.
    page.powerTimeCombo()->setCurrentIndex(4);
    page.cableLossCombo()->setCurrentIndex(6);
    QVERIFY(page.populate());
    QCOMPARE(d.sd_mem_motion_reserved, 48u);
    QCOMPARE(d.CableVoltCorr, 7u);
}

void TestSettingPages::basicCarNumber()
{
    _FILEDATA d = defaults();
    d.szPlateNumber = {'1', '2', 'G', 'A', '3', '4', '5', '6'}; // full, no terminator
    ORVSettingForBasicViewController page;
    // Shown, so that the field can take focus and key presses.
    page.show();
    page.setFileData(&d);
    QCOMPARE(page.carNumberField()->text(), QStringLiteral("12GA3456"));

    // Cleaned when editing ends, before the field's listeners see it.
    QString seen;
    connect(page.carNumberField(), &QLineEdit::editingFinished, &page,
            [&] { seen = page.carNumberField()->text(); });
    page.carNumberField()->setFocus();
    page.carNumberField()->setText(QStringLiteral("ab-12 cd3456"));
    QTest::keyClick(page.carNumberField(), Qt::Key_Return);
    // The hyphen and space are dropped and only the first eight remaining characters are kept:
    // "ab-12 cd3456" becomes "ab12cd34".
    QCOMPARE(seen, QStringLiteral("ab12cd34"));
    QVERIFY(page.populate());
    QCOMPARE(QByteArray(d.szPlateNumber.data(), 8), QByteArray("ab12cd34"));

    // A text editing has not yet cleaned is still stored as the recorder can
    // read it.
    page.carNumberField()->setText(QString::fromUtf8("\xea\xb0\x80"
                                                     "12\xeb\x82\x98"
                                                     "3"));
    QVERIFY(page.populate());
    // Only "123" is kept from this text, and the rest of the eight bytes are zero.
    QCOMPARE(QByteArray(d.szPlateNumber.data(), 8), QByteArray("123\0\0\0\0\0", 8));

    page.carNumberField()->setText(QString());
    QVERIFY(page.populate());
    // An empty field stores eight zero bytes.
    QCOMPARE(QByteArray(d.szPlateNumber.data(), 8), QByteArray(8, '\0'));
}

void TestSettingPages::basicSafetyModeAlert()
{
    _FILEDATA d = defaults();
    ORVSettingForBasicViewController page;
    page.show();
    page.setFileData(&d);
    // The check box starts checked, so this click turns the protection off and brings up the
    // alert.
    page.safeTemperatureModeOnChk()->click();
    QMessageBox *box = page.findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Info"));
    QCOMPARE(box->informativeText(), qtTrId("msg.off_hightemperatureprotection"));
    QCOMPARE(d.safe_temp_mode_on, 1u); // written later, by populate
    // The alert is closed so that it does not outlive the test.
    closeAlerts();
}

void TestSettingPages::gpsShowsDefaults()
{
    _FILEDATA d = defaults();
    ORVSettingForGpsViewController page;
    page.setFileData(&d);
    QCOMPARE(page.drivingDaySeg()->selectedSegment(), 0);
    QCOMPARE(
        page.speedDisplayUnitSeg()->labelForSegment(page.speedDisplayUnitSeg()->selectedSegment()),
        QStringLiteral("Km/h"));
    // The default zone is "+09:00" in a list of 34 items, so 34 is one past the last index.
    QCOMPARE(page.timeGmtCombo()->currentText(), QStringLiteral("+09:00"));
    QCOMPARE(page.timeGmtCombo()->count(), 34);
    QVERIFY(!page.summerTimeChk()->isChecked());
    QCOMPARE(page.osdSpeedDisplaySeg()->selectedSegment(), 1);
    QCOMPARE(page.saveDurationSeg()->selectedSegment(), 3);
    QCOMPARE(page.nightTimeSeg()->selectedSegment(), 0);
    QCOMPARE(page.validateUserInput(), std::nullopt);
    QVERIFY(page.populate());
    QCOMPARE(d, defaults());

    // A zone beyond the list shows nothing and is kept.
    d.time_gmt = 34;
    page.setFileData(&d);
    QCOMPARE(page.timeGmtCombo()->currentIndex(), -1);
    QVERIFY(page.populate());
    QCOMPARE(d.time_gmt, 34);
}

void TestSettingPages::gpsWritesIndices_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("storedZone");
    QTest::addColumn<int>("duration");

    // The stored zone is the list index, for example "-04:30" is 8 and "+13:00" is 33, the last
    // item.
    QTest::newRow("-04:30") << "-04:30" << 8 << 7;
    QTest::newRow("00:00") << "00:00" << 14 << 0;
    QTest::newRow("+13:00") << "+13:00" << 33 << 1;
}

void TestSettingPages::gpsWritesIndices()
{
    QFETCH(QString, zone);
    QFETCH(int, storedZone);
    QFETCH(int, duration);

    _FILEDATA d = defaults();
    ORVSettingForGpsViewController page;
    page.setFileData(&d);
    // On a combo that cannot be edited, setCurrentText selects the item with that text.
    page.timeGmtCombo()->setCurrentText(zone);
    clickSegment(page.saveDurationSeg(), duration);
    clickSegment(page.speedDisplayUnitSeg(), 1);
    clickSegment(page.drivingDaySeg(), 7);
    clickSegment(page.nightTimeSeg(), 1);
    clickSegment(page.osdSpeedDisplaySeg(), 0);
    page.summerTimeChk()->click();
    QVERIFY(page.populate());
    QCOMPARE(d.time_gmt, storedZone);
    QCOMPARE(d.SaveDuration, quint32(duration)); // the index, not seconds
    QCOMPARE(d.speed_disp_unit, 1u);
    QCOMPARE(d.nodriving_day, 7u);
    QCOMPARE(d.NightTime, 1u);
    QCOMPARE(d.osd_speed_flag, 0);
    QCOMPARE(d.summer_time, 1u);
}

QTEST_MAIN(TestSettingPages)
#include "tst_setting_pages.moc"
