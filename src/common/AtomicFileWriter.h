#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file's contents so that a reader sees either the old file or the
// whole new one, never a cut-short mix: the bytes go to a temporary file in the
// same folder, are flushed to the device, and the temporary file is renamed over
// the target. A card that is full or pulled out mid-write therefore keeps its
// old file, and the failure is reported instead of passing for success.
class AtomicFileWriter
{
public:
    // Returns true once the new contents are on the device under `path`. On
    // failure the temporary file is removed, the old file is left as it was and
    // `errorText` (when given) receives the system's text for what failed.
    static bool writeFile(const QString &path, QByteArrayView data, QString *errorText = nullptr);
};
