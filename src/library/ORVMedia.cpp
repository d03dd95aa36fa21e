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

ORVMedia::ORVMedia(const QString &dir, QString path) : _path(std::move(path)), _dir(dir)
{
    parseFileName(QStringView(_path).mid(_path.lastIndexOf(u'/') + 1));
}

void ORVMedia::prefetchAhead(const QList<ORVMediaPtr> &medias, qsizetype i)
{
    // The fields first, far enough ahead to arrive in time; the texts, whose
    // place is read from the fields, nearer, once those are there.
    constexpr qsizetype kFieldsAhead = 8;
    constexpr qsizetype kTextsAhead = 4;
    const auto prefetch = [](const void *address) { __builtin_prefetch(address); };
    if (i + kFieldsAhead < medias.size()) {
        if (const ORVMedia *media = medias[i + kFieldsAhead].get()) {
            prefetch(media);
            prefetch(reinterpret_cast<const char *>(media) + sizeof(ORVMedia) - 1);
        }
    }
    if (i + kTextsAhead < medias.size()) {
        if (const ORVMedia *media = medias[i + kTextsAhead].get()) {
            // A path spans a few cache lines; its end holds the channel.
            prefetch(media->_path.constData());
            if (!media->_path.isEmpty())
                prefetch(media->_path.constData() + media->_path.size() - 1);
            prefetch(media->_mediaName.constData());
        }
    }
}

void ORVMedia::parsePath(const QString &path)
{
    _path = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
    const qsizetype slash = _path.lastIndexOf(u'/');
    // The root folder keeps its slash as its folder.
    _dir = slash > 0 ? _path.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
    parseFileName(QStringView(_path).mid(slash + 1));
}

void ORVMedia::parseFileName(QStringView fileName)
{
    // A leading dot marks a hidden file, not an extension.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot > 0) {
        _mediaName = fileName.left(dot).toString();
        // Nearly every recording has the same extension: share its text.
        static const QString avi = QStringLiteral("avi");
        const QStringView extension = fileName.mid(dot + 1);
        _extension = extension == avi ? avi : extension.toString();
    } else {
        _mediaName = fileName.toString();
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

bool ORVMedia::timeKey(qint64 *key) const
{
    const int fields[] = {_month, _day, _hour, _minute, _second};
    if (_year < 0 || _year > 9999)
        return false;
    qint64 value = _year;
    for (const int field : fields) {
        if (field < 0 || field > 99)
            return false;
        value = value * 100 + field;
    }
    *key = value;
    return true;
}

int ORVMedia::compareDate(const ORVMedia &other) const
{
    int order = 0;
    qint64 mine = 0;
    qint64 theirs = 0;
    if (timeKey(&mine) && other.timeKey(&theirs)) {
        // Fixed-width digits compare as text exactly as they compare as
        // numbers; this spares formatting two keys per comparison.
        order = mine < theirs ? -1 : (mine > theirs ? 1 : 0);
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
    // "_R.avi" or "_F.avi", the letters in either case. Compared a unit at a
    // time: a listing asks this of every recording twice, and a case-blind
    // compare of the texts cost more than the rest of the pairing. No other
    // character folds to these letters.
    const QStringView tail = QStringView(path).right(6);
    const auto isLetter = [](QChar c, char16_t lower) {
        return c.unicode() == lower || c.unicode() == lower - (u'a' - u'A');
    };
    if (tail[0] != u'_' || tail[2] != u'.' || !isLetter(tail[3], u'a') ||
        !isLetter(tail[4], u'v') || !isLetter(tail[5], u'i'))
        return Unknown;
    if (isLetter(tail[1], u'r'))
        return Rear;
    if (isLetter(tail[1], u'f'))
        return Front;
    return Unknown;
}
