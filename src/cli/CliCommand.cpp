/*
 * Shared helpers for the commands: a usage error with a --help hint, and an option value taken
 * either after '=' in the same argument or from the next argument.
 */
#include "cli/CliCommand.h"

int usageError(CliContext &ctx, const QString &command, const QString &message)
{
    ctx.err << "orv-cli " << command << ": " << message << "\n"
            << "Try 'orv-cli " << command << " --help'.\n";
    ctx.err.flush();
    return CliUsage;
}

bool optionValue(const QStringList &args, qsizetype *i, const QString &name, QString *value)
{
    const QString &arg = args[*i];
    if (arg.startsWith(name + QLatin1Char('='))) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    if (++*i >= args.size())
        return false;
    *value = args[*i];
    return true;
}
