#include <QTest>

class TestNmeaParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestNmeaParser)
#include "tst_nmea_parser.moc"
