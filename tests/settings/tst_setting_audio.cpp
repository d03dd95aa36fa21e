#include <QTest>

class TestSettingAudio : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestSettingAudio)
#include "tst_setting_audio.moc"
