#include "telemetry/TelemetryRecords.h"
