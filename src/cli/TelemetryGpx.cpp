#include "cli/NumberText.h"
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/ORVBlackBoxData.h"
#include "telemetry/TelemetryReadout.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace {

using numbertext::appendInteger;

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
    appendInteger(digits, value);
    for (auto pad = int(digits.size()); pad < width; ++pad)
        out += '0';
    out += digits;
}

// The fix's UTC time, when the RMC sentence gave it a real date and time.
bool appendTime(std::string &out, const _SYSTEMTIME &t)
{
    if (!QDate::isValid(t.wYear, t.wMonth, t.wDay) || t.wHour > 23 || t.wMinute > 59 ||
        t.wSecond > 59 || t.wMilliseconds > 999)
        return false;
    out += "<time>";
    appendPadded(out, t.wYear, 4);
    out += '-';
    appendPadded(out, t.wMonth, 2);
    out += '-';
    appendPadded(out, t.wDay, 2);
    out += 'T';
    appendPadded(out, t.wHour, 2);
    out += ':';
    appendPadded(out, t.wMinute, 2);
    out += ':';
    appendPadded(out, t.wSecond, 2);
    if (t.wMilliseconds != 0) {
        out += '.';
        appendPadded(out, t.wMilliseconds, 3);
    }
    out += "Z</time>";
    return true;
}

// Consecutive entries of m_vGpsData that came from one GPS record share it.
bool sameRecord(const ORVAviGpsData &a, const ORVAviGpsData &b)
{
    if (&a.data() == &b.data())
        return true;
    const _AVI_GPS_DATA_T &x = a.data();
    const _AVI_GPS_DATA_T &y = b.data();
    return x.nTimestamp == y.nTimestamp && x.fLatitude == y.fLatitude &&
           x.fLongitude == y.fLongitude && x.fSpeed == y.fSpeed && x.KM == y.KM;
}

} // namespace

void telemetryGpx(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path)
{
    const QList<ORVAviGpsData> &records = data.m_vGpsData();
    const QList<ORVGpsData> &fixes = data.m_NMEAs();
    const qsizetype n = records.size();

    std::string &out = sink.text();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"orv-cli\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<trk>\n<name>";
    appendXmlText(out, QFileInfo(path).fileName());
    out += "</name>\n<trkseg>\n";
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && sameRecord(records[i - 1], records[i]))
            continue;
        // The point is what the main window shows at the position where this
        // record's first entry is chosen.
        const TelemetryReadout::Gps gps =
            TelemetryReadout::gpsAt(records, fixes, double(i) / double(n), false);
        // A damaged record is no place on earth; GPX cannot carry it.
        if (!std::isfinite(gps.latitude) || !std::isfinite(gps.longitude) ||
            std::fabs(gps.latitude) > 90 || std::fabs(gps.longitude) > 180)
            continue;
        out += "<trkpt lat=\"";
        numbertext::appendShortestFixed(out, gps.latitude);
        out += "\" lon=\"";
        numbertext::appendShortestFixed(out, gps.longitude);
        out += "\">";
        if (gps.hasFix)
            appendTime(out, fixes[gps.fixIndex].Now());
        out += "</trkpt>\n";
        sink.rowDone();
    }
    out += "</trkseg>\n</trk>\n</gpx>\n";
}
