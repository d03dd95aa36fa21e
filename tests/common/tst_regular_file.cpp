/*
 * Checks that `RegularFile::openForReading` opens only regular files, directly or through a
 * symbolic link. A FIFO, a character device, a folder or a missing path is refused, with an error
 * that starts with the path and names the reason. For every refused path, `openDescriptor` must
 * return -1 too.
 */
#include "common/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestRegularFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyRegularFilesOpen_data();
    void onlyRegularFilesOpen();

private:
    // One temporary folder holds every row's files. The data function fills it before any row
    // runs.
    QTemporaryDir m_dir;
};

void TestRegularFile::onlyRegularFilesOpen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal"); // empty: opens

    const QString file = m_dir.filePath("recording.avi");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    f.close();
    // No writer ever opens it: a blocking open would never return.
    const QString fifo = m_dir.filePath("fifo.avi");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString link = m_dir.filePath("link.avi");
    QVERIFY(QFile::link(file, link));

    QTest::newRow("regular file") << file << QString();
    QTest::newRow("link to a regular file") << link << QString();
    QTest::newRow("FIFO without a writer") << fifo << "is a FIFO";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "is a character device";
    QTest::newRow("folder") << m_dir.path() << "is a folder";
    QTest::newRow("missing") << m_dir.filePath("none.avi") << "No such file";
}

void TestRegularFile::onlyRegularFilesOpen()
{
    QFETCH(QString, path);
    QFETCH(QString, refusal);

    QFile file;
    QString error;
    const bool opened = RegularFile::openForReading(file, path, &error);
    QCOMPARE(opened, refusal.isEmpty());
    // The QFile must be left open exactly when the call reports success, and closed on any
    // refusal.
    QCOMPARE(file.isOpen(), opened);
    if (opened) {
        QCOMPARE(file.readAll(), QByteArray("RIFF")); // blocking reads again
        return;
    }
    QVERIFY2(error.startsWith(path) && error.contains(refusal), qPrintable(error));

    // The lower-level descriptor call must refuse each path that the QFile call refused.
    const int fd = RegularFile::openDescriptor(path, &error);
    QCOMPARE(fd, -1);
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regular_file.moc"
