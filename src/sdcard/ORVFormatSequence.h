#pragma once

#include "sdcard/CardFiles.h"
#include "sdcard/CommandRunner.h"
#include "sdcard/ORVFormatResult.h"
#include "sdcard/TKUSBDiskEntity.h"
#include "sdcard/VolumeIdentity.h"
#include "sdcard/VolumeSource.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// Erases a removable USB card and leaves it as the recorder expects it:
// FAT32 labelled NIVO, its config.bin carried over (or the default record),
// and the three recording folders. The steps: keep config.bin aside in a
// private temporary folder, unmount, format with administrator rights, mount
// again, find the same device again by its device node, put config.bin back,
// create the folders.
//
// A device node names whatever medium sits in the reader now, so before the
// unmount, before the format command and before each finishing step the
// sequence compares what the platform reports for the node with the volume
// the user chose (VolumeIdentity); any difference stops it, and nothing is
// erased, or after the format nothing is written to another volume.
//
// run() blocks for as long as the format takes: call it on a background
// thread. The signals are emitted from that thread; a window that must show
// each step before the next one starts connects with
// Qt::BlockingQueuedConnection.
class ORVFormatSequence : public QObject
{
    Q_OBJECT
public:
    // How the top folder of a (mounted) volume is reached; by default through
    // its mount point.
    using CardFilesFactory = std::function<std::unique_ptr<CardFiles>(const TKUSBDiskEntity &)>;

    ORVFormatSequence(VolumeSource &source, CommandRunner &runner, QObject *parent = nullptr);

    void setCardFilesFactory(CardFilesFactory factory) { m_cardFiles = std::move(factory); }
    // How long to wait after the format for the platform to see the new file
    // system (labelled NIVO) on the same medium.
    void setSettleTimeout(int milliseconds) { m_settleTimeoutMs = milliseconds; }

    ORVFormatResult run(const TKUSBDiskEntity &volume);

    // Keeps the card's config.bin in a new owner-only temporary folder.
    // `savedPath` stays empty when the card has none. False (with a reason)
    // when the card has one that could not be copied: the card must not be
    // erased then.
    static bool saveConfig(const CardFiles &card, QString *savedPath, QString *errorText);
    // Removes a kept config.bin and the folder saveConfig made for it.
    static void discardSavedConfig(const QString &savedPath);

    // Called before each finishing step: false, with the reason, when the
    // card is no longer the one that was formatted.
    using Guard = std::function<bool(QString *reason)>;
    // Puts the kept config.bin back byte for byte, or the default record when
    // none was kept, then creates the recording folders. A guard that says no
    // stops it with ChangedAfterFormat.
    static ORVFormatResult::Status finishCard(CardFiles &card, const QString &savedConfigPath,
                                              QString *errorText, const Guard &stillTheCard = {});

Q_SIGNALS:
    void progressMessage(const QString &message);
    void finished(const ORVFormatResult &result);

private:
    ORVFormatResult runLocked(const TKUSBDiskEntity &volume, ORVFormatResult result);
    ORVFormatResult format(const TKUSBDiskEntity &current, const VolumeIdentity &chosen,
                           ORVFormatResult result);
    ORVFormatResult finish(const VolumeIdentity &formatted, ORVFormatResult result);
    // The medium `expected` as a mounted removable USB volume now, or nothing
    // with the reason.
    std::optional<TKUSBDiskEntity> mountedNow(const VolumeIdentity &expected,
                                              QString *reason) const;
    // Whether the device node still holds `expected`, mounted or not.
    enum class Presence
    {
        Same,
        Gone,  // no such node, or no answer
        Other, // another medium, or no longer removable USB
    };
    Presence presence(const VolumeIdentity &expected, QString *reason) const;
    // Waits until the platform shows `expected` on its node (a freshly
    // written file system is probed a moment after the format); a node that
    // is gone ends the wait at once.
    Presence awaitFormatted(const VolumeIdentity &expected, QString *reason) const;

    VolumeSource &m_source;
    CommandRunner &m_runner;
    CardFilesFactory m_cardFiles;
    int m_settleTimeoutMs = 10000;
};
