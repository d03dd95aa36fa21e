#pragma once

#include "sdcard/FormatChecks.h"

#include <QString>

// How a format of a card ended, with what the window needs to tell the user.
struct ORVFormatResult
{
    enum Status
    {
        Succeeded,
        // Refused before anything was changed:
        NotRemovableUsb, // the device is not (or no longer) a removable USB volume
        WriteProtected,  // read-only volume, or the format command exited with status 1
        AlreadyRunning,  // another format of the same device is under way
        ConfigNotSaved,  // the card's config.bin could not be kept aside
        // The format command failed; the card was mounted again:
        FormatFailed,
        // Formatted, but not finished:
        CardNotFound,        // no volume with the device name after the re-scan
        ConfigCopyFailed,    // the kept config.bin could not be put back
        DefaultConfigFailed, // the default config.bin could not be written
    };

    Status status = Succeeded;
    QString deviceFilePath;
    // The card's label line: after a success, as the re-scan shows it (NIVO).
    QString displayString;
    int errorNumber = 0;
    QString errorMessage;
    // Where the card's config.bin was kept during the format; empty when the
    // card had none. The copy is left there in every case.
    QString savedConfigPath;

    bool succeeded() const { return status == Succeeded; }
    // The title and text of the alert that reports this result.
    FormatAlert alert() const;

private:
    QString keptConfigText() const;
};
