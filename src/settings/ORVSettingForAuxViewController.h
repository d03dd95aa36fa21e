#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

// Page 3 of the settings window: the card's split between always, motion and
// event recordings, motion detection, night exposure, mains frequency,
// recording length and the recorder's Wi-Fi.
class ORVSettingForAuxViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForAuxViewController(QWidget *parent = nullptr);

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
