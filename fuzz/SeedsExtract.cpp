#include "FuzzSeeds.h"
QList<QByteArray> extractSeeds() { return {}; }
