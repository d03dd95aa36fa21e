#include "settings/ORVSettingForAuxViewController.h"

ORVSettingForAuxViewController::ORVSettingForAuxViewController(QWidget *parent) : QWidget(parent)
{
    //% "Aux"
    setWindowTitle(qtTrId("setting.aux"));
}
