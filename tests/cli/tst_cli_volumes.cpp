/*
 * Checks that orv-cli volumes exits 1 with a "cannot reach the volume service" error, for both its
 * plain and JSON formats, when the system bus cannot answer. One data row points
 * DBUS_SYSTEM_BUS_ADDRESS at a socket path that does not exist. The other starts a
 * PrivateSystemBus that runs without UDisks2. In both cases the output must not look like an empty
 * volume list.
 */
#include "PrivateSystemBus.h"

#include <QProcess>
#include <QTest>

// orv-cli volumes when nobody answers for the volumes: it must say so and
// fail, never report "no volumes".

class TestCliVolumes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saysTheServiceCannotBeReached_data();
    void saysTheServiceCannotBeReached();
};

void TestCliVolumes::saysTheServiceCannotBeReached_data()
{
    // Selects between a missing bus and a running bus that has no volume service.
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("no system bus") << false;
    QTest::newRow("a system bus without UDisks2") << true;
}

void TestCliVolumes::saysTheServiceCannotBeReached()
{
    QFETCH(bool, busRuns);
    std::unique_ptr<PrivateSystemBus> bus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (busRuns) {
        // Sets DBUS_SYSTEM_BUS_ADDRESS for this process, which the tool inherits.
        bus = std::make_unique<PrivateSystemBus>();
        QVERIFY2(bus->error().isEmpty(), qPrintable(bus->error()));
        // The environment is read again after the bus has started, so it picks up the address the
        // bus set.
        env = QProcessEnvironment::systemEnvironment();
    } else {
        // A unix socket path in a folder that does not exist, so connecting fails at once.
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/orv-test-bus");
    }

    // Both the plain text and the JSON formats must fail the same way.
    for (const QStringList &args : {QStringList{"volumes"}, {"volumes", "--format", "json"}}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORV_CLI"), args);
        QVERIFY(p.waitForFinished(30000));
        const QByteArray out = p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        // Exit code 1 separates "cannot ask" from a successful run that found nothing.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains("orv-cli volumes: cannot reach the volume service"), err.constData());
        // Neither the plain "no volumes" text nor a JSON volumes member may appear.
        QVERIFY2(!out.contains("No removable USB volumes") && !out.contains("\"volumes\""),
                 out.constData());
    }
}

QTEST_GUILESS_MAIN(TestCliVolumes)
#include "tst_cli_volumes.moc"
