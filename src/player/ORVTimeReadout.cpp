#include "player/ORVTimeReadout.h"

#include "library/ORVMedia.h"

#include <algorithm>

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

qint64 elapsedMs(double position, qint64 lengthMs)
{
    if (lengthMs <= 0 || !(position > 0.0))
        return 0;
    return qint64(std::min(position, 1.0) * double(lengthMs));
}

} // namespace

QString ORVTimeReadout::durationText(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    if (seconds < 3600)
        return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
    return QString::asprintf("%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString ORVTimeReadout::elapsedText(double position, qint64 lengthMs)
{
    if (lengthMs <= 0)
        return QString();
    return durationText(elapsedMs(position, lengthMs)) + QStringLiteral(" / ") +
           durationText(lengthMs);
}

QString ORVTimeReadout::clockText(const QString &path, double position, qint64 lengthMs)
{
    const ORVMedia media(path);
    // A name without a valid start time leaves every field at zero.
    if (media.year() == 0)
        return QString();
    // The recorder allows 24:00 and a 60th second; they count on into the next minute or day.
    const qint64 start = qint64(media.hour()) * 3600 + media.minute() * 60 + media.second();
    const qint64 now = (start + elapsedMs(position, lengthMs) / 1000) % kSecondsPerDay;
    return QString::asprintf("%02lld:%02lld:%02lld", now / 3600, now / 60 % 60, now % 60);
}
