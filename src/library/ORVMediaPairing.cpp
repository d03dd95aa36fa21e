#include "library/ORVMediaPairing.h"

#include <QHash>

#include <algorithm>

namespace {

// What two recordings of one moment share; the time key is 0 when a
// recording has no valid time, and such recordings are never paired.
struct MomentKey
{
    qint64 time = 0;
    int division = 0;
    friend bool operator==(const MomentKey &, const MomentKey &) = default;
};

size_t qHash(const MomentKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.time, key.division);
}

bool momentKey(const ORVMedia &media, MomentKey *key)
{
    if (media.year() == 0 || !media.timeKey(&key->time))
        return false;
    key->division = media.mediaDivision();
    return true;
}

} // namespace

bool ORVMediaPairing::areOneMoment(const ORVMedia &a, const ORVMedia &b)
{
    MomentKey ka;
    MomentKey kb;
    if (!momentKey(a, &ka) || !momentKey(b, &kb) || !(ka == kb))
        return false;
    const int da = a.mediaDirection();
    const int db = b.mediaDirection();
    return (da == ORVMedia::Front && db == ORVMedia::Rear) ||
           (da == ORVMedia::Rear && db == ORVMedia::Front);
}

QList<qsizetype> ORVMediaPairing::partnerIndexes(const QList<ORVMediaPtr> &medias)
{
    QList<qsizetype> partners(medias.size(), -1);
    // The fronts and the rears of each moment, in list order.
    struct Channels
    {
        QList<qsizetype> fronts;
        QList<qsizetype> rears;
    };
    QHash<MomentKey, Channels> moments;
    for (qsizetype i = 0; i < medias.size(); ++i) {
        const ORVMedia *media = medias[i].get();
        MomentKey key;
        if (!media || !momentKey(*media, &key))
            continue;
        const int direction = media->mediaDirection();
        if (direction == ORVMedia::Front)
            moments[key].fronts.append(i);
        else if (direction == ORVMedia::Rear)
            moments[key].rears.append(i);
    }
    const auto pair = [&partners](qsizetype front, qsizetype rear) {
        partners[front] = rear;
        partners[rear] = front;
    };
    for (const Channels &channels : std::as_const(moments)) {
        if (channels.fronts.isEmpty() || channels.rears.isEmpty())
            continue;
        if (channels.fronts.size() == 1 && channels.rears.size() == 1) {
            pair(channels.fronts.front(), channels.rears.front());
            continue;
        }
        // The same moment more than once: the same folder first.
        for (const qsizetype front : channels.fronts) {
            for (const qsizetype rear : channels.rears) {
                if (partners[rear] < 0 && medias[front]->dir() == medias[rear]->dir()) {
                    pair(front, rear);
                    break;
                }
            }
        }
        auto rear = channels.rears.cbegin();
        for (const qsizetype front : channels.fronts) {
            if (partners[front] >= 0)
                continue;
            rear = std::find_if(rear, channels.rears.cend(),
                                [&partners](qsizetype r) { return partners[r] < 0; });
            if (rear == channels.rears.cend())
                break;
            pair(front, *rear);
        }
    }
    return partners;
}
