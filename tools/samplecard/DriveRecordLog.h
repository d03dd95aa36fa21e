#pragma once

#include <QByteArray>

// The recorder's drive record file (DrvInfo/nivo_000.drv) for a sample card:
// one record a second along the same drive the recordings carry, so that the
// settings window's drive records page has something true to show and map.
namespace DriveRecordLog {

// The file's bytes: the 12-byte header counting the records, then the 40-byte
// records of `seconds` seconds of driving from the sample drive's start.
QByteArray fileBytes(int seconds);

} // namespace DriveRecordLog
