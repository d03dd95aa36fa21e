#pragma once

#include <QFile>
#include <QString>

// Opens a file for reading only when it is a regular file. A FIFO, a device or
// a socket named like a recording would otherwise block the reader forever (a
// FIFO with no writer) or never end (/dev/urandom). The name is opened without
// blocking and without becoming a controlling terminal, checked with fstat on
// the descriptor (so a swap between the check and the open cannot fool it), and
// only then switched back to blocking reads.
class RegularFile
{
public:
    // On success `file` is open for reading and owns the descriptor. On failure
    // `file` stays closed and `errorText` (when given) names the file and says
    // why, in English like the other system messages.
    static bool openForReading(QFile &file, const QString &path, QString *errorText = nullptr);

    // The same rule as a bare descriptor, for readers that do their own I/O.
    // Returns -1 on failure; the caller closes a returned descriptor.
    static int openDescriptor(const QString &path, QString *errorText = nullptr);

    // What a file of this st_mode is, for messages: "a FIFO", "a folder"...
    static QString kindText(unsigned mode);
};
