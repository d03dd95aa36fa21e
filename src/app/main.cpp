#include "player/ORVAppDelegate.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORV"));
    QApplication::setApplicationName(QStringLiteral("ORV Companion"));
    QApplication::setApplicationVersion(QStringLiteral(ORV_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/orv-companion.svg")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a dash camera's recordings."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("A folder of recordings to open at start."));
    parser.process(app);

    QSettings settings;
    const bool korean =
        ORVAppDelegate::applyLanguageSetting(QStringLiteral(ORV_SUPPORT_LANGUAGE), settings);

    ORVAppDelegate delegate;
    delegate.setKorean(korean);
    delegate.applicationDidFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &ORVAppDelegate::die);
    delegate.window()->show();

    const QStringList folders = parser.positionalArguments();
    if (!folders.isEmpty()) {
        const QFileInfo folder(folders.first());
        delegate.openMediaDirectory(folder.isDir() ? folder.absoluteFilePath()
                                                   : folder.absolutePath());
    }
    return app.exec();
}
