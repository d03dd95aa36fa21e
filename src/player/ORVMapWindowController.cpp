#include "player/ORVMapWindowController.h"

ORVMapWindowController::ORVMapWindowController(QWidget *parent) : QWidget(parent, Qt::Window) {}
