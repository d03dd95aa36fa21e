/*
 * Tests impact detection on G-sensor series, and the thresholds it uses. Synthetic series from
 * series() and times() go straight into GPeakDetector::detect, with each expected peak given as a
 * sample index and an axis. ImpactThresholds is checked for reading a settings record, parsing
 * typed g values and finding config.bin for a folder. FolderEvents::scan runs over a scanned
 * temporary folder of fixture recordings, and its events are compared as readable lines.
 */
#include "EventFixture.h"
#include "export/FolderEvents.h"
#include "export/GPeakDetector.h"
#include "export/ImpactThresholds.h"
#include "library/ORVMediaList.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sys/stat.h>

namespace {

// One added jolt: g is added to the chosen axis at sample index.
struct Spike
{
    int index;
    char axis;
    double g;
};

// A standing car at `count` samples, `intervalMs` apart, tilted (x 0.3 g,
// y −0.2 g) under gravity (z 1 g), with spikes added.
QList<ORVGSensor> series(int count, const QList<Spike> &spikes)
{
    QList<ORVGSensor> samples;
    for (int i = 0; i < count; ++i) {
        // The resting reading every sample starts from; spikes are added on top.
        double x = 0.3, y = -0.2, z = 1.0;
        for (const Spike &s : spikes) {
            if (s.index == i)
                (s.axis == 'x' ? x : s.axis == 'y' ? y : z) += s.g;
        }
        samples.append(ORVGSensor(float(x), float(y), float(z)));
    }
    return samples;
}

// Millisecond timestamps starting at 123456, intervalMs apart.
QList<qint64> times(int count, qint64 intervalMs)
{
    QList<qint64> t;
    for (int i = 0; i < count; ++i)
        t.append(123456 + i * intervalMs);
    return t;
}

} // namespace

// Registered so QFETCH can carry these types as test columns.
Q_DECLARE_METATYPE(QList<Spike>)
Q_DECLARE_METATYPE(ImpactThresholds)

class TestGPeaks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detect_data();
    void detect();
    void peakFields();
    void clockGoingBack();
    void thresholdsFromRecord();
    void parseG_data();
    void parseG();
    void thresholdsForFolder();
    void folderEvents();
};

void TestGPeaks::detect_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("intervalMs");
    QTest::addColumn<QList<Spike>>("spikes");
    QTest::addColumn<ImpactThresholds>("thresholds");
    // Each peak as index and axis.
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("axes");

    // Per axis in hundredths of a g: x 50, y 45, z 45.
    const ImpactThresholds card = ImpactThresholds::defaults(); // 0.50/0.45/0.45
    QTest::newRow("no samples") << 0 << 100LL << QList<Spike>{} << card << QList<int>{} << "";
    // A single sample yields no peak, however far it lies from zero.
    QTest::newRow("one sample far from zero")
        << 1 << 100LL << QList<Spike>{{0, 'x', 1.4}} << card << QList<int>{} << "";
    // Even at 0.05 g, the steady tilt and gravity give no peak, since departures count from the
    // resting level.
    QTest::newRow("tilt and gravity are no impact")
        << 200 << 100LL << QList<Spike>{} << ImpactThresholds::uniform(5) << QList<int>{} << "";
    QTest::newRow("one knock on x")
        << 100 << 100LL << QList<Spike>{{40, 'x', 0.6}} << card << QList<int>{40} << "x";
    QTest::newRow("braking is a negative departure")
        << 100 << 100LL << QList<Spike>{{40, 'y', -0.7}} << card << QList<int>{40} << "y";
    // A departure must exceed the threshold: 0.5 g against x's 0.50 gives nothing.
    QTest::newRow("exactly the threshold is not over it")
        << 100 << 100LL << QList<Spike>{{40, 'x', 0.5}} << card << QList<int>{} << "";
    QTest::newRow("0.47 g passes y's 0.45")
        << 100 << 100LL << QList<Spike>{{40, 'y', 0.47}} << card << QList<int>{40} << "y";
    QTest::newRow("0.47 g stays under x's 0.50")
        << 100 << 100LL << QList<Spike>{{40, 'x', 0.47}} << card << QList<int>{} << "";
    // At 100 ms per sample, indexes 30 and 45 lie 1.5 s apart, so they merge, and the larger
    // departure, 0.9 on z, names the peak.
    QTest::newRow("1.5 s apart: one impact at the larger")
        << 100 << 100LL << QList<Spike>{{30, 'x', 0.6}, {45, 'z', -0.9}} << card << QList<int>{45}
        << "z";
    // Indexes 30 and 50 are exactly 2.0 s apart and still merge; the 0.9 at 30 wins.
    QTest::newRow("2.0 s apart: still one")
        << 100 << 100LL << QList<Spike>{{30, 'x', 0.9}, {50, 'x', 0.6}} << card << QList<int>{30}
        << "x";
    // 25 samples apart, 2.5 s, is far enough for two peaks.
    QTest::newRow("2.5 s apart: two")
        << 100 << 100LL << QList<Spike>{{30, 'x', 0.6}, {55, 'y', 0.6}} << card
        << QList<int>{30, 55} << "xy";
    // Knocks at 10, 28 and 46 are 1.8 s from each neighbour but 3.6 s from first to last. The gap
    // therefore counts from the previous knock, and the chain stays one peak at its largest, 0.8
    // at 46.
    QTest::newRow("a chain of knocks each under 2 s apart is one")
        << 120 << 100LL << QList<Spike>{{10, 'x', 0.6}, {28, 'x', 0.6}, {46, 'x', 0.8}} << card
        << QList<int>{46} << "x";
    // 30 samples at 50 ms are 1.5 s, so these merge, where at 100 ms they would be 3 s apart.
    QTest::newRow("the gap is in time, not samples (50 ms apart)")
        << 200 << 50LL << QList<Spike>{{40, 'x', 0.6}, {70, 'x', 0.7}} << card << QList<int>{70}
        << "x";
    // On sample 40, x at 0.55 and z at 0.7 both pass; z's larger departure names the axis.
    QTest::newRow("per sample the largest axis over its threshold")
        << 100 << 100LL << QList<Spike>{{40, 'x', 0.55}, {40, 'z', 0.7}} << card << QList<int>{40}
        << "z";
    QTest::newRow("a user threshold for all axes")
        << 100 << 100LL << QList<Spike>{{40, 'x', 0.35}} << ImpactThresholds::uniform(30)
        << QList<int>{40} << "x";
    // A knock on sample 0 is found as well.
    QTest::newRow("a knock at the very start")
        << 100 << 100LL << QList<Spike>{{0, 'z', 0.8}} << card << QList<int>{0} << "z";
}

void TestGPeaks::detect()
{
    QFETCH(int, count);
    QFETCH(qint64, intervalMs);
    QFETCH(QList<Spike>, spikes);
    QFETCH(ImpactThresholds, thresholds);
    QFETCH(QList<int>, indexes);
    QFETCH(QString, axes);

    const QList<GPeak> peaks =
        GPeakDetector::detect(series(count, spikes), times(count, intervalMs), thresholds);
    QList<int> gotIndexes;
    QString gotAxes;
    for (const GPeak &p : peaks) {
        gotIndexes.append(int(p.index));
        gotAxes += QLatin1Char(p.axis);
    }
    QCOMPARE(gotIndexes, indexes);
    QCOMPARE(gotAxes, axes);
}

void TestGPeaks::peakFields()
{
    // The departure is measured from the tilted baseline, not from zero.
    const QList<GPeak> peaks = GPeakDetector::detect(series(100, {{40, 'x', -0.75}}),
                                                     times(100, 100), ImpactThresholds::defaults());
    QCOMPARE(peaks.size(), 1);
    const GPeak &p = peaks.first();
    // Sample 40 at 100 ms per sample lies 4000 ms from the first.
    QCOMPARE(p.offsetMs, 4000);
    // The departure is the spike itself, -0.75 from the 0.3 g rest; the value is the raw reading
    // 0.3 - 0.75 = -0.45.
    QVERIFY(qAbs(p.departure - -0.75) < 1e-6);
    QVERIFY(qAbs(p.value - -0.45) < 1e-6);
    // The display shows sample trunc(position × count): this one.
    QCOMPARE(qsizetype(p.position * 100), p.index);

    // Without times the recorder's 10 Hz is assumed.
    const QList<GPeak> untimed =
        GPeakDetector::detect(series(100, {{40, 'x', 0.8}}), {}, ImpactThresholds::defaults());
    QCOMPARE(untimed.size(), 1);
    QCOMPARE(untimed.first().offsetMs, 4000);
}

void TestGPeaks::clockGoingBack()
{
    // A damaged clock (back steps, extremes) must neither crash nor hang.
    QList<qint64> t = times(60, 100);
    // Corrupt times, a step back to zero and both extremes of qint64, all before the real knock at
    // sample 50.
    t[10] = 0;
    t[20] = std::numeric_limits<qint64>::min();
    t[30] = std::numeric_limits<qint64>::max();
    const QList<GPeak> peaks =
        GPeakDetector::detect(series(60, {{50, 'x', 0.9}}), t, ImpactThresholds::defaults());
    QCOMPARE(peaks.size(), 1);
    // Only the knock at 50 is found; the bad times add no peak.
    QCOMPARE(peaks.first().index, 50);
}

void TestGPeaks::thresholdsFromRecord()
{
    _FILEDATA record;
    fillDefaultFileData(&record);
    record.gsen_x_threshold = 30;
    record.gsen_y_threshold = 0;   // would make every sample a peak
    record.gsen_z_threshold = 151; // above what the recorder's page takes
    // Out-of-range fields fall back to the default for their axis, y and z to 45, while the valid
    // 30 is kept.
    const ImpactThresholds t = ImpactThresholds::fromRecord(record);
    QCOMPARE(t.x, 30);
    QCOMPARE(t.y, 45);
    QCOMPARE(t.z, 45);
    QCOMPARE(t.source, ImpactThresholds::Source::Card);
    // Differing axes print as three values; a uniform threshold prints as one.
    QCOMPARE(t.text(), QStringLiteral("0.30/0.45/0.45 g"));
    QCOMPARE(ImpactThresholds::uniform(105).text(), QStringLiteral("1.05 g"));
}

void TestGPeaks::parseG_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hundredths"); // -1: refused
    QTest::newRow("half") << "0.5" << 50;
    QTest::newRow("leading point") << ".25" << 25;
    // 0.333 becomes 33 hundredths.
    QTest::newRow("rounded") << "0.333" << 33;
    QTest::newRow("lowest") << "0.05" << 5;
    QTest::newRow("highest") << "1.5" << 150;
    // Accepted values run from 0.05 to 1.50 g inclusive, so 0.04 and 1.51 are refused.
    QTest::newRow("too low") << "0.04" << -1;
    QTest::newRow("too high") << "1.51" << -1;
    // Only plain decimal text is taken; exponents, signs, words and empty text are refused.
    QTest::newRow("exponent") << "5e-1" << -1;
    QTest::newRow("negative") << "-0.5" << -1;
    QTest::newRow("word") << "half" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestGPeaks::parseG()
{
    QFETCH(QString, text);
    QFETCH(int, hundredths);
    // value_or(-1) turns a refusal into the -1 the table expects.
    QCOMPARE(ImpactThresholds::parseG(text).value_or(-1), hundredths);
}

void TestGPeaks::thresholdsForFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("EventMovie")));
    // No config.bin: the default record's values.
    QCOMPARE(ImpactThresholds::forFolder(dir.path()), ImpactThresholds::defaults());

    _FILEDATA record;
    fillDefaultFileData(&record);
    record.gsen_x_threshold = 70;
    // The negated check expects writeSettingFile to return false when it writes the file.
    QVERIFY(!writeSettingFile(record, root.filePath(QStringLiteral("config.bin"))));
    QString used;
    const ImpactThresholds top = ImpactThresholds::forFolder(dir.path(), &used);
    QCOMPARE(top.x, 70);
    QCOMPARE(top.source, ImpactThresholds::Source::Card);
    // Through used, forFolder reports the absolute path of the file it read.
    QCOMPARE(used, QFileInfo(root.filePath(QStringLiteral("config.bin"))).absoluteFilePath());
    // The folder of one kind of recording finds the card's file above it.
    QCOMPARE(ImpactThresholds::forFolder(root.filePath(QStringLiteral("EventMovie"))).x, 70);

    // A file of another size is not the recorder's record.
    QFile cut(root.filePath(QStringLiteral("config.bin")));
    QVERIFY(cut.open(QIODevice::ReadWrite));
    // Cut to 100 bytes, config.bin no longer has the record's size, so forFolder returns the
    // defaults again.
    QVERIFY(cut.resize(100));
    cut.close();
    QCOMPARE(ImpactThresholds::forFolder(dir.path()), ImpactThresholds::defaults());
}

void TestGPeaks::folderEvents()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    using eventfixture::writeRecording;
    // Front and rear of one minute carry the same telemetry and its knock.
    QVERIFY(writeRecording(root, "AlwaysMovie/alwa_20250109_070500_F.avi", 600,
                           {{125, 'x', 160}, {400, 'y', -200}}));
    // The rear twin's identical knocks bring no events of their own into the expected list.
    QVERIFY(writeRecording(root, "AlwaysMovie/alwa_20250109_070500_R.avi", 600,
                           {{125, 'x', 160}, {400, 'y', -200}}));
    QVERIFY(writeRecording(root, "AlwaysMovie/alwa_20250109_070600_F.avi", 600));
    QVERIFY(writeRecording(root, "EventMovie/event_20250109_070700.avi", 300, {{50, 'z', 180}}));
    QVERIFY(writeRecording(root, "MotionMovie/motion_20250109_070800.avi", 300));
    // A rear recording without its front has peaks of its own.
    QVERIFY(writeRecording(root, "AlwaysMovie/alwa_20250109_235959_R.avi", 100, {{99, 'x', 200}}));
    // A FIFO named like a recording is listed but must not be read (it would block).
    QCOMPARE(mkfifo(QFile::encodeName(
                        root.filePath(QStringLiteral("AlwaysMovie/alwa_20250109_070900_F.avi")))
                        .constData(),
                    0600),
             0);

    const QList<ORVMediaPtr> medias = ORVMediaList::scanDirectory(dir.path());
    // Seven entries: the five recordings, the lone rear one and the FIFO.
    QCOMPARE(medias.size(), 7);
    const FolderEvents::Result result =
        FolderEvents::scan(medias, ImpactThresholds::defaults(), [] { return true; });
    QVERIFY(result.complete);

    QStringList got;
    for (const FolderEvent &e : result.events)
        got << QStringLiteral("%1 %2 %3 %4")
                   .arg(e.media->fileName(), QLatin1String(FolderEvent::kindName(e.kind)),
                        e.clockText())
                   .arg(e.kind == FolderEvent::Kind::GPeak ? QChar::fromLatin1(e.peak.axis)
                                                           : QChar(u'-'));
    // The times fit 100 ms per sample and are shown in whole seconds: sample 125 is 12.5 s after
    // 07:05:00, printed 07:05:12, and sample 50 of the event file gives 07:07:05. Event and motion
    // recordings also get a mark at their own start, with no axis.
    const QStringList expected{
        "alwa_20250109_070500_F.avi g-peak 2025-01-09 07:05:12 x",
        "alwa_20250109_070500_F.avi g-peak 2025-01-09 07:05:40 y",
        "event_20250109_070700.avi event-recording 2025-01-09 07:07:00 -",
        "event_20250109_070700.avi g-peak 2025-01-09 07:07:05 z",
        "motion_20250109_070800.avi motion-recording 2025-01-09 07:08:00 -",
        // Past midnight the clock goes on into the next day.
        "alwa_20250109_235959_R.avi g-peak 2025-01-10 00:00:08 x",
    };
    QCOMPARE(got, expected);
    // mediaIndex is the event's position in the list passed to scan.
    QCOMPARE(result.events.first().mediaIndex, medias.indexOf(result.events.first().media));

    // The file that could not be read is named.
    QCOMPARE(result.problems.size(), 1);
    // The FIFO is the only problem reported.
    QVERIFY(result.problems.first().path.endsWith(QStringLiteral("070900_F.avi")));

    // A scan called off says so.
    const FolderEvents::Result stopped =
        FolderEvents::scan(medias, ImpactThresholds::defaults(), [] { return false; });
    // A callback returning false stops the scan, and complete stays false.
    QVERIFY(!stopped.complete);
}

QTEST_GUILESS_MAIN(TestGPeaks)
#include "tst_g_peaks.moc"
