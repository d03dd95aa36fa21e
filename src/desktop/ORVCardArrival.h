#pragma once

#include "sdcard/VolumeSource.h"

#include <QFutureWatcher>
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
// has not arrived.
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
    // The scan under way, if any; waited for on destruction, as it reads
    // m_volumes. Made for each scan, so nothing waits on the pool between.
    QFutureWatcher<std::optional<QList<ArrivedVolume>>> *m_watcher = nullptr;
};
