#pragma once

#include "settings/FileData.h"

#include <QString>

#include <optional>

// What every page of the settings window offers it, and the record reference
// the pages share. A page edits the window's one record through its address
// and never owns it.
class ORVSettingControllerDelegate
{
public:
    virtual ~ORVSettingControllerDelegate() = default;

    // Keeps the address and shows the record at once.
    void setFileData(_FILEDATA *fileData)
    {
        m_fileData = fileData;
        displayFileData();
    }
    // Shows the record in the page's controls; nothing without a record.
    virtual void displayFileData() = 0;
    // Writes the page's controls into the record; false when nothing was
    // written (no record, or input the page refuses).
    virtual bool populate() = 0;
    // The message to show for input the page refuses, nothing when it is fine.
    virtual std::optional<QString> validateUserInput() = 0;
    // The page is being left (after a successful populate).
    virtual void onHide() {}

protected:
    // The settings window's record; the window outlives its pages.
    _FILEDATA *m_fileData = nullptr;
};
