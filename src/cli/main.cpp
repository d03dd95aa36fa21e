#include "cli/CliCommand.h"
#include "common/ORVLanguage.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>

#include <cstdio>
#include <functional>
#include <map>

namespace {

const char *const kUsage =
    "Usage: orv-cli COMMAND [OPTIONS] ...\n"
    "\n"
    "The command-line side of ORV Companion.\n"
    "\n"
    "Commands:\n"
    "  telemetry   print the GPS and G-sensor telemetry of a recording\n"
    "  list        list the recordings of a folder tree in recording order\n"
    "  config      show or change the recorder's configuration record (config.bin)\n"
    "  volumes     list the removable USB volumes and the recorder's card among them\n"
    "  clock       write timeset.cfg, from which the recorder sets its clock\n"
    "  format      format a card or a card image as the recorder expects it\n"
    "  drive-records  show or export the recorder's drive records (nivo_000.drv)\n"
    "  export      export a time range as an MP4 clip with its data and checksums\n"
    "\n"
    "Run 'orv-cli COMMAND --help' for a command's options.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("orv-cli");
    QCoreApplication::setApplicationVersion(ORV_VERSION);
    // The shared code logs its progress for the desktop application's journal;
    // on a terminal that is noise among the output. QT_LOGGING_RULES still wins.
    QLoggingCategory::setFilterRules(QStringLiteral("orv.*.info=false"));
    // The same texts as the application shows (table titles, messages), in the
    // language the application would choose; the application's preferences
    // are only read here.
    {
        const QString setting = QStringLiteral(ORV_SUPPORT_LANGUAGE);
        const QSettings appSettings(QStringLiteral("ORV"), QStringLiteral("ORV Companion"));
        ORVLanguage::installTranslations(
            setting == QLatin1String("auto") ? ORVLanguage::displayLanguage(appSettings) : setting);
    }

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);

    if (args.isEmpty()) {
        err << kUsage;
        return CliUsage;
    }
    const QString command = args.takeFirst();
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return CliOk;
    }
    if (command == "--version") {
        out << "orv-cli " << ORV_VERSION << "\n";
        return CliOk;
    }

    const std::map<QString, std::function<int(CliContext &)>> commands = {
        {"telemetry", runTelemetryCommand},
        {"list", runListCommand},
        {"config", runConfigCommand},
        {"volumes", runVolumesCommand},
        {"clock", runClockCommand},
        {"format", runFormatCommand},
        {"drive-records", runDriveRecordsCommand},
        {"export", runExportCommand},
    };
    const auto it = commands.find(command);
    if (it == commands.end()) {
        err << "orv-cli: unknown command '" << command << "'\n\n" << kUsage;
        return CliUsage;
    }
    CliContext ctx{args, out, err};
    const int status = it->second(ctx);
    out.flush();
    err.flush();
    return status;
}
