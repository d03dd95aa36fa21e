#include "telemetry/ORVGpsData.h"

void ORVGpsData::updateFromObject(const ORVGpsData &other)
{
    // Every field is a plain value, so the copy shares nothing with the other record.
    *this = other;
}

ORVGpsData ORVGpsData::duplicate() const
{
    ORVGpsData copy;
    copy.updateFromObject(*this);
    return copy;
}
