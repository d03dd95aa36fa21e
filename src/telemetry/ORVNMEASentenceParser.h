#pragma once

#include "telemetry/ORVGpsData.h"

#include <QStringList>

// Turns the NMEA sentences of the recorder's GPS records into one running fix.
class ORVNMEASentenceParser
{
public:
    ORVNMEASentenceParser() = default;

    void clear() { m_fix.clear(); }

    // One NUL-terminated sentence without line end. True when its kind is
    // handled; when false the running fix is unchanged.
    bool parse(const char *sentence);

    // Field 0 is the identifier with its "$".
    bool parseGPRMC(const QStringList &fields);
    bool parseGPGGA(const QStringList &fields);
    bool parseGNGSA(const QStringList &fields);
    bool parseGNGNS(const QStringList &fields);

    const ORVGpsData &m_Current() const { return m_fix; }
    void setM_Current(const ORVGpsData &fix) { m_fix = fix; }

private:
    ORVGpsData m_fix; // the running fix
};
