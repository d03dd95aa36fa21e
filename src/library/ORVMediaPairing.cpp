#include "library/ORVMediaPairing.h"

#include <algorithm>
#include <vector>

namespace {

// What two recordings of one moment share; the time key is 0 when a
// recording has no valid time, and such recordings are never paired.
struct MomentKey
{
    qint64 time = 0;
    int division = 0;
    friend bool operator==(const MomentKey &, const MomentKey &) = default;
};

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
    // Every front and rear recording with its moment, sorted by moment and
    // then by list order: one sort instead of a table of small lists, which
    // a card of 15,000 recordings filled with as many allocations.
    struct Entry
    {
        MomentKey key;
        qsizetype index = 0;
        bool front = false;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(medias.size()));
    for (qsizetype i = 0; i < medias.size(); ++i) {
        ORVMedia::prefetchAhead(medias, i);
        const ORVMedia *media = medias[i].get();
        MomentKey key;
        if (!media || !momentKey(*media, &key))
            continue;
        const int direction = media->mediaDirection();
        if (direction == ORVMedia::Front || direction == ORVMedia::Rear)
            entries.push_back({key, i, direction == ORVMedia::Front});
    }
    // In the order of a list sorted by date (within one second the higher
    // kind first), so that such a list, the usual one, needs no sorting here.
    const auto before = [](const Entry &a, const Entry &b) {
        if (a.key.time != b.key.time)
            return a.key.time < b.key.time;
        if (a.key.division != b.key.division)
            return a.key.division > b.key.division;
        return a.index < b.index;
    };
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        std::sort(entries.begin(), entries.end(), before);
    const auto pair = [&partners](qsizetype front, qsizetype rear) {
        partners[front] = rear;
        partners[rear] = front;
    };
    // The fronts and the rears of one moment, in list order.
    std::vector<qsizetype> fronts;
    std::vector<qsizetype> rears;
    for (auto begin = entries.cbegin(); begin != entries.cend();) {
        const auto end = std::find_if(begin, entries.cend(),
                                      [&](const Entry &e) { return !(e.key == begin->key); });
        fronts.clear();
        rears.clear();
        for (auto e = begin; e != end; ++e)
            (e->front ? fronts : rears).push_back(e->index);
        begin = end;
        if (fronts.empty() || rears.empty())
            continue;
        if (fronts.size() == 1 && rears.size() == 1) {
            pair(fronts.front(), rears.front());
            continue;
        }
        // The same moment more than once: the same folder first.
        for (const qsizetype front : fronts) {
            for (const qsizetype rear : rears) {
                if (partners[rear] < 0 && medias[front]->dir() == medias[rear]->dir()) {
                    pair(front, rear);
                    break;
                }
            }
        }
        auto rear = rears.cbegin();
        for (const qsizetype front : fronts) {
            if (partners[front] >= 0)
                continue;
            rear = std::find_if(rear, rears.cend(),
                                [&partners](qsizetype r) { return partners[r] < 0; });
            if (rear == rears.cend())
                break;
            pair(front, *rear);
        }
    }
    return partners;
}
