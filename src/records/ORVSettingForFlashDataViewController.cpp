#include "records/ORVSettingForFlashDataViewController.h"

ORVSettingForFlashDataViewController::ORVSettingForFlashDataViewController(QWidget *parent)
    : QWidget(parent)
{}
