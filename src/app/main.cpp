#include "common/Logging.h"
#include "common/ORVLanguage.h"
#include "desktop/ORVMpris.h"
#include "player/ORVAppDelegate.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QIcon>
#include <QSettings>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // The map's browser refuses to start as root inside its sandbox; a root
    // session (a container, a kiosk) would otherwise get no window at all.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The map's browser shares the application's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORV"));
    QApplication::setApplicationName(QStringLiteral("ORV Companion"));
    QApplication::setApplicationVersion(QStringLiteral(ORV_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/orv-companion.svg")));
    // Wayland desktops find the installed entry, its name and icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("orv-companion"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a dash camera's recordings."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Standard error carries warnings only; this brings back the rest.
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log every message, libVLC's included."));
    parser.addOption(verbose);
    // Outvotes the locale and a stored choice for this run only.
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Show the texts in <language>: ko or en."),
                                  QStringLiteral("language"));
    parser.addOption(lang);
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("A folder of recordings to open at start, or a recording to play."));
    parser.process(app);
    Logging::applyDefaultRules(parser.isSet(verbose));
    if (parser.isSet(lang) && !ORVLanguage::isOption(parser.value(lang))) {
        std::fprintf(stderr, "orv-companion: --lang takes ko or en, not '%s'\n",
                     qUtf8Printable(parser.value(lang)));
        return 2;
    }

    // Before any window text is made.
    const QSettings settings;
    const QString language = ORVLanguage::select(parser.value(lang), settings);

    ORVAppDelegate delegate;
    delegate.setKorean(language == QLatin1String("ko"));
    delegate.applicationDidFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &ORVAppDelegate::die);
    delegate.window()->show();
    // Media keys and the desktop's sound menu; without a session bus the
    // window works as before.
    ORVMpris mpris(delegate);
    mpris.registerOn(QDBusConnection::sessionBus());

    const QStringList folders = parser.positionalArguments();
    if (!folders.isEmpty())
        delegate.openPathGiven(folders.first());
    else
        delegate.openLastFolder();
    return app.exec();
}
