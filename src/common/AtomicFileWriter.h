#pragma once

#include <QByteArrayView>
#include <QString>

#include <chrono>

// Replaces a file's contents so that a reader sees either the old file or the
// whole new one, never a cut-short mix: the bytes go to a temporary file in the
// same folder, are flushed to the device, and the temporary file is renamed over
// the target. A card that is full or pulled out mid-write therefore keeps its
// old file, and the failure is reported instead of passing for success.
//
// A rename replaces whatever name it lands on, so the target is checked first:
// - a device, FIFO, socket or folder is refused (a rename would put a regular
//   file in place of /dev/full or of a pipe someone reads);
// - a symbolic link is written through: the file it leads to is replaced and
//   the link stays a link;
// - a file without its owner's write bit is refused, even for the
//   administrator, and so is one the user may not write: the rename needs only
//   the folder's permission and would otherwise defeat the file's own;
// - the replaced file keeps its permission bits (and, for the administrator,
//   its owner and group): config.bin holds the recorder's passwords and may be
//   0600. A new file gets 0666 under the umask.
// Each write also removes this writer's own leftovers beside the target (the
// temporary files of writes a power cut or a kill ended), once they are older
// than kLeftoverAge.
class AtomicFileWriter
{
public:
    // A write in progress touches its temporary file far more often than this.
    static constexpr std::chrono::minutes kLeftoverAge{5};

    // Returns true once the new contents are on the device under `path`. On
    // failure the temporary file is removed, the old file is left as it was and
    // `errorText` (when given) names the file and says what failed.
    static bool writeFile(const QString &path, QByteArrayView data, QString *errorText = nullptr);
};
