/*
 * Tests the clock file: timeSetLine turns a date and time into one line, writeTimeSetFile replaces
 * the file or returns a reason and leaves the old file, and timeSetFilePath picks the USB volume
 * that already holds the file. savePathRule builds one temporary folder per volume, each named
 * like a device node, and expects the first USB volume with the file.
 */
#include "ListedVolumes.h"

#include "sdcard/TimeSetFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A writable removable volume mounted at mountPath whose device name comes from the folder name:
// ".../sdb" becomes "/dev/sdb".
VolumeDescription volume(const QString &mountPath, const QString &protocol)
{
    VolumeDescription v;
    v.mountPath = mountPath;
    v.removable = true;
    v.deviceProtocol = protocol;
    v.mediaWritable = true;
    v.deviceName = "/dev/" + QDir(mountPath).dirName();
    return v;
}

// Empty on any failure, so a missing file reads the same as an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

class TestTimeSetFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void line_data();
    void line();
    void replacesTheFileOrReportsWhyNot();
    void savePathRule_data();
    void savePathRule();
};

void TestTimeSetFile::line_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("bytes");

    // The line is zero-padded yyyy/MM/dd HH:mm:ss with no line ending, since the bytes are
    // compared whole.
    QTest::newRow("leading zeros")
        << QDate(2025, 1, 9) << QTime(7, 5, 3) << QByteArray("2025/01/09 07:05:03");
    // Milliseconds are cut, not rounded: 13:45:00.999 stays 13:45:00.
    QTest::newRow("afternoon, milliseconds dropped")
        << QDate(2024, 5, 1) << QTime(13, 45, 0, 999) << QByteArray("2024/05/01 13:45:00");
    QTest::newRow("last second of a leap year")
        << QDate(2024, 12, 31) << QTime(23, 59, 59) << QByteArray("2024/12/31 23:59:59");
    // An invalid date or time gives an empty line; 30 February and 24:00:00 are both invalid in
    // Qt.
    QTest::newRow("invalid date") << QDate(2025, 2, 30) << QTime(7, 5, 3) << QByteArray();
    QTest::newRow("invalid time") << QDate(2025, 1, 9) << QTime(24, 0, 0) << QByteArray();
}

void TestTimeSetFile::line()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QByteArray, bytes);
    QCOMPARE(timeSetLine(date, time), bytes);
}

void TestTimeSetFile::replacesTheFileOrReportsWhyNot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(kTimeSetFileName);

    // A longer old line is replaced whole, not overwritten in place.
    QVERIFY(writeFile(path, "1999/12/31 23:59:59 and more"));
    // No value means the write succeeded.
    QCOMPARE(writeTimeSetFile(path, QDate(2025, 1, 9), QTime(7, 5, 3)), std::nullopt);
    QCOMPARE(readAll(path), QByteArray("2025/01/09 07:05:03"));

    // A write that cannot happen is reported, and the old file stays.
    QVERIFY(writeTimeSetFile(dir.filePath("gone/timeset.cfg"), QDate(2025, 1, 9), QTime(7, 5, 3))
                .has_value());
    // An invalid date is refused as well, and the check below shows the file untouched.
    QVERIFY(writeTimeSetFile(path, QDate(2025, 2, 30), QTime(7, 5, 3)).has_value());
    // The recorder's clock keeps the years 2000 to 2099 only.
    QVERIFY(writeTimeSetFile(path, QDate(1999, 12, 31), QTime(7, 5, 3)).has_value());
    QVERIFY(writeTimeSetFile(path, QDate(2100, 1, 1), QTime(7, 5, 3)).has_value());
    // After four refused writes the file still holds the line of the one that succeeded.
    QCOMPARE(readAll(path), QByteArray("2025/01/09 07:05:03"));
}

void TestTimeSetFile::savePathRule_data()
{
    QTest::addColumn<QStringList>("protocols");
    QTest::addColumn<QList<bool>>("hasFile");
    QTest::addColumn<int>("chosen"); // index of the volume, -1 for none

    QTest::newRow("no volume") << QStringList{} << QList<bool>{} << -1;
    QTest::newRow("no volume has it")
        << QStringList{"USB", "USB"} << QList<bool>{false, false} << -1;
    QTest::newRow("the second has it")
        << QStringList{"USB", "USB"} << QList<bool>{false, true} << 1;
    QTest::newRow("both have it: the first")
        << QStringList{"USB", "USB"} << QList<bool>{true, true} << 0;
    // The SATA volume holds the file but is not USB, and the USB volume lacks it, so no path is
    // found.
    QTest::newRow("only a non-USB volume has it")
        << QStringList{"SATA", "USB"} << QList<bool>{true, false} << -1;
}

void TestTimeSetFile::savePathRule()
{
    QFETCH(QStringList, protocols);
    QFETCH(QList<bool>, hasFile);
    QFETCH(int, chosen);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ListedVolumes source;
    for (qsizetype i = 0; i < protocols.size(); ++i) {
        const QString mount = dir.filePath(QString("sd%1").arg(char('b' + i)));
        QVERIFY(QDir().mkpath(mount));
        if (hasFile[i])
            QVERIFY(writeFile(mount + "/" + kTimeSetFileName, "2020/01/01 00:00:00"));
        source.volumes << volume(mount, protocols[i]);
    }
    // The expected path is the chosen volume's mount path, a slash and kTimeSetFileName.
    const std::optional<QString> path = timeSetFilePath(source);
    QCOMPARE(path.has_value(), chosen >= 0);
    if (path)
        QCOMPARE(*path, source.volumes[chosen].mountPath + "/" + kTimeSetFileName);
}

QTEST_GUILESS_MAIN(TestTimeSetFile)
#include "tst_time_set_file.moc"
