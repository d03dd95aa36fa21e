#include "telemetry/ORVBlackBoxData.h"
