/*
 * Tests the drive record reader and the table formatter directly, without a window.
 * ORVFlashDataFile reads a file into records, a declared count and a status, and ORVFlashDataTable
 * turns each record into cell texts, map degrees and CSV bytes. Records come from the fixture's
 * sampleDriveRecord and driveRecordFile, except in one test that lays the bytes by hand to pin the
 * layout. Data-driven cases cover each column's text, the degree conversion, files that are short,
 * claim too many records or are not regular files, and CSV exports that succeed or fail partway.
 */
#include "DriveRecordFixture.h"

#include "records/ORVFlashDataFile.h"
#include "records/ORVFlashDataTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Needed so the record and the read status can be carried in QTest data columns.
Q_DECLARE_METATYPE(_FLASH_SAVE_VALUE_STRUCT)
Q_DECLARE_METATYPE(ORVFlashDataFile::Status)

namespace {

// Whole file contents, or empty bytes when the file cannot be opened, so a missing file fails the
// comparison and does not stop the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lowers the largest file this process may write, so that a write fails the
// way it does on a full card, without root or a special file system.
class FileSizeLimit
{
public:
    // Saves the current limits and lowers only the soft one, and ignores SIGXFSZ, whose default
    // action ends the process; with it ignored, a write past the limit returns an error instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_saved;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Puts back the saved limit and the earlier SIGXFSZ action when the scope ends, so later
    // writes in the run are not cut off.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // The limits as getrlimit filled them in; the lowered copy keeps the same hard limit.
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestFlashData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordFieldsAtTheirOffsets();
    void cells_data();
    void cells();
    void mapPosition_data();
    void mapPosition();
    void readFile_data();
    void readFile();
    void notAFile_data();
    void notAFile();
    void csvBytes();
    void failedExportKeepsOldFile();

private:
    QTemporaryDir m_dir;
};

// Bytes placed by hand at the recorder's offsets, not through toBytes, so a
// reader and writer that agree on a wrong layout still fail here.
void TestFlashData::recordFieldsAtTheirOffsets()
{
    // Multi-byte fields are little-endian, so "3412" is seq 0x1234, and signed fields are two's
    // complement, so "00ff" gives -256.
    const QByteArray raw = QByteArray::fromHex("3412"     // seq 0x1234
                                               "06"       // yoil
                                               "01"       // value
                                               "7c"       // year 124
                                               "0c1f17"   // month 12, day 31, hour 23
                                               "3b3a"     // minute 59, second 58
                                               "960e"     // lat_ddmm 3734
                                               "2e16"     // lat_frac 5678
                                               "7331"     // lon_dddmm 12659
                                               "0f27"     // lon_frac 9999
                                               "2c01"     // cur_speed 300
                                               "78563412" // driving_distance
                                               "efbeadde" // reserved1
                                               "fa00"     // max_speed 250
                                               "ff80"     // reserved2 -1, reserved3 -128
                                               "00ff"     // gsensor_x -256
                                               "8000"     // gsensor_y 128
                                               "0180"     // gsensor_z -32767
                                               "f0ff");   // battery -16
    // The listed fields fill exactly one record of kSize bytes, 40, so no field is missing or left
    // over.
    QCOMPARE(raw.size(), qsizetype(_FLASH_SAVE_VALUE_STRUCT::kSize));
    const auto r = _FLASH_SAVE_VALUE_STRUCT::fromBytes(std::span(
        reinterpret_cast<const std::uint8_t *>(raw.constData()), std::size_t(raw.size())));
    QCOMPARE(r.seq, 0x1234);
    QCOMPARE(r.yoil, 6);
    QCOMPARE(r.value, 1);
    QCOMPARE(r.year, 124);
    QCOMPARE(r.month, 12);
    QCOMPARE(r.day, 31);
    QCOMPARE(r.hour, 23);
    QCOMPARE(r.minute, 59);
    QCOMPARE(r.second, 58);
    QCOMPARE(r.lat_ddmm, 3734);
    QCOMPARE(r.lat_frac, 5678);
    QCOMPARE(r.lon_dddmm, 12659);
    QCOMPARE(r.lon_frac, 9999);
    QCOMPARE(r.cur_speed, 300);
    QCOMPARE(r.driving_distance, 0x12345678u);
    QCOMPARE(r.reserved1, 0xdeadbeefu);
    QCOMPARE(r.max_speed, 250);
    QCOMPARE(r.reserved2, -1);
    QCOMPARE(r.reserved3, -128);
    QCOMPARE(r.gsensor_x, -256);
    QCOMPARE(r.gsensor_y, 128);
    QCOMPARE(r.gsensor_z, -32767);
    QCOMPARE(r.battery, -16);

    // And the writer used by the fixtures puts back the same bytes.
    QByteArray back(raw.size(), '\0');
    // Writing the decoded record back must give every byte again, which covers toBytes against the
    // same hand-made layout.
    r.toBytes(std::span(reinterpret_cast<std::uint8_t *>(back.data()), std::size_t(back.size())));
    QCOMPARE(back.toHex(), raw.toHex());
}

void TestFlashData::cells_data()
{
    QTest::addColumn<_FLASH_SAVE_VALUE_STRUCT>("record");
    QTest::addColumn<qsizetype>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // Record 17 with every field set: year 124, month 5, day 1, 08:04:09, battery 124 and g values
    // -256, 0 and 128.
    const _FLASH_SAVE_VALUE_STRUCT base = sampleDriveRecord();
    // Copies the base record and applies one change, so each row differs from the sample in one
    // field only.
    const auto with = [&base](auto change) {
        _FLASH_SAVE_VALUE_STRUCT r = base;
        change(r);
        return r;
    };
    using R = _FLASH_SAVE_VALUE_STRUCT &;

    // Column 0 shows the row number plus one, whatever the record's seq.
    QTest::newRow("index is row + 1") << base << qsizetype(0) << 0 << "1";
    QTest::newRow("index of row 41") << base << qsizetype(41) << 0 << "42";
    QTest::newRow("seq") << with([](R r) { r.seq = 65535; }) << qsizetype(0) << 1 << "65535";
    // The year counts from 1900: 124 gives 2024, and 0 gives 1900 on the next row.
    QTest::newRow("year 124 -> 2024/05/01") << base << qsizetype(0) << 2 << "2024/05/01";
    QTest::newRow("year 0 -> 1900")
        << with([](R r) { r.year = 0; }) << qsizetype(0) << 2 << "1900/05/01";
    QTest::newRow("time padded") << base << qsizetype(0) << 3 << "08:04:09";
    QTest::newRow("weekday 0") << with([](R r) { r.yoil = 0; }) << qsizetype(0) << 4 << "SUN";
    QTest::newRow("weekday 6") << with([](R r) { r.yoil = 6; }) << qsizetype(0) << 4 << "SAT";
    // Weekdays 0 to 6 map to SUN through SAT, and any other value shows "-".
    QTest::newRow("weekday 7") << with([](R r) { r.yoil = 7; }) << qsizetype(0) << 4 << "-";
    QTest::newRow("weekday 255") << with([](R r) { r.yoil = 255; }) << qsizetype(0) << 4 << "-";
    QTest::newRow("latitude") << base << qsizetype(0) << 5 << "3734.5678";
    // Both parts are zero-padded to four digits, so 12 and 5 give 0012.0005.
    QTest::newRow("latitude zero padded") << with([](R r) {
        r.lat_ddmm = 12;
        r.lat_frac = 5;
    }) << qsizetype(0) << 5 << "0012.0005";
    QTest::newRow("longitude") << base << qsizetype(0) << 6 << "12659.0123";
    // Distance is in tenths: 12345 gives 1234.5, and on the next row the largest 32-bit value
    // 4294967295 gives 429496729.5.
    QTest::newRow("distance in tenths") << base << qsizetype(0) << 7 << "1234.5";
    QTest::newRow("distance at the top")
        << with([](R r) { r.driving_distance = 0xffffffff; }) << qsizetype(0) << 7 << "429496729.5";
    QTest::newRow("current speed") << base << qsizetype(0) << 8 << "62";
    QTest::newRow("maximum speed") << base << qsizetype(0) << 9 << "98";
    // Only value 1 shows A; 0 and 2 both show V.
    QTest::newRow("value 1") << base << qsizetype(0) << 10 << "A";
    QTest::newRow("value 0") << with([](R r) { r.value = 0; }) << qsizetype(0) << 10 << "V";
    QTest::newRow("value 2") << with([](R r) { r.value = 2; }) << qsizetype(0) << 10 << "V";
    // Columns 11 to 13 divide by 256 and print two decimals with a sign: -256 is -1.00, 0 is +0.00
    // and 128 is +0.50.
    QTest::newRow("g -256") << base << qsizetype(0) << 11 << "-1.00";
    QTest::newRow("g 0") << base << qsizetype(0) << 12 << "+0.00";
    QTest::newRow("g 128") << base << qsizetype(0) << 13 << "+0.50";
    // Exact binary halves go to the even digit, as printf rounds them.
    QTest::newRow("g -32") << with([](R r) { r.gsensor_x = -32; }) << qsizetype(0) << 11 << "-0.12";
    // 32/256 is 0.125 and prints as +0.12; 160/256 is 0.625 and prints as +0.62.
    QTest::newRow("g 32") << with([](R r) { r.gsensor_x = 32; }) << qsizetype(0) << 11 << "+0.12";
    QTest::newRow("g 160") << with([](R r) { r.gsensor_x = 160; }) << qsizetype(0) << 11 << "+0.62";
    QTest::newRow("g -160") << with([](R r) { r.gsensor_x = -160; }) << qsizetype(0) << 11
                            << "-0.62";
    // Battery is in tenths, four characters wide: 124 gives 12.4 and 5 gives " 0.5".
    QTest::newRow("battery 124") << base << qsizetype(0) << 14 << "12.4";
    QTest::newRow("battery 5") << with([](R r) { r.battery = 5; }) << qsizetype(0) << 14 << " 0.5";
    // -15 gives -1.5, with a single sign in front.
    QTest::newRow("battery -15 keeps one sign")
        << with([](R r) { r.battery = -15; }) << qsizetype(0) << 14 << "-1.5";
    // Column 15 lies past the last column and gives an empty text.
    QTest::newRow("column out of range") << base << qsizetype(0) << 15 << "";
}

void TestFlashData::cells()
{
    QFETCH(_FLASH_SAVE_VALUE_STRUCT, record);
    QFETCH(qsizetype, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(ORVFlashDataTable::stringForColumnIndex(record, row, column), text);
}

void TestFlashData::mapPosition_data()
{
    QTest::addColumn<int>("latDdmm");
    QTest::addColumn<int>("latFrac");
    QTest::addColumn<int>("lonDddmm");
    QTest::addColumn<int>("lonFrac");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Degrees are the leading digits plus the minutes over 60, so 3734.5678 gives 37 + 34.5678 /
    // 60.
    QTest::newRow("3734.5678, 12659.0123")
        << 3734 << 5678 << 12659 << 123 << true << 37 + 34.5678 / 60 << 126 + 59.0123 / 60;
    // Latitude 100 with no fraction is exactly 1 degree; longitude 0 with fraction 1 is 0.0001
    // minutes, and that alone still counts as a position.
    QTest::newRow("whole degrees") << 100 << 0 << 0 << 1 << true << 1.0 << 0.0001 / 60;
    // When both parts of the latitude or of the longitude are zero, there is no map position,
    // though the degrees are still computed.
    QTest::newRow("no latitude") << 0 << 0 << 12659 << 123 << false << 0.0 << 126 + 59.0123 / 60;
    QTest::newRow("no longitude") << 3734 << 5678 << 0 << 0 << false << 37 + 34.5678 / 60 << 0.0;
}

void TestFlashData::mapPosition()
{
    QFETCH(int, latDdmm);
    QFETCH(int, latFrac);
    QFETCH(int, lonDddmm);
    QFETCH(int, lonFrac);
    QFETCH(bool, moves);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    _FLASH_SAVE_VALUE_STRUCT r;
    r.lat_ddmm = std::uint16_t(latDdmm);
    r.lat_frac = std::uint16_t(latFrac);
    r.lon_dddmm = std::uint16_t(lonDddmm);
    r.lon_frac = std::uint16_t(lonFrac);
    QCOMPARE(ORVFlashDataTable::latitudeDegrees(r), latitude);
    QCOMPARE(ORVFlashDataTable::longitudeDegrees(r), longitude);
    const auto position = ORVFlashDataTable::mapPosition(r);
    // mapPosition gives an optional, and its values are compared only when a position is expected.
    QCOMPARE(position.has_value(), moves);
    if (moves) {
        QCOMPARE(position->latitude, latitude);
        QCOMPARE(position->longitude, longitude);
    }
}

void TestFlashData::readFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ORVFlashDataFile::Status>("status");
    QTest::addColumn<quint32>("declared");
    QTest::addColumn<int>("present");
    QTest::addColumn<QString>("problem");

    using S = ORVFlashDataFile::Status;
    // Records numbered 1, 2 and 3, so readFile can check each seq against its place in the file.
    const QList<_FLASH_SAVE_VALUE_STRUCT> three = {sampleDriveRecord(1), sampleDriveRecord(2),
                                                   sampleDriveRecord(3)};
    QTest::newRow("complete") << driveRecordFile(three) << S::Ok << 3u << 3 << "";
    QTest::newRow("no records") << driveRecordFile({}) << S::Ok << 0u << 0 << "";
    // A header count of 10 over three records is CutShort; the declared count is kept and the
    // three present are read.
    QTest::newRow("card pulled mid-write")
        << driveRecordFile(three, 10) << S::CutShort << 10u << 3 << "3 of 10 records";
    // Cut partway into the third record: the partial record is dropped and two of three are kept.
    QTest::newRow("last record half written") << driveRecordFile(three).left(12 + 2 * 40 + 20)
                                              << S::CutShort << 3u << 2 << "2 of 3 records";
    // A count the file could never hold must not slow the read or reserve room for that many
    // records; readFile checks both.
    QTest::newRow("huge count") << driveRecordFile(three, 0xffffffffu) << S::CutShort << 0xffffffffu
                                << 3 << "3 of 4294967295 records";
    QTest::newRow("huge count, header only") << driveRecordFile({}, 0x7fffffffu) << S::CutShort
                                             << 0x7fffffffu << 0 << "0 of 2147483647 records";
    // A count of 2 with three records' bytes behind it reads two records with status Ok, yet the
    // extra bytes bring the warning.
    QTest::newRow("bytes beyond the count are flagged")
        << driveRecordFile(three, 2) << S::Ok << 2u << 2 << "does not look like";
    auto badDate = three;
    badDate[0].month = 18;
    badDate[0].day = 0;
    // One record with month 18 and day 0 among three is tolerated without a warning.
    QTest::newRow("one record out of range") << driveRecordFile(badDate) << S::Ok << 3u << 3 << "";
    badDate[2].hour = 24;
    // With the third record's hour at 24 as well, two of three are out of range, and the file is
    // flagged.
    QTest::newRow("most records out of range")
        << driveRecordFile(badDate) << S::Ok << 3u << 3 << "does not look like";
    badDate[1].second = 60;
    // With all three records out of range and a large count, the file is both CutShort and flagged
    // as not drive records.
    QTest::newRow("out of range and cut short")
        << driveRecordFile(badDate, 0x46464952u) << S::CutShort << 0x46464952u << 3
        << "does not look like the recorder's drive";
    // Five bytes end inside the header, so nothing is read and the declared count stays 0.
    QTest::newRow("ends inside the header")
        << QByteArray::fromHex("0300000000") << S::HeaderCutShort << 0u << 0 << "header";
    QTest::newRow("empty file") << QByteArray() << S::HeaderCutShort << 0u << 0 << "header";
}

void TestFlashData::readFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ORVFlashDataFile::Status, status);
    QFETCH(quint32, declared);
    QFETCH(int, present);
    QFETCH(QString, problem);

    // Every row reuses this name; writeBytes truncates the file first.
    const QString path = m_dir.filePath("nivo_000.drv");
    QVERIFY(writeBytes(path, bytes));
    QElapsedTimer timer;
    timer.start();
    const ORVFlashDataFile data = ORVFlashDataFile::doReadFlashDataFile(path);
    // A reader that tried to read or reserve billions of declared records would take longer than
    // two seconds.
    QVERIFY2(timer.elapsed() < 2000, "a count the file cannot hold must not be chased");
    QCOMPARE(data.status, status);
    QCOMPARE(data.declaredCount, declared);
    QCOMPARE(data.records.size(), present);
    // Whatever is present is read right, in file order.
    for (int i = 0; i < present; ++i)
        QCOMPARE(data.records[i].seq, i + 1);
    // A capacity no larger than the records present, or 1 when there are none, shows the header's
    // count was not used to reserve memory.
    QVERIFY(data.records.capacity() <= qMax(present, 1));
    // An empty expected problem means problemText must be empty as well.
    if (problem.isEmpty())
        QVERIFY(data.problemText().isEmpty());
    else
        QVERIFY2(data.problemText().contains(problem), qPrintable(data.problemText()));
}

// Nothing but a regular file is read, and the refusal comes at once: a FIFO
// with no writer would block the reader, /dev/zero would claim no records but
// /dev/urandom billions of them.
void TestFlashData::notAFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString fifo = m_dir.filePath("pipe.drv");
    // Made only when absent, so a second run of this data function in the same folder does not
    // fail on mkfifo.
    QVERIFY(QFile::exists(fifo) || mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // The message for a missing file must contain the tail of its path.
    QTest::newRow("missing") << m_dir.filePath("no/such.drv") << "no/such.drv";
    QTest::newRow("FIFO") << fifo << "a FIFO";
    QTest::newRow("random device") << "/dev/urandom"
                                   << "a character device";
    QTest::newRow("folder") << m_dir.path() << "a folder";
}

void TestFlashData::notAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const ORVFlashDataFile data = ORVFlashDataFile::doReadFlashDataFile(path);
    // Every refusal is OpenFailed with no records, and its error text also appears in problemText.
    QCOMPARE(data.status, ORVFlashDataFile::Status::OpenFailed);
    QVERIFY(data.records.isEmpty());
    QVERIFY2(data.errorText.contains(reason), qPrintable(data.errorText));
    QVERIFY(data.problemText().contains(data.errorText));
}

// No translation is loaded in the test, so the titles are the message keys.
void TestFlashData::csvBytes()
{
    // The second record has weekday 7, value 0, battery 5 and g x 0, to cover "-", V, the padded
    // battery and +0.00 in the CSV.
    _FLASH_SAVE_VALUE_STRUCT second = sampleDriveRecord(18);
    second.yoil = 7;
    second.value = 0;
    second.battery = 5;
    second.gsensor_x = 0;
    // The battery's padding space is kept inside the CSV field, as " 0.5" in the last line shows,
    // and the X, Y and Z titles are plain letters, not keys.
    const QByteArray expected =
        "setting.flashdata.index,setting.flashdata.seq,setting.flashdata.date,"
        "setting.flashdata.time,setting.flashdata.yoil,setting.flashdata.lat,"
        "setting.flashdata.lon,setting.flashdata.driving_distance,"
        "setting.flashdata.cur_speed,setting.flashdata.max_speed,setting.flashdata.value,"
        "X,Y,Z,setting.flashdata.battery\n"
        "1,17,2024/05/01,08:04:09,WED,3734.5678,12659.0123,1234.5,62,98,A,-1.00,+0.00,+0.50,"
        "12.4\n"
        "2,18,2024/05/01,08:04:09,-,3734.5678,12659.0123,1234.5,62,98,V,+0.00,+0.00,+0.50, "
        "0.5\n";
    QCOMPARE(ORVFlashDataTable::csvText({sampleDriveRecord(), second}), expected);

    const QString path = m_dir.filePath("nivo_000.csv");
    // Comparing the whole contents afterwards shows the export truncates, leaving no tail of the
    // 4096 x's.
    QVERIFY(writeBytes(path, QByteArray(4096, 'x'))); // an older, longer export is replaced
    QString error;
    QVERIFY(ORVFlashDataTable::doWriteCSVFile(path, {sampleDriveRecord(), second}, &error));
    QCOMPARE(readAll(path), expected);
}

void TestFlashData::failedExportKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nivo_000.csv");
    const QByteArray old = "old export\n";
    QVERIFY(writeBytes(path, old));

    QList<_FLASH_SAVE_VALUE_STRUCT> records;
    // One hundred records make a CSV well past the 1024-byte limit set below.
    for (int i = 0; i < 100; ++i)
        records.append(sampleDriveRecord(std::uint16_t(i)));
    QString error;
    bool written = true;
    {
        // The limit is lifted when the block ends, before the checks read any file.
        const FileSizeLimit limit(1024);
        written = ORVFlashDataTable::doWriteCSVFile(path, records, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.startsWith(path + ": write failed"), qPrintable(error));
    // The earlier export is unchanged, so the new text was not written over it in place.
    QCOMPARE(readAll(path), old);
    // Hidden files count too: no temporary file is left beside the target after the failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nivo_000.csv"});

    // A folder that does not exist is reported too, and nothing is created.
    QVERIFY(!ORVFlashDataTable::doWriteCSVFile(dir.filePath("gone/nivo_000.csv"), records, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath("gone")));
}

QTEST_GUILESS_MAIN(TestFlashData)
#include "tst_flash_data.moc"
