#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;
class QSettings;

// The language the texts are shown in, "ko" or "en", and the Korean flag that
// picks the Korean variants of resources such as the map page.
//
// The build's setting (`SUPPORT_LANGUAGE`: "auto", "ko" or "en") is "auto"
// unless a distributor fixes one. The choice, first match wins:
//   1. `--lang ko|en` given to the program;
//   2. a build setting other than "auto";
//   3. the language the user stored ("AppleLanguages", first entry we have);
//   4. the locale: LANGUAGE's entries in order, then the first of LC_ALL,
//      LC_MESSAGES and LANG that is set; Korean for "ko", English otherwise.
// Nothing is written to the preferences: a default stored on the first run
// would outvote the locale on every later run.
class ORVLanguage
{
public:
    // "ko" or "en" for a locale or language name ("ko_KR.UTF-8", "en-GB",
    // "ko@euro"), else empty.
    static QString fromLocaleName(const QString &name);
    // Step 4 alone: always "ko" or "en".
    static QString fromEnvironment(const QProcessEnvironment &env);
    // The whole order above. `option` is empty when not given.
    static QString resolve(const QString &buildSetting, const QString &option,
                           const QStringList &stored, const QProcessEnvironment &env);
    // Whether `--lang` accepts the value.
    static bool isOption(const QString &value);

    // Resolves for this process (build setting, the user's preferences, the
    // real environment), installs the texts and remembers the choice.
    static QString select(const QString &option, const QSettings &settings);
    // The language chosen by select(); before it, the build's fixed language
    // or English.
    static QString chosen();
    static bool isKorean() { return chosen() == QLatin1String("ko"); }

    // Korean or English map page resource name.
    static QString mapPageName(bool korean)
    {
        return korean ? QStringLiteral("map2") : QStringLiteral("map2_eng");
    }
    // Loads the English texts and, for Korean, the Korean ones over them.
    static void installTranslations(const QString &language);
};
