#include "common/ORVLanguage.h"

#include "common/Logging.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

bool ORVLanguage::apply(const QString &setting, QSettings &settings)
{
    if (setting != QLatin1String("auto")) {
        const QStringList current = settings.value(QStringLiteral("AppleLanguages")).toStringList();
        for (const QString &language : current)
            qCInfo(lcPlayer, "SUPPORT_LANGUAGE=%s", qUtf8Printable(language));
        settings.setValue(QStringLiteral("AppleLanguages"), QStringList{setting});
    }
    return setting == QLatin1String("ko");
}

QString ORVLanguage::displayLanguage(const QSettings &settings)
{
    QStringList preferred = settings.value(QStringLiteral("AppleLanguages")).toStringList();
    preferred.append(QLocale::system().uiLanguages());
    for (const QString &language : preferred) {
        if (language.startsWith(QLatin1String("ko")))
            return QStringLiteral("ko");
        if (language.startsWith(QLatin1String("en")))
            return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

void ORVLanguage::installTranslations(const QString &language)
{
    // English first: a Korean text not written yet falls back to it.
    const QStringList files = language == QLatin1String("ko")
                                  ? QStringList{QStringLiteral("orv_en"), QStringLiteral("orv_ko")}
                                  : QStringList{QStringLiteral("orv_en")};
    for (const QString &file : files) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file, QStringLiteral(":/i18n")))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
