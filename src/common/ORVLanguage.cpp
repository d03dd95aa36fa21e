#include "common/ORVLanguage.h"

#include "common/Logging.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTranslator>

namespace {

const QString kPreferenceKey = QStringLiteral("AppleLanguages");

QString &chosenLanguage()
{
    static QString language = ORVLanguage::isOption(QStringLiteral(ORV_SUPPORT_LANGUAGE))
                                  ? QStringLiteral(ORV_SUPPORT_LANGUAGE)
                                  : QStringLiteral("en");
    return language;
}

// The first entry of a preference list that we have texts for, else empty.
QString firstKnown(const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString language = ORVLanguage::fromLocaleName(entry);
        if (!language.isEmpty())
            return language;
    }
    return {};
}

} // namespace

QString ORVLanguage::fromLocaleName(const QString &name)
{
    // The language is what comes before the territory, the code set and the
    // modifier; "kok" (Konkani) is not Korean.
    qsizetype end = 0;
    while (end < name.size() && name[end] != u'_' && name[end] != u'-' && name[end] != u'.' &&
           name[end] != u'@')
        ++end;
    const QString language = name.left(end).toLower();
    return isOption(language) ? language : QString();
}

QString ORVLanguage::fromEnvironment(const QProcessEnvironment &env)
{
    // LANGUAGE is a list of preferences; an entry we have no texts for passes
    // to the next one, as the desktop's own programs do.
    const QString preferred =
        firstKnown(env.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts));
    if (!preferred.isEmpty())
        return preferred;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = env.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            return fromLocaleName(value) == QLatin1String("ko") ? QStringLiteral("ko")
                                                                : QStringLiteral("en");
    }
    return QStringLiteral("en");
}

QString ORVLanguage::resolve(const QString &buildSetting, const QString &option,
                             const QStringList &stored, const QProcessEnvironment &env)
{
    if (isOption(option))
        return option;
    if (isOption(buildSetting))
        return buildSetting;
    const QString storedLanguage = firstKnown(stored);
    return storedLanguage.isEmpty() ? fromEnvironment(env) : storedLanguage;
}

bool ORVLanguage::isOption(const QString &value)
{
    return value == QLatin1String("ko") || value == QLatin1String("en");
}

QString ORVLanguage::select(const QString &option, const QSettings &settings)
{
    const QString build = QStringLiteral(ORV_SUPPORT_LANGUAGE);
    const QStringList stored = settings.value(kPreferenceKey).toStringList();
    if (isOption(build)) {
        for (const QString &language : stored)
            qCInfo(lcPlayer, "SUPPORT_LANGUAGE=%s", qUtf8Printable(language));
    }
    const QString language =
        resolve(build, option, stored, QProcessEnvironment::systemEnvironment());
    chosenLanguage() = language;
    installTranslations(language);
    return language;
}

QString ORVLanguage::chosen()
{
    return chosenLanguage();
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
