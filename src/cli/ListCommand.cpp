#include "cli/CliCommand.h"

int runListCommand(CliContext &ctx)
{
    return usageError(ctx, "list", "not available yet");
}
