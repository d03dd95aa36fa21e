/*
 * Writes a GPX track: a header naming the tool and the file's base name, a point per entry, then
 * the footer; rowDone follows only entries whose point was written.
 */
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/TelemetryGpxWriter.h"

#include <QFileInfo>

void telemetryGpx(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path)
{
    const TelemetryGpxWriter track(data);
    std::string &out = sink.text();
    TelemetryGpxWriter::appendHeader(out, "orv-cli", QFileInfo(path).fileName());
    for (qsizetype i = 0; i < track.entryCount(); ++i) {
        if (track.appendPoint(out, i))
            sink.rowDone();
    }
    TelemetryGpxWriter::appendFooter(out);
}
