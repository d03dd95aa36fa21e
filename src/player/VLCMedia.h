#pragma once

#include "player/VLCTime.h"

#include <QString>
#include <QUrl>

#include <memory>

class VLCMedia;
using VLCMediaPtr = std::shared_ptr<VLCMedia>;

// A recording file handed to the player. The player fills in the length once
// the file has been opened; until then it is zero.
class VLCMedia
{
public:
    explicit VLCMedia(const QString &path) : _path(path) {}
    static VLCMediaPtr mediaWithPath(const QString &path)
    {
        return std::make_shared<VLCMedia>(path);
    }

    const QString &path() const { return _path; }
    QUrl url() const { return _path.isEmpty() ? QUrl() : QUrl::fromLocalFile(_path); }
    VLCTime length() const { return VLCTime::timeWithInt(_lengthMs); }
    void setLength(qint64 milliseconds) { _lengthMs = milliseconds; }

    // The camera channel from the file name: 0 front, 1 rear, 2 unknown (also
    // for an item without a location).
    int mediaDirection() const;
    bool isFrontMedia() const { return mediaDirection() == 0; }
    bool isRearMedia() const { return mediaDirection() == 1; }

private:
    QString _path;
    qint64 _lengthMs = 0;
};
