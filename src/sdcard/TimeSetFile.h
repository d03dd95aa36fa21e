#pragma once

#include "sdcard/VolumeSource.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// timeset.cfg, from which the recorder takes its date and time: one line
// "yyyy/MM/dd HH:mm:ss" in local time, no line end, 19 bytes.

inline const QString kTimeSetFileName = QStringLiteral("timeset.cfg");

// The recorder's clock holds the years 2000 to 2099 only; a line outside them
// would set it to a date it cannot keep.
constexpr int kTimeSetFirstYear = 2000;
constexpr int kTimeSetLastYear = 2099;

// The line for `date` and `time` as the recorder reads it; empty when either
// is invalid. Only the date of `date` and the time of day of `time` are used.
QByteArray timeSetLine(const QDate &date, const QTime &time);

// Replaces the file at `path` with the line, atomically (AtomicFileWriter's
// rules). Returns nothing once the line is on the device, otherwise the reason,
// naming the file; the old file is then left as it was. A date outside the
// recorder's years is refused.
std::optional<QString> writeTimeSetFile(const QString &path, const QDate &date, const QTime &time);

// Where the clock window saves without asking: the timeset.cfg already on
// the first USB volume that has one. Nothing when no volume has it (the window
// then asks for a location; it never creates the file on a card by itself).
std::optional<QString> timeSetFilePath(const VolumeSource &source);
