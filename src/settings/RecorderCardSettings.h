#pragma once

#include "sdcard/TKUSBDiskEntity.h"
#include "settings/FileData.h"

#include <QString>

#include <optional>

class VolumeSource;

// What one look at the recorder's card found: the card, the config.bin the
// settings window edits, and the record read from it.
struct RecorderCardState
{
    // The volume taken for the recorder's, whatever its config.bin holds; a
    // save goes there when no record was chosen.
    std::optional<TKUSBDiskEntity> recorderDisk;
    // The card whose config.bin is the record's; set only when that file is
    // exactly the record's size.
    std::optional<TKUSBDiskEntity> card;
    // The config.bin edited: on `card`, or at the top of the open folder;
    // empty when neither holds one.
    QString settingFilePath;
    // settingFilePath lies in the folder open in the main window, not on a
    // card found among the volumes.
    bool fromOpenFolder = false;
    // The record: read from settingFilePath, else the base it started from.
    _FILEDATA record;
    bool recordRead = false;
};

// The settings window's work on the card, away from any window: every call
// may wait on the volume service (seconds, or an authorisation prompt for a
// relabel), so callers run it on a worker thread.
class RecorderCardSettings
{
public:
    // Locates the card with a single listing of the volumes, names it
    // "NIVO" when its config.bin is the record's and it bears another name,
    // and reads that config.bin over `base`. With no card among the volumes,
    // a config.bin of the record's size at the top of `openFolder` (a card
    // mounted some other way, or a copy of its files) is used instead.
    // Without `relabel` the card keeps its name: a look that only wants the
    // record (the speed unit at start-up) must not bring up an authorisation
    // prompt.
    enum class Relabel
    {
        IfNeeded,
        Never
    };
    static RecorderCardState load(VolumeSource &volumes, const QString &openFolder,
                                  const _FILEDATA &base, Relabel relabel = Relabel::IfNeeded);

    // Whether the record asks for speeds in miles: the lowest byte of
    // speed_disp_unit is not 0. Nothing when no record was read, so the caller
    // keeps the unit it showed last.
    static std::optional<bool> displayMile(const RecorderCardState &state);

    // config.bin of the card `card`.
    static QString configPathOn(const TKUSBDiskEntity &card);

    // The name the settings window gives the recorder's card.
    static constexpr const char *kRecorderLabel = "NIVO";
};
