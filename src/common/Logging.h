#pragma once

#include <QLoggingCategory>
#include <QString>

// One category per subsystem; lines go to the journal under systemd and to
// standard error otherwise.
Q_DECLARE_LOGGING_CATEGORY(lcTelemetry)
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcRecords)
Q_DECLARE_LOGGING_CATEGORY(lcSdCard)
// libVLC's own messages, all at debug level.
Q_DECLARE_LOGGING_CATEGORY(lcVlc)

namespace Logging {

// The rules the program starts with: warnings only, or with verbose every
// message of ours, libVLC's included. QT_LOGGING_RULES is read after these
// and so still switches any category.
QString filterRules(bool verbose);
void applyDefaultRules(bool verbose);

} // namespace Logging
