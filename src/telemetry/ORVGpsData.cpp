#include "telemetry/ORVGpsData.h"
