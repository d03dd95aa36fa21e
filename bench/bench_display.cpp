#include "AviTelemetryWriter.h"
#include "player/GraphView.h"
#include "player/ORVTelemetryDisplay.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

// The telemetry display during playback: the G-sensor graph at 600 × 130
// with one hour of samples (36,000), drawn into an image, and one position
// update of the presenter (texts, cursor, the map page call to a fake page).

namespace {

constexpr int kHourSamples = 36000;

QList<ORVGSensor> hourOfSamples()
{
    QList<ORVGSensor> samples;
    samples.reserve(kHourSamples);
    for (int i = 0; i < kHourSamples; ++i) {
        const float t = float(i) / 10;
        samples.append(
            ORVGSensor(0.3f * std::sin(t / 7), 0.2f * std::cos(t / 3), 1.0f + 0.1f * std::sin(t)));
    }
    return samples;
}

std::shared_ptr<const ORVBlackBoxData> hourOfTelemetry()
{
    static std::shared_ptr<const ORVBlackBoxData> store = [] {
        const QByteArray bytes = avi::riff({avi::plausibleDrive(3600).junkChunk()});
        auto data = std::make_shared<ORVBlackBoxData>();
        data->ExtractStreamInformationFromBytes(
            {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
        return std::shared_ptr<const ORVBlackBoxData>(std::move(data));
    }();
    return store;
}

QImage target()
{
    QImage image(600, 130, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(17, 20, 24));
    return image;
}

// New samples: the cached drawing is rebuilt (grid, labels, three curves).
void BM_GraphRedrawNewData(benchmark::State &state)
{
    GraphView view;
    view.resize(600, 130);
    const QList<ORVGSensor> samples = hourOfSamples();
    QImage image = target();
    for (auto _ : state) {
        view.setGraphData(samples);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GraphRedrawNewData)->Unit(benchmark::kMicrosecond);

// A new cursor position: the cached drawing and the cursor.
void BM_GraphRedrawCursor(benchmark::State &state)
{
    GraphView view;
    view.resize(600, 130);
    view.setGraphData(hourOfSamples());
    QImage image = target();
    view.render(&image);
    double position = 0;
    for (auto _ : state) {
        position = std::fmod(position + 0.001, 1.0);
        view.updateTimePosition(position);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GraphRedrawCursor)->Unit(benchmark::kMicrosecond);

// One position update as playback sends it: the eight fields, the cursor, the
// page call, and the graph's redraw that the cursor move asks for.
void BM_PositionUpdate(benchmark::State &state)
{
    QWidget window;
    QLabel fields[8];
    for (QLabel &field : fields)
        field.setParent(&window);
    auto *graph = new GraphView(&window);
    graph->resize(600, 130);
    ORVTelemetryDisplay display;
    display.setFields({&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5],
                       &fields[6], &fields[7]});
    display.setGraphView(graph);
    qsizetype scriptBytes = 0;
    QObject::connect(&display, &ORVTelemetryDisplay::mapScriptRequested,
                     [&scriptBytes](const QString &script) { scriptBytes += script.size(); });
    display.endExtraction(hourOfTelemetry());
    QImage image = target();
    double position = 0;
    for (auto _ : state) {
        position = std::fmod(position + 0.000731, 1.0);
        display.updatePosition(position);
        graph->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    benchmark::DoNotOptimize(scriptBytes);
    state.counters["samples"] = double(hourOfTelemetry()->m_GSensors().size());
}
BENCHMARK(BM_PositionUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("orv.*=false"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
