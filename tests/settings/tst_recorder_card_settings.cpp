/*
 * Runs RecorderCardSettings::load on a worker thread against a fake UDisks2 daemon. It checks
 * which config.bin is picked, whether the card is renamed, what record is read, and that looking
 * leaves the card's file unchanged. Each data row rebuilds the fake's objects with setCard and
 * lays down config.bin files through writeRecord. WatchedVolumes wraps the real UDisks2 source and
 * counts every volume query made on the main thread, which must stay at zero.
 */
#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "sdcard/UDisks2VolumeSource.h"
#include "settings/RecorderCardSettings.h"
#include "settings/SettingFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

// The settings window's look at the card, against a fake UDisks2 daemon on a
// private system bus: where the card is, whether it is renamed, which
// config.bin is edited and what it holds.

namespace {

const QString kRoot = fakeudisks2::kRoot;

// The system's volumes, noting every question asked from the main thread:
// each one is a D-Bus call that may wait for seconds.
class WatchedVolumes : public VolumeSource
{
public:
    QList<VolumeDescription> mountedVolumes() const override
    {
        note();
        return m_source.mountedVolumes();
    }
    bool listVolumes(QList<VolumeDescription> *volumes, QString *errorText) const override
    {
        note();
        return m_source.listVolumes(volumes, errorText);
    }
    bool relabelVolume(const QString &device, const QString &label, QString *errorText) override
    {
        note();
        return m_source.relabelVolume(device, label, errorText);
    }
    // Mutable so the const overrides can count; only calls made on the application's main thread
    // add to it.
    mutable QAtomicInt mainThreadCalls = 0;

private:
    void note() const
    {
        if (QThread::currentThread() == qApp->thread())
            mainThreadCalls.fetchAndAddRelaxed(1);
    }
    UDisks2VolumeSource m_source;
};

// Writes a sealed default record with the given unit and nodriving_day set to 3, so a record read
// from this file can be told from untouched defaults.
void writeRecord(const QString &path, quint32 unit, int size)
{
    _FILEDATA r;
    fillDefaultFileData(&r);
    r.speed_disp_unit = unit;
    r.nodriving_day = 3;
    sealFileData(&r);
    QByteArray bytes = settingFileBytes(r);
    // resize pads with zeros or truncates, which gives the wrong-size files of 463 and 465 bytes
    // used by some rows.
    bytes.resize(size, '\0');
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestRecorderCardSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsOffTheMainThread_data();
    void loadsOffTheMainThread();
    void cleanupTestCase();

private:
    // One USB card reader holding a card /dev/sdc1 labelled `label`, or no
    // volumes at all when `label` is empty.
    void setCard(const QString &label);

    std::unique_ptr<FakeUDisks2> m_fake;
    QTemporaryDir m_mount;
};

void TestRecorderCardSettings::initTestCase()
{
    QVERIFY2(privateSystemBusError().isEmpty(), qPrintable(privateSystemBusError()));
    QVERIFY(m_mount.isValid());
    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2-card-settings"));
    m_fake->serveFilesystem("sdc1");
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestRecorderCardSettings::setCard(const QString &label)
{
    const QString mount = m_mount.filePath("card");
    QDir().mkpath(mount);
    // The fake's object map is changed on the fake's own thread, and the test blocks until that is
    // done, so the next D-Bus query sees the new card.
    QMetaObject::invokeMethod(
        &m_fake->manager(),
        [this, label, mount] {
            // Clearing first means an empty label leaves no drive or block at all, which gives the
            // rows without a card.
            m_fake->manager().objects.clear();
            if (label.isEmpty())
                return;
            m_fake->object(kRoot + "/drives/Reader")["org.freedesktop.UDisks2.Drive"] =
                QVariantMap{{"ConnectionBus", "usb"},
                            {"Removable", true},
                            {"MediaRemovable", true},
                            {"Model", "Card Reader"}};
            InterfaceMap &o = m_fake->object(FakeUDisks2::blockPath("sdc1"));
            // Device and the mount point are byte arrays ending in a NUL, the form UDisks2 uses;
            // Size is 8 GiB.
            o["org.freedesktop.UDisks2.Block"] = QVariantMap{
                {"Drive", QVariant::fromValue(QDBusObjectPath(kRoot + "/drives/Reader"))},
                {"Device", QByteArray("/dev/sdc1\0", 10)},
                {"Size", QVariant::fromValue(quint64(8) << 30)},
                {"ReadOnly", false},
                {"IdLabel", label}};
            o["org.freedesktop.UDisks2.Filesystem"] = QVariantMap{
                {"MountPoints",
                 QVariant::fromValue(QList<QByteArray>{QFile::encodeName(mount) + '\0'})}};
            o["org.freedesktop.UDisks2.Partition"] = QVariantMap{{"Number", 1u}};
        },
        Qt::BlockingQueuedConnection);
}

void TestRecorderCardSettings::loadsOffTheMainThread_data()
{
    QTest::addColumn<QString>("label");        // the card's; empty for no card
    QTest::addColumn<int>("cardConfigSize");   // 0: no config.bin on the card
    QTest::addColumn<int>("folderConfigSize"); // in the open folder; 0: none
    QTest::addColumn<quint32>("unit");
    QTest::addColumn<QString>("edited"); // "card", "folder" or ""
    QTest::addColumn<QStringList>("relabels");
    QTest::addColumn<int>("mile"); // -1: no record read
    QTest::addColumn<bool>("relabel");

    const QStringList none;
    QTest::newRow("no card") << "" << 0 << 0 << 1u << "" << none << -1 << true;
    QTest::newRow("NIVO card, miles") << "NIVO" << 464 << 0 << 1u << "card" << none << 1 << true;
    // Unit 0x100 shows no miles, so displayMile looks only at the lowest byte, where unit 1 means
    // miles.
    QTest::newRow("only the unit's lowest byte counts")
        << "NIVO" << 464 << 0 << 0x100u << "card" << none << 0 << true;
    // A card with a valid config.bin but another label gets exactly one rename to NIVO; the last
    // row shows that Relabel::Never prevents it.
    QTest::newRow("another name is relabelled")
        << "UNTITLED" << 464 << 0 << 0u << "card" << QStringList{"sdc1 NIVO"} << 0 << true;
    // A 465-byte config.bin is neither edited nor a reason to rename the card.
    QTest::newRow("wrong-size config.bin: left alone, not relabelled")
        << "UNTITLED" << 465 << 0 << 1u << "" << none << -1 << true;
    QTest::newRow("NIVO card without config.bin")
        << "NIVO" << 0 << 0 << 1u << "" << none << -1 << true;
    QTest::newRow("open folder without a card")
        << "" << 0 << 464 << 1u << "folder" << none << 1 << true;
    QTest::newRow("open folder's wrong size") << "" << 0 << 463 << 1u << "" << none << -1 << true;
    // When both places hold a valid config.bin, the card's file is the one edited.
    QTest::newRow("a card comes before the open folder")
        << "NIVO" << 464 << 464 << 0u << "card" << none << 0 << true;
    QTest::newRow("a look without relabelling")
        << "UNTITLED" << 464 << 0 << 0u << "card" << none << 0 << false;
}

void TestRecorderCardSettings::loadsOffTheMainThread()
{
    QFETCH(QString, label);
    QFETCH(int, cardConfigSize);
    QFETCH(int, folderConfigSize);
    QFETCH(quint32, unit);
    QFETCH(QString, edited);
    QFETCH(QStringList, relabels);
    QFETCH(int, mile);
    QFETCH(bool, relabel);

    setCard(label);
    const QString cardConfig = m_mount.filePath("card/config.bin");
    // The mount directory is shared by all rows, so a config.bin left by an earlier row is removed
    // first.
    QFile::remove(cardConfig);
    if (cardConfigSize > 0)
        writeRecord(cardConfig, unit, cardConfigSize);
    QTemporaryDir folder;
    const QString folderConfig = folder.filePath("config.bin");
    if (folderConfigSize > 0)
        writeRecord(folderConfig, unit, folderConfigSize);
    // Snapshot taken before loading, empty when there is no file, so the end of the test can prove
    // the card's file is unchanged.
    const QByteArray cardBefore = [&] {
        QFile f(cardConfig);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    WatchedVolumes volumes;
    _FILEDATA base;
    fillDefaultFileData(&base);
    // A thread of its own: waiting on a pool task may run it on the waiting thread.
    RecorderCardState state;
    // state, volumes, folder and base are captured by reference; the test reads them only after
    // wait has returned.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        state = RecorderCardSettings::load(volumes, folder.path(), base,
                                           relabel ? RecorderCardSettings::Relabel::IfNeeded
                                                   : RecorderCardSettings::Relabel::Never);
    }));
    worker->start();
    QVERIFY(worker->wait(10000));

    // Zero here shows that load made every volume query from the worker thread.
    QCOMPARE(volumes.mainThreadCalls.loadRelaxed(), 0);
    // takeCalls empties the log, so only this row's renames are compared.
    QCOMPARE(m_fake->takeCalls(), relabels);
    QCOMPARE(state.recorderDisk.has_value(), !label.isEmpty());
    const QString expected = edited == "card"     ? cardConfig
                             : edited == "folder" ? folderConfig
                                                  : QString();
    QCOMPARE(state.settingFilePath, expected);
    QCOMPARE(state.card.has_value(), edited == "card");
    QCOMPARE(state.fromOpenFolder, edited == "folder");
    QCOMPARE(state.recordRead, mile >= 0);
    // nodriving_day is 3 only in records written by writeRecord, so it tells a record read from a
    // file apart from the base defaults.
    QCOMPARE(state.record.nodriving_day, mile >= 0 ? 3u : base.nodriving_day);
    const std::optional<bool> shown = RecorderCardSettings::displayMile(state);
    QCOMPARE(shown.has_value(), mile >= 0);
    if (shown)
        QCOMPARE(*shown, mile == 1);
    // Looking never writes the card.
    QFile after(cardConfig);
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), cardBefore);
}

void TestRecorderCardSettings::cleanupTestCase()
{
    m_fake.reset();
}

ORV_PRIVATE_BUS_TEST_MAIN(TestRecorderCardSettings)

#include "tst_recorder_card_settings.moc"
