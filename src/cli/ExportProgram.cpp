#include "cli/CliCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

const QString kExportProgram = QStringLiteral("orv-cli-export");

// Beside orv-cli in the build tree; under libexec once installed.
QString exportProgramPath()
{
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {dir + QLatin1Char('/') + kExportProgram,
          dir + QStringLiteral("/" ORV_CLI_EXPORT_DIR "/") + kExportProgram}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.filePath();
    }
    return {};
}

} // namespace

// The export is the one command that needs FFmpeg's libraries, about 170
// shared libraries whose loading was nine tenths of every orv-cli start. It
// lives in a program of its own that this one becomes, with the same
// arguments, so every other command starts without them.
int runExportProgram(CliContext &ctx)
{
    const QString program = exportProgramPath();
    if (program.isEmpty()) {
        ctx.err << "orv-cli export: " << kExportProgram << " is not installed beside orv-cli\n";
        return CliFailed;
    }
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(arguments.size()));
    encoded.push_back(QFile::encodeName(program));
    for (qsizetype i = 1; i < arguments.size(); ++i)
        encoded.push_back(QFile::encodeName(arguments.at(i)));
    std::vector<char *> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ctx.out.flush();
    ctx.err.flush();
    ::execv(argv.front(), argv.data());
    const int error = errno;
    ctx.err << "orv-cli export: cannot start " << program << ": " << std::strerror(error) << "\n";
    return CliFailed;
}
