#pragma once

#include "settings/FileData.h"

#include <QByteArray>
#include <QString>

#include <optional>

// config.bin on the card: reading it into a record and writing a record to it.

// Reads up to 464 bytes from the start of the file over the record. A file that
// cannot be opened, or is not a regular file, leaves the record as it was; a shorter file replaces
// only the leading bytes. Nothing is checked: a wrong checksum or version is taken as is. Returns
// the number of bytes read, or -1 when the file could not be opened.
qint64 readSettingFile(const QString &path, _FILEDATA *fileData);

// Writes the record's 464 bytes as they stand (sealing is the caller's step)
// through a temporary file that replaces the old file only once it is complete
// on the device. Returns nothing on success, otherwise the text of
// "msg.file_open_fail" for the caller to show; the old file is then unchanged
// and `reason` (when given) names the file and says what failed, in English;
// without `reason` that text goes to the log.
// The rules of AtomicFileWriter apply: a device, FIFO or folder and a
// read-only file are refused, a link is written through, the file's
// permission bits are kept.
std::optional<QString> writeSettingFile(const _FILEDATA &fileData, const QString &path,
                                        QString *reason = nullptr);

// The record's 464 bytes as config.bin holds them.
QByteArray settingFileBytes(const _FILEDATA &fileData);
// The bytes of a default, unsealed record (checksum 0), as a fresh card holds it.
QByteArray defaultSettingFileBytes();

// Writes a default, unsealed record (checksum 0) as writeSettingFile does.
std::optional<QString> writeDefaultSettingFile(const QString &path, QString *reason = nullptr);
