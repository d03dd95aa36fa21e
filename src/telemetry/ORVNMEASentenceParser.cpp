#include "telemetry/ORVNMEASentenceParser.h"
