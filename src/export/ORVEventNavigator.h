#pragma once

#include "export/EventMark.h"
#include "export/FolderEvent.h"
#include "export/ImpactThresholds.h"
#include "library/ORVMedia.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class ORVPlayInfo;
class ORVPlaybackController;

// Steps through the events of the open folder: within the recording that
// plays to its next (or previous) G peak, then on into the next recording
// that has an event, which the controller starts and this seeks into once
// the player runs. The playing recording's peaks come from its own telemetry
// as soon as it is extracted; the rest of the folder's from one scan on the
// pool, repeated when the thresholds change.
class ORVEventNavigator : public QObject
{
    Q_OBJECT
public:
    // "Previous" passes over an event this close behind the play position, so
    // that a second press after landing on one goes on to the one before.
    static constexpr qint64 kPreviousSlackMs = 1500;

    ORVEventNavigator(ORVPlaybackController *controller, ORVPlayInfo *playInfo,
                      QObject *parent = nullptr);
    ~ORVEventNavigator() override;

    // The folder's recordings, as the controller plays them; starts the scan.
    void setMedias(const QList<ORVMediaPtr> &medias, const QString &folder);
    // The card's record, from the window's look at the card; used unless
    // the user has set a threshold.
    void setCardThresholds(const std::optional<ImpactThresholds> &thresholds);
    // A threshold in hundredths of g for all axes; nothing goes back to the card's.
    void setUserThreshold(std::optional<int> hundredths);
    // What the peaks are measured against now.
    ImpactThresholds thresholds() const;
    // The same without the user's threshold: the card's, the folder's
    // config.bin's or the recorder's defaults.
    ImpactThresholds baseThresholds() const;

    // The marks of the recording that plays.
    const EventMarks &marks() const { return _marks; }
    // The events of list entry `index`, once the scan has reached it.
    QList<FolderEvent> eventsOf(qsizetype index) const;
    bool scanning() const { return _scanning; }

public Q_SLOTS:
    // Answer whether they found an event to go to (or wait for the scan to say).
    bool next();
    bool previous();

Q_SIGNALS:
    void marksChanged(const EventMarks &marks);
    void thresholdsChanged(const ImpactThresholds &thresholds);
    // The folder's scan has finished; eventsOf() answers for every recording.
    void scanFinished();

private:
    void startScan();
    void telemetryReady();
    // Measures the playing recording again after the thresholds changed.
    void remeasureCurrent();
    void extractionStarted();
    void playStarted();
    void updateMarks();
    bool step(int direction);
    // Plays list entry `index` and seeks to `position` once it runs.
    bool go(qsizetype index, double position);
    double previousSlack() const;
    QList<FolderEvent> currentEvents() const;

    ORVPlaybackController *_controller;
    ORVPlayInfo *_playInfo;
    QList<ORVMediaPtr> _medias;
    QString _folder;
    std::optional<ImpactThresholds> _card;
    std::optional<int> _user;
    // Found in the folder when the card did not answer; set by the scan.
    std::optional<ImpactThresholds> _folderThresholds;

    // Per list entry; empty until the scan has finished.
    QList<QList<FolderEvent>> _folderEvents;
    bool _scanning = false;
    std::shared_ptr<std::atomic<quint64>> _scanGeneration;
    // A step asked for while the scan ran, taken when it finishes.
    int _pendingStep = 0;

    // The recording whose telemetry the controller holds, and its events.
    qsizetype _telemetryIndex = -1;
    QList<FolderEvent> _current;
    EventMarks _marks;

    struct PendingSeek
    {
        qsizetype index = -1;
        double position = 0;
    };
    std::optional<PendingSeek> _pendingSeek;
};
