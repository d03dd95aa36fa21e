#pragma once

#include <QList>
#include <QString>

#include <memory>

class ORVMedia;
// Recordings are shared by reference: the list, the table and the player may
// all hold the same one.
using ORVMediaPtr = std::shared_ptr<ORVMedia>;

// One recording file, known by its path. The recorder names each file after its
// mode and start time ("alwa_", "motion_" or "event_" then "yyyymmdd_hhmiss",
// maybe "_F" or "_R"); this class reads both from the name and never opens the file.
class ORVMedia
{
public:
    // Recording kinds as the recorder numbers them.
    enum Division : int
    {
        Always = 0,
        Motion = 1,
        Event = 2
    };
    // Camera channel read from the end of the path.
    enum Direction : int
    {
        Front = 0,
        Rear = 1,
        Unknown = 2
    };

    ORVMedia() = default;
    explicit ORVMedia(const QString &path); // initWithPath
    static ORVMediaPtr mediaWithPath(const QString &path);
    // The folder walk's shortcut: path is dir joined with the file name, both
    // already absolute and clean, so neither is rebuilt and dir is shared by
    // the folder's recordings.
    ORVMedia(const QString &dir, QString path);

    // Asks the processor for the memory of the recordings some places after
    // index i, for a loop over a list in an order other than the one the
    // recordings were made in (a list sorted by date): their fields and texts
    // lie scattered over the heap, and waiting for each in turn took half the
    // time of the pairing and of the JSON listing. A hint only: nothing is read
    // that the loop would not read anyway.
    static void prefetchAhead(const QList<ORVMediaPtr> &medias, qsizetype i);

    // Fills every property from the path; the kind and time come from the base name.
    void parsePath(const QString &path);

    bool isAlwaysMedia() const { return _mediaDivision == Always; }
    bool isMotionMedia() const { return _mediaDivision == Motion; }
    bool isEventMedia() const { return _mediaDivision == Event; }

    // mediaName "." extension: the last path component (a trailing dot when
    // the name has no extension).
    QString fileName() const;
    // Sort key: the start time as 14 digits, all zeros when the name carried no valid time.
    QString yyyymmddhhmiss() const;
    // Negative when this recording comes first: by start time, and within one
    // second event before motion before always.
    int compareDate(const ORVMedia &other) const;
    // The sort key as the number yyyymmddhhmiss, for sorting many recordings
    // cheaply; false when a field does not fit its digits (set from outside).
    bool timeKey(qint64 *key) const;

    int mediaDirection() const { return mediaDirectionForPath(_path); }
    bool isFrontMedia() const { return mediaDirection() == Front; }
    bool isRearMedia() const { return mediaDirection() == Rear; }
    // The same rule for a bare path, for the player's loaded media.
    static int mediaDirectionForPath(const QString &path);

    const QString &path() const { return _path; }
    void setPath(const QString &v) { _path = v; }
    const QString &mediaName() const { return _mediaName; }
    void setMediaName(const QString &v) { _mediaName = v; }
    const QString &extension() const { return _extension; }
    void setExtension(const QString &v) { _extension = v; }
    const QString &dir() const { return _dir; }
    void setDir(const QString &v) { _dir = v; }
    int year() const { return _year; }
    void setYear(int v) { _year = v; }
    int month() const { return _month; }
    void setMonth(int v) { _month = v; }
    int day() const { return _day; }
    void setDay(int v) { _day = v; }
    int hour() const { return _hour; }
    void setHour(int v) { _hour = v; }
    int minute() const { return _minute; }
    void setMinute(int v) { _minute = v; }
    int second() const { return _second; }
    void setSecond(int v) { _second = v; }
    int mediaDivision() const { return _mediaDivision; }
    void setMediaDivision(int v) { _mediaDivision = v; }

private:
    void parseFileName(QStringView fileName);
    bool readTime(int start);
    void clearTime();

    QString _path;
    QString _mediaName;
    QString _extension;
    QString _dir;
    int _year = 0;
    int _month = 0;
    int _day = 0;
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
    int _mediaDivision = Always;
};
