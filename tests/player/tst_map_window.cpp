#include <QTest>

class TestMapWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestMapWindow)
#include "tst_map_window.moc"
