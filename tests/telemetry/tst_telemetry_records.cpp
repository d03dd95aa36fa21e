/*
 * Checks the fixed-size little-endian GPS and G-sensor records against byte layouts written by
 * hand. It also checks the owner classes that hold those records, the conversion of raw G-sensor
 * counts to g, and the copying and clearing of ORVGpsData. A record is read with fromBytes and
 * written with toBytes, and a round trip must reproduce every byte, including bytes the record
 * carries without reading. The owners must keep whole records, and copies of an owner or of a fix
 * must stay independent of later changes to the original.
 */
#include "telemetry/ORVGpsData.h"
#include "telemetry/TelemetryRecords.h"

#include <QTest>

#include <array>
#include <bit>
#include <climits>
#include <cstring>

namespace {

// Written by hand here, independently of the record code, so that a field read
// or written at the wrong offset shows.
template <std::size_t N>
void putLittleEndian(std::array<std::uint8_t, N> &bytes, std::size_t offset, std::uint64_t value,
                     std::size_t size)
{
    // Writes the size lowest bytes of value, least significant first, starting at offset.
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A GPS record whose every field holds a distinct value, with a GGA text at 48
// and bytes after the text that the record carries unread.
std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize> gpsRecordBytes()
{
    std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize> b{};
    // The pattern i × 37 + 11 makes neighbouring bytes differ, so a field read one byte off
    // returns a wrong value.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    putLittleEndian(b, 0, 0x8102030405060708ULL, 8);
    putLittleEndian(b, 8, 27, 4);
    putLittleEndian(b, 12, 0xFFFFFFFEULL, 4); // -2
    putLittleEndian(b, 16, std::bit_cast<std::uint64_t>(3723.2475), 8);
    putLittleEndian(b, 24, std::bit_cast<std::uint64_t>(-12658.1234), 8);
    putLittleEndian(b, 32, std::bit_cast<std::uint64_t>(88.5), 8);
    b[40] = '1';
    // Copies 27 bytes: the GGA text, its line end and two zero bytes.
    std::memcpy(b.data() + 48, "$GPGGA,1,3723.2475,S*00\r\n\0\0", 27);
    putLittleEndian(b, 552, 0xA1B2C3D4ULL, 4);
    b[556] = 'S';
    b[557] = 'W';
    return b;
}

ORVGpsData fullyFilledFix()
{
    ORVGpsData d;
    for (int i = 0; i < 12; ++i) {
        d.setSVonChannelWithFirstSecond(static_cast<std::uint8_t>(i + 1),
                                        static_cast<std::uint8_t>(40 + i), i);
        d.setSatelliteUsed(static_cast<std::uint8_t>(60 + i), i);
    }
    d.setNS('S');
    d.setEW('W');
    d.setEnable_GNGNS(1);
    d.setEnable_GNGSA(1);
    d.setCnt_GNGSA(1);
    d.setSatelliteCount(14);
    d.setSatelliteUsedCount(12);
    d.setSatelliteUsedCount_GPS(7);
    d.setSatelliteUsedCount_GLONASS(5);
    d.setPDOP(1.5);
    d.setHDOP(0.9);
    d.setVDOP(1.2);
    d.setLatitude(3723.2475);
    d.setLongitude(12658.1234);
    d.setSpeedOverGround(22.4);
    d.setCourseOverGround(84.4);
    d.setNow({2094, 2, 0, 1, 12, 35, 19, 123});
    return d;
}

} // namespace

class TestTelemetryRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gpsRecordFieldsAtTheirOffsets()
    {
        const auto bytes = gpsRecordBytes();
        const auto r = _AVI_GPS_DATA_T::fromBytes(bytes);
        QCOMPARE(r.nTimestamp, static_cast<std::int64_t>(0x8102030405060708ULL));
        QCOMPARE(r.dwExtLength, 27u);
        QCOMPARE(r.nQualityIndicator, -2);
        QCOMPARE(r.fLatitude, 3723.2475);
        QCOMPARE(r.fLongitude, -12658.1234);
        QCOMPARE(r.fSpeed, 88.5);
        QCOMPARE(r.KM, '1');
        QCOMPARE(QByteArray(r.text(), 6), QByteArray("$GPGGA"));
        // RawData starts at offset 41, and its index 510 is byte 551, just before the distance at
        // 552.
        QCOMPARE(static_cast<std::uint8_t>(r.RawData[0]), bytes[41]);
        QCOMPARE(static_cast<std::uint8_t>(r.RawData[510]), bytes[551]);
        QCOMPARE(r.distance, 0xA1B2C3D4u);
        QCOMPARE(r.NS, 'S');
        QCOMPARE(r.EW, 'W');

        std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize> out{};
        r.toBytes(out);
        // Writing back must restore every byte, including the filler bytes that no field names.
        QVERIFY(out == bytes);
    }

    void gpsOwnerKeepsAll558Bytes()
    {
        const auto bytes = gpsRecordBytes();
        const ORVAviGpsData owner =
            ORVAviGpsData::aviGpsDataWithData(_AVI_GPS_DATA_T::fromBytes(bytes));
        std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize> out{};
        owner.data().toBytes(out);
        QVERIFY(out == bytes);

        ORVAviGpsData empty;
        empty.data().toBytes(out);
        // A default owner holds an all-zero record.
        QVERIFY(out == (std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize>{}));
    }

    void gpsOwnerCopiesAreIndependentOfSetData()
    {
        ORVAviGpsData first(_AVI_GPS_DATA_T::fromBytes(gpsRecordBytes()));
        const ORVAviGpsData copy = first;
        ORVAviGpsData defaulted;
        const ORVAviGpsData defaultedCopy = defaulted;

        _AVI_GPS_DATA_T changed = first.data();
        changed.nTimestamp = 5;
        changed.EW = 'E';
        first.setData(changed);
        // setData on one owner must not reach copies taken earlier, whether the source held data
        // or was default.
        defaulted.setData(changed);

        QCOMPARE(first.data().nTimestamp, 5);
        QCOMPARE(defaulted.data().EW, 'E');
        QCOMPARE(copy.data().nTimestamp, static_cast<std::int64_t>(0x8102030405060708ULL));
        QCOMPARE(copy.data().EW, 'W');
        QCOMPARE(defaultedCopy.data().EW, '\0');
        QCOMPARE(ORVAviGpsData().data().nTimestamp, 0);
    }

    void gsensorRecordRoundTrip()
    {
        std::array<std::uint8_t, _AVI_GSENSOR_DATA_T::kSize> bytes{};
        // Two's-complement bytes for negative values: this 64-bit pattern is -1000.
        putLittleEndian(bytes, 0, 0xFFFFFFFFFFFFFC18ULL, 8); // -1000
        putLittleEndian(bytes, 8, 0xFFFFFE80ULL, 4);         // -384
        putLittleEndian(bytes, 12, 256, 4);
        // 0x80000000 is read as the int minimum.
        putLittleEndian(bytes, 16, 0x80000000ULL, 4);
        putLittleEndian(bytes, 20, 37, 4);

        const auto r = _AVI_GSENSOR_DATA_T::fromBytes(bytes);
        QCOMPARE(r.nTimestamp, -1000);
        QCOMPARE(r.xAxis, -384);
        QCOMPARE(r.yAxis, 256);
        QCOMPARE(r.zAxis, INT_MIN);
        QCOMPARE(r.nTemperature, 37);

        std::array<std::uint8_t, _AVI_GSENSOR_DATA_T::kSize> out{};
        r.toBytes(out);
        QVERIFY(out == bytes);
        QCOMPARE(ORVAviGSensorData::aviGSensorDataWithData(r).data(), r);
    }

    void gsensorSampleInG_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("g");
        // g is the raw count divided by 256: -384 / 256 = -1.5 and 1 / 256 = 0.00390625.
        QTest::newRow("-384") << -384 << -1.5f;
        QTest::newRow("256") << 256 << 1.0f;
        QTest::newRow("-128") << -128 << -0.5f;
        QTest::newRow("0") << 0 << 0.0f;
        QTest::newRow("1") << 1 << 0.00390625f;
        QTest::newRow("int min") << INT_MIN << -8388608.0f;
    }
    void gsensorSampleInG()
    {
        QFETCH(int, raw);
        QFETCH(float, g);
        _AVI_GSENSOR_DATA_T r;
        r.xAxis = raw;
        // The y and z axes get values that differ from x, so an axis read from the wrong field
        // fails.
        r.yAxis = raw / -2;
        r.zAxis = 7;
        const ORVGSensor s = ORVGSensor::fromRecord(r);
        QCOMPARE(s.x(), g);
        QCOMPARE(s.y(), static_cast<float>(raw / -2) / 256.0f);
        QCOMPARE(s.z(), 7.0f / 256.0f);
    }

    void duplicateIsEqualAndIndependent()
    {
        ORVGpsData original = fullyFilledFix();
        const ORVGpsData copy = original.duplicate();
        QVERIFY(copy == original);
        QCOMPARE(copy.NS(), 'S');
        QCOMPARE(copy.SatelliteUsedAtIndex(11), std::uint8_t(71));
        // Channel 3 was set to the pair {3 + 1, 40 + 3}.
        QCOMPARE(copy.SVonChannelAtIndex(3), (_PAIR{4, 43}));

        // Changing the original, including its arrays, must leave the duplicate as it was.
        original.setNS('N');
        original.setSatelliteUsed(0, 11);
        original.setSVonChannelWithSecond(0, 3);
        original.setLatitude(1);
        QCOMPARE(copy.NS(), 'S');
        QCOMPARE(copy.SatelliteUsedAtIndex(11), std::uint8_t(71));
        QCOMPARE(copy.SVonChannelAtIndex(3), (_PAIR{4, 43}));
        QCOMPARE(copy.Latitude(), 3723.2475);

        ORVGpsData target;
        // updateFromObject must copy every field, so the target equals the source.
        target.updateFromObject(copy);
        QVERIFY(target == copy);
    }

    void clearRestoresDefaults()
    {
        ORVGpsData d = fullyFilledFix();
        d.clear();
        QVERIFY(d == ORVGpsData());
        // The defaults are the N and E hemispheres, not zero characters.
        QCOMPARE(d.NS(), 'N');
        QCOMPARE(d.EW(), 'E');
        QCOMPARE(d.Enable_GNGNS(), std::uint8_t(0));
        QCOMPARE(d.Enable_GNGSA(), std::uint8_t(0));
        QCOMPARE(d.SatelliteUsedCount(), 0u);
        QCOMPARE(d.Now(), _SYSTEMTIME{});
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(d.SatelliteUsedAtIndex(i), std::uint8_t(0));
            QCOMPARE(d.SVonChannelAtIndex(i), _PAIR{});
        }
    }
};

QTEST_GUILESS_MAIN(TestTelemetryRecords)
#include "tst_telemetry_records.moc"
