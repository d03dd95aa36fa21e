/*
 * Lists volumes through UDisks2VolumeSource against a fake UDisks2 object tree, served on the
 * private bus that the test makes the system bus. initTestCase first checks the source with no
 * service on the bus, then builds four drives and five block devices, using folders under m_mounts
 * as mount points, and only then starts the fake. The tests check the lists, the entity fields,
 * describeDevice, the config.bin chooser and the volumesChanged signal.
 */
#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "sdcard/RemovableVolumes.h"
#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

// The volume discovery talks to a real D-Bus daemon here: the test starts a
// private bus, makes it the process's system bus, and serves a fake UDisks2
// object tree on it.

namespace {

// A short name for the fake tree's root object path, used to build drive and block paths.
const QString kRoot = fakeudisks2::kRoot;

} // namespace

class TestUDisks2Volumes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listsAndDescribesUsbVolumes();
    void choosesTheCardWithConfig();
    void reportsVolumeChanges();
    void cleanupTestCase();

private:
    void addDrive(const QString &name, const QString &bus, bool removable, bool mediaRemovable,
                  const QString &model);
    QString addVolume(const QString &name, const QString &drive, const QString &label, quint64 size,
                      bool readOnly, bool partition, bool mounted);
    // The folder used as the mount point of the named block device.
    QString mountOf(const QString &name) const { return m_mounts.filePath(name); }

    QTemporaryDir m_mounts;
    std::unique_ptr<FakeUDisks2> m_fake;
};

void TestUDisks2Volumes::addDrive(const QString &name, const QString &bus, bool removable,
                                  bool mediaRemovable, const QString &model)
{
    // The Drive interface at kRoot/drives/name; its serial is derived from the name, so ReaderA
    // gives "ReaderA-serial".
    m_fake->object(kRoot + "/drives/" + name)["org.freedesktop.UDisks2.Drive"] =
        QVariantMap{{"ConnectionBus", bus},
                    {"Removable", removable},
                    {"MediaRemovable", mediaRemovable},
                    {"Model", model},
                    {"Serial", name + "-serial"}};
}

// Returns the mount folder even for an unmounted volume, so the caller can still put files in it.
QString TestUDisks2Volumes::addVolume(const QString &name, const QString &drive,
                                      const QString &label, quint64 size, bool readOnly,
                                      bool partition, bool mounted)
{
    const QString mount = mountOf(name);
    QDir().mkpath(mount);
    InterfaceMap &o = m_fake->object(FakeUDisks2::blockPath(name));
    // Device is a NUL-terminated byte string, as UDisks2 sends paths; IdUUID is the upper-cased
    // name, read back as "SDC1".
    o["org.freedesktop.UDisks2.Block"] =
        QVariantMap{{"Drive", QVariant::fromValue(QDBusObjectPath(kRoot + "/drives/" + drive))},
                    {"Device", QByteArray("/dev/" + name.toLatin1() + '\0')},
                    {"Size", QVariant::fromValue(size)},
                    {"ReadOnly", readOnly},
                    {"IdLabel", label},
                    {"IdUUID", name.toUpper()}};
    QList<QByteArray> mountPoints;
    // A mounted volume lists its folder as its one mount point; an unmounted one keeps an empty
    // list.
    if (mounted)
        mountPoints.append(QFile::encodeName(mount) + '\0');
    o["org.freedesktop.UDisks2.Filesystem"] =
        QVariantMap{{"MountPoints", QVariant::fromValue(mountPoints)}};
    // Only partitions get a Partition interface; sdb has none and is reported as a whole medium.
    if (partition)
        o["org.freedesktop.UDisks2.Partition"] = QVariantMap{{"Number", 1u}};
    return mount;
}

void TestUDisks2Volumes::initTestCase()
{
    QVERIFY2(privateSystemBusError().isEmpty(), qPrintable(privateSystemBusError()));
    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2"));

    // No UDisks2 on the bus yet: an empty list, promptly, not a hang, and
    // a listing that says the service did not answer.
    {
        // The timer proves the call gives up within kCallTimeoutMs instead of hanging.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(UDisks2VolumeSource().mountedVolumes().isEmpty());
        QVERIFY(timer.elapsed() < UDisks2VolumeSource::kCallTimeoutMs);
        QList<VolumeDescription> volumes;
        QString error;
        // Unlike mountedVolumes, listVolumes reports the missing service as a failure with a
        // reason.
        QVERIFY(!UDisks2VolumeSource().listVolumes(&volumes, &error));
        QVERIFY2(error.contains("cannot reach the volume service"), qPrintable(error));
    }

    addDrive("ReaderA", "usb", true, true, "Card Reader A");
    // ReaderB and Slot report Removable false but MediaRemovable true, and their volumes still
    // count as removable; Fixed reports neither and has no bus, so it is left out.
    addDrive("ReaderB", "usb", false, true, "");
    addDrive("Slot", "sdio", false, true, "SD slot");
    addDrive("Fixed", "", false, false, "Fast disk");
    // Two USB cards labelled NIVO: the whole-medium one sorts first but has no config.bin.
    addVolume("sdb", "ReaderB", "NIVO", 3965190144ULL, false, false, true);
    const QString cardC = addVolume("sdc1", "ReaderA", "NIVO", 31914983424ULL, false, true, true);
    // sdc1 is the only USB card given a config.bin.
    QFile(cardC + "/config.bin").open(QIODevice::WriteOnly);
    addVolume("sdd1", "ReaderA", "SPARE", 1024, false, true, false); // not mounted
    // A built-in card slot and a fixed disk, both with a config.bin the chooser must not see.
    const QString slot = addVolume("mmcblk0p1", "Slot", "NIVO", 7948206080ULL, false, true, true);
    QFile(slot + "/config.bin").open(QIODevice::WriteOnly);
    const QString fixed = addVolume("nvme0n1p2", "Fixed", "NIVO", 1ULL << 40, false, true, true);
    QFile(fixed + "/config.bin").open(QIODevice::WriteOnly);

    // The fake starts only after the whole tree is built, so the first listing sees all of it.
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestUDisks2Volumes::listsAndDescribesUsbVolumes()
{
    const UDisks2VolumeSource source;
    const auto urls = [&](QStringList names) {
        QList<QUrl> list;
        for (const QString &n : names)
            list.append(QUrl::fromLocalFile(mountOf(n)));
        return list;
    };
    // Ordered by device node; the fixed disk and the unmounted partition are left out.
    QCOMPARE(removableVolumeURLs(source), urls({"mmcblk0p1", "sdb", "sdc1"}));
    QCOMPARE(usbVolumeURLs(source), urls({"sdb", "sdc1"}));

    const QList<TKUSBDiskEntity> entities = usbDiskEntities(source);
    QCOMPARE(entities.size(), 2);
    const TKUSBDiskEntity &b = entities[0];
    QCOMPARE(b.deviceFilePath(), QString("/dev/sdb"));
    QVERIFY(b.mediaWhole());
    QVERIFY(b.writable());
    QCOMPARE(b.volumeSize(), 3965190144ULL);
    // ReaderB has an empty model, so no angle brackets follow the label.
    QCOMPARE(b.displayString(), QString("[3.7 GB] NIVO "));
    const TKUSBDiskEntity &c = entities[1];
    QCOMPARE(c.deviceFilePath(), QString("/dev/sdc1"));
    QVERIFY(!c.mediaWhole());
    QCOMPARE(c.mountedURL(), QUrl::fromLocalFile(mountOf("sdc1")));
    QCOMPARE(c.deviceModel(), QString("Card Reader A"));
    // The key is the block device's object path.
    QCOMPARE(c.key(), kRoot + "/block_devices/sdc1");
    // 31914983424 bytes is about 29.7 GiB and reads "30 GB".
    QCOMPARE(c.displayString(), QString("[30 GB] NIVO <Card Reader A>"));
    QCOMPARE(c.driveSerial(), QString("ReaderA-serial"));
    QCOMPARE(c.filesystemUuid(), QString("SDC1"));

    // A device is described whether or not it is mounted, as the format
    // sequence needs between the unmount and the format.
    QString error;
    const std::optional<VolumeDescription> unmounted = source.describeDevice("/dev/sdd1", &error);
    QVERIFY2(unmounted, qPrintable(error));
    QVERIFY(unmounted->mountPath.isEmpty());
    QCOMPARE(unmounted->volumeName, QString("SPARE"));
    QCOMPARE(unmounted->driveSerial, QString("ReaderA-serial"));
    QVERIFY(!source.describeDevice("/dev/sdq", &error));
    // An unknown device gives no description and an error that names it.
    QVERIFY(error.contains("/dev/sdq"));
}

void TestUDisks2Volumes::choosesTheCardWithConfig()
{
    const UDisks2VolumeSource source;
    const auto disk = findRecorderDisk(source);
    QVERIFY(disk);
    // Both USB cards are writable and labelled NIVO, so the config.bin on sdc1 decides; the slot
    // and the fixed disk hold one too but are not USB.
    QCOMPARE(disk->deviceFilePath(), QString("/dev/sdc1"));
    QCOMPARE(usbVolumeContainingFile(source, "config.bin"),
             std::optional<QUrl>(QUrl::fromLocalFile(mountOf("sdc1"))));
    // No volume holds timeset.cfg, so nothing is found.
    QVERIFY(!usbVolumeContainingFile(source, "timeset.cfg"));
}

void TestUDisks2Volumes::reportsVolumeChanges()
{
    UDisks2VolumeSource source;
    QSignalSpy changed(&source, &UDisks2VolumeSource::volumesChanged);
    // Signals are sent on the fake's own connection, so they reach the source from the daemon.
    QDBusConnection fake = m_fake->connection();
    const QString sdd1 = kRoot + "/block_devices/sdd1";

    // A property of another interface changes nothing the lists show.
    QDBusMessage other =
        QDBusMessage::createSignal(sdd1, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    other << QString("org.freedesktop.UDisks2.Block") << QVariantMap{{"IdLabel", "X"}}
          << QStringList();
    QVERIFY(fake.send(other));
    QDBusMessage mounted =
        QDBusMessage::createSignal(sdd1, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    mounted << QString("org.freedesktop.UDisks2.Filesystem") << QVariantMap() << QStringList();
    QVERIFY(fake.send(mounted));
    // Both signals are sent before this check, yet the count is one: only the Filesystem change
    // counts.
    QTRY_COMPARE(changed.count(), 1);

    QDBusMessage added =
        QDBusMessage::createSignal(kRoot, "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
    // An empty interface map still counts as an added object.
    added << QVariant::fromValue(QDBusObjectPath(kRoot + "/block_devices/sde"))
          << QVariant::fromValue(InterfaceMap());
    QVERIFY(fake.send(added));
    QTRY_COMPARE(changed.count(), 2);

    QDBusMessage removed = QDBusMessage::createSignal(kRoot, "org.freedesktop.DBus.ObjectManager",
                                                      "InterfacesRemoved");
    removed << QVariant::fromValue(QDBusObjectPath(kRoot + "/block_devices/sde"))
            << QStringList{"org.freedesktop.UDisks2.Block"};
    QVERIFY(fake.send(removed));
    // Each removal raises the count by one more.
    QTRY_COMPARE(changed.count(), 3);
}

void TestUDisks2Volumes::cleanupTestCase()
{
    // The fake is destroyed at the end of the test case rather than with the test object.
    m_fake.reset();
}

ORV_PRIVATE_BUS_TEST_MAIN(TestUDisks2Volumes)

#include "tst_udisks2_volumes.moc"
