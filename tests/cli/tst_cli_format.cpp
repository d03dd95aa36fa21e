#include "settings/SettingFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// orv-cli format on card image files: formatted by mkfs.fat and finished with
// mtools, as a card would be.

namespace {

int run(const QString &program, const QStringList &args, QByteArray *output = nullptr,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        const QString &workingDirectory = QString())
{
    QProcess p;
    p.setWorkingDirectory(workingDirectory);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment e = env;
    e.insert("MTOOLS_SKIP_CHECK", "1");
    p.setProcessEnvironment(e);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitCode();
}

QByteArray readAll(const QString &path, qint64 size = -1)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return size < 0 ? f.readAll() : f.read(size);
}

// What a format would change: the first sectors (boot sectors, FATs, root
// folder), the last ones, and the file's size and modification time. Cheap
// for a sparse image of a gigabyte.
QByteArray snapshot(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(path);
    QByteArray bytes = f.read(4 << 20);
    f.seek(qMax<qint64>(0, f.size() - 4096));
    bytes += f.read(4096);
    return bytes + QByteArray::number(info.size()) + ' ' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

class TestCliFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void formatsImage_data();
    void formatsImage();
    void refuses_data();
    void refuses();
    void refusesCardsTooSmallForFat32_data();
    void refusesCardsTooSmallForFat32();

private:
    QString makeImage(qint64 size, const QString &name = QStringLiteral("card.img"));
    int runCli(const QStringList &args, QByteArray *output = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliFormat::initTestCase()
{
    for (const char *tool : {"mkfs.fat", "fsck.fat", "mcopy", "mmd", "mdir"})
        if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
                .isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (scripts/setup)").arg(tool)));
}

void TestCliFormat::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestCliFormat::makeImage(qint64 size, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile image(path);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(size)) // sparse
        return {};
    return path;
}

int TestCliFormat::runCli(const QStringList &args, QByteArray *output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The kept config.bin goes with the test's folder.
    env.insert("TMPDIR", m_dir->path());
    // From the test's folder, so that an image may be named relative to it.
    return run(qEnvironmentVariable("ORV_CLI"), QStringList{"format"} + args, output, env,
               m_dir->path());
}

void TestCliFormat::formatsImage_data()
{
    QTest::addColumn<bool>("hasConfig");
    QTest::addColumn<QString>("name");
    QTest::newRow("blank image: default config.bin") << false << "card.img";
    QTest::newRow("old card: its own config.bin") << true << "card.img";
    // mtools would expand the variable and read "@@1M" as an offset into the
    // image, and mkfs.fat would take a leading dash for an option.
    QTest::newRow("a name in mtools' and mkfs.fat's syntax") << true << "-card $HOME@@1M.img";
}

void TestCliFormat::formatsImage()
{
    QFETCH(bool, hasConfig);
    QFETCH(QString, name);
    // Large enough for FAT32 with 32 sectors per cluster.
    const QString image = makeImage(qint64(3) << 29, name);
    QVERIFY(!image.isEmpty());
    const QByteArray ownConfig = QByteArray("not a record \x01\x02\xff", 16).repeated(29);

    // The test reaches the image through a plain name.
    const QString link = m_dir->filePath("plain.img");
    QVERIFY(QFile::link(image, link));
    if (hasConfig) {
        const QString local = m_dir->filePath("own.bin");
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ownConfig);
        f.close();
        QCOMPARE(run("mkfs.fat", {"-F", "32", "-n", "OLDCARD", "--", image}), 0);
        QCOMPARE(run("mcopy", {"-i", link, local, "::config.bin"}), 0);
    }

    QByteArray out;
    QVERIFY2(runCli({"--image", name, "--yes"}, &out) == 0, out.constData());
    QVERIFY2(run("fsck.fat", {"-n", "--", image}, &out) == 0, out.constData());
    const QByteArray boot = readAll(image, 512);
    QCOMPARE(boot.mid(71, 11), QByteArray("NIVO       "));
    QCOMPARE(quint8(boot[13]), quint8(32));
    QCOMPARE(quint8(boot[14]), quint8(32));

    QCOMPARE(run("mdir", {"-b", "-i", link, "::AlwaysMovie/"}), 0);
    QCOMPARE(run("mdir", {"-b", "-i", link, "::EventMovie/"}), 0);
    QCOMPARE(run("mdir", {"-b", "-i", link, "::MotionMovie/"}), 0);
    const QString back = m_dir->filePath("back.bin");
    QCOMPARE(run("mcopy", {"-n", "-i", link, "::config.bin", back}), 0);
    QCOMPARE(readAll(back), hasConfig ? ownConfig : defaultSettingFileBytes());
    // The copy kept during the format went with it.
    QCOMPARE(QDir(m_dir->path()).entryList({"orv-config-*"}, QDir::Dirs), QStringList());
}

void TestCliFormat::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");

    // The test's standard input is not a terminal.
    QTest::newRow("no terminal, no --yes") << QStringList{"--image", "IMAGE"} << 2;
    QTest::newRow("image and device")
        << QStringList{"--image", "IMAGE", "--device", "/dev/sdz", "--yes"} << 2;
    QTest::newRow("neither") << QStringList{"--yes"} << 2;
    QTest::newRow("missing image") << QStringList{"--image", "MISSING", "--yes"} << 2;
    QTest::newRow("missing device") << QStringList{"--device", "MISSING", "--yes"} << 2;
}

void TestCliFormat::refuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);

    const QString image = makeImage(1 << 20);
    QVERIFY(!image.isEmpty());
    {
        QFile f(image);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write("precious");
    }
    args.replaceInStrings("IMAGE", image);
    args.replaceInStrings("MISSING", m_dir->filePath("missing.img"));
    QByteArray out;
    QCOMPARE(runCli(args, &out), status);
    QVERIFY(!out.isEmpty());
    QCOMPARE(readAll(image, 8), QByteArray("precious"));
}

void TestCliFormat::refusesCardsTooSmallForFat32_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("100 KB") << qint64(100000);
    QTest::newRow("1 MiB") << (qint64(1) << 20);
    QTest::newRow("33 MB") << qint64(33000000);
    QTest::newRow("1023 MiB") << qint64(1023) * 1024 * 1024;
}

void TestCliFormat::refusesCardsTooSmallForFat32()
{
    QFETCH(qint64, size);
    const QString image = makeImage(size);
    QVERIFY(!image.isEmpty());
    {
        // An old file system's first sectors, and something at the end.
        QFile f(image);
        QVERIFY(f.open(QIODevice::ReadWrite));
        for (int i = 0; i < 4096; ++i)
            f.write("old card ", 9);
        f.seek(size - 9);
        f.write("last data", 9);
    }
    const QByteArray before = snapshot(image);
    QVERIFY(!before.isEmpty());

    QByteArray out;
    QCOMPARE(runCli({"--image", image, "--yes"}, &out), 1);
    QVERIFY2(out.contains("too small for FAT32") && out.contains("65,525"), out.constData());
    QVERIFY(snapshot(image) == before);
}

QTEST_GUILESS_MAIN(TestCliFormat)
#include "tst_cli_format.moc"
