/*
 * Starts a private cupsd in the foreground under a temporary root, with its own configuration,
 * spool and local socket, then points the CUPS client library in this process at that socket
 * through CUPS_SERVER, so CupsPrinter reaches only this server. initTestCase must finish first: it
 * writes the configuration, waits until the socket accepts connections and saves the JPEG every
 * test prints. The print test follows an accepted job into the spool, comparing the stored
 * document byte for byte and reading the job's attributes from its control file. The data-driven
 * test checks that each refused queue gives its outcome and warning and adds no job.
 * cleanupTestCase stops the server.
 */
#include "player/CupsPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// Printing a captured picture through a real print server: a private cupsd
// with queues whose device is a file, so that the job that arrives can be
// read back. Needs root (cupsd drops to the lp user for its jobs) and cupsd.

namespace {

// A queue that takes everything, one that takes only raster data (its model
// has no way to print a JPEG), and one that takes no jobs at all.
const char *const kPrinters = R"(<Printer photo>
DeviceURI file://%1/out/photo.out
State Idle
Accepting Yes
Shared No
</Printer>
<Printer rasteronly>
DeviceURI file://%1/out/rasteronly.out
State Idle
Accepting Yes
Shared No
</Printer>
<Printer closed>
DeviceURI file://%1/out/closed.out
State Idle
Accepting No
Shared No
</Printer>
)";

// The only filter declared takes raster data in and gives raster data out, so the server has no
// route from image/jpeg to this queue.
const char *const kRasterOnlyModel = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "RASTER.PPD"
*Manufacturer: "Test"
*Product: "(Raster Only)"
*ModelName: "Raster Only"
*ShortNickName: "Raster Only"
*NickName: "Raster Only"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/vnd.cups-raster application/vnd.cups-raster 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An empty array when the file cannot be opened yet, which the polling comparisons below treat as
// not there yet.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The job's attributes as the server keeps them in its control file.
struct JobAttributes
{
    // Set only when the whole file parsed as one IPP message; the other fields are meaningful only
    // then.
    bool read = false;
    bool hasFitToPage = false;
    bool fitToPage = false;
    QByteArray media;
};

// A missing file returns read false. The media attribute is looked up with IPP_TAG_ZERO so that it
// matches whatever value tag the server stored it with.
JobAttributes readControlFile(const QString &path)
{
    JobAttributes job;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return job;
    // The message is allocated here and freed by ippDelete below, on both the parsed and the
    // failed path.
    ipp_t *ipp = ippNew();
    job.read = ippReadFile(fd, ipp) == IPP_STATE_DATA;
    ::close(fd);
    if (ipp_attribute_t *attr = ippFindAttribute(ipp, "fit-to-page", IPP_TAG_BOOLEAN)) {
        job.hasFitToPage = true;
        job.fitToPage = ippGetBoolean(attr, 0);
    }
    if (ipp_attribute_t *attr = ippFindAttribute(ipp, "media", IPP_TAG_ZERO))
        job.media = ippGetString(attr, 0, nullptr);
    ippDelete(ipp);
    return job;
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void printsTheJpegScaledToThePage();
    void refusesWithTheLogLine_data();
    void refusesWithTheLogLine();

private:
    QString path(const QString &name) const { return m_root.filePath(name); }
    QStringList controlFiles() const
    {
        // Sorted by name, so two listings compare equal exactly when no control file was added or
        // removed.
        return QDir(path("spool")).entryList({"c*"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir m_root;
    QProcess m_cupsd;
    QString m_picture;
};

void TestCupsPrint::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("needs root: cupsd must start as root to run its jobs as lp");
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty())
        QSKIP("cupsd is not installed (package cups-daemon)");
    QVERIFY(m_root.isValid());

    const QString root = m_root.path();
    // Every directory that cups-files.conf names must exist before the server starts.
    for (const char *dir : {"conf/ppd", "spool/tmp", "cache", "state", "log", "out"})
        QVERIFY(QDir().mkpath(path(dir)));
    // The temporary folder is owner-only; the server's lp side must reach
    // its spool and the queues' output files below it.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther);
    // The output folder is writable by others so that jobs running as lp can create the queues'
    // output files.
    QFile::setPermissions(path("out"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther);

    // The server listens only on this socket in the temporary root, never on a network port.
    const QString socket = path("cups.sock");
    // PreserveJobFiles and PreserveJobHistory keep a finished job's document and control file in
    // the spool, which is what the print test reads back.
    QVERIFY(writeFile(path("conf/cupsd.conf"),
                      QStringLiteral("Listen %1\nLogLevel debug\nPreserveJobFiles Yes\n"
                                     "PreserveJobHistory Yes\nBrowsing No\n"
                                     "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                          .arg(socket)
                          .toUtf8()));
    QVERIFY(
        writeFile(path("conf/cups-files.conf"),
                  QStringLiteral("User lp\nGroup lp\nFileDevice Yes\nServerRoot %1/conf\n"
                                 "RequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/log/error_log\n"
                                 "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                      .arg(root)
                      .toUtf8()));
    QVERIFY(writeFile(path("conf/printers.conf"), QString::fromUtf8(kPrinters).arg(root).toUtf8()));
    QVERIFY(writeFile(path("conf/ppd/rasteronly.ppd"), kRasterOnlyModel));

    // The server goes with the test even when the test dies.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground so that QProcess owns it and can stop it; -c and -s name
    // the two configuration files written above.
    m_cupsd.start(cupsd, {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
    QVERIFY2(m_cupsd.waitForStarted(5000), qPrintable(m_cupsd.errorString()));

    // Each try opens a fresh connection and waits up to 200 ms; the server counts as ready once
    // one is accepted, within 10 s in all.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(200);
        }(),
        10000);
    // Set only after the server answers, so every later CUPS call in this process goes to it.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));

    QImage frame(320, 240, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    m_picture = path("nivo_capture.jpg");
    QVERIFY(frame.save(m_picture, "JPG"));
}

void TestCupsPrint::cleanupTestCase()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A polite stop first, and a kill if the server has not exited within 5 s.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(5000))
        m_cupsd.kill();
    m_cupsd.waitForFinished(2000);
}

void TestCupsPrint::printsTheJpegScaledToThePage()
{
    const QByteArray jpeg = readAll(m_picture);
    // A JPEG file begins with the start-of-image marker, so the saved picture really is a JPEG
    // before it is printed.
    QVERIFY(jpeg.startsWith("\xff\xd8"));

    const CupsPrinter::Result result =
        CupsPrinter().printJpegFile("photo", m_picture, "nivo_capture.jpg", {{"media", "A4"}});
    QCOMPARE(int(result.outcome), int(CupsPrinter::Outcome::Printed));
    QVERIFY(result.jobId > 0);

    // The document as the server received and kept it: the JPEG unchanged.
    const QString document =
        path(QStringLiteral("spool/d%1-001").arg(result.jobId, 5, 10, QChar('0')));
    QTRY_COMPARE_WITH_TIMEOUT(readAll(document), jpeg, 10000);

    // The server writes the job's control file when it next saves its state.
    const QString control = path(QStringLiteral("spool/c%1").arg(result.jobId, 5, 10, QChar('0')));
    QTRY_VERIFY_WITH_TIMEOUT(readControlFile(control).read, 15000);
    const JobAttributes job = readControlFile(control);
    // Only media was asked for, so a true fit-to-page here must have been added by CupsPrinter
    // itself.
    QVERIFY(job.hasFitToPage);
    QVERIFY(job.fitToPage);
    QCOMPARE(job.media, QByteArray("A4"));
}

void TestCupsPrint::refusesWithTheLogLine_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("logLine");

    // Each row pairs a queue with its outcome and a whole-line pattern of the warning logged; \d+
    // accepts any error number.
    QTest::newRow("no queue chosen") << "" << int(CupsPrinter::Outcome::NotAPrinter)
                                     << "^Either got an error from PMSessionGetDestinationType or "
                                        "the print destination wasn't kPMDestinationPrinter$";
    QTest::newRow("unknown queue") << "nosuchqueue" << int(CupsPrinter::Outcome::PrinterNotFound)
                                   << "^Got an error from PMSessionGetCurrentPrinter \\(\\d+\\)$";
    QTest::newRow("no jpeg") << "rasteronly" << int(CupsPrinter::Outcome::JpegNotSupported)
                             << "^MIME type image/jpeg isn't supported by the printer$";
    QTest::newRow("not accepting jobs") << "closed" << int(CupsPrinter::Outcome::PrintFailed)
                                        << "^PMPrinterPrintWithFile returned error [1-9]\\d*$";
}

void TestCupsPrint::refusesWithTheLogLine()
{
    QFETCH(QString, queue);
    QFETCH(int, outcome);
    QFETCH(QString, logLine);

    // Listed before the call so that the comparison below proves that no job reached the spool.
    const QStringList jobsBefore = controlFiles();
    // The test fails if this warning is not logged, and the matching warning is not printed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logLine));
    const CupsPrinter::Result result =
        CupsPrinter().printJpegFile(queue, m_picture, "nivo_capture.jpg");
    QCOMPARE(int(result.outcome), outcome);
    // A refused print reports no job id.
    QCOMPARE(result.jobId, 0);
    QCOMPARE(controlFiles(), jobsBefore);
}

QTEST_GUILESS_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
