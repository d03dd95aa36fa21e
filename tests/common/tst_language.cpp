/*
 * Checks how ORVLanguage picks between Korean and English. `resolve` takes four inputs: a language
 * fixed at build time, where "auto" means none; a command-line option; the stored preference list;
 * and a locale environment. The table rows pin the order they win in. `selectStoresNothing` checks
 * that `select` only reads the preferences, and that `isKorean`, `mapPageName` and the translated
 * texts all follow whatever was chosen last.
 */
#include "common/ORVLanguage.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolutionOrder_data();
    void resolutionOrder();
    void selectStoresNothing();
};

// Environment cells are "LANGUAGE|LC_ALL|LC_MESSAGES|LANG"; an empty part is
// not set.
void TestLanguage::resolutionOrder_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");

    // An empty stored list, as if the user never chose a language.
    const QStringList none;
    // The locale alone.
    QTest::newRow("nothing set") << "auto"
                                 << "" << none << "|||"
                                 << "en";
    QTest::newRow("LANG Korean") << "auto"
                                 << "" << none << "|||ko_KR.UTF-8"
                                 << "ko";
    QTest::newRow("LANG English") << "auto"
                                  << "" << none << "|||en_US.UTF-8"
                                  << "en";
    QTest::newRow("LANG German") << "auto"
                                 << "" << none << "|||de_DE.UTF-8"
                                 << "en";
    QTest::newRow("LANG C") << "auto"
                            << "" << none << "|||C.UTF-8"
                            << "en";
    QTest::newRow("LANG with modifier") << "auto"
                                        << "" << none << "|||ko_KR@cjk"
                                        << "ko";
    // A language code must match in full: "kok" starts with "ko" but still falls back to English.
    QTest::newRow("Konkani is not Korean") << "auto"
                                           << "" << none << "kok_IN||kok_IN|kok_IN"
                                           << "en";
    QTest::newRow("LC_MESSAGES over LANG") << "auto"
                                           << "" << none << "||ko_KR.UTF-8|en_US.UTF-8"
                                           << "ko";
    QTest::newRow("LC_ALL over LC_MESSAGES") << "auto"
                                             << "" << none << "|en_US|ko_KR|ko_KR"
                                             << "en";
    // A locale naming a language without a translation still ends the search at that variable.
    // LANG is not consulted, so the result is English rather than the Korean in LANG.
    QTest::newRow("LC_ALL German is English") << "auto"
                                              << "" << none << "|de_DE||ko_KR"
                                              << "en";
    QTest::newRow("LANGUAGE over LC_ALL") << "auto"
                                          << "" << none << "ko|en_US.UTF-8||"
                                          << "ko";
    // The LANGUAGE list is honoured even when the locale is C.
    QTest::newRow("LANGUAGE under C") << "auto"
                                      << "" << none << "ko|||C"
                                      << "ko";
    QTest::newRow("LANGUAGE English first") << "auto"
                                            << "" << none << "en:ko|||ko_KR.UTF-8"
                                            << "en";
    // LANGUAGE is a colon-separated list read in order. Entries with no translation (fr_FR, de)
    // are skipped, and the first one available (ko_KR) gives "ko".
    QTest::newRow("LANGUAGE first one we have") << "auto"
                                                << "" << none << "fr_FR:de:ko_KR:en|||"
                                                << "ko";
    QTest::newRow("LANGUAGE with a hyphen") << "auto"
                                            << "" << none << "ko-KR|||en_US"
                                            << "ko";
    // When no LANGUAGE entry is available, the search moves on down to LANG rather than defaulting
    // to English.
    QTest::newRow("LANGUAGE none we have, LANG decides") << "auto"
                                                         << "" << none << "fr:de|||ko_KR.UTF-8"
                                                         << "ko";
    // Empty entries between colons are skipped without ending the search.
    QTest::newRow("LANGUAGE empty entries") << "auto"
                                            << "" << none << "::|||ko_KR"
                                            << "ko";
    // A stored choice over the locale.
    QTest::newRow("stored Korean") << "auto"
                                   << "" << QStringList{"ko"} << "en|||en_US"
                                   << "ko";
    // Stored tags may carry a region, as "en-US" does; only the language part decides.
    QTest::newRow("stored English") << "auto"
                                    << "" << QStringList{"en-US"} << "ko|||ko_KR"
                                    << "en";
    QTest::newRow("stored, first we have") << "auto"
                                           << "" << QStringList{"fr", "ko", "en"} << "|||en_US"
                                           << "ko";
    // A stored list with nothing available falls through to the locale rather than to English.
    QTest::newRow("stored, none we have") << "auto"
                                          << "" << QStringList{"fr"} << "|||ko_KR"
                                          << "ko";
    // The option over everything.
    QTest::newRow("option over stored and locale")
        << "auto"
        << "en" << QStringList{"ko"} << "ko|ko_KR|ko_KR|ko_KR"
        << "en";
    QTest::newRow("option Korean") << "auto"
                                   << "ko" << none << "|||en_US"
                                   << "ko";
    // The option beats even a language fixed at build time. The build language beats only the
    // stored list and the locale.
    QTest::newRow("option over the build") << "en"
                                           << "ko" << none << "|||"
                                           << "ko";
    // An option with no translation is treated as if none were given, and the locale decides.
    QTest::newRow("unknown option is not given") << "auto"
                                                 << "fr" << none << "|||ko_KR"
                                                 << "ko";
    // A language fixed at build time over what the user stored and the locale.
    QTest::newRow("build Korean") << "ko"
                                  << "" << QStringList{"en"} << "en|||en_US"
                                  << "ko";
    QTest::newRow("build English") << "en"
                                   << "" << QStringList{"ko"} << "ko|||ko_KR"
                                   << "en";
}

void TestLanguage::resolutionOrder()
{
    QFETCH(QString, build);
    QFETCH(QString, option);
    QFETCH(QStringList, stored);
    QFETCH(QString, environment);
    QFETCH(QString, expected);

    // Splits the cell into exactly four parts, one per variable, in the order LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG.
    const QStringList values = environment.split(u'|');
    QCOMPARE(values.size(), 4);
    // Starts from an empty environment, so the real process's locale variables never reach
    // `resolve`.
    QProcessEnvironment env;
    const char *const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 4; ++i) {
        // A blank or whitespace-only part leaves that variable out entirely instead of setting it
        // to an empty value.
        if (!values[i].trimmed().isEmpty())
            env.insert(QString::fromLatin1(names[i]), values[i]);
    }
    QCOMPARE(ORVLanguage::resolve(build, option, stored, env), expected);
}

// Choosing reads the preferences and never writes a default into them, and
// the Korean flag, the map page and the texts follow the choice.
void TestLanguage::selectStoresNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    {
        const QSettings settings(path, QSettings::IniFormat);
        // With no option, `select` returns the same language that `chosen` then reports.
        QCOMPARE(ORVLanguage::select(QString(), settings), ORVLanguage::chosen());
        QCOMPARE(ORVLanguage::select(QStringLiteral("ko"), settings), QStringLiteral("ko"));
    }
    // A fresh QSettings reads the file on disk. No AppleLanguages key means `select` wrote no
    // default there.
    QVERIFY(!QSettings(path, QSettings::IniFormat).contains(QStringLiteral("AppleLanguages")));
    QVERIFY(ORVLanguage::isKorean());
    QCOMPARE(ORVLanguage::mapPageName(ORVLanguage::isKorean()), QStringLiteral("map2"));
    // After choosing "ko", this text id must come back as its Korean translation.
    QCOMPARE(qtTrId("setting.flashdata.index"), QStringLiteral("번호"));

    {
        QSettings settings(path, QSettings::IniFormat);
        // Stores Korean, then passes English as the option. The option wins, and the stored list
        // must be left exactly as it was.
        settings.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("ko")});
        QCOMPARE(ORVLanguage::select(QStringLiteral("en"), settings), QStringLiteral("en"));
        QCOMPARE(settings.value(QStringLiteral("AppleLanguages")).toStringList(),
                 QStringList{QStringLiteral("ko")});
    }
    // The second choice replaces the first one process-wide: the Korean flag, the map page and the
    // texts all switch back to English.
    QVERIFY(!ORVLanguage::isKorean());
    QCOMPARE(ORVLanguage::mapPageName(ORVLanguage::isKorean()), QStringLiteral("map2_eng"));
    QCOMPARE(qtTrId("setting.flashdata.index"), QStringLiteral("No."));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
