#pragma once

#include "sdcard/VolumeSource.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// A volume as the card arrival keeps it between two listings.
struct ArrivedVolume
{
    QString deviceName;
    QString mountPath;
    QString label;
    // Removable, and its top holds what the recorder writes.
    bool recorderCard = false;

    // A card taken out and put back, or mounted elsewhere, is a new arrival.
    bool sameVolume(const ArrivedVolume &other) const
    {
        return deviceName == other.deviceName && mountPath == other.mountPath;
    }
};
Q_DECLARE_METATYPE(ArrivedVolume)

// Tells the window when the recorder's card arrives and when a volume goes.
// It never opens anything: the window offers, the user chooses. Each rescan
// lists the volumes and looks at the tops of the cards on the thread pool;
// the answers come back on the object's thread, in order. The first listing
// (or one learnt) only tells what is there: a card in the reader at start-up
// has not arrived, and neither has one that comes back after the window
// formatted it (the format unmounts and mounts it again) or one that holds
// the folder the window has open.
class ORVCardArrival : public QObject
{
    Q_OBJECT
public:
    explicit ORVCardArrival(VolumeSource &volumes, QObject *parent = nullptr);
    ~ORVCardArrival() override;

    // What the recorder leaves at the top of its card: one of its recording
    // folders, or a config.bin of exactly the record's size.
    static bool isRecorderCard(const QString &mountPath);
    // `folder` is the mount point or lies below it.
    static bool isOnVolume(const QString &folder, const QString &mountPath);
    // The mounted volumes of `listed`; the top of each removable one is
    // looked at when asked.
    static QList<ArrivedVolume> examine(const QList<VolumeDescription> &listed,
                                        bool lookAtTops = true);

    struct Changes
    {
        QList<ArrivedVolume> arrivedCards;
        QList<ArrivedVolume> removed;
    };
    static Changes compare(const QList<ArrivedVolume> &before, const QList<ArrivedVolume> &after);

    // The label the bar shows: the volume's own, else its mount folder's name.
    static QString displayLabel(const ArrivedVolume &volume);

    bool hasListed() const { return m_listed; }
    // A listing made elsewhere at start-up (the look for the card's speed
    // unit), taken as what is there unless a rescan has answered already:
    // the volume service is asked once, not twice.
    void learnVolumes(const QList<VolumeDescription> &listed);

    // The folder open in the window. When its volume goes, it is forgotten:
    // the card put back is offered again.
    void setOpenFolder(const QString &folder) { m_openFolder = folder; }
    // A format of the volume at `deviceName` started or ended. The card is not
    // told as arriving until a listing made after the format's end no longer
    // has it (it was taken out).
    void formatStarted(const QString &deviceName);
    void formatFinished(const QString &deviceName);
    // Asked while volumeRemoved is told: the volume went because the window
    // formats it (a listing made while the format ran), not because the
    // card was taken out.
    bool removedByFormat(const ArrivedVolume &volume) const;

public Q_SLOTS:
    // The volumes changed: list them again. A rescan asked for while one
    // runs follows it, so the last change is always seen.
    void rescan();

Q_SIGNALS:
    void cardArrived(const ArrivedVolume &card);
    void volumeRemoved(const ArrivedVolume &volume);
    // A listing was compared (or could not be made); mostly for tests.
    void rescanned();

private:
    void startScan();
    void finishScan();

    VolumeSource &m_volumes;
    QList<ArrivedVolume> m_known;
    bool m_listed = false;
    bool m_pending = false;
    QString m_openFolder;
    // Scans started so far, and the number of the one under way.
    quint64 m_scansStarted = 0;
    quint64 m_scanNumber = 0;
    // Formatted devices: nothing while the format runs, else the number of
    // the last scan started before it ended.
    QHash<QString, std::optional<quint64>> m_formatted;
    // The scan under way, if any; waited for on destruction, as it reads
    // m_volumes. Made for each scan, so nothing waits on the pool between.
    QFutureWatcher<std::optional<QList<ArrivedVolume>>> *m_watcher = nullptr;
};
