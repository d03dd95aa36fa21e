/*
 * Pins down the _FILEDATA record: each field's offset, type and default, both in the field table
 * and in the little-endian bytes from toBytes, and that fromBytes and toBytes round-trip. It also
 * checks that resetFileData gives the same record as fillDefaultFileData. It fixes what
 * sealFileData writes: a 16-bit checksum over words 1 to 115, and osd_plate_flag taken from the
 * plate's first byte. setFileDataFieldValue returns an error text only on refusal, and it is
 * checked for number parsing, ranges and text cutting. A refused value leaves the record
 * untouched.
 */
#include "common/ByteReader.h"
#include "settings/FileData.h"
#include "settings/FileDataFields.h"

#include <QTest>

#include <cstring>

namespace {

// No sealFileData here, so the checksum word is whatever fillDefaultFileData leaves, which the
// rows below expect to be 0.
std::array<std::uint8_t, _FILEDATA::kSize> defaultBytes()
{
    _FILEDATA d;
    fillDefaultFileData(&d);
    return d.toBytes();
}

// A record whose words 1 to 115 are all zero, for checksum examples.
_FILEDATA zeroRecord()
{
    // Value-initialisation zeroes every field, including cfg_ver, the checksum and the text
    // arrays.
    return _FILEDATA{};
}

} // namespace

class TestFileData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldOffsetsAndDefaults_data();
    void fieldOffsetsAndDefaults();
    void everyByteBelongsToOneField();
    void defaultTexts();
    void resetEqualsDefault();
    void fullTextFieldHasNoTerminator();
    void checksumExamples();
    void sealIsIdempotentAndIgnoresHighHalves();
    void plateFlagFollowsFirstByte_data();
    void plateFlagFollowsFirstByte();
    void setFieldByText_data();
    void setFieldByText();
};

// One row per field, tagged with the field's exact name; the test looks the field up by that tag.
void TestFileData::fieldOffsetsAndDefaults_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("defaultValue");

    const struct
    {
        const char *name;
        int offset;
        const char *type;
        qint64 value;
    } rows[] = {
        {"cfg_ver", 0, "u16", 22310},
        {"checksum", 2, "u16", 0},
        {"disp_segment_mode", 4, "u32", 1},
        {"sd_mem_always_ratio", 8, "u32", 70},
        {"sd_mem_event_ratio", 12, "u32", 10},
        {"sd_mem_motion_ratio", 16, "u32", 20},
        {"sd_mem_always_reserved", 20, "u32", 12100},
        {"sd_mem_event_reserved", 24, "u32", 0},
        {"sd_mem_motion_reserved", 28, "u32", 0},
        {"aud_enable", 32, "u32", 3},
        {"aud_codec_type", 36, "u32", 0},
        {"aud_sampling_freq", 40, "u32", 1},
        {"aud_bitrate", 44, "u32", 1},
        {"aud_input_vol", 48, "u32", 3},
        {"aud_output_vol", 52, "u32", 48},
        {"vid_enc_res", 56, "u32", 0},
        {"vid_enc_bitrate", 60, "u32", 1},
        {"vid_framerate", 64, "u32", 7680},
        {"vid_brightness", 68, "u32", 128},
        {"vid_contrast", 72, "u32", 128},
        {"vid_saturation", 76, "u32", 128},
        {"vid_sharpness", 80, "u32", 3},
        {"vid_hue", 84, "u32", 2},
        {"gsen_x_threshold", 88, "i32", 50},
        {"gsen_y_threshold", 92, "i32", 45},
        {"gsen_z_threshold", 96, "i32", 45},
        {"always_mode_timeout", 100, "u32", 10},
        {"parkmode_x_threshold", 104, "i32", 15},
        {"parkmode_y_threshold", 108, "i32", 15},
        {"parkmode_z_threshold", 112, "i32", 15},
        {"motion1080pCValue", 116, "u32", 100},
        {"motion720pCValue", 120, "u32", 100},
        {"motionBlock", 124, "u32", 4095},
        {"high_temp_threshold", 128, "i32", 97},
        {"high_temp_duration", 132, "u32", 3600},
        {"safe_temp_threshold", 136, "i32", 92},
        {"safe_temp_duration", 140, "u32", 60},
        {"composite_mode", 144, "u32", 0},
        {"osd_option", 148, "u32", 0},
        {"osd_speed_flag", 152, "i32", 1},
        {"osd_plate_flag", 156, "i32", 0},
        {"plate_number", 160, "u32", 0},
        {"speed_disp_unit", 164, "u32", 0},
        {"time_gmt", 168, "i32", 28},
        {"summer_time", 172, "u32", 0},
        {"nodriving_day", 176, "u32", 0},
        {"auto_drive_in_mode_on", 180, "u32", 1},
        {"auto_park_in_mode_on", 184, "u32", 1},
        {"motion_detect_mode_on", 188, "u32", 1},
        {"event_only_mode_on", 192, "u32", 0},
        {"g_sensor_enable", 196, "u32", 1},
        {"audio_mux_enable", 200, "u32", 1},
        {"safe_temp_mode_on", 204, "u32", 1},
        {"alarm_ontime_flag", 208, "u32", 1},
        {"voiceEnable", 212, "u32", 1},
        {"drivingSecurity", 216, "u32", 1},
        {"parkingSecurity", 220, "u32", 1},
        {"SaveDuration", 224, "u32", 3},
        {"MemConfig", 228, "u32", 176},
        {"BrightnessFixed", 232, "u32", 3000},
        {"DayTime", 236, "u32", 1},
        {"NightTime", 240, "u32", 0},
        {"Brightness1", 244, "u32", 0},
        {"ledoff", 248, "u32", 0},
        {"Gamma", 252, "u32", 0},
        {"szPlateNumber", 256, "char", 0},
        {"Tinting", 264, "u32", 0},
        {"always_motion_sel", 268, "u32", 0},
        {"wifi_ssid", 272, "char", 0},
        {"wifi_password", 288, "char", 0},
        {"ServerIPAddress", 304, "char", 0},
        {"ftp_port", 320, "u32", 0},
        {"userID", 324, "char", 0},
        {"password", 340, "char", 0},
        {"HomeDirectory", 356, "char", 0},
        {"StorageSize", 388, "u32", 0},
        {"always_mode_recording_time", 392, "u32", 3},
        {"AutoFormat", 396, "u32", 0},
        {"revertVideo", 400, "u32", 0},
        {"wifi_channel", 404, "u32", 0},
        {"antennaPath", 408, "u32", 0},
        {"motionRecordingStartTime", 412, "u32", 0},
        {"motionRecordingStopTime", 416, "u32", 0},
        {"CableVoltCorr", 420, "u32", 4},
        {"dummy", 424, "u32[]", 0},
        {"debug_mode", 460, "u32", 1},
    };
    // The row count must equal the field table's size, so a field added to the table without a row
    // here fails instead of going unchecked.
    QCOMPARE(qsizetype(std::size(rows)), fileDataFields().size());
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.offset << QString::fromLatin1(row.type) << row.value;
}

// The number fields are checked in the bytes the recorder reads, not only in
// the struct, so a wrong offset or width in the conversion shows here.
void TestFileData::fieldOffsetsAndDefaults()
{
    QFETCH(int, offset);
    QFETCH(QString, type);
    QFETCH(qint64, defaultValue);

    const FileDataField *field = findFileDataField(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(field);
    QCOMPARE(int(field->offset), offset);
    QCOMPARE(FileDataField::typeName(field->type), type);

    const auto bytes = defaultBytes();
    // Numbers are read at the row's offset with the row's width; text fields and the u32[] array
    // have no single number to compare here.
    if (type == "u16")
        QCOMPARE(qint64(ByteReader::peekAt<std::uint16_t>(bytes, offset)), defaultValue);
    else if (type == "u32")
        QCOMPARE(qint64(ByteReader::peekAt<std::uint32_t>(bytes, offset)), defaultValue);
    else if (type == "i32")
        QCOMPARE(qint64(ByteReader::peekAt<std::int32_t>(bytes, offset)), defaultValue);

    // The field-table read path is checked against the same defaults, only for single numbers,
    // since fileDataFieldValue gives text or a list for the other kinds.
    _FILEDATA d;
    fillDefaultFileData(&d);
    if (type != "char" && type != "u32[]")
        QCOMPARE(fileDataFieldValue(d, *field).toLongLong(), defaultValue);
}

// Distinct bytes everywhere survive a read and a write: no byte is skipped,
// doubled or swapped between fields.
void TestFileData::everyByteBelongsToOneField()
{
    std::array<std::uint8_t, _FILEDATA::kSize> bytes{};
    // Byte i holds (i*7+3) mod 256, so adjacent bytes always differ and a field read one byte off,
    // or swapped with a neighbour, shows up.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 7 + 3);
    const _FILEDATA r = _FILEDATA::fromBytes(bytes);
    QVERIFY(r.toBytes() == bytes);
    // Bytes 0 and 1 are 3 and 10, which read low byte first give 0x0a03.
    QCOMPARE(r.cfg_ver, std::uint16_t(0x0a03));
    QCOMPARE(r.debug_mode, ByteReader::peekAt<std::uint32_t>(bytes, 460));
    QCOMPARE(r.szPlateNumber[0], char(bytes[256]));
    // HomeDirectory starts at 356, so its 32nd character is byte 387; dummy starts at 424, so its
    // ninth word is bytes 456 to 459.
    QCOMPARE(r.HomeDirectory[31], char(bytes[387]));
    QCOMPARE(r.dummy[8], ByteReader::peekAt<std::uint32_t>(bytes, 456));
}

void TestFileData::defaultTexts()
{
    const auto bytes = defaultBytes();
    // The default cfg_ver of 22310 is 0x5726, stored low byte first.
    QCOMPARE(bytes[0], std::uint8_t(0x26));
    QCOMPARE(bytes[1], std::uint8_t(0x57));
    QCOMPARE(bytes[2], std::uint8_t(0));
    QCOMPARE(bytes[3], std::uint8_t(0));

    // The unused tail of each 16-byte text field must be zero bytes; these arrays are zero-padded
    // to match.
    const char ssid[16] = {'N', 'i', 'v', 'o', 'T'};
    const char password[16] = {'7', '3', '9', '2', '0', '5', '8', '4'};
    QCOMPARE(std::memcmp(bytes.data() + 272, ssid, 16), 0);
    QCOMPARE(std::memcmp(bytes.data() + 288, password, 16), 0);
    // The default plate number and server address are all zero bytes.
    for (std::size_t i = 256; i < 264; ++i)
        QCOMPARE(bytes[i], std::uint8_t(0));
    for (std::size_t i = 304; i < 320; ++i)
        QCOMPARE(bytes[i], std::uint8_t(0));
}

void TestFileData::resetEqualsDefault()
{
    _FILEDATA filled;
    fillDefaultFileData(&filled);
    // A zeroed record with a stray plate byte and a stray dummy word must come out equal to the
    // defaults for both flag values, so reset keeps nothing of the old contents.
    for (const bool korean : {false, true}) {
        _FILEDATA r = _FILEDATA::fromBytes(std::array<std::uint8_t, _FILEDATA::kSize>{});
        r.szPlateNumber[0] = 'X';
        r.dummy[3] = 9;
        resetFileData(&r, korean);
        QVERIFY(r == filled);
    }
}

void TestFileData::fullTextFieldHasNoTerminator()
{
    _FILEDATA d;
    fillDefaultFileData(&d);
    const FileDataField *ssid = findFileDataField(u"wifi_ssid");
    // A 19-character value is accepted without error and cut to the field's 16 bytes, which leaves
    // no room for a terminating zero.
    QVERIFY(!setFileDataFieldValue(&d, *ssid, "ABCDEFGHIJKLMNOPQRS"));
    const auto bytes = d.toBytes();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data() + 272), 16),
             QByteArray("ABCDEFGHIJKLMNOP"));
    QCOMPARE(bytes[288], std::uint8_t('7')); // the password right after is untouched
    // Reading back stops at the field's end rather than at a terminator, giving exactly 16
    // characters.
    QCOMPARE(fileDataFieldValue(d, *ssid).toString(), QString("ABCDEFGHIJKLMNOP"));
}

void TestFileData::checksumExamples()
{
    // The checksum is the XOR of the low 16 bits of words 1 to 115; word 0, which holds cfg_ver
    // and the checksum itself, is left out.
    _FILEDATA r = zeroRecord();
    r.cfg_ver = 0x5726; // not covered
    sealFileData(&r);
    QCOMPARE(r.checksum, std::uint16_t(0));

    // 70 is 0x46 and 20 is 0x14; 0x46 XOR 0x14 is 0x52, which is 82, whereas a plain sum would
    // give 90.
    r.sd_mem_always_ratio = 70;
    r.sd_mem_motion_ratio = 20;
    sealFileData(&r);
    QCOMPARE(r.checksum, std::uint16_t(82));

    r = zeroRecord();
    r.debug_mode = 0x00010002; // the low half counts, the high half does not
    sealFileData(&r);
    QCOMPARE(r.checksum, std::uint16_t(2));

    r = zeroRecord();
    // The four bytes fill one word at offset 272; its low half, read little-endian, is 'N' then
    // 'i'.
    r.wifi_ssid = {'N', 'i', 'v', 'o'}; // text bytes count as the words they fall in
    sealFileData(&r);
    QCOMPARE(r.checksum, std::uint16_t('i' << 8 | 'N'));
}

void TestFileData::sealIsIdempotentAndIgnoresHighHalves()
{
    _FILEDATA r;
    fillDefaultFileData(&r);
    r.checksum = 0xBEEF; // a wrong stored checksum is simply replaced
    sealFileData(&r);
    const auto once = r.toBytes();
    // Word 0 is not part of the checksum, so a second seal sees the same input and writes the same
    // bytes.
    sealFileData(&r);
    QVERIFY(r.toBytes() == once);

    const std::uint16_t before = r.checksum;
    // Only the high half of word 16 changes, so the checksum stays the same while the bytes
    // differ.
    r.vid_framerate |= 0xABCD0000u;
    sealFileData(&r);
    QCOMPARE(r.checksum, before);
    QVERIFY(r.toBytes() != once);
}

void TestFileData::plateFlagFollowsFirstByte_data()
{
    QTest::addColumn<QByteArray>("plate");
    QTest::addColumn<int>("flag");
    QTest::newRow("empty") << QByteArray(8, '\0') << 0;
    QTest::newRow("set") << QByteArray("12GA3456") << 1;
    // The explicit length 8 keeps the leading zero byte, which would otherwise end the literal at
    // once.
    QTest::newRow("first byte zero") << QByteArray("\0"
                                                   "2GA3456",
                                                   8)
                                     << 0;
}

void TestFileData::plateFlagFollowsFirstByte()
{
    QFETCH(QByteArray, plate);
    QFETCH(int, flag);
    _FILEDATA r;
    fillDefaultFileData(&r);
    // The flag starts opposite to the expected value, so a pass shows sealFileData set it: 1 when
    // the plate's first byte is non-zero, else 0, whatever the later bytes hold.
    r.osd_plate_flag = 1 - flag;
    std::memcpy(r.szPlateNumber.data(), plate.constData(), 8);
    sealFileData(&r);
    QCOMPARE(r.osd_plate_flag, flag);
}

// Each row names a field, the text to set, whether it is accepted and what fileDataFieldValue then
// returns.
void TestFileData::setFieldByText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("u32") << "vid_framerate"
                         << "6144" << true << QVariant(qint64(6144));
    QTest::newRow("u32 hex") << "motionBlock"
                             << "0xfff" << true << QVariant(qint64(4095));
    // A leading zero does not switch to octal, so 010 is ten; a 0x prefix does switch to
    // hexadecimal.
    QTest::newRow("u32 leading zero is decimal") << "wifi_channel"
                                                 << "010" << true << QVariant(qint64(10));
    // u32 takes 0 to 4294967295; one more, or any minus sign, is refused.
    QTest::newRow("u32 max") << "StorageSize"
                             << "4294967295" << true << QVariant(qint64(4294967295LL));
    QTest::newRow("u32 too big") << "StorageSize"
                                 << "4294967296" << false << QVariant();
    QTest::newRow("u32 negative") << "speed_disp_unit"
                                  << "-1" << false << QVariant();
    QTest::newRow("i32 negative") << "time_gmt"
                                  << "-3" << true << QVariant(qint64(-3));
    // -2147483649 is one below the smallest i32.
    QTest::newRow("i32 too small") << "time_gmt"
                                   << "-2147483649" << false << QVariant();
    QTest::newRow("u16") << "cfg_ver"
                         << "65535" << true << QVariant(qint64(65535));
    QTest::newRow("u16 too big") << "cfg_ver"
                                 << "65536" << false << QVariant();
    // Trailing characters and empty text are both refused rather than read as a partial number or
    // as zero.
    QTest::newRow("not a number") << "vid_hue"
                                  << "2x" << false << QVariant();
    QTest::newRow("empty number") << "vid_hue"
                                  << "" << false << QVariant();
    QTest::newRow("text") << "szPlateNumber"
                          << "12GA3456" << true << QVariant(QString("12GA3456"));
    // Text longer than the 8-byte field is cut at 8 bytes and still accepted.
    QTest::newRow("text cut") << "szPlateNumber"
                              << "123456789" << true << QVariant(QString("12345678"));
    // Seven ASCII bytes and a two-byte character: the character does not fit.
    QTest::newRow("text cut before a character")
        << "szPlateNumber" << QString::fromUtf8("1234567\u00e9") << true
        << QVariant(QString("1234567"));
    // dummy takes nine comma-separated numbers, one per element, and fewer than nine are refused.
    QTest::newRow("dummy") << "dummy"
                           << "1,2,3,4,5,6,7,8,9" << true
                           << QVariant(QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9});
    QTest::newRow("dummy short") << "dummy"
                                 << "1,2,3" << false << QVariant();
}

void TestFileData::setFieldByText()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(QVariant, stored);

    _FILEDATA r;
    fillDefaultFileData(&r);
    const _FILEDATA before = r;
    const FileDataField *f = findFileDataField(field);
    QVERIFY(f);
    // The optional holds an error text only when the value is refused.
    const auto error = setFileDataFieldValue(&r, *f, value);
    QCOMPARE(!error.has_value(), accepted);
    if (!accepted) {
        // A refusal must leave the whole record as it was, and its error must name the field.
        QVERIFY(r == before);
        QVERIFY(error->contains(field));
        return;
    }
    const QVariant got = fileDataFieldValue(r, *f);
    // Lists are compared element by element as numbers, so only the values matter and not the
    // QVariant types of the elements.
    if (stored.metaType() == QMetaType::fromType<QVariantList>()) {
        const QVariantList list = got.toList();
        QCOMPARE(list.size(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(list[i].toLongLong(), stored.toList()[i].toLongLong());
    } else {
        QCOMPARE(got, stored);
    }
}

QTEST_GUILESS_MAIN(TestFileData)
#include "tst_file_data.moc"
