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
        TooSmall,        // FAT32 cannot use a volume of its size (or one too large)
        VolumeChanged,   // the device node now holds another medium than the chosen one
        // The format command failed; the card was mounted again:
        FormatFailed,
        // Formatted, but not finished:
        CardNotFound,        // no volume with the device name after the re-scan
        ChangedAfterFormat,  // the device node holds another medium now: nothing written to it
        ConfigCopyFailed,    // the kept config.bin could not be put back
        DefaultConfigFailed, // the default config.bin could not be written
    };

    Status status = Succeeded;
    QString deviceFilePath;
    // The card's label line: after a success, as the re-scan shows it (NIVO).
    QString displayString;
    int errorNumber = 0;
    QString errorMessage;
    // Where the card's config.bin waits when the card was erased but it could
    // not be put back; empty otherwise (the folder that kept it during the
    // format is removed when the format ends).
    QString savedConfigPath;

    // Whether the card was left as it was.
    bool nothingErased() const;

    bool succeeded() const { return status == Succeeded; }
    // The title and text of the alert that reports this result.
    FormatAlert alert() const;

private:
    QString keptConfigText() const;
    // `text`, followed by where config.bin waits when it was kept.
    QString withKeptConfig(const QString &text) const;
};
