#pragma once

#include <QByteArray>
#include <QString>

// Prepares an AVI file that an encoder wrote for the recorder's telemetry and
// appends it. The recorder's readers take the first top-level "JUNK" chunk as
// the telemetry, while encoders put a "JUNK" padding chunk before the movie
// data; that padding is given a filler identifier that players skip like any
// unknown chunk. The telemetry goes after the index, at the very end, where
// players do not look; the RIFF size stays as the encoder wrote it.
class AviChunkPatcher
{
public:
    static constexpr char kFillerId[5] = "PAD ";

    // Renames every top-level "JUNK" chunk and appends `telemetry` (a whole
    // chunk, identifier and size included). Returns an empty text on success,
    // else what was wrong with the file; the file may then be half-patched.
    static QString patch(const QString &path, const QByteArray &telemetry);
};
