#include "telemetry/ORVBlackBoxData.h"

#include "common/ByteReader.h"
#include "common/Logging.h"
#include "telemetry/AviByteSource.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t kIdSize = 4;
using Id = std::array<std::uint8_t, kIdSize>;

bool is(const Id &id, const char (&name)[5])
{
    return std::memcmp(id.data(), name, kIdSize) == 0;
}

bool readId(AviByteSource &source, Id &id)
{
    return source.read(id.data(), id.size()) == id.size();
}

bool readU32(AviByteSource &source, std::uint32_t &value)
{
    std::array<std::uint8_t, 4> bytes;
    if (source.read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    value = ByteReader::peekAt<std::uint32_t>(bytes, 0);
    return true;
}

// Offsets into the GPS record that the walk needs before it converts the record.
constexpr std::size_t kGpsTimestampOffset = 0;
constexpr std::size_t kGpsExtLengthOffset = 8;

} // namespace

void ORVBlackBoxData::clear()
{
    m_parser.clear();
    m_gSensors.clear();
    m_gSensorData.clear();
    m_gpsData.clear();
    m_nmeas.clear();
}

bool ORVBlackBoxData::ExtractStreamInformation(const char *path, QString *openError)
{
    qCInfo(lcTelemetry, "#############################   START");
    clear();
    if (openError)
        openError->clear();
    if (!path) {
        if (openError)
            *openError = QStringLiteral("no file given");
        return false;
    }
    AviByteSource source;
    // Read through a buffer, not a mapping: a card pulled or a file cut short
    // while the walk runs must give a short read, never a SIGBUS.
    if (!source.open(QString::fromUtf8(path), AviByteSource::Access::Buffered, openError))
        return false;
    return walk(source);
}

bool ORVBlackBoxData::ExtractStreamInformationFromBytes(std::span<const std::uint8_t> bytes)
{
    qCInfo(lcTelemetry, "#############################   START");
    clear();
    AviByteSource source(bytes);
    return walk(source);
}

bool ORVBlackBoxData::walk(AviByteSource &source)
{
    Id id;
    std::uint32_t riffSize = 0;
    if (!readId(source, id) || !is(id, "RIFF") || !readU32(source, riffSize) ||
        !readId(source, id) || !is(id, "AVI "))
        return false;

    // Only top-level chunks are searched: a LIST is skipped whole. The recorder
    // does not pad odd chunk sizes here, so neither does the search.
    for (;;) {
        if (!readId(source, id))
            return false;
        if (is(id, "JUNK"))
            break;
        std::uint32_t size = 0;
        if (!readU32(source, size))
            return false;
        source.seek(source.position() + size);
    }

    std::uint32_t countdown = 0;
    if (!readU32(source, countdown))
        return false;
    if (countdown == 0)
        return true; // the recording carries no telemetry
    const bool ok = walkRecords(source, countdown);
    // Growth leaves up to half of each list unused; an hour of telemetry is a
    // few megabytes that stay for as long as the recording plays.
    m_gSensors.squeeze();
    m_gSensorData.squeeze();
    m_gpsData.squeeze();
    m_nmeas.squeeze();
    return ok;
}

// The countdown is the number of G-sensor bytes in the chunk. One that is not a
// multiple of 24 never reaches exactly 0 and wraps around, and the walk then
// scans every following word of the file up to its end: the recorder's
// files rely on nothing else, so that is kept. Files made by other muxers meet
// it all the time: their first top-level "JUNK" is a padding chunk (1016 bytes
// is common), so the scan must cost no more than reading the file.
bool ORVBlackBoxData::walkRecords(AviByteSource &source, std::uint32_t countdown)
{
    qsizetype paired = 0; // G-sensor samples that already have their GPS record
    Id id;
    for (;;) {
        // Any other word is skipped as a unit.
        source.skipWordsUntil("0GDA", "0GPS");
        if (!readId(source, id))
            return true;
        if (is(id, "0GDA")) {
            std::array<std::uint8_t, _AVI_GSENSOR_DATA_T::kSize> bytes;
            if (source.read(bytes.data(), bytes.size()) != bytes.size())
                return false;
            const auto record = _AVI_GSENSOR_DATA_T::fromBytes(bytes);
            m_gSensorData.append(ORVAviGSensorData(record));
            ParseGSensor(record, bytes.size());
            countdown -= static_cast<std::uint32_t>(bytes.size());
            if (countdown == 0)
                return true;
        } else if (is(id, "0GPS")) {
            if (!readGpsRecord(source, paired))
                return true;
        }
    }
}

// Reads one GPS record after its identifier, parses its text and gives it to
// the G-sensor samples read since the last one. False when the file ends
// inside the header or the text.
bool ORVBlackBoxData::readGpsRecord(AviByteSource &source, qsizetype &paired)
{
    const std::uint64_t start = source.position();
    // The in-memory record holds whatever follows the text up to 558 bytes;
    // what lies past the end of the file stays zero.
    std::array<std::uint8_t, _AVI_GPS_DATA_T::kSize> bytes{};
    const std::size_t got = source.read(bytes.data(), bytes.size());
    if (got < _AVI_GPS_DATA_T::kHeaderSize)
        return false;
    const auto extLength = ByteReader::peekAt<std::uint32_t>(bytes, kGpsExtLengthOffset);
    // A longer text than the record holds is parsed as far as the record goes.
    const std::size_t textLength =
        std::min<std::size_t>(extLength, _AVI_GPS_DATA_T::kMaxTextLength);
    if (got - _AVI_GPS_DATA_T::kTextOffset < textLength)
        return false;

    ParseNMEA(reinterpret_cast<char *>(bytes.data() + _AVI_GPS_DATA_T::kTextOffset), textLength);
    // The text is followed by a pad byte when its length is odd.
    source.seek(start + _AVI_GPS_DATA_T::kHeaderSize + extLength + (extLength & 1u));

    if (paired >= m_gSensorData.size())
        return true;
    // Whole tenths of a second, truncated toward zero. Each sample takes the
    // first GPS record read after it; the first sample at or after the
    // record's tenth is the last this record takes.
    const std::int64_t tenth = ByteReader::peekAt<std::int64_t>(bytes, kGpsTimestampOffset) / 100;
    // The samples paired with one record share one immutable copy of it.
    const ORVAviGpsData record(_AVI_GPS_DATA_T::fromBytes(bytes));
    while (paired < m_gSensorData.size()) {
        const std::int64_t sampleTenth = m_gSensorData[paired].data().nTimestamp / 100;
        m_gpsData.append(record);
        ++paired;
        if (sampleTenth >= tenth)
            break;
    }
    return true;
}

// Lines end at NUL, LF or CR, each overwritten with NUL so the line can go to
// the parser as it is; a "$" starts the line afresh, dropping what came before
// it. Every "$G" line leaves a snapshot of the running fix, whether the parser
// handled the sentence or not; text after the last line end is not parsed.
bool ORVBlackBoxData::ParseNMEA(char *buffer, std::size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bufferSize; ++i) {
        const char c = buffer[i];
        if (c == '$') {
            start = i;
            continue;
        }
        if (c != '\0' && c != '\n' && c != '\r')
            continue;
        buffer[i] = '\0';
        if (i > start + 1 && buffer[start] == '$' && buffer[start + 1] == 'G') {
            m_parser.parse(buffer + start);
            m_nmeas.append(m_parser.m_Current().duplicate());
        }
        start = i + 1;
    }
    return true;
}

bool ORVBlackBoxData::ParseGSensor(const _AVI_GSENSOR_DATA_T &data, std::size_t bufferSize)
{
    Q_UNUSED(bufferSize); // always one record
    m_gSensors.append(ORVGSensor::fromRecord(data));
    return true;
}
