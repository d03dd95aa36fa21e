/*
 * Checks the removable-volume helpers against a listed volume source: the size text, the disk
 * entity's display string, which volumes each list keeps, and how findRecorderDisk ranks cards.
 * The cards helper turns a row of Card values into volumes whose mount points are real folders
 * under m_root, so the chooser's config.bin check sees files that exist. The data rows then state
 * the expected order of preference case by case.
 */
#include "ListedVolumes.h"

#include "sdcard/RemovableVolumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One card in a findRecorderDisk row: its volume label, whether its medium is writable, and
// whether an empty config.bin is put in its mount folder.
struct Card
{
    QString label;
    bool writable;
    bool hasConfig;
};

} // namespace

// Registers Card with the meta-type system so that QList<Card> can be a QTest data column.
Q_DECLARE_METATYPE(Card)

class TestRemovableVolumes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void humanReadableSize_data();
    void humanReadableSize();
    void displayString();
    void filtersRemovableUsbVolumes();
    void findRecorderDisk_data();
    void findRecorderDisk();

private:
    // Each card gets a real folder as its mount point so that the config.bin
    // test looks at real files.
    ListedVolumes cards(const QList<Card> &list);
    // Holds every mount folder the cards helper makes; it is removed with the test object.
    QTemporaryDir m_root;
};

void TestRemovableVolumes::humanReadableSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    // Values of ten units or more print without a decimal: 15931539456 bytes is about 14.8 GiB and
    // reads "15 GB", while 3965190144 bytes is about 3.69 GiB and reads "3.7 GB".
    const struct
    {
        quint64 bytes;
        const char *text;
    } rows[] = {
        {0, "0 B"},
        {512, "512 B"},
        {1023, "1023 B"},
        {1024, "1.0 kB"},
        {1536, "1.5 kB"},
        {2047, "2.0 kB"},
        {10239, "10 kB"},
        {10240, "10 kB"},
        {1024000, "1000 k"},
        {1048575, "1.0 MB"},
        {3965190144ULL, "3.7 GB"},
        {7948206080ULL, "7.4 GB"},
        {15931539456ULL, "15 GB"},
        {31914983424ULL, "30 GB"},
        // Halves: rounded to even unless something below the remainder was lost.
        {1024 * 10 + 512, "10 kB"},
        {1024 * 11 + 512, "12 kB"},
        {(1024ULL * 10 + 512) * 1024 + 1, "11 MB"},
        {1024 + 150, "1.2 kB"},
        {1024 + 250, "1.2 kB"},
        {(1024ULL + 250) * 1024 + 1, "1.3 MB"},
        {5 * 1024 + 960, "6.0 kB"},
        {~0ULL, "16 EB"},
    };
    // Each row is tagged with its byte count, so a failing row names its input.
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QString::number(row.bytes))) << row.bytes << QString(row.text);
}

void TestRemovableVolumes::humanReadableSize()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(::humanReadableSize(bytes), text);
}

void TestRemovableVolumes::displayString()
{
    const QUrl url = QUrl::fromLocalFile("/media/card");
    const TKUSBDiskEntity withModel("NIVO", url, "/dev/sdb1", "Card Reader", 3965190144ULL, true,
                                    false, "/org/freedesktop/UDisks2/block_devices/sdb1");
    // The display string is the size in brackets, the label, then the model in angle brackets.
    QCOMPARE(withModel.displayString(), QString("[3.7 GB] NIVO <Card Reader>"));
    const TKUSBDiskEntity noModel("NIVO", url, "/dev/sdb1", QString(), 3965190144ULL, true, false,
                                  QString());
    // Without a model the label keeps its trailing space and no brackets follow.
    QCOMPARE(noModel.displayString(), QString("[3.7 GB] NIVO "));
}

void TestRemovableVolumes::filtersRemovableUsbVolumes()
{
    const auto volume = [](QString mount, bool removable, QString protocol, QString device) {
        VolumeDescription v;
        v.mountPath = mount;
        v.removable = removable;
        v.deviceProtocol = protocol;
        v.deviceName = device;
        v.volumeName = "NIVO";
        return v;
    };
    ListedVolumes source;
    source.volumes = {
        volume("/media/a", true, "USB", "/dev/sdb1"),
        volume("/media/slot", true, "sdio", "/dev/mmcblk0p1"),
        volume("/media/fixed", false, "USB", "/dev/sdc1"),
        volume("/media/lower", true, "usb", "/dev/sdd1"), // protocol compared exactly
        volume("/media/nodev", true, "USB", ""),
        volume("/media/b", true, "USB", "/dev/sde"),
    };
    const auto urls = [](QStringList paths) {
        QList<QUrl> list;
        for (const QString &p : paths)
            list.append(QUrl::fromLocalFile(p));
        return list;
    };
    // Only the non-removable volume is dropped here, whatever its protocol; the USB list then
    // keeps just the protocol "USB" exactly, dropping "sdio" and "usb".
    QCOMPARE(removableVolumeURLs(source),
             urls({"/media/a", "/media/slot", "/media/lower", "/media/nodev", "/media/b"}));
    QCOMPARE(usbVolumeURLs(source), urls({"/media/a", "/media/nodev", "/media/b"}));
    // Entities also drop the volume with no device name, leaving sdb1 and sde in listed order.
    const auto entities = usbDiskEntities(source);
    QCOMPARE(entities.size(), 2);
    QCOMPARE(entities[0].deviceFilePath(), QString("/dev/sdb1"));
    QCOMPARE(entities[1].deviceFilePath(), QString("/dev/sde"));

    // With no volumes at all, every list is empty and neither chooser finds anything.
    source.volumes.clear();
    QVERIFY(removableVolumeURLs(source).isEmpty());
    QVERIFY(usbDiskEntities(source).isEmpty());
    QVERIFY(!::findRecorderDisk(source));
    QVERIFY(!usbVolumeContainingFile(source, "config.bin"));
}

ListedVolumes TestRemovableVolumes::cards(const QList<Card> &list)
{
    ListedVolumes source;
    for (int i = 0; i < list.size(); ++i) {
        // The folder is named after the data tag and the card's index, so rows never share a
        // folder: the second card of "first of equals" gets "first of equals-1".
        const QString mount = m_root.filePath(QString("%1-%2").arg(QTest::currentDataTag()).arg(i));
        QDir().mkpath(mount);
        if (list[i].hasConfig) {
            QFile f(mount + "/config.bin");
            // Opening write-only creates an empty file; only its presence matters to the chooser.
            f.open(QIODevice::WriteOnly);
        }
        VolumeDescription v;
        v.mountPath = mount;
        v.removable = true;
        v.deviceProtocol = "USB";
        // Devices are /dev/sdb, /dev/sdc and so on by index; findRecorderDisk's answer is matched
        // against these.
        v.deviceName = QString("/dev/sd%1").arg(QChar('b' + i));
        v.volumeName = list[i].label;
        v.mediaWritable = list[i].writable;
        source.volumes.append(v);
    }
    return source;
}

void TestRemovableVolumes::findRecorderDisk_data()
{
    QTest::addColumn<QList<Card>>("list");
    QTest::addColumn<int>("chosen"); // -1: none

    QTest::newRow("empty") << QList<Card>{} << -1;
    // The rows rank an exact "NIVO" label first, then a writable medium, then a config.bin, then
    // list order; here index 0 lacks config.bin and index 1 is read-only, so index 2 wins.
    QTest::newRow("writable NIVO with config.bin wins")
        << QList<Card>{{"NIVO", true, false}, {"NIVO", false, true}, {"NIVO", true, true}} << 2;
    QTest::newRow("first of equals")
        << QList<Card>{{"NIVO", true, true}, {"NIVO", true, true}} << 0;
    QTest::newRow("writable NIVO before read-only NIVO with config.bin")
        << QList<Card>{{"NIVO", false, true}, {"NIVO", true, false}} << 1;
    QTest::newRow("read-only NIVO before writable other")
        << QList<Card>{{"CARD", true, true}, {"NIVO", false, false}} << 1;
    QTest::newRow("label case matters")
        << QList<Card>{{"nivo", false, true}, {"Nivo", true, true}} << 1;
    // With no card labelled exactly "NIVO", the first volume is chosen even though it is
    // read-only.
    QTest::newRow("first when nothing fits")
        << QList<Card>{{"nivo", false, true}, {"OTHER", false, false}} << 0;
}

void TestRemovableVolumes::findRecorderDisk()
{
    QFETCH(QList<Card>, list);
    QFETCH(int, chosen);
    const ListedVolumes source = cards(list);
    const auto disk = ::findRecorderDisk(source);
    // A chosen value of -1 expects no disk at all.
    QCOMPARE(disk.has_value(), chosen >= 0);
    if (disk)
        QCOMPARE(disk->deviceFilePath(), source.volumes[chosen].deviceName);
}

QTEST_GUILESS_MAIN(TestRemovableVolumes)
#include "tst_removable_volumes.moc"
