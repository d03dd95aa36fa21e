#include "library/ORVMedia.h"

#include <QDir>

#include <algorithm>
#include <climits>

namespace {

struct Prefix
{
    QLatin1StringView text;
    int division;
};

// Where the time text starts follows from the prefix's length.
constexpr Prefix kPrefixes[] = {
    {QLatin1StringView("alwa_"), ORVMedia::Always},
    {QLatin1StringView("motion_"), ORVMedia::Motion},
    {QLatin1StringView("event_"), ORVMedia::Event},
};

constexpr int kTimeTextLength = 15; // "yyyymmdd_hhmiss"

// Like C's atoi on a fixed-width field: leading blanks, an optional sign, then
// digits; 0 when no digits follow.
int leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return negative ? -value : value;
}

// The three name lengths the recorder writes: alwa_, event_ and motion_ plus the time text.
bool hasRecorderNameLength(qsizetype length)
{
    return length >= 20 && length <= 22;
}

} // namespace

ORVMedia::ORVMedia(const QString &path)
{
    parsePath(path);
}

ORVMediaPtr ORVMedia::mediaWithPath(const QString &path)
{
    return std::make_shared<ORVMedia>(path);
}

void ORVMedia::parsePath(const QString &path)
{
    _path = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
    const qsizetype slash = _path.lastIndexOf(u'/');
    // The root folder keeps its slash as its folder.
    _dir = slash > 0 ? _path.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
    const QString last = _path.mid(slash + 1);
    // A leading dot marks a hidden file, not an extension.
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot > 0) {
        _mediaName = last.left(dot);
        _extension = last.mid(dot + 1);
    } else {
        _mediaName = last;
        _extension.clear();
    }

    if (!hasRecorderNameLength(_mediaName.size())) {
        clearTime();
        return;
    }
    for (const Prefix &prefix : kPrefixes) {
        if (_mediaName.startsWith(prefix.text)) {
            _mediaDivision = prefix.division;
            if (!readTime(int(prefix.text.size())))
                clearTime();
            return;
        }
    }
}

bool ORVMedia::readTime(int start)
{
    if (_mediaName.size() < start + kTimeTextLength)
        return false;
    const QStringView text = QStringView(_mediaName).mid(start, kTimeTextLength);
    // Offset 8 is the separator between date and time and is not looked at.
    _year = leadingInt(text.mid(0, 4));
    _month = leadingInt(text.mid(4, 2));
    _day = leadingInt(text.mid(6, 2));
    _hour = leadingInt(text.mid(9, 2));
    _minute = leadingInt(text.mid(11, 2));
    _second = leadingInt(text.mid(13, 2));
    // The recorder allows 24:00 and a leap second; the day is not checked against the month.
    return _year >= 1970 && _year <= 2700 && _month >= 1 && _month <= 12 && _day >= 1 &&
           _day <= 31 && _hour >= 0 && _hour <= 24 && _minute >= 0 && _minute <= 60 &&
           _second >= 0 && _second <= 60;
}

void ORVMedia::clearTime()
{
    _year = _month = _day = _hour = _minute = _second = 0;
}

QString ORVMedia::fileName() const
{
    return _mediaName + u'.' + _extension;
}

QString ORVMedia::yyyymmddhhmiss() const
{
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", _year, _month, _day, _hour, _minute,
                             _second);
}

int ORVMedia::compareDate(const ORVMedia &other) const
{
    const auto fitsKeyWidth = [](const ORVMedia &m) {
        return m._year >= 0 && m._year <= 9999 && m._month >= 0 && m._month <= 99 && m._day >= 0 &&
               m._day <= 99 && m._hour >= 0 && m._hour <= 99 && m._minute >= 0 && m._minute <= 99 &&
               m._second >= 0 && m._second <= 99;
    };
    int order = 0;
    if (fitsKeyWidth(*this) && fitsKeyWidth(other)) {
        // Fixed-width digits compare as text exactly as the fields compare as
        // numbers; this spares formatting two keys per comparison when sorting.
        const int mine[] = {_year, _month, _day, _hour, _minute, _second};
        const int theirs[] = {other._year, other._month,  other._day,
                              other._hour, other._minute, other._second};
        for (int i = 0; i < 6 && order == 0; ++i)
            order = mine[i] < theirs[i] ? -1 : (mine[i] > theirs[i] ? 1 : 0);
    } else {
        const int c = yyyymmddhhmiss().compare(other.yyyymmddhhmiss());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (order != 0)
        return order;
    // Widened and clamped so that divisions set from outside cannot overflow.
    const qint64 difference = qint64(other._mediaDivision) - _mediaDivision;
    return int(std::clamp<qint64>(difference, INT_MIN, INT_MAX));
}

int ORVMedia::mediaDirectionForPath(const QString &path)
{
    if (path.size() < 6)
        return Unknown;
    const QStringView tail = QStringView(path).right(6);
    if (tail.compare(QLatin1StringView("_R.avi"), Qt::CaseInsensitive) == 0)
        return Rear;
    if (tail.compare(QLatin1StringView("_F.avi"), Qt::CaseInsensitive) == 0)
        return Front;
    return Unknown;
}
