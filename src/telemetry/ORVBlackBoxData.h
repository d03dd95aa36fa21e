#pragma once

#include "telemetry/ORVGpsData.h"
#include "telemetry/ORVNMEASentenceParser.h"
#include "telemetry/TelemetryRecords.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

class AviByteSource;

// The telemetry of the recording that plays: four lists indexed by play
// position, filled by one front-to-back walk of the AVI file. Nothing may read
// the lists while an extraction runs (it is not locked).
class ORVBlackBoxData
{
public:
    ORVBlackBoxData() = default;

    void clear();

    // True when the walk reached one of its normal ends; the lists hold what
    // was extracted before the walk stopped either way. Only a regular file is
    // read: a FIFO or a device is refused at once. When the file is not opened
    // at all, openError (when given) says why; it is left empty otherwise.
    bool ExtractStreamInformation(const char *path, QString *openError = nullptr);
    // The same walk over a file's bytes already in memory.
    bool ExtractStreamInformationFromBytes(std::span<const std::uint8_t> bytes);

    // Splits the GPS text into lines (writing NUL bytes over the line ends) and
    // parses each line that starts with "$G". False for no buffer or size 0.
    bool ParseNMEA(char *buffer, std::size_t bufferSize);
    bool ParseGSensor(const _AVI_GSENSOR_DATA_T &data, std::size_t bufferSize);

    const ORVNMEASentenceParser &m_NMEAParser() const { return m_parser; }
    const QList<ORVGSensor> &m_GSensors() const { return m_gSensors; }
    const QList<ORVAviGSensorData> &m_vGSensorData() const { return m_gSensorData; }
    const QList<ORVAviGpsData> &m_vGpsData() const { return m_gpsData; }
    const QList<ORVGpsData> &m_NMEAs() const { return m_nmeas; }

private:
    bool walk(AviByteSource &source);
    bool walkRecords(AviByteSource &source, std::uint32_t countdown);
    bool readGpsRecord(AviByteSource &source, qsizetype &paired);

    ORVNMEASentenceParser m_parser;
    QList<ORVGSensor> m_gSensors;
    QList<ORVAviGSensorData> m_gSensorData;
    QList<ORVAviGpsData> m_gpsData;
    QList<ORVGpsData> m_nmeas;
};
