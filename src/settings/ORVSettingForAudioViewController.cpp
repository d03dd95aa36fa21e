#include "settings/ORVSettingForAudioViewController.h"

ORVSettingForAudioViewController::ORVSettingForAudioViewController(QWidget *parent)
    : QWidget(parent)
{
    //% "Audio"
    setWindowTitle(qtTrId("setting.audio"));
}
