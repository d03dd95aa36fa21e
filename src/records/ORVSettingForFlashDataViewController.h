#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QString>
#include <QWidget>

// Tab 5 of the settings window: the recorder's drive records, shown as a
// table, exported as CSV, and put on the map window on a double click. It
// neither reads nor changes the configuration record.
class ORVSettingForFlashDataViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForFlashDataViewController(QWidget *parent = nullptr);

    void setFileData(_FILEDATA *fileData) override { m_fileData = fileData; }
    bool populate() override { return m_fileData != nullptr; }
    std::optional<QString> validateUserInput() override { return std::nullopt; }
    void setMainController(ORVSettingController *controller) override
    {
        m_mainController = controller;
    }

    // The drive record file to show at the first display.
    QString m_FlashDataFilePath;

private:
    _FILEDATA *m_fileData = nullptr;
    ORVSettingController *m_mainController = nullptr;
};
