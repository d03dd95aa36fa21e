#include "common/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kNew = QByteArrayLiteral("new contents\n");
const QByteArray kOld = QByteArrayLiteral("old contents\n");

bool writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a replacement would change about a name: the file it holds and how.
struct Identity
{
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    dev_t rdev = 0;
    bool operator==(const Identity &) const = default;
};

Identity identityOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_mode, st.st_uid, st.st_gid, st.st_rdev};
}

bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, name.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

void setMode(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

class TestAtomicFileWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void hostileTargets_data();
    void hostileTargets();
    void removesOnlyItsOwnStaleLeftovers();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAtomicFileWriter::initTestCase()
{
    ::umask(022);
}

void TestAtomicFileWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("card"));
    QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
}

void TestAtomicFileWriter::hostileTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal"); // empty: the write goes through

    QTest::newRow("device node") << "device"
                                 << "is a character device";
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO";
    QTest::newRow("socket") << "socket"
                            << "is a socket";
    QTest::newRow("folder") << "folder"
                            << "is a folder";
    QTest::newRow("link to a FIFO") << "link-to-fifo"
                                    << "is a FIFO";
    QTest::newRow("read-only file") << "read-only"
                                    << "is read-only";
    QTest::newRow("another user's file") << "other-user"
                                         << "Permission denied";
    QTest::newRow("link to a file") << "link-to-file" << QString();
    QTest::newRow("link to a file yet to be made") << "dangling-link" << QString();
    QTest::newRow("0600 file") << "private" << QString();
    QTest::newRow("new file") << "new" << QString();
}

// Run for real in a temporary folder: each target is made, written through
// the writer, and looked at again. A refusal must leave every name as it was
// (no replaced node, no temporary file left); a write must land in the file
// the name leads to, with that file's permission bits and owner.
void TestAtomicFileWriter::hostileTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);

    const QString card = m_dir->filePath("card");
    const QString elsewhere = m_dir->filePath("elsewhere");
    const QString path = card + "/config.bin";
    QString lands = path; // the file the write must end up in
    const QByteArray name = QFile::encodeName(path);
    mode_t expectedMode = 0644;
    uid_t expectedOwner = ::geteuid();

    if (kind == "device") {
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        QCOMPARE(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 7)), 0); // as /dev/full
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
    } else if (kind == "socket") {
        QVERIFY(makeSocket(path));
    } else if (kind == "folder") {
        QVERIFY(QDir(card).mkdir("config.bin"));
    } else if (kind == "link-to-fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere + "/pipe").constData(), 0666), 0);
        QVERIFY(QFile::link("../elsewhere/pipe", path));
    } else if (kind == "other-user") {
        // The folder lets anyone in and write, the file only its owner.
        if (::geteuid() != 0)
            QSKIP("writing as another user needs root");
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0711), 0);
        setMode(card, 0777);
        QVERIFY(writeRaw(path, kOld));
        setMode(path, 0644);
    } else if (kind == "read-only") {
        QVERIFY(writeRaw(path, kOld));
        setMode(path, 0444);
    } else if (kind == "link-to-file" || kind == "dangling-link") {
        lands = elsewhere + "/real.bin";
        if (kind == "link-to-file") {
            QVERIFY(writeRaw(lands, kOld));
            setMode(lands, 0640);
            expectedMode = 0640;
        }
        // Relative, and through a second link: each is followed from its own folder.
        QVERIFY(QFile::link("real.bin", elsewhere + "/hop.bin"));
        QVERIFY(QFile::link("../elsewhere/hop.bin", path));
    } else if (kind == "private") {
        QVERIFY(writeRaw(path, kOld));
        setMode(path, 0600);
        expectedMode = 0600;
        if (::geteuid() == 0) {
            QCOMPARE(::chown(name.constData(), 4321, 4321), 0);
            expectedOwner = 4321;
        }
    }

    const Identity before = identityOf(path);
    const Identity landsBefore = identityOf(lands);
    const QStringList cardBefore = entries(card);
    const QStringList elsewhereBefore = entries(elsewhere);

    QString error;
    const uid_t nobody = 65534;
    if (kind == "other-user")
        QCOMPARE(::seteuid(nobody), 0);
    const bool written = AtomicFileWriter::writeFile(path, kNew, &error);
    if (kind == "other-user")
        QCOMPARE(::seteuid(0), 0);
    QCOMPARE(written, refusal.isEmpty());

    if (!written) {
        QVERIFY2(error.startsWith(path) && error.contains(refusal), qPrintable(error));
        QCOMPARE(identityOf(path), before);
        QCOMPARE(identityOf(lands), landsBefore);
        if (kind == "read-only" || kind == "other-user")
            QCOMPARE(readAll(path), kOld);
        QCOMPARE(entries(card), cardBefore);
        QCOMPARE(entries(elsewhere), elsewhereBefore);
        return;
    }

    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readAll(lands), kNew);
    struct stat st = {};
    QCOMPARE(::lstat(QFile::encodeName(lands).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_mode & 07777, expectedMode);
    QCOMPARE(st.st_uid, expectedOwner);
    if (lands != path) {
        // Both links stay links, to the same places.
        QCOMPARE(identityOf(path), before);
        QCOMPARE(QFile::symLinkTarget(path), elsewhere + "/hop.bin");
        QCOMPARE(QFile::symLinkTarget(elsewhere + "/hop.bin"), lands);
    }
    // Nothing left beside either: the temporary file became the target.
    QStringList expected = kind == "new" ? QStringList{"config.bin"} : cardBefore;
    QCOMPARE(entries(card), expected);
    expected = elsewhereBefore;
    if (kind == "dangling-link")
        expected = QStringList{"hop.bin", "real.bin"};
    QCOMPARE(entries(elsewhere), expected);
}

// Writes cut off by a power cut or a kill leave ".NAME.<8 hex digits>.tmp"
// beside the target. The next write of that target removes the old ones, and
// only those: not a recent one (a write that may still be running), not
// another target's, not a link or a folder of that name, not a look-alike.
void TestAtomicFileWriter::removesOnlyItsOwnStaleLeftovers()
{
    const QString card = m_dir->filePath("card");
    const auto at = [&](const QString &name) { return card + '/' + name; };
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const auto makeOld = [&](const QString &name) {
        QFile f(at(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    };

    QVERIFY(writeRaw(at("config.bin"), kOld));
    const QStringList stale = {".config.bin.0123abcd.tmp", ".config.bin.ffffffff.tmp"};
    for (const QString &name : stale) {
        QVERIFY(writeRaw(at(name), "cut short"));
        makeOld(name);
    }
    const QStringList kept = {
        ".config.bin.89abcdef.tmp",     // recent: a write may still be running
        ".config.bin.0123ABCD.tmp",     // not this writer's digits
        ".config.bin.0123abc.tmp",      // seven digits
        ".config.bin.0123abcd.tmp.bak", // more after the pattern
        "config.bin.0123abcd.tmp",      // not hidden
        ".timeset.cfg.0123abcd.tmp",    // another target's
    };
    for (const QString &name : kept) {
        QVERIFY(writeRaw(at(name), "someone's"));
        if (name != kept.first())
            makeOld(name);
    }
    // A link of the pattern's name is not followed nor removed.
    QVERIFY(writeRaw(m_dir->filePath("elsewhere/victim"), "keep me"));
    QVERIFY(QFile::link("../elsewhere/victim", at(".config.bin.11111111.tmp")));
    QVERIFY(QDir(card).mkdir(".config.bin.22222222.tmp"));

    QStringList expected = entries(card);
    for (const QString &name : stale)
        expected.removeOne(name);

    QVERIFY(AtomicFileWriter::writeFile(at("config.bin"), kNew));
    QCOMPARE(entries(card), expected);
    QCOMPARE(readAll(m_dir->filePath("elsewhere/victim")), QByteArray("keep me"));
    for (const QString &name : kept)
        QCOMPARE(readAll(at(name)), QByteArray("someone's"));
}

QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomic_file_writer.moc"
