/*
 * Checks how ORVCardArrival tells a recorder's card from other volumes and reports card arrivals
 * and volume removals. The table tests call its static checks directly. The last test wires a
 * UDisks2VolumeSource to ORVCardArrival so that each `volumesChanged` triggers a `rescan`.
 * FakeUDisks2 serves a volume tree that `setVolumes` rewrites, and `announce` prompts a new
 * listing. `main` starts PrivateSystemBus before the application object and hands its error to
 * `initTestCase` through `g_busError`.
 */
#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "desktop/ORVCardArrival.h"
#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Which volume is the recorder's card, and which changes the window hears of:
// the rules as tables, then the whole path over a fake UDisks2 on a private
// bus, as the application meets it.

namespace {

// Set in `main` before any test runs. If it is not empty, `initTestCase` fails with it.
QString g_busError;

// Fills only the device, mount path and card flag; the label keeps its default.
ArrivedVolume volume(const QString &device, const QString &mount, bool card)
{
    ArrivedVolume v;
    v.deviceName = device;
    v.mountPath = mount;
    v.recorderCard = card;
    return v;
}

// Turns each volume into "device@mount", so a result list compares as plain strings in its own
// order.
QStringList names(const QList<ArrivedVolume> &list)
{
    QStringList out;
    for (const ArrivedVolume &v : list)
        out << v.deviceName + QLatin1Char('@') + v.mountPath;
    return out;
}

} // namespace

class TestCardArrival : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recognisesTheRecordersTop_data();
    void recognisesTheRecordersTop();
    void folderOnVolume_data();
    void folderOnVolume();
    void changesBetweenListings_data();
    void changesBetweenListings();
    void followsTheVolumeServiceEvents();
    void cleanupTestCase();

private:
    void setVolumes(const QList<std::tuple<QString, QString, QString>> &mounted);
    void announce();

    // Parent folder of every fake mount point. `setVolumes` makes one subfolder per volume name.
    QTemporaryDir m_mounts;
    // Null until the live test starts the fake daemon. Resetting it makes the daemon go away.
    std::unique_ptr<FakeUDisks2> m_fake;
};

void TestCardArrival::initTestCase()
{
    QVERIFY2(g_busError.isEmpty(), qPrintable(g_busError));
    QVERIFY(m_mounts.isValid());
    // Registered so that QSignalSpy can keep ArrivedVolume arguments and the test can read them
    // back with `value<ArrivedVolume>()`.
    qRegisterMetaType<ArrivedVolume>();
}

void TestCardArrival::recognisesTheRecordersTop_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("configName");
    QTest::addColumn<int>("configSize");
    QTest::addColumn<bool>("recorderCard");

    QTest::newRow("empty card") << QStringList() << QString() << 0 << false;
    // Any one recorder folder at the top of the volume is enough, and its name is matched
    // regardless of case.
    QTest::newRow("always folder") << QStringList{"AlwaysMovie"} << QString() << 0 << true;
    QTest::newRow("event folder") << QStringList{"EventMovie"} << QString() << 0 << true;
    QTest::newRow("motion folder, other case")
        << QStringList{"MOTIONMOVIE"} << QString() << 0 << true;
    QTest::newRow("other folders only") << QStringList{"DCIM", "Movies"} << QString() << 0 << false;
    // A config.bin counts only at exactly 464 bytes. The rows either side, 463 and 465 bytes,
    // expect no card.
    QTest::newRow("record-sized config.bin") << QStringList() << "config.bin" << 464 << true;
    QTest::newRow("config.bin, other case") << QStringList() << "CONFIG.BIN" << 464 << true;
    QTest::newRow("config.bin one byte short") << QStringList() << "config.bin" << 463 << false;
    QTest::newRow("config.bin one byte long") << QStringList() << "config.bin" << 465 << false;
    // A folder that carries the config file's name does not count as the file.
    QTest::newRow("a folder named config.bin")
        << QStringList{"config.bin"} << QString() << 0 << false;
    // A recorder folder one level down is not enough; only the volume's top is looked at.
    QTest::newRow("folder below the top only")
        << QStringList{"backup/AlwaysMovie"} << QString() << 0 << false;
}

void TestCardArrival::recognisesTheRecordersTop()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, configName);
    QFETCH(int, configSize);
    QFETCH(bool, recorderCard);

    QTemporaryDir card;
    for (const QString &folder : folders)
        QVERIFY(QDir(card.path()).mkpath(folder));
    if (!configName.isEmpty()) {
        QFile config(card.filePath(configName));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Filled with zero bytes, because only the file's size differs between rows.
        config.write(QByteArray(configSize, '\0'));
    }
    QCOMPARE(ORVCardArrival::isRecorderCard(card.path()), recorderCard);
}

void TestCardArrival::folderOnVolume_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<bool>("on");

    QTest::newRow("the mount point") << "/media/u/NIVO"
                                     << "/media/u/NIVO" << true;
    QTest::newRow("below it") << "/media/u/NIVO/AlwaysMovie"
                              << "/media/u/NIVO" << true;
    // A trailing slash on the folder does not stop it matching its mount point.
    QTest::newRow("trailing slash") << "/media/u/NIVO/"
                                    << "/media/u/NIVO" << true;
    // Sharing the mount point as a string prefix is not enough: "/media/u/NIVO2" is not on
    // "/media/u/NIVO".
    QTest::newRow("a longer name beside it") << "/media/u/NIVO2"
                                             << "/media/u/NIVO" << false;
    QTest::newRow("its parent") << "/media/u"
                                << "/media/u/NIVO" << false;
    // A path that climbs out of the mount through ".." is not on it.
    QTest::newRow("dot-dot out of it") << "/media/u/NIVO/../OTHER"
                                       << "/media/u/NIVO" << false;
    QTest::newRow("no folder open") << ""
                                    << "/media/u/NIVO" << false;
    // With the root as the mount point, every absolute folder is on that volume.
    QTest::newRow("root volume") << "/home/u"
                                 << "/" << true;
}

void TestCardArrival::folderOnVolume()
{
    QFETCH(QString, folder);
    QFETCH(QString, mount);
    QFETCH(bool, on);
    QCOMPARE(ORVCardArrival::isOnVolume(folder, mount), on);
}

void TestCardArrival::changesBetweenListings_data()
{
    QTest::addColumn<QList<ArrivedVolume>>("before");
    QTest::addColumn<QList<ArrivedVolume>>("after");
    QTest::addColumn<QStringList>("arrived");
    QTest::addColumn<QStringList>("removed");

    const ArrivedVolume card = volume("/dev/sdb1", "/media/NIVO", true);
    const ArrivedVolume stick = volume("/dev/sdc1", "/media/STICK", false);
    QTest::newRow("card inserted")
        << QList<ArrivedVolume>{stick} << QList<ArrivedVolume>{stick, card}
        << QStringList{"/dev/sdb1@/media/NIVO"} << QStringList();
    // A non-card volume appearing is not reported as an arrival.
    QTest::newRow("other stick inserted")
        << QList<ArrivedVolume>{card} << QList<ArrivedVolume>{card, stick} << QStringList()
        << QStringList();
    QTest::newRow("nothing changed")
        << QList<ArrivedVolume>{card, stick} << QList<ArrivedVolume>{card, stick} << QStringList()
        << QStringList();
    QTest::newRow("card removed") << QList<ArrivedVolume>{card, stick}
                                  << QList<ArrivedVolume>{stick} << QStringList()
                                  << QStringList{"/dev/sdb1@/media/NIVO"};
    // Mounted again elsewhere (another label, a second card of the same
    // name): the old place is gone and the card has arrived anew.
    QTest::newRow("card mounted elsewhere")
        << QList<ArrivedVolume>{card}
        << QList<ArrivedVolume>{volume("/dev/sdb1", "/media/NIVO1", true)}
        << QStringList{"/dev/sdb1@/media/NIVO1"} << QStringList{"/dev/sdb1@/media/NIVO"};
}

void TestCardArrival::changesBetweenListings()
{
    QFETCH(QList<ArrivedVolume>, before);
    QFETCH(QList<ArrivedVolume>, after);
    QFETCH(QStringList, arrived);
    QFETCH(QStringList, removed);
    // `compare` takes the previous and current listings and returns the card volumes that appeared
    // and the volumes that went away.
    const ORVCardArrival::Changes changes = ORVCardArrival::compare(before, after);
    QCOMPARE(names(changes.arrivedCards), arrived);
    QCOMPARE(names(changes.removed), removed);
}

// The daemon's tree: one USB reader with the given (node, label, top) block
// devices mounted; a top of "card" holds the recorder's folders.
void TestCardArrival::setVolumes(const QList<std::tuple<QString, QString, QString>> &mounted)
{
    // Runs the edit in the fake manager's thread and waits until it is done, so the tree is
    // complete before the next signal or rescan.
    QMetaObject::invokeMethod(
        &m_fake->manager(),
        [this, mounted] {
            ManagedObjects &objects = m_fake->manager().objects;
            // Each call replaces the whole tree, so any volume not in `mounted` has disappeared
            // from the daemon's point of view.
            objects.clear();
            // A single removable USB drive; every block device below points to it.
            objects[QDBusObjectPath(fakeudisks2::kRoot + "/drives/Reader")]
                   ["org.freedesktop.UDisks2.Drive"] = QVariantMap{
                       {"ConnectionBus", "usb"}, {"Removable", true}, {"MediaRemovable", true}};
            for (const auto &[name, label, top] : mounted) {
                const QString mount = m_mounts.filePath(name);
                QDir().mkpath(mount);
                // An EventMovie folder at the top makes the volume a recorder card under the rules
                // in `recognisesTheRecordersTop_data`.
                if (top == QLatin1String("card"))
                    QDir(mount).mkpath("EventMovie");
                InterfaceMap &o = objects[QDBusObjectPath(FakeUDisks2::blockPath(name))];
                // Device and each mount point are sent as NUL-terminated byte strings, the form
                // UDisks2 uses for these properties.
                o[fakeudisks2::kBlock] = QVariantMap{
                    {"Drive",
                     QVariant::fromValue(QDBusObjectPath(fakeudisks2::kRoot + "/drives/Reader"))},
                    {"Device", QByteArray("/dev/" + name.toLatin1() + '\0')},
                    {"IdLabel", label}};
                o[fakeudisks2::kFilesystem] = QVariantMap{
                    {"MountPoints",
                     QVariant::fromValue(QList<QByteArray>{QFile::encodeName(mount) + '\0'})}};
            }
        },
        Qt::BlockingQueuedConnection);
}

// What the daemon says when a file system is mounted or unmounted.
void TestCardArrival::announce()
{
    // The signal names a block path of its own and carries no changed properties. It serves only
    // to make the source list the volumes again.
    QDBusMessage changed = QDBusMessage::createSignal(
        FakeUDisks2::blockPath("sdx"), "org.freedesktop.DBus.Properties", "PropertiesChanged");
    changed << fakeudisks2::kFilesystem << QVariantMap() << QStringList();
    // Sent over the fake daemon's own connection, so it comes from the daemon's side of the bus.
    QVERIFY(m_fake->connection().send(changed));
}

void TestCardArrival::followsTheVolumeServiceEvents()
{
    // The daemon is not there yet: a listing that fails is no news.
    UDisks2VolumeSource source;
    ORVCardArrival arrival(source);
    connect(&source, &UDisks2VolumeSource::volumesChanged, &arrival, &ORVCardArrival::rescan);
    QSignalSpy arrived(&arrival, &ORVCardArrival::cardArrived);
    QSignalSpy removed(&arrival, &ORVCardArrival::volumeRemoved);
    QSignalSpy rescanned(&arrival, &ORVCardArrival::rescanned);
    // With no daemon yet, the listing fails. `rescanned` still fires, but `hasListed` stays false
    // and nothing is reported.
    arrival.rescan();
    QTRY_COMPARE(rescanned.size(), 1);
    QVERIFY(!arrival.hasListed());

    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2"));
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // A card already in the reader when the program starts has not arrived.
    setVolumes({{"sdb1", "NIVO", "card"}});
    arrival.rescan();
    QTRY_COMPARE(rescanned.size(), 2);
    QVERIFY(arrival.hasListed());
    QCOMPARE(arrived.size(), 0);

    // A plain stick comes: nothing to offer.
    setVolumes({{"sdb1", "NIVO", "card"}, {"sdc1", "STICK", "plain"}});
    announce();
    QTRY_COMPARE(rescanned.size(), 3);
    QCOMPARE(arrived.size(), 0);

    // The card is taken out and a second one put in: one removal, one arrival.
    setVolumes({{"sdc1", "STICK", "plain"}, {"sdd1", "DASHCAM", "card"}});
    announce();
    QTRY_COMPARE(arrived.size(), 1);
    const auto card = arrived.at(0).at(0).value<ArrivedVolume>();
    // The device name comes from the Device property without its trailing NUL. The label comes
    // from IdLabel and the path from MountPoints.
    QCOMPARE(card.deviceName, QString("/dev/sdd1"));
    QCOMPARE(card.label, QString("DASHCAM"));
    QCOMPARE(card.mountPath, m_mounts.filePath("sdd1"));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<ArrivedVolume>().mountPath, m_mounts.filePath("sdb1"));

    // The daemon goes away: its silence removes nothing.
    const qsizetype before = rescanned.size();
    // With the daemon gone, the next listing fails. A failed listing is not read as every volume
    // having been removed.
    m_fake.reset();
    arrival.rescan();
    QTRY_COMPARE(rescanned.size(), before + 1);
    QCOMPARE(removed.size(), 1);
}

void TestCardArrival::cleanupTestCase()
{
    // Also stops the fake daemon if the live test ended early and left it running.
    m_fake.reset();
}

// The private bus must be the system bus before anything in the process first
// touches the system bus, so it is started before the application object.
int main(int argc, char **argv)
{
    // Set up before QCoreApplication exists, so the system bus the process later reaches is this
    // private one.
    PrivateSystemBus bus;
    g_busError = bus.error();
    QCoreApplication app(argc, argv);
    TestCardArrival test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_card_arrival.moc"
