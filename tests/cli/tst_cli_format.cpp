#include "settings/SettingFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// orv-cli format on card image files: formatted by mkfs.fat and finished with
// mtools, as a card would be.

namespace {

int run(const QString &program, const QStringList &args, QByteArray *output = nullptr,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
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

private:
    QString makeImage(qint64 size);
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

QString TestCliFormat::makeImage(qint64 size)
{
    const QString path = m_dir->filePath("card.img");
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
    return run(qEnvironmentVariable("ORV_CLI"), QStringList{"format"} + args, output, env);
}

void TestCliFormat::formatsImage_data()
{
    QTest::addColumn<bool>("hasConfig");
    QTest::newRow("blank image: default config.bin") << false;
    QTest::newRow("old card: its own config.bin") << true;
}

void TestCliFormat::formatsImage()
{
    QFETCH(bool, hasConfig);
    // Large enough for FAT32 with 32 sectors per cluster.
    const QString image = makeImage(qint64(3) << 29);
    QVERIFY(!image.isEmpty());
    const QByteArray ownConfig = QByteArray("not a record \x01\x02\xff", 16).repeated(29);
    if (hasConfig) {
        QCOMPARE(run("mkfs.fat", {"-F", "32", "-n", "OLDCARD", image}), 0);
        const QString local = m_dir->filePath("own.bin");
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ownConfig);
        f.close();
        QCOMPARE(run("mcopy", {"-i", image, local, "::config.bin"}), 0);
    }

    QByteArray out;
    QVERIFY2(runCli({"--image", image, "--yes"}, &out) == 0, out.constData());
    QVERIFY2(run("fsck.fat", {"-n", image}, &out) == 0, out.constData());
    const QByteArray boot = readAll(image, 512);
    QCOMPARE(boot.mid(71, 11), QByteArray("NIVO       "));
    QCOMPARE(quint8(boot[13]), quint8(32));
    QCOMPARE(quint8(boot[14]), quint8(32));

    QCOMPARE(run("mdir", {"-b", "-i", image, "::AlwaysMovie/"}), 0);
    QCOMPARE(run("mdir", {"-b", "-i", image, "::EventMovie/"}), 0);
    QCOMPARE(run("mdir", {"-b", "-i", image, "::MotionMovie/"}), 0);
    const QString back = m_dir->filePath("back.bin");
    QCOMPARE(run("mcopy", {"-n", "-i", image, "::config.bin", back}), 0);
    QCOMPARE(readAll(back), hasConfig ? ownConfig : defaultSettingFileBytes());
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
    QTest::newRow("missing image") << QStringList{"--image", "MISSING", "--yes"} << 1;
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

QTEST_GUILESS_MAIN(TestCliFormat)
#include "tst_cli_format.moc"
