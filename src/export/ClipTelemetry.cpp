#include "export/ClipTelemetry.h"

#include "cli/NumberText.h"
#include "telemetry/TelemetryReadout.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cmath>

namespace {

using numbertext::appendFixed;
using numbertext::appendInteger;

std::int64_t rowClock(const ClipSegment &segment, qsizetype index, qsizetype count)
{
    return segment.fileStartUs +
           std::int64_t(std::floor(double(segment.durationUs) * double(index) / double(count)));
}

bool inSpan(const ClipSegment &segment, std::int64_t clockUs)
{
    return clockUs >= segment.fromUs && clockUs < segment.toUs;
}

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
            // XML allows no control characters but tab and line ends.
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                       ? '?'
                       : c;
        }
    }
}

// The fix's UTC time, when the RMC sentence gave it a real date and time.
void appendFixTime(std::string &out, const _SYSTEMTIME &t)
{
    if (!QDate::isValid(t.wYear, t.wMonth, t.wDay) || t.wHour > 23 || t.wMinute > 59 ||
        t.wSecond > 59 || t.wMilliseconds > 999)
        return;
    const QDateTime time(QDate(t.wYear, t.wMonth, t.wDay),
                         QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds), Qt::UTC);
    out += "<time>";
    out += time.toString(t.wMilliseconds ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")
                                         : QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
               .toStdString();
    out += "</time>";
}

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

void ClipTelemetry::load(const QList<ClipSegment> &segments)
{
    m_parts.clear();
    for (const ClipSegment &segment : segments) {
        auto data = std::make_shared<ORVBlackBoxData>();
        data->ExtractStreamInformation(QFile::encodeName(segment.frontPath).constData());
        m_parts.append({segment, std::move(data)});
    }
}

std::string ClipTelemetry::clockText(std::int64_t clockUs, bool withMilliseconds)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(clockUs / 1000, Qt::UTC);
    return time
        .toString(withMilliseconds ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

std::string ClipTelemetry::csv(bool mileDisplay) const
{
    const std::string unit = TelemetryReadout::speedUnit(mileDisplay).toStdString();
    std::string out =
        "clock_time,index,position,x,y,z,latitude,longitude,speed,speed_unit,hdop,satellites\n";
    for (const Part &part : m_parts) {
        const QList<ORVGSensor> &samples = part.data->m_GSensors();
        const qsizetype n = samples.size();
        for (qsizetype i = 0; i < n; ++i) {
            const std::int64_t clock = rowClock(part.segment, i, n);
            if (!inSpan(part.segment, clock))
                continue;
            const double position = double(i) / double(n);
            const TelemetryReadout::GSensor g = TelemetryReadout::gsensorAt(samples, position);
            const TelemetryReadout::Gps gps =
                TelemetryReadout::gpsAt(*part.data, position, mileDisplay);
            out += clockText(clock, true);
            out += ',';
            appendInteger(out, i);
            out += ',';
            numbertext::appendShortest(out, position);
            for (const float axis : {g.x, g.y, g.z}) {
                out += ',';
                appendFixed(out, double(axis), 2);
            }
            out += ',';
            if (gps.hasRecord) {
                appendFixed(out, gps.latitude, 4);
                out += ',';
                appendFixed(out, gps.longitude, 4);
                out += ',';
                appendInteger(out, gps.speed);
                out += ',';
                out += unit;
            } else {
                out += ",,,";
            }
            out += ',';
            if (gps.hasFix) {
                appendFixed(out, gps.hdop, 1);
                out += ',';
                appendInteger(out, gps.satellites);
            } else {
                out += ',';
            }
            out += '\n';
        }
    }
    return out;
}

std::string ClipTelemetry::gpx(const QString &trackName) const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"ORV Companion\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                      "<trk>\n<name>";
    appendXmlText(out, trackName);
    out += "</name>\n<trkseg>\n";
    for (const Part &part : m_parts) {
        const QList<ORVAviGpsData> &records = part.data->m_vGpsData();
        const qsizetype n = records.size();
        for (qsizetype i = 0; i < n; ++i) {
            // The entries of one G-sensor second share their GPS record: one
            // point per record, placed where its first entry is.
            if (i > 0 && sameRecord(records[i - 1], records[i]))
                continue;
            if (!inSpan(part.segment, rowClock(part.segment, i, n)))
                continue;
            const TelemetryReadout::Gps gps =
                TelemetryReadout::gpsAt(*part.data, double(i) / double(n), false);
            if (!gps.hasRecord)
                continue;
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
                appendFixTime(out, part.data->m_NMEAs()[gps.fixIndex].Now());
            out += "</trkpt>\n";
        }
    }
    out += "</trkseg>\n</trk>\n</gpx>\n";
    return out;
}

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
    if (part && part->segment.durationUs > 0) {
        const double position =
            double(clockUs - part->segment.fileStartUs) / double(part->segment.durationUs);
        const TelemetryReadout::Gps gps =
            TelemetryReadout::gpsAt(*part->data, position, mileDisplay);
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
