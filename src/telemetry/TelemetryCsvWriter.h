#pragma once

#include <QtGlobal>

#include <string>

class ORVBlackBoxData;

// The telemetry table of one recording: what the main window shows at each
// G-sensor sample, one row per sample. orv-cli prints it as it is and the clip
// export writes it beside a clip with each row's clock time in front. Numbers
// are written without the C locale (a decimal comma would break the columns),
// straight into the caller's text: an hour of telemetry is 36,000 rows.
class TelemetryCsvWriter
{
public:
    // The header line, with its line end.
    static constexpr const char *kHeader =
        "index,position,x,y,z,latitude,longitude,speed,speed_unit,hdop,satellites\n";

    TelemetryCsvWriter(const ORVBlackBoxData &data, bool mileDisplay);

    qsizetype rowCount() const;
    // Appends the row of sample `index` (0 .. rowCount() - 1) with its line end.
    void appendRow(std::string &out, qsizetype index) const;

private:
    const ORVBlackBoxData &m_data;
    bool m_mileDisplay;
    std::string m_unit;
};
