#pragma once

#include "export/FolderEvent.h"
#include "export/ImpactThresholds.h"

#include <QList>
#include <QString>

#include <functional>

// The events of a folder's recordings in recording order: each event and
// motion recording, and the G peaks found in every recording's telemetry.
class FolderEvents
{
public:
    struct Problem
    {
        QString path;
        QString error;
    };

    struct Result
    {
        QList<FolderEvent> events;
        // Recordings whose telemetry could not be read at all.
        QList<Problem> problems;
        // False when keepGoing() called the scan off; the events are then partial.
        bool complete = true;
    };

    // Extracts the recordings' telemetry on a pool of its own (one thread per
    // core), keeping only the peaks; keepGoing() is asked between recordings.
    static Result scan(const QList<ORVMediaPtr> &medias, const ImpactThresholds &thresholds,
                       const std::function<bool()> &keepGoing = {});

    // The events of one recording: the recorder's own at its start, then the
    // peaks in time order.
    static QList<FolderEvent> eventsOf(qsizetype mediaIndex, const ORVMediaPtr &media,
                                       const QList<GPeak> &peaks);

    // A rear recording carries the same telemetry as its front twin (the
    // same name ending in _F instead of _R). Its peaks would be the front's
    // again, so a rear recording whose front is listed has none of its own.
    static QList<bool> telemetryTwins(const QList<ORVMediaPtr> &medias);
};
