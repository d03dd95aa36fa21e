#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The build's language setting ("auto", "ko" or "en") applied at launch.
class ORVLanguage
{
public:
    // Unless the setting is "auto", "AppleLanguages" becomes a list holding
    // only the setting. Answers the Korean flag: true only for "ko".
    static bool apply(const QString &setting, QSettings &settings);
    // The language the texts are shown in: the first preferred one that has
    // texts, else English.
    static QString displayLanguage(const QSettings &settings);
    // Korean or English map page resource name.
    static QString mapPageName(bool korean)
    {
        return korean ? QStringLiteral("map2") : QStringLiteral("map2_eng");
    }
    // Loads the English texts and, for Korean, the Korean ones over them.
    static void installTranslations(const QString &language);
};
