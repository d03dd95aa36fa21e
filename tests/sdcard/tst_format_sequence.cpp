/*
 * Runs ORVFormatSequence from start to end against fakes whose volumes are plain folders under a
 * temporary root. FakeVolumes logs unmount and mount calls. FakeRunner logs the format command and
 * imitates it by emptying the matching folder and relabelling it NIVO. Each test builds a Fixture
 * that lists a second USB volume first and the card last, and points TMPDIR into the fixture, so
 * the orv-config-* folders that keep config.bin can be counted there. Hooks on the fakes
 * (onUnmount, whileFormatting) let a test change the listed card, or start a second run, at a
 * chosen step.
 */
#include "ListedVolumes.h"

#include "sdcard/ORVFormatSequence.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <functional>
#include <utility>

// The format sequence against a fake volume source whose volumes are plain
// folders, and a fake runner that "formats" by emptying the card's folder and
// relabelling it NIVO.

namespace {

// kCard is the node that every expected format call and mount call names. kOther belongs to the
// second volume, whose folder must stay empty.
const QString kCard = QStringLiteral("/dev/sdc1");
const QString kOther = QStringLiteral("/dev/sdb1");

// Takes its volume list from ListedVolumes and overrides only unmount and mount. It logs each as
// "unmount <device>" or "mount <device>" and always reports success, so tests can compare the
// exact order of calls.
class FakeVolumes : public ListedVolumes
{
public:
    QStringList calls;
    // Runs after the unmount is logged and before it returns, so a test can change what the node
    // holds while the card is unmounted.
    std::function<void()> onUnmount;

    bool unmountVolume(const QString &device, QString *) override
    {
        calls << "unmount " + device;
        if (onUnmount)
            onUnmount();
        return true;
    }
    bool mountVolume(const QString &device, QString *) override
    {
        calls << "mount " + device;
        return true;
    }
};

// Stands in for the privileged shell call that formats the card; it works on the FakeVolumes list
// it is pointed at.
class FakeRunner : public CommandRunner
{
public:
    FakeVolumes *volumes = nullptr;
    int exitCode = 0;
    QString errorText;
    // When set, the formatted entry is taken off the list right after it is emptied, so the
    // sequence cannot find the card again.
    bool cardVanishes = false;
    QList<QStringList> calls;
    // Runs inside the format call, after it is logged and before any folder is touched.
    std::function<void()> whileFormatting;

    QVariantMap runShellScript(const QString &program, const QStringList &arguments,
                               bool administrator) override
    {
        // Each call is stored as program, then "admin" or "user", then the arguments; the tests
        // compare against this shape.
        calls << (QStringList{program, administrator ? "admin" : "user"} + arguments);
        // Once only, and taken out first: the hook may run the runner again.
        if (const auto hook = std::exchange(whileFormatting, nullptr))
            hook();
        // A nonzero code returns before any folder is touched, so a failed format leaves the
        // card's files as they were.
        if (exitCode != 0)
            return {{kErrorNumberKey, exitCode}, {kErrorMessageKey, errorText}};
        // The node to format is the last argument, which the expected calls place after "--"; only
        // the first entry on that node is emptied.
        for (qsizetype i = 0; i < volumes->volumes.size(); ++i) {
            VolumeDescription &v = volumes->volumes[i];
            if (v.deviceName != arguments.last())
                continue;
            // The folder is removed and then recreated, so the mount path still exists for later
            // checks.
            QDir dir(v.mountPath);
            dir.removeRecursively();
            dir.mkpath(".");
            v.volumeName = "NIVO";
            // Removal comes after the relabel, and the loop breaks at once, so the shifted indices
            // are never read.
            if (cardVanishes)
                volumes->volumes.removeAt(i);
            break;
        }
        return {};
    }
};

// Starts from the shared usbCard helper labelled OLDCARD and sets the size that the data rows
// vary.
VolumeDescription usbVolume(const QString &mountPath, const QString &device, quint64 size)
{
    VolumeDescription v = usbCard(mountPath, "OLDCARD", device);
    v.mediaSize = size;
    v.deviceModel = "Card Reader";
    return v;
}

// An unreadable or missing file gives an empty array, so it shows up as a failed comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes that are not a valid record, to show that the file is carried over
// as it stands.
const QByteArray kOwnConfig = QByteArray("own config\0\xff\x01", 14).repeated(20);

// The folders that keep a card's config.bin during a format.
QStringList keptFolders(const QString &tmp)
{
    // Counts only folders matching orv-config-* directly under the given path; an empty list means
    // no kept copy is left.
    return QDir(tmp).entryList({"orv-config-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Owns everything a run touches; the temporary root and all folders under it go away with the
// fixture.
struct Fixture
{
    QTemporaryDir root;
    FakeVolumes volumes;
    FakeRunner runner;
    QString cardPath;
    QString otherPath;

    QString tmp() const { return root.filePath("tmp"); }

    // The default size is the one the 4 GB data row uses. The second volume is 16 << 30 bytes and
    // is listed first, so card() gets the card by taking the last entry.
    explicit Fixture(quint64 cardSize = 3965190144ULL)
    {
        cardPath = root.filePath("card");
        otherPath = root.filePath("other");
        QDir().mkpath(cardPath);
        QDir().mkpath(otherPath);
        // The kept config.bin lands in here and goes with the fixture.
        QDir().mkpath(root.filePath("tmp"));
        // qputenv changes the whole process, so the most recently built Fixture decides where kept
        // folders go.
        qputenv("TMPDIR", root.filePath("tmp").toLocal8Bit());
        volumes.volumes = {usbVolume(otherPath, kOther, 16ULL << 30),
                           usbVolume(cardPath, kCard, cardSize)};
        runner.volumes = &volumes;
    }
    // Reads the current last entry, so after a swap or a removal it describes something else.
    // Tests that need the original card take it before running.
    TKUSBDiskEntity card() const
    {
        const VolumeDescription &v = volumes.volumes.last();
        return TKUSBDiskEntity(v.volumeName, QUrl::fromLocalFile(v.mountPath), v.deviceName,
                               v.deviceModel, v.mediaSize, v.mediaWritable, v.mediaWhole,
                               v.mediaPath);
    }
    // The second volume starts empty, so any entry there means something was written outside the
    // card.
    bool otherUntouched() const { return QDir(otherPath).isEmpty(); }
};

} // namespace

class TestFormatSequence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatsAndFinishesTheSameCard_data();
    void formatsAndFinishesTheSameCard();
    void stopsWithoutHarm_data();
    void stopsWithoutHarm();
    void stopsWhenTheDeviceHoldsAnotherVolume_data();
    void stopsWhenTheDeviceHoldsAnotherVolume();
    void reportsToTheGuiThreadStepByStep();
    void refusesASecondFormatOfTheSameCard();
};

// Two card sizes, each with the -s value it must produce. Only the 4 GB row puts a config.bin on
// the card, to show it is carried over rather than replaced by the default.
void TestFormatSequence::formatsAndFinishesTheSameCard_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<bool>("hasConfig");
    QTest::addColumn<QString>("cluster");

    QTest::newRow("4 GB card with config.bin") << quint64(3965190144ULL) << true << "32";
    QTest::newRow("8 GB card without config.bin") << quint64(7948206080ULL) << false << "128";
}

void TestFormatSequence::formatsAndFinishesTheSameCard()
{
    QFETCH(quint64, size);
    QFETCH(bool, hasConfig);
    QFETCH(QString, cluster);

    Fixture f(size);
    QVERIFY(f.root.isValid());
    if (hasConfig) {
        QFile config(f.cardPath + "/config.bin");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(kOwnConfig);
    }
    QDir(f.cardPath).mkdir("AlwaysMovie");
    // The temporary QFile creates an empty recording and closes it at the end of the statement;
    // after the format, AlwaysMovie must exist again but be empty.
    QFile(f.cardPath + "/AlwaysMovie/alwa_20250109_070503_F.avi").open(QIODevice::WriteOnly);

    // While the card is erased its config.bin waits in an owner-only folder.
    QByteArray keptWhileFormatting;
    QFile::Permissions keptFolderPermissions;
    // Runs while the card is blank. If there is not exactly one kept folder, nothing is captured,
    // and the checks below fail.
    f.runner.whileFormatting = [&] {
        const QStringList kept = keptFolders(f.tmp());
        if (kept.size() != 1)
            return;
        const QString folder = QDir(f.tmp()).filePath(kept.first());
        keptWhileFormatting = readAll(folder + "/config.bin");
        keptFolderPermissions = QFileInfo(folder).permissions();
    };

    ORVFormatSequence sequence(f.volumes, f.runner);
    QStringList messages;
    // A direct connection in the same thread, so messages arrive in emission order during run().
    connect(&sequence, &ORVFormatSequence::progressMessage, this,
            [&](const QString &m) { messages << m; });
    const ORVFormatResult result = sequence.run(f.card());

    QCOMPARE(result.status, ORVFormatResult::Succeeded);
    // All six steps in this order; "Disk searching..." comes after "Format completed!".
    QCOMPARE(messages, (QStringList{"Formatting...", "unmount disk...", "formatting...",
                                    "try mount...", "Format completed!", "Disk searching..."}));
    QCOMPARE(f.runner.calls.size(), 1);
    // takeFirst removes the program from the stored call, so the next comparison sees only the
    // flag and the arguments. Of the program, only its file name is checked.
    QCOMPARE(QFileInfo(f.runner.calls.first().takeFirst()).fileName(), QString("mkfs.fat"));
    // Every argument is fixed except -s, which follows the card size from the data row; the node
    // comes last, after "--".
    QCOMPARE(f.runner.calls.first(),
             (QStringList{"admin", "-a", "-F", "32", "-n", "NIVO", "-f", "2", "-b", "6", "-R", "32",
                          "-s", cluster, "--", kCard}));
    QCOMPARE(f.volumes.calls, (QStringList{"unmount " + kCard, "mount " + kCard}));

    // A card without config.bin gets defaultSettingFileBytes() written in its place.
    QCOMPARE(readAll(f.cardPath + "/config.bin"),
             hasConfig ? kOwnConfig : defaultSettingFileBytes());
    // The three recorder folders are recreated, and the old recording is gone.
    QCOMPARE(QDir(f.cardPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"AlwaysMovie", "EventMovie", "MotionMovie"}));
    QVERIFY(QDir(f.cardPath + "/AlwaysMovie").isEmpty());
    QVERIFY(f.otherUntouched());
    QVERIFY(result.displayString.contains("NIVO"));
    QCOMPARE(result.alert().text, result.displayString);

    if (hasConfig) {
        QCOMPARE(keptWhileFormatting, kOwnConfig);
        // The User flags describe the current user's access and are masked out. What is left must
        // be exactly the owner's read, write and execute, so group and others get nothing.
        QCOMPARE(keptFolderPermissions & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The card has its file back: the kept copy goes with the format.
    QVERIFY(result.savedConfigPath.isEmpty());
    // Once the card has its file back, the kept folder is removed and no path is reported.
    QCOMPARE(keptFolders(f.tmp()), QStringList());
}

// Each row makes one check refuse the card, or the format fail, or the card vanish. The expected
// status is stored as int so it fits a table column.
void TestFormatSequence::stopsWithoutHarm_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("configIsFolder");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("vanishes");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("formatted");
    QTest::addColumn<quint64>("size");

    const quint64 card = 3965190144ULL;
    QTest::newRow("not a USB volume")
        << "SATA" << false << 0 << false << int(ORVFormatResult::NotRemovableUsb) << false << card;
    // A folder named config.bin cannot be kept aside, so the run must stop before anything is
    // erased.
    QTest::newRow("config.bin cannot be kept")
        << "USB" << true << 0 << false << int(ORVFormatResult::ConfigNotSaved) << false << card;
    // The size is computed in quint64: 1023 * 1024 * 1024 = 1,072,693,248 bytes.
    QTest::newRow("too small for FAT32: 1023 MiB")
        << "USB" << false << 0 << false << int(ORVFormatResult::TooSmall) << false
        << quint64(1023) * 1024 * 1024;
    // Exit code 1 must map to WriteProtected, while 5 below must map to the general FormatFailed.
    QTest::newRow("exit 1: write-protected")
        << "USB" << false << 1 << false << int(ORVFormatResult::WriteProtected) << false << card;
    QTest::newRow("other failure")
        << "USB" << false << 5 << false << int(ORVFormatResult::FormatFailed) << false << card;
    // The only row where the format runs and succeeds. The runner then drops the card from the
    // list, so config.bin cannot be put back.
    QTest::newRow("card gone after the format")
        << "USB" << false << 0 << true << int(ORVFormatResult::CardNotFound) << true << card;
}

void TestFormatSequence::stopsWithoutHarm()
{
    QFETCH(QString, protocol);
    QFETCH(bool, configIsFolder);
    QFETCH(int, exitCode);
    QFETCH(bool, vanishes);
    QFETCH(int, status);
    QFETCH(bool, formatted);
    QFETCH(quint64, size);

    Fixture f(size);
    QVERIFY(f.root.isValid());
    // The last entry is the card, so only its protocol changes.
    f.volumes.volumes.last().deviceProtocol = protocol;
    f.runner.exitCode = exitCode;
    // The FormatFailed check below expects this text verbatim in the alert.
    f.runner.errorText = "mkfs.fat: unable to open " + kCard;
    f.runner.cardVanishes = vanishes;
    if (configIsFolder) {
        QVERIFY(QDir(f.cardPath).mkdir("config.bin"));
    } else {
        QFile config(f.cardPath + "/config.bin");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(kOwnConfig);
    }
    // Taken before the run: in the vanishing row, last() afterwards is the other volume.
    const TKUSBDiskEntity card = f.card();

    ORVFormatSequence sequence(f.volumes, f.runner);
    const ORVFormatResult result = sequence.run(card);

    QCOMPARE(int(result.status), status);
    // Nothing is ever written to the other volume, and the card is only
    // touched by the format command itself.
    QVERIFY(f.otherUntouched());
    // The runner is called only once a format command starts, so its log tells whether anything
    // could have been erased.
    const bool formatRan = !f.runner.calls.isEmpty();
    QCOMPARE(formatRan, !result.nothingErased());
    // The card kept its file, or got it back: no copy is left behind. Only
    // an erased card that could not get it back leaves it, named in the alert.
    QCOMPARE(keptFolders(f.tmp()).size(), result.savedConfigPath.isEmpty() ? 0 : 1);
    // In rows where nothing was erased, the card's own bytes must still be in place, except when
    // config.bin is a folder.
    if (!formatted && !configIsFolder)
        QCOMPARE(readAll(f.cardPath + "/config.bin"), kOwnConfig);
    // Only the vanishing row: the folder was emptied, and nothing could be restored into it.
    if (formatted)
        QVERIFY(QDir(f.cardPath).isEmpty());

    const FormatAlert alert = result.alert();
    QVERIFY(alert.text.startsWith(card.displayString()));
    switch (result.status) {
    case ORVFormatResult::WriteProtected:
        QVERIFY(alert.text.contains(qtTrId("msg.write_protected_disk")));
        // After a failed format the card is mounted again, so the last volume call is its mount.
        QVERIFY(f.volumes.calls.endsWith("mount " + kCard));
        break;
    case ORVFormatResult::FormatFailed:
        // The alert is exactly the card's display string, a newline, "Error:" and the runner's
        // message, with no space in between.
        QCOMPARE(alert.text, card.displayString() + "\nError:" + f.runner.errorText);
        QVERIFY(f.volumes.calls.endsWith("mount " + kCard));
        break;
    case ORVFormatResult::CardNotFound:
        // The user is told where the card's own config.bin waits.
        QCOMPARE(readAll(result.savedConfigPath), kOwnConfig);
        QVERIFY(alert.text.contains(result.savedConfigPath));
        break;
    case ORVFormatResult::TooSmall:
        QVERIFY(alert.text.contains("65,439 clusters"));
        break;
    default:
        break;
    }
}

// when names the point at which the card's node starts holding another volume.
void TestFormatSequence::stopsWhenTheDeviceHoldsAnotherVolume_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("mountCalls");
    QTest::addColumn<bool>("formatted");

    // "listed" swaps before the run, so nothing is unmounted. "unmount" swaps inside the unmount,
    // so there is no remount. "format" swaps during the command, so the card was already erased.
    QTest::newRow("another card in the reader since the list was made")
        << "listed" << int(ORVFormatResult::VolumeChanged) << QStringList() << false;
    QTest::newRow("swapped while it was unmounted")
        << "unmount" << int(ORVFormatResult::VolumeChanged) << QStringList{"unmount " + kCard}
        << false;
    QTest::newRow("swapped during the format")
        << "format" << int(ORVFormatResult::ChangedAfterFormat) << QStringList{"unmount " + kCard}
        << true;
}

void TestFormatSequence::stopsWhenTheDeviceHoldsAnotherVolume()
{
    QFETCH(QString, when);
    QFETCH(int, status);
    QFETCH(QStringList, mountCalls);
    QFETCH(bool, formatted);

    Fixture f;
    QVERIFY(f.root.isValid());
    {
        QFile config(f.cardPath + "/config.bin");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(kOwnConfig);
    }
    // The backup disk that takes the card's device node: same reader, so
    // the same node; its own serial, size and label.
    const auto swap = [&f] {
        VolumeDescription &v = f.volumes.volumes.last();
        v.driveSerial = "BACKUP-0042";
        v.mediaSize = 3ULL << 30;
        v.volumeName = "BACKUP";
    };
    // Taken before any swap, so it describes the card as it was first listed.
    const TKUSBDiskEntity chosen = f.card();
    if (when == "listed")
        swap();
    else if (when == "unmount")
        f.volumes.onUnmount = swap;
    else
        f.runner.whileFormatting = swap;

    ORVFormatSequence sequence(f.volumes, f.runner);
    sequence.setSettleTimeout(300);
    const ORVFormatResult result = sequence.run(chosen);

    QCOMPARE(int(result.status), status);
    // No row has a mount call: the sequence does not mount a node whose volume has changed.
    QCOMPARE(f.volumes.calls, mountCalls);
    QCOMPARE(f.runner.calls.size(), formatted ? 1 : 0);
    QVERIFY(f.otherUntouched());
    const FormatAlert alert = result.alert();
    // QVERIFY2 prints the whole alert text when the expected mismatch line is missing.
    QVERIFY2(alert.text.contains(kCard + ": its drive serial is BACKUP-0042, not none"),
             qPrintable(alert.text));
    if (formatted) {
        // Nothing written to what the node holds now; the card's own
        // config.bin waits where the alert says.
        QVERIFY(QDir(f.cardPath).isEmpty());
        QCOMPARE(readAll(result.savedConfigPath), kOwnConfig);
        QVERIFY(alert.text.contains(result.savedConfigPath));
    } else {
        // Refused before any erase, so the card keeps its file, and no kept copy remains.
        QCOMPARE(readAll(f.cardPath + "/config.bin"), kOwnConfig);
        QVERIFY(alert.text.contains(qtTrId("msg.format_volume_changed")));
        QCOMPARE(keptFolders(f.tmp()), QStringList());
    }
}

// Runs the sequence on a pool thread, as a real window would, with the progress messages and the
// result crossing back to this thread.
void TestFormatSequence::reportsToTheGuiThreadStepByStep()
{
    // As the format window uses it: the sequence on a pool thread, each step
    // shown on the GUI thread before the next one starts, the result queued.
    Fixture f;
    QVERIFY(f.root.isValid());
    ORVFormatSequence sequence(f.volumes, f.runner);
    QStringList messages;
    bool allOnGuiThread = true;
    // BlockingQueuedConnection makes the pool thread wait until each message has been handled
    // here, so steps are shown in order and the captured list is only touched on this thread.
    connect(
        &sequence, &ORVFormatSequence::progressMessage, this,
        [&](const QString &m) {
            allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread();
            messages << m;
        },
        Qt::BlockingQueuedConnection);
    std::optional<ORVFormatResult> finished;
    connect(
        &sequence, &ORVFormatSequence::finished, this,
        [&](const ORVFormatResult &r) { finished = r; }, Qt::QueuedConnection);

    const TKUSBDiskEntity card = f.card();
    QFuture<ORVFormatResult> future = QtConcurrent::run([&] { return sequence.run(card); });
    // QTRY_VERIFY spins the event loop, which delivers the blocking messages and then the queued
    // result; without it the pool thread would stay blocked on the first message.
    QTRY_VERIFY(finished.has_value());
    QCOMPARE(future.result().status, ORVFormatResult::Succeeded);
    QCOMPARE(finished->status, ORVFormatResult::Succeeded);
    QVERIFY(allOnGuiThread);
    QCOMPARE(messages.size(), 6);
    QCOMPARE(messages.last(), QString("Disk searching..."));
}

// A second sequence started while the first is still formatting the same card must be turned away.
void TestFormatSequence::refusesASecondFormatOfTheSameCard()
{
    Fixture f;
    QVERIFY(f.root.isValid());
    const TKUSBDiskEntity card = f.card();
    ORVFormatSequence first(f.volumes, f.runner);
    std::optional<ORVFormatResult> second;
    // Runs from inside the first run's format command, while the first still has the card; the
    // runner takes the hook out before calling it, so it is not called again.
    f.runner.whileFormatting = [&] {
        ORVFormatSequence other(f.volumes, f.runner);
        second = other.run(card);
    };
    QCOMPARE(first.run(card).status, ORVFormatResult::Succeeded);
    QVERIFY(second.has_value());
    QCOMPARE(second->status, ORVFormatResult::AlreadyRunning);
    // Only the first run reached the runner; the second stopped before any command.
    QCOMPARE(f.runner.calls.size(), 1);
    // Once the first has ended, the card can be formatted again.
    QCOMPARE(first.run(f.card()).status, ORVFormatResult::Succeeded);
}

// Runs with a QCoreApplication, since no widgets are created.
QTEST_GUILESS_MAIN(TestFormatSequence)
#include "tst_format_sequence.moc"
