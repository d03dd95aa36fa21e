#include "ListedVolumes.h"

#include "sdcard/MtoolsCardFiles.h"
#include "sdcard/ORVFormatSequence.h"
#include "sdcard/ProcessCommandRunner.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The real format: sparse card images attached as loop devices, formatted by
// mkfs.fat through the format sequence and checked with fsck.fat and the boot
// sector's bytes. This kernel cannot mount FAT, so the test's volume source
// reports the loop device as a mounted USB card and the card's top folder is
// read and filled with mtools on the device itself.

namespace {

// The volumes as listed, each with the label its boot sector holds now, as
// the platform would report it once it has probed the new file system.
class LoopVolumes : public ListedVolumes
{
public:
    QList<VolumeDescription> mountedVolumes() const override
    {
        QList<VolumeDescription> now = volumes;
        for (VolumeDescription &v : now) {
            QFile device(v.deviceName);
            if (device.open(QIODevice::ReadOnly))
                v.volumeName =
                    QString::fromLatin1(device.read(82).mid(71)).remove(QChar(0)).trimmed();
        }
        return now;
    }
    bool unmountVolume(const QString &, QString *) override { return true; }
    bool mountVolume(const QString &, QString *) override { return true; }
};

int run(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MTOOLS_SKIP_CHECK", "1");
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitCode();
}

// Detaches the loop device and deletes the image however the test ends.
struct LoopCard
{
    QString image;
    QString device;
    ~LoopCard()
    {
        if (!device.isEmpty())
            run("losetup", {"-d", device});
        if (!image.isEmpty())
            QFile::remove(image);
    }
};

quint32 le(const QByteArray &b, int offset, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[offset + i]);
    return v;
}

} // namespace

class TestLoopFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void formatsLoopDevice_data();
    void formatsLoopDevice();

private:
    QTemporaryDir m_dir;
};

void TestLoopFormat::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("attaching loop devices needs root");
    for (const char *tool : {"losetup", "mkfs.fat", "fsck.fat", "mcopy", "mmd", "mdir"})
        if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
                .isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (scripts/setup)").arg(tool)));
    QVERIFY(m_dir.isValid());
    QDir().mkpath(m_dir.filePath("tmp"));
    qputenv("TMPDIR", m_dir.filePath("tmp").toLocal8Bit());
}

void TestLoopFormat::formatsLoopDevice_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<bool>("hasConfig");
    QTest::addColumn<int>("sectorsPerCluster");

    QTest::newRow("8 GiB card with config.bin") << (quint64(8) << 30) << true << 128;
    QTest::newRow("4 GiB blank card") << (quint64(4) << 30) << false << 32;
}

void TestLoopFormat::formatsLoopDevice()
{
    QFETCH(quint64, size);
    QFETCH(bool, hasConfig);
    QFETCH(int, sectorsPerCluster);

    LoopCard card;
    card.image = m_dir.filePath(QString("card-%1.img").arg(size >> 30));
    {
        QFile image(card.image);
        QVERIFY(image.open(QIODevice::WriteOnly));
        QVERIFY(image.resize(qint64(size))); // sparse
    }
    QByteArray out;
    if (run("losetup", {"--find", "--show", card.image}, &out) != 0)
        QSKIP(qPrintable("losetup cannot attach an image here: " + out));
    card.device = QString::fromLocal8Bit(out).trimmed();

    // Bytes that are not a valid record: they must come back as they are.
    QByteArray ownConfig(464, '\0');
    for (int i = 0; i < ownConfig.size(); ++i)
        ownConfig[i] = char(i * 7 + 3);
    MtoolsCardFiles files(card.device);
    if (hasConfig) {
        // An old card: another layout, a recording and a config.bin.
        QCOMPARE(run("mkfs.fat", {"-F", "32", "-n", "OLDCARD", card.device}), 0);
        QString error;
        QVERIFY2(files.writeFile("config.bin", ownConfig, &error), qPrintable(error));
        QVERIFY2(files.makeFolder("AlwaysMovie", &error), qPrintable(error));
        QVERIFY2(files.writeFile("old.avi", "RIFF", &error), qPrintable(error));
    }

    LoopVolumes volumes;
    VolumeDescription v = usbCard("/media/orv-test/card", "OLDCARD", card.device);
    v.mediaWhole = true;
    v.mediaSize = size;
    volumes.volumes = {v};

    v.volumeName = volumes.mountedVolumes().first().volumeName;

    ProcessCommandRunner runner;
    ORVFormatSequence sequence(volumes, runner);
    sequence.setCardFilesFactory([](const TKUSBDiskEntity &e) -> std::unique_ptr<CardFiles> {
        return std::make_unique<MtoolsCardFiles>(e.deviceFilePath());
    });
    const ORVFormatResult result =
        sequence.run(TKUSBDiskEntity(v.volumeName, QUrl::fromLocalFile(v.mountPath), v.deviceName,
                                     QString(), v.mediaSize, true, true, QString()));
    QVERIFY2(result.succeeded(), qPrintable(result.alert().text));

    QVERIFY2(run("fsck.fat", {"-n", card.device}, &out) == 0, out.constData());

    QFile device(card.device);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const QByteArray sectors = device.read(7 * 512);
    QCOMPARE(sectors.size(), 7 * 512);
    const QByteArray boot = sectors.left(512);
    QCOMPARE(le(boot, 11, 2), 512u);                       // bytes per sector
    QCOMPARE(le(boot, 13, 1), quint32(sectorsPerCluster)); // sectors per cluster
    QCOMPARE(le(boot, 14, 2), 32u);                        // reserved sectors
    QCOMPARE(le(boot, 16, 1), 2u);                         // FATs
    QCOMPARE(le(boot, 17, 2), 0u);                         // FAT32: no fixed root folder
    QCOMPARE(le(boot, 22, 2), 0u);                         // FAT32: no 16-bit FAT size
    QVERIFY(le(boot, 36, 4) > 0);                          // 32-bit FAT size
    QCOMPARE(le(boot, 50, 2), 6u);                         // backup boot sector
    QCOMPARE(boot.mid(71, 11), QByteArray("NIVO       ")); // label
    QCOMPARE(boot.mid(82, 8), QByteArray("FAT32   "));     // file system type
    QCOMPARE(le(boot, 510, 2), 0xAA55u);
    QCOMPARE(sectors.mid(6 * 512, 512), boot);

    for (const QString &folder : recorderFolders())
        QVERIFY2(files.exists(folder + "/"), qPrintable(folder));
    QVERIFY(!files.exists("old.avi"));
    const QString back = m_dir.filePath("config-back.bin");
    QString error;
    QVERIFY2(files.copyOut("config.bin", back, &error), qPrintable(error));
    QFile copied(back);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), hasConfig ? ownConfig : defaultSettingFileBytes());
}

QTEST_GUILESS_MAIN(TestLoopFormat)
#include "tst_loop_format.moc"
