/*
 * Tests which language orv-cli's output uses, judged by the first word of the drive-records table,
 * for combinations of locale variables, a stored preference and the --lang option. initTestCase
 * writes one empty drive records file shared by every row. Each row runs the program with the
 * locale variables cleared, its own variables set and its own XDG_CONFIG_HOME, where a stored
 * language may be written first. The rows show --lang winning over a stored choice and a stored
 * choice winning over the locale. An unknown or missing --lang value is a usage error.
 */
#include "CliRun.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// orv-cli speaks the language the window would: the drive records table's
// first title is "No." in English and "번호" in Korean.
class TestCliLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void followsTheLocale_data();
    void followsTheLocale();

private:
    // Lives for the whole test case, since initTestCase runs only once and every row reads the
    // same file.
    QTemporaryDir m_dir;
    QString m_file;
};

void TestCliLanguage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A drive records file with its 12-byte header and no records.
    m_file = m_dir.filePath(QStringLiteral("nivo_000.drv"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(12, '\0')), 12);
}

void TestCliLanguage::followsTheLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("args"); // FILE stands for the drive records file
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstTitle");

    const QStringList none;
    const QStringList plain{"drive-records", "FILE"};
    // An empty stored column means no preference is written; an empty firstTitle goes with the
    // error rows.
    QTest::newRow("LANGUAGE=ko") << QStringList{"LANGUAGE=ko"} << plain << "" << 0 << "번호";
    QTest::newRow("LANG=ko_KR") << QStringList{"LANG=ko_KR.UTF-8"} << plain << "" << 0 << "번호";
    QTest::newRow("LANG=en_US") << QStringList{"LANG=en_US.UTF-8"} << plain << "" << 0 << "No.";
    QTest::newRow("no locale") << none << plain << "" << 0 << "No.";
    QTest::newRow("--lang en over LANGUAGE=ko")
        << QStringList{"LANGUAGE=ko"} << QStringList{"--lang", "en", "drive-records", "FILE"} << ""
        << 0 << "No.";
    // --lang is accepted before or after the command, and in both the spaced and the "=" form.
    QTest::newRow("--lang=ko after the command")
        << QStringList{"LANG=en_US.UTF-8"} << QStringList{"drive-records", "FILE", "--lang=ko"}
        << "" << 0 << "번호";
    QTest::newRow("stored choice over the locale")
        << QStringList{"LANG=en_US.UTF-8"} << plain << "ko" << 0 << "번호";
    QTest::newRow("--lang over the stored choice")
        << none << QStringList{"drive-records", "--lang", "en", "FILE"} << "ko" << 0 << "No.";
    QTest::newRow("unknown language")
        << none << QStringList{"--lang", "fr", "drive-records", "FILE"} << "" << 2 << "";
    QTest::newRow("--lang without a value")
        << none << QStringList{"drive-records", "FILE", "--lang"} << "" << 2 << "";
}

void TestCliLanguage::followsTheLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, args);
    QFETCH(QString, stored);
    QFETCH(int, status);
    QFETCH(QString, firstTitle);
    // ORV_SUPPORT_LANGUAGE is a build setting; only an "auto" build picks its language at run
    // time.
    if (QLatin1String(ORV_SUPPORT_LANGUAGE) != QLatin1String("auto"))
        QSKIP("This build fixes its language; the locale and the preferences do not choose it.");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four locale variables are removed first, so the host's own locale cannot decide the "no
    // locale" row.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString &assignment : environment)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    // The preferences the window keeps, in a folder of this row's own.
    QTemporaryDir config;
    // A folder of this row's own, so the user's real preferences are never read.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!stored.isEmpty()) {
        // The QSettings object is scoped to this block, and its destructor writes the value out
        // before the program starts.
        QSettings prefs(config.filePath(QStringLiteral("ORV/ORV Companion.conf")),
                        QSettings::IniFormat);
        prefs.setValue(QStringLiteral("AppleLanguages"), QStringList{stored});
    }

    args.replaceInStrings(QStringLiteral("FILE"), m_file);
    const CliRun run = runOrvCli(args, env);
    QCOMPARE(run.status, status);
    if (status != 0) {
        // Error rows only check that the message mentions --lang.
        QVERIFY2(run.err.contains("--lang"), qPrintable(run.err));
        return;
    }
    // The first word of the output, split on spaces, is the table's first title.
    QCOMPARE(run.out.split(u' ', Qt::SkipEmptyParts).value(0), firstTitle);
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
