#pragma once

#include "sdcard/CardFiles.h"
#include "sdcard/CommandRunner.h"
#include "sdcard/ORVFormatResult.h"
#include "sdcard/TKUSBDiskEntity.h"
#include "sdcard/VolumeSource.h"

#include <QObject>

#include <functional>
#include <memory>

// Erases a removable USB card and leaves it as the recorder expects it:
// FAT32 labelled NIVO, its config.bin carried over (or the default record),
// and the three recording folders. The steps: keep config.bin aside in a
// private temporary folder, unmount, format with administrator rights, mount
// again, find the same device again by its device node, put config.bin back,
// create the folders.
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

    ORVFormatResult run(const TKUSBDiskEntity &volume);

    // Keeps the card's config.bin in a new owner-only temporary folder.
    // `savedPath` stays empty when the card has none. False (with a reason)
    // when the card has one that could not be copied: the card must not be
    // erased then.
    static bool saveConfig(const CardFiles &card, QString *savedPath, QString *errorText);
    // Puts the kept config.bin back byte for byte, or the default record when
    // none was kept, then creates the recording folders.
    static ORVFormatResult::Status finishCard(CardFiles &card, const QString &savedConfigPath,
                                              QString *errorText);

Q_SIGNALS:
    void progressMessage(const QString &message);
    void finished(const ORVFormatResult &result);

private:
    ORVFormatResult runLocked(const TKUSBDiskEntity &volume, ORVFormatResult result);
    ORVFormatResult finish(ORVFormatResult result);

    VolumeSource &m_source;
    CommandRunner &m_runner;
    CardFilesFactory m_cardFiles;
};
