#pragma once

#include <QString>
#include <QtGlobal>

// A play time or a length in milliseconds, as the player window reads them.
class VLCTime
{
public:
    VLCTime() = default;
    static VLCTime timeWithInt(qint64 milliseconds) { return VLCTime(milliseconds); }
    static VLCTime nullTime() { return VLCTime(0); }

    qint64 intValue() const { return _milliseconds; }
    // Minutes and seconds, two digits each ("03:07"), with a leading minus for
    // time still to come ("-00:09"). Whole seconds only, so the last part of a
    // second left reads "00:00", which the window takes as "nothing left".
    QString stringValue() const;

private:
    explicit VLCTime(qint64 milliseconds) : _milliseconds(milliseconds) {}
    qint64 _milliseconds = 0;
};
