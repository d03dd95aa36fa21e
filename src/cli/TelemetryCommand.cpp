#include "cli/CliCommand.h"

int runTelemetryCommand(CliContext &ctx)
{
    return usageError(ctx, "telemetry", "not available yet");
}
