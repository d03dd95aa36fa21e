/*
 * Reads the telemetry of each clip segment's front recording and keeps it beside its segment in
 * m_parts, so load() must run before csv(), gpx() or overlayText() give anything past their
 * headers or the bare clock. Each telemetry row is placed on the clock by spreading the rows
 * evenly over the segment's duration from its fileStartUs. Only rows whose clock falls in the
 * segment's half-open span [fromUs, toUs) are written. The overlay runs the other way, finding the
 * segment that holds a clock time and turning it back into a play position.
 */
#include "export/ClipTelemetry.h"

#include "common/NumberText.h"
#include "telemetry/TelemetryCsvWriter.h"
#include "telemetry/TelemetryGpxWriter.h"
#include "telemetry/TelemetryReadout.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

namespace {

using numbertext::appendFixed;

// Row i of count sits at floor(durationUs * i / count) past fileStartUs; with fileStartUs
// 1,000,000, durationUs 60,000,000 and 600 rows, row 10 lands at 2,000,000. Callers only pass
// count as the loop bound, so it is at least 1 here.
std::int64_t rowClock(const ClipSegment &segment, qsizetype index, qsizetype count)
{
    return segment.fileStartUs +
           std::int64_t(std::floor(double(segment.durationUs) * double(index) / double(count)));
}

// Half-open, so a clock exactly on toUs belongs to the following segment instead of both.
bool inSpan(const ClipSegment &segment, std::int64_t clockUs)
{
    return clockUs >= segment.fromUs && clockUs < segment.toUs;
}

} // namespace

void ClipTelemetry::load(const QList<ClipSegment> &segments)
{
    // Cleared first so a second load replaces the parts instead of adding to them.
    m_parts.clear();
    for (const ClipSegment &segment : segments) {
        auto data = std::make_shared<ORVBlackBoxData>();
        // encodeName gives the file name in the local 8-bit encoding the char-string API takes.
        data->ExtractStreamInformation(QFile::encodeName(segment.frontPath).constData());
        m_parts.append({segment, std::move(data)});
    }
}

std::string ClipTelemetry::clockText(std::int64_t clockUs, bool withMilliseconds)
{
    // Dividing by 1000 drops the sub-millisecond part, and UTC keeps the time exactly as counted,
    // with no zone shift.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(clockUs / 1000, Qt::UTC);
    return time
        .toString(withMilliseconds ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

std::string ClipTelemetry::csv(bool mileDisplay) const
{
    std::string out = "clock_time,";
    out += TelemetryCsvWriter::kHeader;
    for (const Part &part : m_parts) {
        const TelemetryCsvWriter table(*part.data, mileDisplay);
        const qsizetype n = table.rowCount();
        for (qsizetype i = 0; i < n; ++i) {
            const std::int64_t clock = rowClock(part.segment, i, n);
            // Rows before or after the segment's span are left out, so the rows cover only the
            // clip.
            if (!inSpan(part.segment, clock))
                continue;
            out += clockText(clock, true);
            out += ',';
            table.appendRow(out, i);
        }
    }
    return out;
}

std::string ClipTelemetry::gpx(const QString &trackName) const
{
    std::string out;
    TelemetryGpxWriter::appendHeader(out, "ORV Companion", trackName);
    for (const Part &part : m_parts) {
        const TelemetryGpxWriter track(*part.data);
        const qsizetype n = track.entryCount();
        for (qsizetype i = 0; i < n; ++i) {
            if (inSpan(part.segment, rowClock(part.segment, i, n)))
                track.appendPoint(out, i);
        }
    }
    TelemetryGpxWriter::appendFooter(out);
    return out;
}

// Returns the first part whose span holds the clock, or nullptr when none does.
const ClipTelemetry::Part *ClipTelemetry::partAt(std::int64_t clockUs) const
{
    for (const Part &part : m_parts) {
        if (inSpan(part.segment, clockUs))
            return &part;
    }
    return nullptr;
}

QByteArray ClipTelemetry::overlayText(std::int64_t clockUs, bool mileDisplay) const
{
    std::string text = clockText(clockUs, false);
    const Part *part = partAt(clockUs);
    // A zero duration would divide by zero below, so that case shows only the time.
    if (part && part->segment.durationUs > 0) {
        // A clock 30,000,000 µs past a 60,000,000 µs recording's start gives position 0.5.
        const double position =
            double(clockUs - part->segment.fileStartUs) / double(part->segment.durationUs);
        const TelemetryReadout::Gps gps =
            TelemetryReadout::gpsAt(*part->data, position, mileDisplay);
        // Without a GPS record the text stays the bare clock time.
        if (gps.hasRecord) {
            text += "   ";
            text += TelemetryReadout::speedText(gps).toStdString();
            text += "   ";
            appendFixed(text, gps.latitude, 4);
            text += ", ";
            appendFixed(text, gps.longitude, 4);
        }
    }
    return QByteArray::fromStdString(text);
}
