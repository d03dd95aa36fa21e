/*
 * Runs read on the thread pool and reports its result on this object's thread. refresh records the
 * folder and starts a read, or, while one runs, only marks m_again. When a read finishes with
 * m_again set, its result is dropped and another read starts with the newest folder, so only the
 * last one emits thresholdsRead; m_reading stays true until that emission.
 */
#include "export/CardThresholdsLook.h"

#include "settings/FileData.h"
#include "settings/RecorderCardSettings.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

CardThresholdsLook::CardThresholdsLook(VolumeSource &volumes, QObject *parent)
    : QObject(parent), m_volumes(volumes)
{}

CardThresholdsLook::~CardThresholdsLook()
{
    // Blocks until the pool's read ends, because the running task holds a pointer to the volume
    // source.
    m_running.waitForFinished();
}

std::optional<ImpactThresholds> CardThresholdsLook::read(VolumeSource &volumes,
                                                         const QString &openFolder)
{
    _FILEDATA base;
    fillDefaultFileData(&base);
    // Never renamed here: only the settings window names the card.
    const RecorderCardState card =
        RecorderCardSettings::load(volumes, QString(), base, RecorderCardSettings::Relabel::Never);
    // A card record in a reader wins over any config beside the folder.
    if (card.recordRead)
        return ImpactThresholds::fromRecord(card.record);
    if (openFolder.isEmpty())
        return std::nullopt;
    QString configPath;
    const ImpactThresholds folder = ImpactThresholds::forFolder(openFolder, &configPath);
    // An empty configPath means no file backed the folder's thresholds, which is reported as
    // nothing.
    return configPath.isEmpty() ? std::nullopt : std::optional(folder);
}

void CardThresholdsLook::refresh(const QString &openFolder)
{
    m_folder = openFolder;
    if (m_reading) {
        // What it reads may be from before the save: read once more after it.
        m_again = true;
        return;
    }
    start();
}

void CardThresholdsLook::start()
{
    m_again = false;
    m_reading = true;
    auto *watcher = new QFutureWatcher<std::optional<ImpactThresholds>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (m_again) {
            // The finished read's result is dropped unreported; the new read takes the folder
            // stored by the latest refresh.
            start();
            return;
        }
        m_reading = false;
        Q_EMIT thresholdsRead(watcher->result());
    });
    // The task captures a pointer and a copy of the folder, not this, so a refresh while it runs
    // cannot change what it reads.
    VolumeSource *volumes = &m_volumes;
    const QString folder = m_folder;
    m_running = QtConcurrent::run([volumes, folder] { return read(*volumes, folder); });
    watcher->setFuture(m_running);
}

#include "moc_CardThresholdsLook.cpp"
