#include "AviTelemetryWriter.h"
#include "export/FolderEvents.h"
#include "export/GPeakDetector.h"
#include "library/ORVMediaList.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A card's worth of one-minute recordings (ten G-sensor samples and one GPS
// record a second, as the recorder writes them), and the events of the folder
// against the bare extraction of the same files one after the other: what
// the existing walk costs, which the event scan reuses.
namespace {

constexpr int kRecordings = 300;

struct Folder
{
    Folder()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("orv.*=false"));
        const QDir root(dir.path());
        root.mkpath(QStringLiteral("AlwaysMovie"));
        avi::Drive drive;
        for (int i = 0; i < kRecordings; ++i) {
            avi::TelemetryBuilder builder;
            const QDateTime start = drive.utc;
            avi::driveOn(builder, drive, 60);
            const QString name = QStringLiteral("AlwaysMovie/alwa_%1_F.avi")
                                     .arg(start.toString(QStringLiteral("yyyyMMdd_HHmmss")));
            QFile f(root.filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(avi::riff({builder.junkChunk()}));
        }
        medias = ORVMediaList::scanDirectory(dir.path());
    }
    QTemporaryDir dir;
    QList<ORVMediaPtr> medias;
};

Folder &folder()
{
    static Folder f;
    return f;
}

void BM_ExtractionOneByOne(benchmark::State &state)
{
    const QList<ORVMediaPtr> &medias = folder().medias;
    for (auto _ : state) {
        qsizetype samples = 0;
        for (const ORVMediaPtr &m : medias) {
            ORVBlackBoxData data;
            data.ExtractStreamInformation(QFile::encodeName(m->path()).constData());
            samples += data.m_GSensors().size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["recordings"] = double(medias.size());
}
BENCHMARK(BM_ExtractionOneByOne)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Argument: the threshold in hundredths of g. At the recorder's 0.45 g the
// drive's knocks (0.35 g) stay under it; at 0.30 g every recording has some,
// so every sample is measured against its baseline.
void BM_FolderEvents(benchmark::State &state)
{
    const QList<ORVMediaPtr> &medias = folder().medias;
    const auto thresholds = ImpactThresholds::uniform(int(state.range(0)));
    qsizetype events = 0;
    for (auto _ : state) {
        const FolderEvents::Result result = FolderEvents::scan(medias, thresholds);
        events = result.events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["recordings"] = double(medias.size());
    state.counters["events"] = double(events);
}
BENCHMARK(BM_FolderEvents)
    ->Arg(45)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The peak search alone over an hour of samples, at the argument's threshold.
void BM_PeaksOfAnHour(benchmark::State &state)
{
    avi::TelemetryBuilder builder = avi::plausibleDrive(3600);
    ORVBlackBoxData data;
    const QByteArray bytes = avi::riff({builder.junkChunk()});
    data.ExtractStreamInformationFromBytes(std::span(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GPeakDetector::detect(data, ImpactThresholds::uniform(int(state.range(0)))));
    state.counters["samples"] = double(data.m_GSensors().size());
}
BENCHMARK(BM_PeaksOfAnHour)->Arg(45)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
