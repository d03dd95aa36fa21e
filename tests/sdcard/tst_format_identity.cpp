/*
 * Tests ORVFormatSequence against a fake UDisks2 daemon on a private bus that exports one reader
 * drive and one block, sdx1. The test lists volumes through UDisks2VolumeSource, picks the card,
 * and runs the sequence with a RecordingRunner that records the format command instead of running
 * it. Each row swaps in the backup disk at a different point: before the run, inside the daemon's
 * unmount, or inside the format command. It then checks the status, the daemon calls, the number
 * of format commands and what is left in the mount folder. The fake's object tree is changed only
 * on its own thread through onFake. init restores the card, a 464-byte config.bin, the mount hooks
 * and an empty call log before each row.
 */
#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "sdcard/ORVFormatSequence.h"
#include "sdcard/RemovableVolumes.h"
#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The format sequence over UDisks2, against a fake daemon on a private bus: a
// card reader whose device node first holds the recorder's card and may, at
// some step, hold a backup disk instead. Whatever the node holds when it is
// no longer the chosen card is never erased.

namespace {

const QString kRoot = fakeudisks2::kRoot;
const QString kDrive = kRoot + "/drives/Reader";
// Both media sit behind this one device node, so the node alone cannot tell them apart.
const QString kDevice = QStringLiteral("/dev/sdx1");

// What the reader holds: the card, or the backup disk that takes its node.
struct Medium
{
    QString serial;
    quint64 size;
    QString label;
    QString uuid;
    QString model;
};
const Medium kCard{"CARD-0001", 2000000000ULL, "NIVO", "1A2B-3C4D", "SD Reader"};
const Medium kBackup{"HDD-0042", 3000000000ULL, "BACKUP", "5E6F-7081", "USB Backup HDD"};

// Records only the arguments and ignores the program and the elevation flag. It calls
// whileFormatting so a row can change the fake mid-format, and returns an empty map, which counts
// as success.
class RecordingRunner : public CommandRunner
{
public:
    QList<QStringList> calls;
    std::function<void()> whileFormatting;

    QVariantMap runShellScript(const QString &, const QStringList &arguments, bool) override
    {
        calls << arguments;
        if (whileFormatting)
            whileFormatting();
        return {};
    }
};

} // namespace

class TestFormatIdentity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void erasesOnlyTheChosenCard_data();
    void erasesOnlyTheChosenCard();
    void cleanupTestCase();

private:
    // Runs `change` on the fake daemon's thread, where its tree lives.
    void onFake(const std::function<void()> &change);
    // Puts `medium` in the reader; mounted at the test's folder or not.
    void insert(const Medium &medium, bool mounted);
    // What a format does to the card: a new file system labelled NIVO.
    void reformat(const QString &uuid);

    QTemporaryDir m_mount;
    std::unique_ptr<FakeUDisks2> m_fake;
    FakeFilesystem *m_filesystem = nullptr;
};

void TestFormatIdentity::onFake(const std::function<void()> &change)
{
    // BlockingQueuedConnection returns only after change has run on the manager's thread. Called
    // from that same thread it would deadlock, which is why insert checks the thread first.
    QMetaObject::invokeMethod(&m_fake->manager(), change, Qt::BlockingQueuedConnection);
}

void TestFormatIdentity::insert(const Medium &medium, bool mounted)
{
    FakeObjectManager *manager = &m_fake->manager();
    const QString mount = m_mount.path();
    // The lambda captures copies, so it does not depend on this frame while it runs on the other
    // thread.
    const auto put = [manager, medium, mounted, mount] {
        InterfaceMap &drive = manager->objects[QDBusObjectPath(kDrive)];
        drive["org.freedesktop.UDisks2.Drive"] = QVariantMap{{"ConnectionBus", "usb"},
                                                             {"Removable", true},
                                                             {"MediaRemovable", true},
                                                             {"Model", medium.model},
                                                             {"Serial", medium.serial}};
        InterfaceMap &block = manager->objects[QDBusObjectPath(FakeUDisks2::blockPath("sdx1"))];
        block[fakeudisks2::kBlock] =
            QVariantMap{{"Drive", QVariant::fromValue(QDBusObjectPath(kDrive))},
                        {"Device", QByteArray(kDevice.toLatin1() + '\0')},
                        {"Size", QVariant::fromValue(medium.size)},
                        {"ReadOnly", false},
                        {"IdLabel", medium.label},
                        {"IdUUID", medium.uuid}};
        QList<QByteArray> mountPoints;
        if (mounted)
            mountPoints << QFile::encodeName(mount) + '\0';
        block[fakeudisks2::kFilesystem] =
            QVariantMap{{"MountPoints", QVariant::fromValue(mountPoints)}};
        block["org.freedesktop.UDisks2.Partition"] = QVariantMap{{"Number", 1u}};
    };
    // insert is also called from the onUnmount hook, which already runs on the fake's thread, so
    // there it must run directly.
    if (QThread::currentThread() == manager->thread())
        put();
    else
        onFake(put);
}

// Changes only the block's label and UUID and leaves the drive's serial and model as they are. It
// then empties the mount folder the way an erase would. The new UUID differs from the card's, so
// the sequence has to accept a changed UUID after its own format.
void TestFormatIdentity::reformat(const QString &uuid)
{
    onFake([manager = &m_fake->manager(), uuid] {
        QVariantMap &block =
            manager->objects[QDBusObjectPath(FakeUDisks2::blockPath("sdx1"))][fakeudisks2::kBlock];
        block["IdLabel"] = "NIVO";
        block["IdUUID"] = uuid;
    });
    QDir(m_mount.path()).removeRecursively();
    QDir().mkpath(m_mount.path());
}

void TestFormatIdentity::initTestCase()
{
    QVERIFY2(privateSystemBusError().isEmpty(), qPrintable(privateSystemBusError()));
    QVERIFY(m_mount.isValid());
    // The process's temporary folder is moved to a sibling of the mount folder, so anything kept
    // there survives reformat emptying the mount folder. cleanupTestCase removes it.
    qputenv("TMPDIR", m_mount.path().toLocal8Bit() + "-tmp");
    QDir().mkpath(m_mount.path() + "-tmp");
    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2-identity"));
    m_filesystem = m_fake->serveFilesystem("sdx1");
    // The card is inserted before start, so the daemon's tree already holds it when the fake
    // starts.
    insert(kCard, true);
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestFormatIdentity::init()
{
    // Re-inserting the card undoes any backup-disk swap left by the previous row.
    insert(kCard, true);
    QDir(m_mount.path()).removeRecursively();
    QDir().mkpath(m_mount.path());
    QFile config(m_mount.filePath("config.bin"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The file's size, 464 bytes, is what the Succeeded and VolumeChanged checks compare against.
    config.write(QByteArray(464, '\x5a'));
    config.close();
    // The daemon's own doing: the unmount empties the mount points and the
    // mount puts them back, for whatever medium the reader holds by then.
    onFake([this, fs = m_filesystem] {
        fs->onUnmount = [this] {
            m_fake->manager().objects[QDBusObjectPath(FakeUDisks2::blockPath("sdx1"))]
                                     [fakeudisks2::kFilesystem]["MountPoints"] =
                QVariant::fromValue(QList<QByteArray>());
        };
        fs->onMount = [this] {
            m_fake->manager().objects[QDBusObjectPath(FakeUDisks2::blockPath("sdx1"))]
                                     [fakeudisks2::kFilesystem]["MountPoints"] =
                QVariant::fromValue(QList<QByteArray>{QFile::encodeName(m_mount.path()) + '\0'});
        };
    });
    // Drops the calls made during setup, so daemonCalls compares only the calls made by the run.
    m_fake->takeCalls();
}

void TestFormatIdentity::erasesOnlyTheChosenCard_data()
{
    QTest::addColumn<QString>("swap");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("daemonCalls");
    QTest::addColumn<int>("formats");

    QTest::newRow("the same card throughout") << "never" << int(ORVFormatResult::Succeeded)
                                              << QStringList{"Unmount sdx1", "Mount sdx1"} << 1;
    // Swapped before the run, the sequence makes no daemon call and no format. Swapped inside the
    // unmount, the unmount is the only call and there is still no format. Swapped inside the
    // format, one format happens but the mount never follows.
    QTest::newRow("the backup disk in the reader since the list was made")
        << "listed" << int(ORVFormatResult::VolumeChanged) << QStringList() << 0;
    QTest::newRow("the backup disk in the reader once the card was unmounted")
        << "unmount" << int(ORVFormatResult::VolumeChanged) << QStringList{"Unmount sdx1"} << 0;
    QTest::newRow("the backup disk in the reader after the format")
        << "format" << int(ORVFormatResult::ChangedAfterFormat) << QStringList{"Unmount sdx1"} << 1;
}

void TestFormatIdentity::erasesOnlyTheChosenCard()
{
    QFETCH(QString, swap);
    QFETCH(int, status);
    QFETCH(QStringList, daemonCalls);
    QFETCH(int, formats);

    UDisks2VolumeSource source;
    const QList<TKUSBDiskEntity> listed = usbDiskEntities(source);
    QCOMPARE(listed.size(), 1);
    const TKUSBDiskEntity chosen = listed.first();
    // What tells this card from another one in the same reader.
    QCOMPARE(chosen.driveSerial(), kCard.serial);
    QCOMPARE(chosen.filesystemUuid(), kCard.uuid);
    // The key is the block's object path, not the device node.
    QCOMPARE(chosen.key(), FakeUDisks2::blockPath("sdx1"));

    RecordingRunner runner;
    // By default the format only gives the card a new UUID, as a real format would.
    runner.whileFormatting = [this] { reformat("9999-0000"); };
    if (swap == "listed") {
        insert(kBackup, true);
    } else if (swap == "unmount") {
        // Replaces init's onUnmount hook. Here the unmount puts the backup disk in, unmounted, and
        // does not clear the card's mount points. The hook is set on the fake's thread, where the
        // filesystem object lives.
        onFake([this] { m_filesystem->onUnmount = [this] { insert(kBackup, false); }; });
    } else if (swap == "format") {
        runner.whileFormatting = [this] {
            reformat("9999-0000");
            insert(kBackup, false);
        };
    }

    ORVFormatSequence sequence(source, runner);
    sequence.setSettleTimeout(500);
    const ORVFormatResult result = sequence.run(chosen);

    QCOMPARE(int(result.status), status);
    QCOMPARE(m_fake->takeCalls(), daemonCalls);
    QCOMPARE(runner.calls.size(), formats);
    if (formats > 0)
        QCOMPARE(runner.calls.first().last(), kDevice);
    const QString configOnMount = m_mount.filePath("config.bin");
    switch (result.status) {
    case ORVFormatResult::Succeeded:
        // On success, config.bin is back at its full size and an EventMovie folder exists on the
        // new file system.
        QCOMPARE(QFile(configOnMount).size(), 464);
        QVERIFY(QFileInfo(m_mount.filePath("EventMovie")).isDir());
        break;
    case ORVFormatResult::VolumeChanged:
        // Nothing erased; the message says what the node holds now.
        QCOMPARE(QFile(configOnMount).size(), 464);
        QVERIFY2(result.errorMessage.contains("its drive serial is HDD-0042, not CARD-0001"),
                 qPrintable(result.errorMessage));
        break;
    default:
        // Formatted, then another disk: nothing written to it.
        QVERIFY(QDir(m_mount.path()).isEmpty());
        QVERIFY(!result.savedConfigPath.isEmpty());
        QVERIFY(result.alert().text.contains(result.savedConfigPath));
        ORVFormatSequence::discardSavedConfig(result.savedConfigPath);
        break;
    }
}

void TestFormatIdentity::cleanupTestCase()
{
    // The fake daemon is stopped before its temporary folder is removed.
    m_fake.reset();
    QDir(m_mount.path() + "-tmp").removeRecursively();
}

ORV_PRIVATE_BUS_TEST_MAIN(TestFormatIdentity)

#include "tst_format_identity.moc"
