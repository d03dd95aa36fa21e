#include <QTest>

class TestTelemetryRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestTelemetryRecords)
#include "tst_telemetry_records.moc"
