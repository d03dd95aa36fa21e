#include "common/Logging.h"

Q_LOGGING_CATEGORY(lcTelemetry, "orv.telemetry")
Q_LOGGING_CATEGORY(lcLibrary, "orv.library")
Q_LOGGING_CATEGORY(lcPlayer, "orv.player")
Q_LOGGING_CATEGORY(lcSettings, "orv.settings")
Q_LOGGING_CATEGORY(lcRecords, "orv.records")
Q_LOGGING_CATEGORY(lcSdCard, "orv.sdcard")
Q_LOGGING_CATEGORY(lcVlc, "orv.vlc")

QString Logging::filterRules(bool verbose)
{
    // The embedded browser reports its graphics set-up at info level on
    // every first show of the map.
    return verbose ? QStringLiteral("orv.*=true")
                   : QStringLiteral("orv.*.debug=false\norv.*.info=false\n"
                                    "qt.webenginecontext.info=false");
}

void Logging::applyDefaultRules(bool verbose)
{
    QLoggingCategory::setFilterRules(filterRules(verbose));
}
