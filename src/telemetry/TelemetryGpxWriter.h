#pragma once

#include <QString>

#include <string>
#include <string_view>

class ORVBlackBoxData;

// A GPX 1.1 track of recordings' GPS records, as orv-cli prints it for one
// recording and the clip export writes it for the part of each recording a
// clip takes. The point of a record is what the main window shows where the
// record's first entry is chosen; numbers are written without the C locale.
class TelemetryGpxWriter
{
public:
    // The XML declaration, the gpx element and the track's opening with its name.
    static void appendHeader(std::string &out, std::string_view creator, const QString &trackName);
    static void appendFooter(std::string &out);

    explicit TelemetryGpxWriter(const ORVBlackBoxData &data);

    // How many entries the recording's GPS list has; an entry's play position
    // is its index divided by this count.
    qsizetype entryCount() const;
    // Appends the track point of entry `index` (0 .. entryCount() - 1) and
    // says whether it did: there is none when the entry repeats the GPS record
    // of the one before it, or when the record is no place on earth.
    bool appendPoint(std::string &out, qsizetype index) const;

private:
    const ORVBlackBoxData &m_data;
};
