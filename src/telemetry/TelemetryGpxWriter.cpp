/*
 * Writes a GPX track. appendHeader opens the document and names the track, appendPoint adds one
 * trkpt per distinct, placeable GPS record, and appendFooter closes it, so callers put header,
 * points in index order, then footer into one string. Each point takes its coordinates from
 * TelemetryReadout at the entry's play position, and its time from the NMEA fix chosen at that
 * position.
 */
#include "telemetry/TelemetryGpxWriter.h"

#include "common/NumberText.h"
#include "telemetry/ORVBlackBoxData.h"
#include "telemetry/TelemetryReadout.h"

#include <QDate>

#include <cmath>

namespace {

// Works on the UTF-8 bytes: as unsigned values, the bytes of multi-byte characters are 0x80 or
// above, so they pass through unchanged.
void appendXmlText(std::string &out, const QString &text)
{
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters other than tab and line ends are not allowed in XML.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += '?';
            else
                out += c;
        }
    }
}

void appendPadded(std::string &out, unsigned value, int width)
{
    std::string digits;
    numbertext::appendInteger(digits, value);
    // Zeros go in front of the digits, so 7 with width 2 becomes "07"; a value longer than the
    // width is written whole.
    for (auto pad = int(digits.size()); pad < width; ++pad)
        out += '0';
    out += digits;
}

// The fix's UTC time, when the RMC sentence gave it a real date and time.
void appendTime(std::string &out, const _SYSTEMTIME &t)
{
    // A date with month or day 0 fails QDate::isValid, so a fix without a scanned RMC date gives
    // the point no time element.
    if (!QDate::isValid(t.wYear, t.wMonth, t.wDay) || t.wHour > 23 || t.wMinute > 59 ||
        t.wSecond > 59 || t.wMilliseconds > 999)
        return;
    out += "<time>";
    const struct
    {
        unsigned value;
        int width;
        const char *after;
    } fields[] = {{t.wYear, 4, "-"}, {t.wMonth, 2, "-"},  {t.wDay, 2, "T"},
                  {t.wHour, 2, ":"}, {t.wMinute, 2, ":"}, {t.wSecond, 2, ""}};
    for (const auto &field : fields) {
        appendPadded(out, field.value, field.width);
        out += field.after;
    }
    // Milliseconds are written only when nonzero, so a time reads 12:30:05.250Z but 12:30:05Z.
    if (t.wMilliseconds != 0) {
        out += '.';
        appendPadded(out, t.wMilliseconds, 3);
    }
    out += "Z</time>";
}

// The entries of one G-sensor second share their GPS record.
bool sameRecord(const ORVAviGpsData &a, const ORVAviGpsData &b)
{
    if (&a.data() == &b.data())
        return true;
    const _AVI_GPS_DATA_T &x = a.data();
    const _AVI_GPS_DATA_T &y = b.data();
    // Separate copies with equal time, position, speed and unit count as one record.
    return x.nTimestamp == y.nTimestamp && x.fLatitude == y.fLatitude &&
           x.fLongitude == y.fLongitude && x.fSpeed == y.fSpeed && x.KM == y.KM;
}

} // namespace

void TelemetryGpxWriter::appendHeader(std::string &out, std::string_view creator,
                                      const QString &trackName)
{
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"";
    out += creator;
    out += "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk>\n<name>";
    appendXmlText(out, trackName);
    out += "</name>\n<trkseg>\n";
}

void TelemetryGpxWriter::appendFooter(std::string &out)
{
    out += "</trkseg>\n</trk>\n</gpx>\n";
}

TelemetryGpxWriter::TelemetryGpxWriter(const ORVBlackBoxData &data) : m_data(data) {}

qsizetype TelemetryGpxWriter::entryCount() const
{
    return m_data.m_vGpsData().size();
}

bool TelemetryGpxWriter::appendPoint(std::string &out, qsizetype index) const
{
    const QList<ORVAviGpsData> &records = m_data.m_vGpsData();
    // A run of entries sharing one record yields a single point, placed at the run's first entry.
    if (index > 0 && sameRecord(records[index - 1], records[index]))
        return false;
    const TelemetryReadout::Gps gps =
        TelemetryReadout::gpsAt(m_data, double(index) / double(records.size()), false);
    // A damaged record is no place on earth; GPX cannot carry it.
    if (!gps.hasRecord || !std::isfinite(gps.latitude) || !std::isfinite(gps.longitude) ||
        std::fabs(gps.latitude) > 90 || std::fabs(gps.longitude) > 180)
        return false;
    out += "<trkpt lat=\"";
    numbertext::appendShortestFixed(out, gps.latitude);
    out += "\" lon=\"";
    numbertext::appendShortestFixed(out, gps.longitude);
    out += "\">";
    if (gps.hasFix)
        appendTime(out, m_data.m_NMEAs()[gps.fixIndex].Now());
    out += "</trkpt>\n";
    return true;
}
