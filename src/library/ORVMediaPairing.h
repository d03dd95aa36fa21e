#pragma once

#include "library/ORVMedia.h"

#include <QList>

// The recorder films ahead and behind at once and writes each minute twice,
// "…_F" and "…_R" with the same start time. Two recordings are one moment
// when their start times (to the second, a valid time) and kinds are the same
// and one is the front, the other the rear channel. Each recording has at
// most one partner: when a tree holds the same moment more than once (a card
// copied twice), a front is paired with a rear of its own folder first, then
// the rest in list order.
class ORVMediaPairing
{
public:
    // For each entry of medias, the index of its partner, or -1.
    static QList<qsizetype> partnerIndexes(const QList<ORVMediaPtr> &medias);
    // Whether a and b could be one moment (the rule above, without the
    // one-partner choice).
    static bool areOneMoment(const ORVMedia &a, const ORVMedia &b);
};
