#include "FuzzSeeds.h"

namespace {

// The sentence with its "*hh" checksum, as the receiver sends it.
QByteArray withChecksum(const QByteArray &body)
{
    unsigned char sum = 0;
    for (qsizetype i = 1; i < body.size(); ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

} // namespace

// One sentence of each kind the parser handles or refuses, with full, empty and
// odd fields, and one whole receiver cycle split into lines.
QList<QByteArray> nmeaSeeds()
{
    const QList<QByteArray> bodies = {
        "$GPRMC,123519.123,A,4807.038,N,01131.000,E,022.4,084.4,010294,003.1,W",
        "$GNRMC,081836.25,V,,,,,,,130998,,,N",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
        "$GNGGA,123519.00,3723.2475,S,12658.1234,W,1,12,0.8,30.1,M,18.0,M,,",
        "$GNGSA,A,3,12,05,29,02,25,31,26,,,,,,1.2,0.8,0.9",
        "$GNGSA,A,3,70,71,80,81,82,,,,,,,,1.2,0.8,0.9",
        "$GNGNS,123519.00,3723.2475,N,12658.1234,E,AA,14,0.7,30.1,18.0,,",
        "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00",
        "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
        "$GPGGA, 1e5,+N,-0x1A,\xC3\xA9,1,99999999999,inf,.5e-50,M,,M,,",
    };
    QList<QByteArray> seeds;
    for (const QByteArray &body : bodies)
        seeds.append(withChecksum(body));
    seeds.append("$GNRMC,1,A*00*11");
    seeds.append(withChecksum(bodies[3]) + '\n' + withChecksum(bodies[4]) + '\n' +
                 withChecksum(bodies[5]) + '\n' + withChecksum(bodies[0]) + '\n' +
                 withChecksum(bodies[6]) + '\n' + withChecksum(bodies[4]));
    return seeds;
}
