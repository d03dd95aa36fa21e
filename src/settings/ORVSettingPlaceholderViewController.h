#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

// Stands in for a settings page not yet available: it shows a note, accepts
// everything and writes nothing, so the window's page switching still applies.
class ORVSettingPlaceholderViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingPlaceholderViewController(const QString &title, QWidget *parent = nullptr);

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
