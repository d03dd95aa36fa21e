#include <QTest>

class TestCliList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_cli_list.moc"
