#include "export/FolderEvent.h"

QDateTime FolderEvent::clockTime() const
{
    if (!media || media->year() == 0)
        return {};
    const QDate date(media->year(), media->month(), media->day());
    if (!date.isValid())
        return {};
    // The name may say 24:00:00 or a 60th second, which QTime refuses: count
    // from midnight instead. UTC stands for "no zone": no shift is applied.
    const qint64 seconds = qint64(media->hour()) * 3600 + media->minute() * 60 + media->second();
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(seconds).addMSecs(offsetMs);
}

QString FolderEvent::clockText() const
{
    const QDateTime t = clockTime();
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

const char *FolderEvent::kindName(Kind kind)
{
    switch (kind) {
    case Kind::EventRecording:
        return "event-recording";
    case Kind::MotionRecording:
        return "motion-recording";
    case Kind::GPeak:
        break;
    }
    return "g-peak";
}
