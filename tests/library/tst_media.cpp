#include <QTest>

class TestMedia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
