#include <QTest>

class TestCliTelemetry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestCliTelemetry)
#include "tst_cli_telemetry.moc"
