#include "common/Logging.h"

Q_LOGGING_CATEGORY(lcTelemetry, "orv.telemetry")
Q_LOGGING_CATEGORY(lcLibrary, "orv.library")
Q_LOGGING_CATEGORY(lcPlayer, "orv.player")
Q_LOGGING_CATEGORY(lcSettings, "orv.settings")
Q_LOGGING_CATEGORY(lcRecords, "orv.records")
Q_LOGGING_CATEGORY(lcSdCard, "orv.sdcard")
Q_LOGGING_CATEGORY(lcVlc, "orv.vlc")
