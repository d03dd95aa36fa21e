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
    "  events      list the event recordings and G-sensor impacts of a folder tree\n"
    "  export      export a time range as an MP4 clip with its data and checksums\n"
    "\n"
    "Option for every command:\n"
    "  --lang ko|en  the language of the texts (default: the locale)\n"
    "\n"
    "Run 'orv-cli COMMAND --help' for a command's options.\n";

// Takes `--lang VALUE` or `--lang=VALUE` out of the arguments, wherever it
// stands before a `--`, so every command accepts it. False for a missing or
// unknown language.
bool takeLangOption(QStringList &args, QString *lang)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--"))
            break;
        if (args[i] == QLatin1String("--lang")) {
            if (i + 1 >= args.size())
                return false;
            *lang = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--lang="))) {
            *lang = args[i].mid(7);
            args.remove(i);
        } else {
            continue;
        }
        if (!ORVLanguage::isOption(*lang))
            return false;
        --i;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("orv-cli");
    QCoreApplication::setApplicationVersion(ORV_VERSION);
    // The shared code logs its progress for the desktop application's journal;
    // on a terminal that is noise among the output. QT_LOGGING_RULES still wins.
    QLoggingCategory::setFilterRules(QStringLiteral("orv.*.info=false"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);

    QString lang;
    if (!takeLangOption(args, &lang)) {
        err << "orv-cli: --lang takes ko or en\n";
        return CliUsage;
    }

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
        {"events", runEventsCommand},
#ifdef ORV_CLI_EXPORT
        {"export", runExportCommand},
#else
        {"export", runExportProgram},
#endif
    };
    const auto it = commands.find(command);
    if (it == commands.end()) {
        err << "orv-cli: unknown command '" << command << "'\n\n" << kUsage;
        return CliUsage;
    }
    // The same texts as the application shows (table titles, messages), in the
    // language the application would choose; the application's preferences
    // are only read here. The listing has no such texts: it starts without
    // reading the preferences and loading the translations, which a script
    // listing a card paid on every run.
    if (command != QLatin1String("list"))
        ORVLanguage::select(lang,
                            QSettings(QStringLiteral("ORV"), QStringLiteral("ORV Companion")));
    CliContext ctx{args, out, err};
    const int status = it->second(ctx);
    out.flush();
    err.flush();
    return status;
}
