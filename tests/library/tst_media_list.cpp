#include <QTest>

class TestMediaList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notYetWritten() { QSKIP("not written yet"); }
};

QTEST_GUILESS_MAIN(TestMediaList)
#include "tst_media_list.moc"
