#pragma once

#include "AviTelemetryWriter.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>

// Recordings whose telemetry holds impacts where a test puts them: the car
// stands still (x 0, y 0, z 1 g with a slight tilt), ten samples a second.
namespace eventfixture {

struct Bump
{
    int sample = 0;  // which sample
    char axis = 'x'; // 'x', 'y' or 'z'
    int delta = 0;   // added to the axis, in 1/256 g
};

// The telemetry-only AVI bytes of `samples` samples with the given bumps.
inline QByteArray recordingBytes(int samples, const QList<Bump> &bumps = {})
{
    avi::TelemetryBuilder builder;
    for (int i = 0; i < samples; ++i) {
        avi::GSensorRecord g;
        g.timestamp = 5000 + std::int64_t(i) * 100;
        g.x = 20; // mounted slightly tilted
        g.y = -10;
        g.z = 256;
        for (const Bump &b : bumps) {
            if (b.sample != i)
                continue;
            (b.axis == 'x' ? g.x : b.axis == 'y' ? g.y : g.z) += b.delta;
        }
        builder.addGSensor(g);
    }
    return avi::riff({builder.junkChunk()});
}

// Writes the recording at dir/relativePath, making its folder; false on failure.
inline bool writeRecording(const QDir &dir, const QString &relativePath, int samples,
                           const QList<Bump> &bumps = {})
{
    const QString path = dir.filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(recordingBytes(samples, bumps)) >= 0;
}

} // namespace eventfixture
