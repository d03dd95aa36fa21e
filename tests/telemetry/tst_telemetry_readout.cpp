#include <QTest>

class TestTelemetryReadout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestTelemetryReadout)
#include "tst_telemetry_readout.moc"
