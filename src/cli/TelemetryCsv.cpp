/*
 * Writes the CSV header, then each row of TelemetryCsvWriter's table, telling the sink after every
 * row.
 */
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/TelemetryCsvWriter.h"

void telemetryCsv(TelemetrySink &sink, const ORVBlackBoxData &data, bool mileDisplay)
{
    const TelemetryCsvWriter table(data, mileDisplay);
    std::string &out = sink.text();
    out += TelemetryCsvWriter::kHeader;
    for (qsizetype i = 0; i < table.rowCount(); ++i) {
        table.appendRow(out, i);
        sink.rowDone();
    }
}
