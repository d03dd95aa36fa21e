target_sources(orvcore PRIVATE
    telemetry/TelemetryRecords.h
    telemetry/TelemetryRecords.cpp
    telemetry/ORVGpsData.h
    telemetry/ORVGpsData.cpp
    telemetry/ORVNMEASentenceParser.h
    telemetry/ORVNMEASentenceParser.cpp
    telemetry/ORVBlackBoxData.h
    telemetry/ORVBlackBoxData.cpp
    telemetry/TelemetryReadout.h
    telemetry/TelemetryReadout.cpp
    telemetry/AviByteSource.h
    telemetry/AviByteSource.cpp
    telemetry/TelemetryCsvWriter.h
    telemetry/TelemetryCsvWriter.cpp
    telemetry/TelemetryGpxWriter.h
    telemetry/TelemetryGpxWriter.cpp
)
