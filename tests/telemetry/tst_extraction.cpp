#include <QTest>

class TestExtraction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"
