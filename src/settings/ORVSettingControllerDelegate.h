#pragma once

#include "settings/FileData.h"

#include <QString>

#include <optional>

class ORVSettingController;

// What every page of the settings window offers it. A page edits the window's
// one record through its address and never owns it.
class ORVSettingControllerDelegate
{
public:
    virtual ~ORVSettingControllerDelegate() = default;

    // Keeps the address and shows the record at once.
    virtual void setFileData(_FILEDATA *fileData) = 0;
    // Writes the page's controls into the record; false when nothing was
    // written (no record, or input the page refuses).
    virtual bool populate() = 0;
    // The message to show for input the page refuses, nothing when it is fine.
    virtual std::optional<QString> validateUserInput() = 0;
    virtual void setMainController(ORVSettingController *controller) = 0;
    // The page is being left (after a successful populate).
    virtual void onHide() {}
};
