#include "cli/CliCommand.h"

int usageError(CliContext &ctx, const QString &command, const QString &message)
{
    ctx.err << "orv-cli " << command << ": " << message << "\n"
            << "Try 'orv-cli " << command << " --help'.\n";
    ctx.err.flush();
    return CliUsage;
}
