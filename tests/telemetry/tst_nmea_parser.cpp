/*
 * Checks a parser that takes one NMEA line at a time and folds it into a single current GPS state,
 * which m_Current() returns. Each test builds a parser, often primed by parserWithFix, feeds text
 * to parse and compares the state with a snapshot or with expected values. Each data-driven slot
 * pairs a _data method, which adds the columns and rows, with the slot of the same name, which
 * fetches one row per run. Together the tests fix which talkers and sentence types are accepted,
 * how numeric and time fields are read, and how GGA, GSA and GNS sentences interact through state
 * kept between calls, such as the GSA pair's turn and the GNS flag.
 */
#include "telemetry/ORVNMEASentenceParser.h"

#include <QTest>

#include <climits>
#include <limits>

namespace {

// A parser that has seen a GPS-only cycle, so that a sentence which must not
// change anything has something to keep.
ORVNMEASentenceParser parserWithFix()
{
    // The GGA carries S and W, which differ from the defaults N and E, so a later test can tell
    // whether the hemisphere was kept or overwritten.
    ORVNMEASentenceParser p;
    p.parse("$GPRMC,123519.000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
    p.parse("$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47");
    return p;
}

// Rounds a double to the nearest float and back. Fields the parser keeps at float precision are
// compared with this value. For example, 3723.2475 has more significant digits than a float holds,
// so the plain double literal would not compare equal.
double asFloat(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

} // namespace

class TestNmeaParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dispatch_data()
    {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<bool>("handled");
        // Every handled row must change the primed state, because dispatch checks for a
        // difference. These RMC and GGA rows carry a speed or fields that differ from the fix.
        QTest::newRow("RMC") << QByteArray("$GPRMC,1,A,,,,,5.0,,*00") << true;
        QTest::newRow("GN RMC") << QByteArray("$GNRMC,1,A,,,,,5.0,,*00") << true;
        QTest::newRow("GGA") << QByteArray("$GPGGA,1,1.0,N,2.0,E,1,03,1.0*00") << true;
        QTest::newRow("GN GGA") << QByteArray("$GNGGA,1,1.0,N,2.0,E,1,03,1.0*00") << true;
        QTest::newRow("GN GSA") << QByteArray("$GNGSA,A,3,05*00") << true;
        QTest::newRow("GN GNS") << QByteArray("$GNGNS,1,,,,,,09,0.7*00") << true;
        // Checksums are not verified: a wrong or empty checksum is still accepted.
        QTest::newRow("wrong checksum") << QByteArray("$GPRMC,,V,,,,,1,2,*FF") << true;
        QTest::newRow("empty checksum") << QByteArray("$GPRMC,,V,,,,,1,2,*") << true;
        // Missing fields count as empty, so speed and course read as 0. That differs from the
        // fix's 22.4 and 84.4, and the state changes.
        QTest::newRow("identifier only") << QByteArray("$GPRMC*00") << true;
        // Valid multi-byte UTF-8 inside fields is accepted.
        QTest::newRow("non-ASCII text") << QByteArray("$GPGGA,1,\xC3\xA9,\xE2\x82\xAC,*00") << true;

        // The sentence needs exactly one star, and it must end the field list.
        QTest::newRow("no star") << QByteArray("$GPRMC,1,A,,,,,5.0,,") << false;
        QTest::newRow("two stars") << QByteArray("$GPRMC,1,A,,,,,5.0,,*00*11") << false;
        QTest::newRow("star in a field") << QByteArray("$GPRMC,*,A,,,,,5.0,,*00") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("star only") << QByteArray("*") << false;
        // Only RMC and GGA are taken from the GP talker. GSA and GNS are taken from the GN talker
        // only, and GSV and proprietary sentences are ignored.
        QTest::newRow("GPS satellites in view")
            << QByteArray("$GPGSV,3,1,11,03,03,111,00*74") << false;
        QTest::newRow("GSA of the GPS talker") << QByteArray("$GPGSA,A,3,04,05*00") << false;
        QTest::newRow("GNS of the GPS talker") << QByteArray("$GPGNS,1,,,,,,09,0.7*00") << false;
        QTest::newRow("proprietary") << QByteArray("$PMTK001,604,3*32") << false;
        // The identifier is matched case-sensitively, must start with a dollar sign and must be
        // followed directly by a comma or star.
        QTest::newRow("lower case") << QByteArray("$gprmc,1,A,,,,,5.0,,*00") << false;
        QTest::newRow("no dollar") << QByteArray("GPRMC,1,A,,,,,5.0,,*00") << false;
        QTest::newRow("identifier with blank") << QByteArray("$GPRMC ,1,A,,,,,5.0,,*00") << false;
        // Invalid UTF-8 anywhere rejects the sentence, even in the checksum after the star.
        QTest::newRow("bad UTF-8") << QByteArray("$GPRMC,1,A,\xC3\x28,,,,5.0,,*00") << false;
        QTest::newRow("truncated UTF-8") << QByteArray("$GPRMC,1,A,,,,,5.0,,*\xE2\x82") << false;
        QTest::newRow("overlong UTF-8") << QByteArray("$GPRMC,1,A,\xC0\xAF,,,,5.0,,*00") << false;
        QTest::newRow("UTF-8 surrogate")
            << QByteArray("$GPRMC,1,A,\xED\xA0\x80,,,,5.0,,*00") << false;
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("$GPRMC,1,A,\xF4\x90\x80\x80,,,,5,,*00") << false;
    }
    void dispatch()
    {
        QFETCH(QByteArray, sentence);
        QFETCH(bool, handled);
        ORVNMEASentenceParser p = parserWithFix();
        const ORVGpsData before = p.m_Current();
        QCOMPARE(p.parse(sentence.constData()), handled);
        // A rejected sentence must leave the state exactly as it was. An accepted one must leave
        // it different.
        if (!handled)
            QVERIFY(p.m_Current() == before);
        else
            QVERIFY(!(p.m_Current() == before));
    }

    void noSentence()
    {
        ORVNMEASentenceParser p = parserWithFix();
        const ORVGpsData before = p.m_Current();
        // A null pointer is refused without touching the state.
        QVERIFY(!p.parse(nullptr));
        QVERIFY(p.m_Current() == before);
    }

    // Decimals are read through the GGA latitude, which takes any non-empty field.
    void decimalField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("value");
        // Leading blanks are skipped, the longest decimal prefix is read and the rest is ignored.
        // Text without such a prefix yields 0, and hex, inf and nan also give 0. The result is
        // stored at float precision.
        QTest::newRow("nearest float") << QByteArray("3723.2475") << asFloat(3723.2475);
        QTest::newRow("blanks and trailing text") << QByteArray(" \t12.5abc") << 12.5;
        QTest::newRow("exponent") << QByteArray("1e5") << 100000.0;
        QTest::newRow("negative exponent") << QByteArray("25E-1x") << 2.5;
        QTest::newRow("exponent without digits") << QByteArray("7e+") << 7.0;
        QTest::newRow("hex is not read") << QByteArray("0x1A") << 0.0;
        QTest::newRow("inf is not a number") << QByteArray("inf") << 0.0;
        QTest::newRow("nan is not a number") << QByteArray("nan") << 0.0;
        QTest::newRow("signs") << QByteArray("-3.25") << -3.25;
        QTest::newRow("plus") << QByteArray("+2") << 2.0;
        QTest::newRow("fraction only") << QByteArray(".5") << 0.5;
        QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
        QTest::newRow("point alone") << QByteArray(".") << 0.0;
        QTest::newRow("letters") << QByteArray("abc") << 0.0;
        // Reading stops at the second point, so the value is 1.2 rounded to float.
        QTest::newRow("two points") << QByteArray("1.2.3") << asFloat(1.2);
        // Overflow is not clamped. 1e39 is above the largest float, about 3.4e38, so it reads as
        // infinity, and a large negative reads as minus infinity.
        QTest::newRow("too large") << QByteArray("1e39") << std::numeric_limits<double>::infinity();
        QTest::newRow("too large, negative")
            << QByteArray("-99999999999999999999999999999999999999999")
            << -std::numeric_limits<double>::infinity();
        // Underflow below the float range reads as 0.
        QTest::newRow("too small") << QByteArray("0.0000001e-50") << 0.0;
        QTest::newRow("huge exponent")
            << QByteArray("0.001e99999999999999999999") << std::numeric_limits<double>::infinity();
        // Three hundred leading and trailing zeros do not change the value.
        QTest::newRow("long mantissa")
            << (QByteArray(300, '0') + "12.5" + QByteArray(300, '0')) << 12.5;
        // Only ASCII digits count, so Arabic-Indic digits read as 0.
        QTest::newRow("Arabic-Indic digits") << QByteArray("\xD9\xA1\xD9\xA2") << 0.0;
    }
    void decimalField()
    {
        QFETCH(QByteArray, field);
        QFETCH(double, value);
        ORVNMEASentenceParser p = parserWithFix();
        // The field becomes the GGA latitude. The hemisphere and the other fields stay fixed, so
        // only the latitude differs between rows.
        QVERIFY(p.parse("$GPGGA,1," + field + ",N,,,1,05,1.0*00"));
        QCOMPARE(p.m_Current().Latitude(), value);
    }

    // Integers are read through the GNS satellite count.
    void integerField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<quint32>("value");
        // Leading blanks are skipped, the integer prefix is read, and text without digits gives 0.
        QTest::newRow("plain") << QByteArray("12") << 12u;
        QTest::newRow("blanks and trailing text") << QByteArray(" 7x") << 7u;
        QTest::newRow("decimal") << QByteArray("3.9") << 3u;
        QTest::newRow("plus") << QByteArray("+5") << 5u;
        QTest::newRow("empty") << QByteArray("") << 0u;
        QTest::newRow("letters") << QByteArray("ab") << 0u;
        // The value is clamped to the int range and then stored unsigned. 99999999999999999999
        // gives 2147483647. -1 wraps to 4294967295. A huge negative gives the int minimum, which
        // reads as 2147483648 unsigned.
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999999999999") << 2147483647u;
        QTest::newRow("minus one") << QByteArray("-1") << 4294967295u;
        QTest::newRow("far below") << QByteArray("-99999999999999999999") << 2147483648u;
    }
    void integerField()
    {
        QFETCH(QByteArray, field);
        QFETCH(quint32, value);
        ORVNMEASentenceParser p;
        // The count is the seventh field of a GN GNS sentence.
        QVERIFY(p.parse("$GNGNS,1,,,,,," + field + ",0.8*00"));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), value);
    }

    void rmcTime_data()
    {
        // In these rows, the time is taken only when its field is ten characters long and the date
        // six. Shorter or longer fields leave Now as the fix set it.
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QList<int>>("now"); // year, month, day, hour, minute, second, ms
        // The two-digit year is added to 2000 with no century window, so 94 becomes 2094.
        QTest::newRow("with milliseconds") << QByteArray("123519.123") << QByteArray("010294")
                                           << true << QList<int>{2094, 2, 1, 12, 35, 19, 123};
        QTest::newRow("year 00") << QByteArray("000000.000") << QByteArray("311200") << true
                                 << QList<int>{2000, 12, 31, 0, 0, 0, 0};
        QTest::newRow("two decimals")
            << QByteArray("123519.12") << QByteArray("010294") << false << QList<int>{};
        QTest::newRow("no decimals")
            << QByteArray("123519") << QByteArray("010294") << false << QList<int>{};
        QTest::newRow("long date")
            << QByteArray("123519.123") << QByteArray("01021994") << false << QList<int>{};
        QTest::newRow("no date") << QByteArray("123519.123") << QByteArray("") << false
                                 << QList<int>{};
        // Reading stops at the first non-digit and leaves every later part 0. The time gives hour
        // 12 only. The date "01x294" gives day 1, month 0 and year 2000.
        QTest::newRow("scan stops at a letter") << QByteArray("12a519.123") << QByteArray("01x294")
                                                << true << QList<int>{2000, 0, 1, 12, 0, 0, 0};
        // Without a point after the seconds, the milliseconds are not read and stay 0.
        QTest::newRow("no point") << QByteArray("1235191234") << QByteArray("010294") << true
                                  << QList<int>{2094, 2, 1, 12, 35, 19, 0};
    }
    void rmcTime()
    {
        QFETCH(QByteArray, time);
        QFETCH(QByteArray, date);
        QFETCH(bool, set);
        QFETCH(QList<int>, now);
        ORVNMEASentenceParser p = parserWithFix();
        const _SYSTEMTIME before = p.m_Current().Now();
        QVERIFY(p.parse("$GPRMC," + time + ",A,,,,,10.5,90.0," + date + ",,*00"));
        const _SYSTEMTIME t = p.m_Current().Now();
        if (!set) {
            QCOMPARE(t, before);
            return;
        }
        const QList<int> got{t.wYear,   t.wMonth,  t.wDay,         t.wHour,
                             t.wMinute, t.wSecond, t.wMilliseconds};
        QCOMPARE(got, now);
        // The day of the week is never computed and stays 0.
        QCOMPARE(t.wDayOfWeek, 0);
    }

    void rmcSetsSpeedCourseAndTimeOnly()
    {
        ORVNMEASentenceParser p = parserWithFix();
        ORVGpsData expected = p.m_Current();
        // The status is V and a position is present, yet only speed, course and time change. RMC
        // never sets the position, and the status does not gate the update.
        QVERIFY(p.parse("$GNRMC,081836.250,V,3751.65,S,14507.36,E,3.5,271.25,130998,,*00"));
        expected.setSpeedOverGround(3.5);
        expected.setCourseOverGround(asFloat(271.25));
        // Fields are year, month, day of week, day, hour, minute, second and milliseconds. Date
        // 130998 gives day 13, month 9 and year 2098, and time 081836.250 gives 08:18:36.250.
        expected.setNow({2098, 9, 0, 13, 8, 18, 36, 250});
        QVERIFY(p.m_Current() == expected);

        // Unlike GGA position fields, empty speed and course fields reset to 0 instead of keeping
        // the last value.
        QVERIFY(p.parse("$GPRMC,081836.250,A,3751.65,S,14507.36,E,,,130998,,*00"));
        QCOMPARE(p.m_Current().SpeedOverGround(), 0.0);
        QCOMPARE(p.m_Current().CourseOverGround(), 0.0);
        // A time with no date field leaves Now unchanged.
        QVERIFY(p.parse("$GPRMC,081836.250*00"));
        QCOMPARE(p.m_Current().Now(), expected.Now());
    }

    void ggaPosition()
    {
        ORVNMEASentenceParser p;
        // Latitude, longitude, their hemispheres and HDOP come from the GGA's second to fifth
        // fields and its eighth field.
        QVERIFY(p.parse("$GNGGA,1,3723.2475,S,12658.1234,W,1,05,1.5*00"));
        QCOMPARE(p.m_Current().Latitude(), asFloat(3723.2475));
        QCOMPARE(p.m_Current().Longitude(), asFloat(12658.1234));
        QCOMPARE(p.m_Current().NS(), 'S');
        QCOMPARE(p.m_Current().EW(), 'W');
        QCOMPARE(p.m_Current().HDOP(), asFloat(1.5));

        // Empty fields keep the last position; a short sentence counts as empty fields.
        QVERIFY(p.parse("$GNGGA,2,,,,,0,00,*00"));
        QCOMPARE(p.m_Current().Latitude(), asFloat(3723.2475));
        QCOMPARE(p.m_Current().Longitude(), asFloat(12658.1234));
        QCOMPARE(p.m_Current().NS(), 'S');
        QCOMPARE(p.m_Current().EW(), 'W');
        QCOMPARE(p.m_Current().HDOP(), asFloat(1.5));
        // A sentence holding only the time keeps the whole position.
        QVERIFY(p.parse("$GPGGA,3*00"));
        QCOMPARE(p.m_Current().Latitude(), asFloat(3723.2475));

        // A hemisphere field gives its first character, so "North" yields 'N'.
        QVERIFY(p.parse("$GNGGA,4,1.0,North,2.0,\xC5\x93,1,05,1.5*00"));
        QCOMPARE(p.m_Current().NS(), 'N');
        QCOMPARE(p.m_Current().EW(), '\0'); // not an unrelated 'S' from U+0153
    }

    void ggaSatelliteCountUntilGsaOrGns_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("gga");
        QTest::addColumn<quint32>("count");
        // Only a GP-talker GGA sets the used-satellite count, and only until a GN GSA or GNS has
        // been seen.
        QTest::newRow("GPS talker") << QByteArray() << QByteArray("$GPGGA,1,,,,,1,08,1.0*00") << 8u;
        QTest::newRow("combined talker")
            << QByteArray() << QByteArray("$GNGGA,1,,,,,1,08,1.0*00") << 0u;
        // After a GSA, the GGA's 8 is ignored, and the count stays the GSA's 0.
        QTest::newRow("GPS talker after a GSA")
            << QByteArray("$GNGSA,A,3,*00") << QByteArray("$GPGGA,1,,,,,1,08,1.0*00") << 0u;
        // After a GNS, the count stays the GNS value of 3.
        QTest::newRow("GPS talker after a GNS")
            << QByteArray("$GNGNS,1,,,,,,03,*00") << QByteArray("$GPGGA,1,,,,,1,08,1.0*00") << 3u;
    }
    void ggaSatelliteCountUntilGsaOrGns()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, gga);
        QFETCH(quint32, count);
        ORVNMEASentenceParser p;
        if (!before.isEmpty())
            QVERIFY(p.parse(before.constData()));
        QVERIFY(p.parse(gga.constData()));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), count);
    }

    void gsaPairAddsUp()
    {
        ORVNMEASentenceParser p;
        QVERIFY(p.parse("$GNGGA,1,3723.2475,N,12658.1234,E,1,12,0.8*00"));
        // Twelve slots follow the mode fields. Empty slots store 0 at their position and are not
        // counted, so 12, 05, 29, 02, 25, 31 and 26 make 7. Slot 2 reads 0 and slot 3 reads 29.
        QVERIFY(p.parse("$GNGSA,A,3,12,05,,29,02,25,,31,26,,,,1.2,0.8,0.9*00"));
        QCOMPARE(p.m_Current().SatelliteUsedCount_GPS(), 7u);
        QCOMPARE(p.m_Current().Cnt_GNGSA(), std::uint8_t(1));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(2), std::uint8_t(0));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(3), std::uint8_t(29));
        // The second GSA of the pair counts for GLONASS: 70, 71, 80, 81 and 82 make 5. The total
        // is 7 + 5 = 12, and the turn returns to 0. The slots now hold this sentence's numbers.
        QVERIFY(p.parse("$GNGSA,A,3,70,71,,80,81,82,,,,,,,1.2,0.8,0.9*00"));
        QCOMPARE(p.m_Current().SatelliteUsedCount_GPS(), 7u);
        QCOMPARE(p.m_Current().SatelliteUsedCount_GLONASS(), 5u);
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 12u);
        QCOMPARE(p.m_Current().Cnt_GNGSA(), std::uint8_t(0));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(0), std::uint8_t(70));
        QCOMPARE(p.m_Current().Enable_GNGSA(), std::uint8_t(1));
        // Dilution fields of the GSA are not read.
        QCOMPARE(p.m_Current().HDOP(), asFloat(0.8));
        QCOMPARE(p.m_Current().PDOP(), 0.0);
    }

    void gsaTurnOfThePair()
    {
        ORVNMEASentenceParser p;
        // A GPS GSA without satellites still takes its turn ...
        QVERIFY(p.parse("$GNGSA,A,1,,,,,,,,,,,,,,,*00"));
        QCOMPARE(p.m_Current().Cnt_GNGSA(), std::uint8_t(1));
        // ... so an empty GLONASS one counts for GLONASS.
        QVERIFY(p.parse("$GNGSA,A,1,,,,,,,,,,,,,,,*00"));
        QCOMPARE(p.m_Current().Cnt_GNGSA(), std::uint8_t(0));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 0u);

        // A GGA between the two restarts the pair with GPS.
        QVERIFY(p.parse("$GNGSA,A,3,01,02,03*00"));
        QVERIFY(p.parse("$GNGGA,1,,,,,1,08,1.0*00"));
        // After the GGA, this GSA counts for GPS: 04 and 05 make 2.
        QVERIFY(p.parse("$GNGSA,A,3,,04,05*00"));
        QCOMPARE(p.m_Current().SatelliteUsedCount_GPS(), 2u);
        QCOMPARE(p.m_Current().Cnt_GNGSA(), std::uint8_t(1));

        // Numbers are kept in a byte (321 is 65, a GLONASS number; 256 is 0 and not
        // counted; -1 is 255), and the byte decides the constellation.
        QVERIFY(p.parse("$GNGSA,A,3,321,256,-1*00"));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(0), std::uint8_t(65));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(1), std::uint8_t(0));
        QCOMPARE(p.m_Current().SatelliteUsedAtIndex(2), std::uint8_t(255));
        // The total of 4 adds the GPS 2 from the previous GSA to these two GLONASS numbers.
        QCOMPARE(p.m_Current().SatelliteUsedCount_GLONASS(), 2u);
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 4u);
    }

    void gnsTakesPrecedence()
    {
        ORVNMEASentenceParser p;
        QVERIFY(p.parse("$GNGSA,A,3,12,05*00"));
        // The GNS sets the GNS flag, a count of 14 and an HDOP of 0.7.
        QVERIFY(p.parse("$GNGNS,1,3723.2475,N,12658.1234,E,AA,14,0.7*00"));
        QCOMPARE(p.m_Current().Enable_GNGNS(), std::uint8_t(1));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 14u);
        QCOMPARE(p.m_Current().HDOP(), asFloat(0.7));
        QCOMPARE(p.m_Current().Latitude(), 0.0); // position comes from GGA only

        // Once a GNS has been seen, GSA sentences change nothing at all.
        ORVGpsData expected = p.m_Current();
        QVERIFY(p.parse("$GNGSA,A,3,70,71,72*00"));
        QVERIFY(p.parse("$GNGSA,A,3,01,02*00"));
        QVERIFY(p.m_Current() == expected);

        // A GGA after a GNS keeps the GNS's dilution and count.
        QVERIFY(p.parse("$GPGGA,1,3723.2475,N,12658.1234,E,1,08,2.5*00"));
        QCOMPARE(p.m_Current().HDOP(), asFloat(0.7));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 14u);

        // A GNS without dilution keeps the last one, but always sets the count.
        QVERIFY(p.parse("$GNGNS,1,,,,,,*00"));
        QCOMPARE(p.m_Current().HDOP(), asFloat(0.7));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 0u);
    }

    void clearForgetsEverything()
    {
        ORVNMEASentenceParser p = parserWithFix();
        QVERIFY(p.parse("$GNGNS,1,,,,,,09,0.7*00"));
        QVERIFY(p.parse("$GNGSA,A,3,12,05*00"));
        QVERIFY(p.m_Current().NS() == 'S');
        // Clearing also forgets the GNS and GSA state, so a GP-talker GGA sets the count again.
        p.clear();
        QVERIFY(p.m_Current() == ORVGpsData());
        QVERIFY(p.parse("$GPGGA,1,,,,,1,06,1.0*00"));
        QCOMPARE(p.m_Current().SatelliteUsedCount(), 6u);
    }
};

QTEST_GUILESS_MAIN(TestNmeaParser)
#include "tst_nmea_parser.moc"
