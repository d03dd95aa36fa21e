#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

// Page 4 of the settings window: voice recording and guidance, their levels,
// the hourly notice and the guidance language.
class ORVSettingForAudioViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForAudioViewController(QWidget *parent = nullptr);

    void setFileData(_FILEDATA *fileData) override { m_fileData = fileData; }
    bool populate() override { return m_fileData != nullptr; }
    std::optional<QString> validateUserInput() override { return std::nullopt; }
    void setMainController(ORVSettingController *controller) override
    {
        m_mainController = controller;
    }

private:
    _FILEDATA *m_fileData = nullptr;
    ORVSettingController *m_mainController = nullptr;
};
