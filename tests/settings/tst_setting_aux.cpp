#include <QTest>

class TestSettingAux : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestSettingAux)
#include "tst_setting_aux.moc"
