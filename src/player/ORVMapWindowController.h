#pragma once

#include <QWidget>

// A small window that holds only the map page; the drive records page opens
// it beside the settings window and moves its map to the record chosen.
class ORVMapWindowController : public QWidget
{
    Q_OBJECT
public:
    explicit ORVMapWindowController(QWidget *parent = nullptr);
};
