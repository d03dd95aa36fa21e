#include <QTest>

class TestFlashDataPage : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestFlashDataPage)
#include "tst_flash_data_page.moc"
