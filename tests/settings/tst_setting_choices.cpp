/*
 * Tests the SettingChoices functions on their own, with no page. Index lookups map a stored number
 * to a control position, with a fixed fallback for values they do not offer. thresholdOfText and
 * thresholdText convert between a field's text and hundredths. validString accepts only printable
 * ASCII other than the blank. meaning gives a readable text for a record field and its value.
 */
#include "settings/SettingChoices.h"

#include <QTest>

// The record's choice tables, without any page: what each stored number
// selects, what a field's text stores, and what orv-cli says a number means.
class TestSettingChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookups_data();
    void lookups();
    void thresholdOfText_data();
    void thresholdOfText();
    void validString_data();
    void validString();
    void meaning_data();
    void meaning();
};

using Lookup = int (*)(qint64);
// Registers the function pointer type so that it can serve as a data column.
Q_DECLARE_METATYPE(Lookup)

void TestSettingChoices::lookups_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("index");
    // Capture-less lambdas convert to Lookup, bringing each function's own argument type down to
    // int(qint64).
    const Lookup standby = [](qint64 v) { return SettingChoices::standbyIndex(v); };
    const Lookup voltage = [](qint64 v) { return SettingChoices::powerVoltageIndex(quint64(v)); };
    const Lookup hours = [](qint64 v) { return SettingChoices::powerTimeIndex(quint64(v)); };
    const Lookup motion = [](qint64 v) {
        return SettingChoices::motionSensitivitySegment(quint64(v));
    };
    // The second and third arguments are fixed per lookup, so each row's result depends only on
    // the first. For driving, 60 gives index 1 and 70 gives index 5.
    const Lookup driving = [](qint64 v) { return SettingChoices::drivingPresetIndex(v, 55, 55); };
    const Lookup parking = [](qint64 v) { return SettingChoices::parkingPresetIndex(v, 8, 8); };

    QTest::newRow("standby off") << standby << qint64(0) << 0;
    QTest::newRow("standby 10 min") << standby << qint64(600) << 8;
    // Unoffered standby values, including negative ones, fall back to index 2. The meaning rows
    // call this fallback 30 s.
    QTest::newRow("standby unknown -> 30 s") << standby << qint64(45) << 2;
    QTest::newRow("standby negative -> 30 s") << standby << qint64(-10) << 2;
    QTest::newRow("voltage auto") << voltage << qint64(1) << 1;
    QTest::newRow("voltage 12.4") << voltage << qint64(12400) << 11;
    // An unoffered voltage falls back to index 1 (auto), an unoffered hour count to 0, and an
    // unoffered motion value to segment 0.
    QTest::newRow("voltage unknown -> auto") << voltage << qint64(12450) << 1;
    QTest::newRow("hours 48") << hours << qint64(48) << 4;
    QTest::newRow("hours unknown -> unused") << hours << qint64(6) << 0;
    QTest::newRow("motion 130") << motion << qint64(130) << 4;
    QTest::newRow("motion 65") << motion << qint64(65) << 0;
    QTest::newRow("motion unknown -> 0") << motion << qint64(0) << 0;
    QTest::newRow("driving preset 1") << driving << qint64(60) << 1;
    QTest::newRow("driving mixed -> custom") << driving << qint64(70) << 5;
    QTest::newRow("parking preset 4") << parking << qint64(8) << 4;
    QTest::newRow("parking mixed -> custom") << parking << qint64(25) << 5;
}

void TestSettingChoices::lookups()
{
    QFETCH(Lookup, lookup);
    QFETCH(qint64, value);
    QFETCH(int, index);
    QCOMPARE(lookup(value), index);
}

void TestSettingChoices::thresholdOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("0.70") << "0.70" << 70;
    // Parsing takes the leading number and ignores what follows: "0.5abc" gives 50.
    QTest::newRow("leading number only") << "0.5abc" << 50;
    QTest::newRow("blanks before") << " \t1.25" << 125;
    // Rounds to the nearest hundredth, so 0.255 becomes 26.
    QTest::newRow("rounded to hundredths") << "0.255" << 26;
    QTest::newRow("negative") << "-0.3" << -30;
    QTest::newRow("exponent") << "1e-1" << 10;
    QTest::newRow("no number") << "abc" << 0;
    // A number too large for the record, like no number at all, gives 0.
    QTest::newRow("too large for the record") << "1e300" << 0;
}

void TestSettingChoices::thresholdOfText()
{
    QFETCH(QString, text);
    QFETCH(int, hundredths);
    QCOMPARE(SettingChoices::thresholdOfText(text), hundredths);
    // What the field shows reads back as the same number.
    QCOMPARE(SettingChoices::thresholdOfText(SettingChoices::thresholdText(hundredths)),
             hundredths);
}

void TestSettingChoices::validString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // 0x21 to 0x7E are the 94 printable ASCII characters other than the blank, and all of them are
    // valid.
    QTest::newRow("all 94 printable characters") << [] {
        QString all;
        for (char16_t c = 0x21; c <= 0x7E; ++c)
            all += QChar(c);
        return all;
    }() << true;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("DEL") << "ab\x7f" << false;
    QTest::newRow("control") << "ab\x1f" << false;
    // Characters that only look like ASCII, such as the no-break space and the fullwidth A, are
    // refused.
    QTest::newRow("no-break space") << QString::fromUtf8("ab\xc2\xa0") << false;
    QTest::newRow("fullwidth A") << QString::fromUtf8("\xef\xbc\xa1") << false;
    // An empty string passes, as no character is out of range.
    QTest::newRow("empty") << "" << true;
}

void TestSettingChoices::validString()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(SettingChoices::validString(text), valid);
}

void TestSettingChoices::meaning_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *field, qint64 value, const char *text) {
        // Names each row after its field and value, for example "always_mode_timeout 30".
        QTest::addRow("%s %lld", field, static_cast<long long>(value))
            << QString::fromLatin1(field) << value << QString::fromUtf8(text);
    };
    row("always_mode_timeout", 30, "30 s");
    row("always_mode_timeout", 420, "7 min");
    row("always_mode_timeout", 0, "off");
    row("always_mode_timeout", 45, "not offered, shown as 30 s");
    row("sd_mem_always_reserved", 11600, "11.6 V / 23.2 V");
    row("sd_mem_always_reserved", 1, "auto");
    row("sd_mem_always_reserved", 10000, "external power (10 V)");
    row("sd_mem_motion_reserved", 24, "24 hours");
    row("gsen_x_threshold", 70, "0.70 g");
    row("parkmode_z_threshold", -5, "-0.05 g");
    row("vid_enc_res", 0, "1920 × 1080");
    row("vid_enc_res", 2, "not offered");
    // The frame rate is stored as frames per second times 256. A rate other than 24 or 30 is taken
    // as 30.
    row("vid_framerate", 24 * 256, "24 fps");
    row("vid_framerate", 25 * 256, "not 24 or 30 fps, taken as 30 fps");
    row("vid_brightness", 128, "level 2");
    row("vid_brightness", 126, "not offered");
    row("vid_hue", 5, "level 5");
    row("motion1080pCValue", 90, "level 3");
    row("motion1080pCValue", 0, "not offered, shown as level 1");
    row("speed_disp_unit", 1, "mph");
    row("aud_output_vol", 39, "level 1");
    row("aud_output_vol", 40, "level 2");
    row("aud_output_vol", 64, "louder than the loudest level");
    row("time_gmt", 28, "UTC+09:00");
    row("time_gmt", 34, "not offered");
    // A value that selects an unused entry reads "not used", while one outside the table reads
    // "not offered".
    row("CableVoltCorr", 1, "not used");
    row("CableVoltCorr", 7, "6 V");
    row("CableVoltCorr", 0, "not offered");
    row("Gamma", 1, "50 Hz (25 fps)");
    row("always_mode_recording_time", 0, "not offered, taken as 3 min");
    row("cfg_ver", 22310, ""); // a number that speaks for itself
}

void TestSettingChoices::meaning()
{
    QFETCH(QString, field);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    // A field with no table, like cfg_ver, gives an empty text.
    QCOMPARE(SettingChoices::meaning(field, value), text);
}

QTEST_GUILESS_MAIN(TestSettingChoices)
#include "tst_setting_choices.moc"
