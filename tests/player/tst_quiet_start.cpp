#include "AviTelemetryWriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// orv-companion's standard error at start-up: warnings only by default, the
// program's info and debug lines with --verbose or through QT_LOGGING_RULES.
// It starts on a recording, whose telemetry read logs at info level.
class TestQuietStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void standardError_data();
    void standardError();
};

void TestQuietStart::standardError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("rules"); // QT_LOGGING_RULES, empty when unset
    QTest::addColumn<bool>("chatty");   // info or debug lines of ours expected
    QTest::newRow("default") << QStringList{} << QString() << false;
    QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << true;
    QTest::newRow("rules switch a category on")
        << QStringList{} << QStringLiteral("orv.*.info=true") << true;
    QTest::newRow("rules win over --verbose")
        << QStringList{"--verbose"} << QStringLiteral("orv.*.info=false;orv.*.debug=false")
        << false;
}

void TestQuietStart::standardError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, rules);
    QFETCH(bool, chatty);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                       QStringLiteral("%{type} %{category}: %{message}"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);

    const QString recording = home.filePath(QStringLiteral("alwa_20250109_070503_F.avi"));
    QFile file(recording);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A RIFF header and nothing else: the telemetry read and libVLC both
    // start on it, and the player gives it up at once.
    file.write(avi::riff({}));
    file.close();

    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(ORV_COMPANION_PATH), arguments << recording);
    QVERIFY(app.waitForStarted());
    // The player's warning that it cannot play the recording, which every row
    // shows, ends the start: by then the window is built, the card looked for,
    // the telemetry read begun and libVLC started, which is all that logs at
    // start. A chatty row waits for its own lines, too.
    static const QRegularExpression ours(QStringLiteral("^(info|debug) orv\\."),
                                         QRegularExpression::MultilineOption);
    QByteArray bytes;
    const auto started = [&] {
        bytes += app.readAllStandardError();
        return bytes.contains(
                   "warning orv.player: error=the player could not play the recording") &&
               (!chatty || QString::fromUtf8(bytes).contains(ours));
    };
    const bool reachedTheEnd = QTest::qWaitFor(started, 20000);
    app.terminate();
    QVERIFY(app.waitForFinished(10000));
    bytes += app.readAllStandardError();
    const QString err = QString::fromUtf8(bytes);
    QVERIFY2(reachedTheEnd, qPrintable(err));
    QVERIFY2(err.contains(ours) == chatty, qPrintable(err));
}

QTEST_GUILESS_MAIN(TestQuietStart)
#include "tst_quiet_start.moc"
