#include "FuzzSeeds.h"
QList<QByteArray> nmeaSeeds() { return {}; }
