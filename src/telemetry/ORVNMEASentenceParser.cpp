#include "telemetry/ORVNMEASentenceParser.h"

#include <QStringView>

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// One pass over a NUL-terminated sentence: strict UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), its length, and where its '*' are. A
// multi-byte sequence never contains '*' or NUL, so a byte-wise count is exact,
// and a NUL inside a sequence fails the continuation test before any read past it.
struct SentenceScan
{
    bool validUtf8 = true;
    std::size_t length = 0;
    std::size_t stars = 0;
    std::size_t firstStar = 0;
    std::size_t firstComma = std::string_view::npos;
};

SentenceScan scanSentence(const char *sentence)
{
    SentenceScan scan;
    const auto *p = reinterpret_cast<const unsigned char *>(sentence);
    std::size_t i = 0;
    while (p[i] != 0) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c == '*' && scan.stars++ == 0)
                scan.firstStar = i;
            else if (c == ',' && scan.firstComma == std::string_view::npos)
                scan.firstComma = i;
            ++i;
            continue;
        }
        std::size_t tail = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            tail = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            tail = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong below U+0800
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            tail = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong below U+10000
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            scan.validUtf8 = false;
            break;
        }
        if (p[i + 1] < lo || p[i + 1] > hi) {
            scan.validUtf8 = false;
            break;
        }
        std::size_t k = 2;
        while (k <= tail && isContinuation(p[i + k]))
            ++k;
        if (k <= tail) {
            scan.validUtf8 = false;
            break;
        }
        i += tail + 1;
    }
    scan.length = i;
    return scan;
}

enum class Kind
{
    None,
    RMC,
    GGA,
    GSA,
    GNS
};

Kind kindOf(std::string_view id)
{
    if (id == "$GPRMC" || id == "$GNRMC")
        return Kind::RMC;
    if (id == "$GPGGA" || id == "$GNGGA")
        return Kind::GGA;
    if (id == "$GNGSA")
        return Kind::GSA;
    if (id == "$GNGNS")
        return Kind::GNS;
    return Kind::None;
}

// A field the sentence does not have reads as an empty one.
QStringView fieldAt(const QStringList &fields, qsizetype index)
{
    return index < fields.size() ? QStringView(fields.at(index)) : QStringView();
}

// The first position at or after `i` that is not a blank.
qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i].unicode()))
        ++i;
    return i;
}

// Takes an optional "+" or "-" at `i`, before `end`; true for "-".
bool takeSign(QStringView text, qsizetype &i, qsizetype end)
{
    if (i >= end || (text[i] != u'+' && text[i] != u'-'))
        return false;
    return text[i++] == u'-';
}

// The longest leading decimal number after blanks ("12.5abc" is 12.5, "1e5" is
// 100000, "0x1A" is 0, "inf" is 0), rounded once to the nearest 32-bit float as
// the recorder's own reader does; 0 when there is none. Independent of the
// process locale, which Qt sets from the environment.
float leadingFloat(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = skipBlanks(text, 0);
    const bool negative = takeSign(text, i, n);
    const qsizetype start = i;
    while (i < n && isDigit(text[i].unicode()))
        ++i;
    const qsizetype point = i;
    bool digits = point > start;
    if (i < n && text[i] == u'.') {
        ++i;
        const qsizetype fraction = i;
        while (i < n && isDigit(text[i].unicode()))
            ++i;
        digits = digits || i > fraction;
    }
    if (!digits)
        return 0;
    const qsizetype mantissaEnd = i;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const bool negativeExponent = takeSign(text, j, n);
        if (j < n && isDigit(text[j].unicode())) {
            for (; j < n && isDigit(text[j].unicode()); ++j)
                exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), 1'000'000LL);
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }

    // The number is plain ASCII by now; most fit the stack buffer.
    const auto length = static_cast<std::size_t>(i - start);
    std::array<char, 64> small;
    std::string large;
    char *chars = small.data();
    if (length > small.size()) {
        large.resize(length);
        chars = large.data();
    }
    for (std::size_t k = 0; k < length; ++k)
        chars[k] = static_cast<char>(text[start + static_cast<qsizetype>(k)].unicode());

    float value = 0;
    const auto result = std::from_chars(chars, chars + length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: the place of the first significant
        // digit tells which, and the answer is infinity or zero as with strtof.
        long long magnitude = 0;
        for (qsizetype k = start; k < mantissaEnd; ++k) {
            if (text[k] == u'.' || text[k] == u'0')
                continue;
            magnitude = k < point ? point - k - 1 : -(k - point);
            break;
        }
        value = magnitude + exponent >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

// The leading decimal integer after blanks, with an optional sign, or 0; values
// beyond 32 bits saturate instead of overflowing.
int leadingInt(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = skipBlanks(text, 0);
    const bool negative = takeSign(text, i, n);
    long long value = 0;
    for (; i < n && isDigit(text[i].unicode()); ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1LL + INT_MAX);
    if (negative)
        return static_cast<int>(-value); // -(INT_MAX + 1) is INT_MIN
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

// One "%0<width>d" of a fixed scan pattern: blanks (not counted in the width),
// an optional sign and digits, at most `width` characters; false when there is
// no digit, which ends the scan.
bool scanFixedInt(QStringView text, qsizetype &pos, qsizetype width, int &out)
{
    const qsizetype n = text.size();
    qsizetype i = skipBlanks(text, pos);
    const qsizetype end = std::min(n, i + width);
    const bool negative = takeSign(text, i, end);
    if (i >= end || !isDigit(text[i].unicode()))
        return false;
    int value = 0;
    for (; i < end && isDigit(text[i].unicode()); ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    out = negative ? -value : value;
    pos = i;
    return true;
}

bool scanLiteral(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// Characters beyond Latin-1 store 0 rather than an unrelated low byte.
char firstChar(QStringView text)
{
    return text.isEmpty() ? 0 : text.front().toLatin1();
}

} // namespace

bool ORVNMEASentenceParser::parse(const char *sentence)
{
    if (!sentence)
        return false;
    const SentenceScan scan = scanSentence(sentence);
    if (!scan.validUtf8 || scan.stars != 1)
        return false;

    // Field 0 ends at the first ',' or at the '*'; an unhandled kind is turned
    // away before anything is allocated.
    const std::size_t idLength = std::min(scan.firstComma, scan.firstStar);
    const Kind kind = kindOf(std::string_view(sentence, idLength));
    if (kind == Kind::None)
        return false;

    // The checksum after '*' is not checked: the recorder's own reader ignores it.
    const QString text = QString::fromUtf8(sentence, static_cast<qsizetype>(scan.firstStar));
    QStringList fields;
    fields.reserve(24);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u',') {
            // Views into `text`, which outlives the handler call.
            fields.append(QString::fromRawData(text.constData() + start, i - start));
            start = i + 1;
        }
    }

    switch (kind) {
    case Kind::RMC:
        return parseGPRMC(fields);
    case Kind::GGA:
        return parseGPGGA(fields);
    case Kind::GSA:
        return parseGNGSA(fields);
    case Kind::GNS:
        return parseGNGNS(fields);
    case Kind::None:
        break;
    }
    return false;
}

bool ORVNMEASentenceParser::parseGPRMC(const QStringList &fields)
{
    // Speed and course are set on every RMC, whatever its status says.
    m_fix.setSpeedOverGround(leadingFloat(fieldAt(fields, 7)));
    m_fix.setCourseOverGround(leadingFloat(fieldAt(fields, 8)));

    // Only the hhmmss.sss form with a ddmmyy date sets the time; a part that
    // does not scan, and every part after it, counts as 0.
    const QStringView time = fieldAt(fields, 1);
    const QStringView date = fieldAt(fields, 9);
    if (date.size() != 6 || time.size() != 10)
        return true;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    qsizetype pos = 0;
    scanFixedInt(time, pos, 2, hour) && scanFixedInt(time, pos, 2, minute) &&
        scanFixedInt(time, pos, 2, second) && scanLiteral(time, pos, u'.') &&
        scanFixedInt(time, pos, 3, millisecond);
    int day = 0, month = 0, year = 0;
    pos = 0;
    scanFixedInt(date, pos, 2, day) && scanFixedInt(date, pos, 2, month) &&
        scanFixedInt(date, pos, 2, year);

    _SYSTEMTIME now;
    now.wYear = static_cast<std::uint16_t>(2000 + year);
    now.wMonth = static_cast<std::uint16_t>(month);
    now.wDayOfWeek = 0;
    now.wDay = static_cast<std::uint16_t>(day);
    now.wHour = static_cast<std::uint16_t>(hour);
    now.wMinute = static_cast<std::uint16_t>(minute);
    now.wSecond = static_cast<std::uint16_t>(second);
    now.wMilliseconds = static_cast<std::uint16_t>(millisecond);
    m_fix.setNow(now);
    return true;
}

bool ORVNMEASentenceParser::parseGPGGA(const QStringList &fields)
{
    // Empty position fields keep the last known position.
    if (!fieldAt(fields, 2).isEmpty())
        m_fix.setLatitude(leadingFloat(fieldAt(fields, 2)));
    if (!fieldAt(fields, 3).isEmpty())
        m_fix.setNS(firstChar(fieldAt(fields, 3)));
    if (!fieldAt(fields, 4).isEmpty())
        m_fix.setLongitude(leadingFloat(fieldAt(fields, 4)));
    if (!fieldAt(fields, 5).isEmpty())
        m_fix.setEW(firstChar(fieldAt(fields, 5)));

    // A combined receiver's GGA counts only its GPS satellites, so its count is
    // never used; a GPS-only receiver's is, until GSA or GNS give better counts.
    if (fieldAt(fields, 0) == u"$GPGGA" && !m_fix.Enable_GNGNS() && !m_fix.Enable_GNGSA())
        m_fix.setSatelliteUsedCount(static_cast<std::uint32_t>(leadingInt(fieldAt(fields, 7))));
    if (!m_fix.Enable_GNGNS() && !fieldAt(fields, 8).isEmpty())
        m_fix.setHDOP(leadingFloat(fieldAt(fields, 8)));

    // A GGA opens each cycle, so the next GSA is the GPS one.
    m_fix.setCnt_GNGSA(0);
    return true;
}

bool ORVNMEASentenceParser::parseGNGSA(const QStringList &fields)
{
    m_fix.setEnable_GNGSA(1);
    if (m_fix.Enable_GNGNS())
        return true; // GNS already gave the counts

    std::uint32_t used = 0;
    for (int k = 0; k < 12; ++k) {
        const QStringView field = fieldAt(fields, 3 + k);
        // The recorder keeps the satellite number in one byte.
        const auto number =
            field.isEmpty() ? std::uint8_t(0) : static_cast<std::uint8_t>(leadingInt(field));
        m_fix.setSatelliteUsed(number, k);
        if (number != 0)
            ++used;
    }

    // GLONASS satellites are numbered from 65; a GSA without satellites keeps
    // the turn of the pair.
    const std::uint8_t first = m_fix.SatelliteUsedAtIndex(0);
    if (first >= 1 && first <= 64)
        m_fix.setCnt_GNGSA(0);
    else if (first >= 65)
        m_fix.setCnt_GNGSA(1);

    if (m_fix.Cnt_GNGSA() == 1) {
        m_fix.setSatelliteUsedCount_GLONASS(used);
        m_fix.setCnt_GNGSA(0);
        m_fix.setSatelliteUsedCount(m_fix.SatelliteUsedCount_GPS() +
                                    m_fix.SatelliteUsedCount_GLONASS());
    } else {
        m_fix.setSatelliteUsedCount_GPS(used);
        m_fix.setCnt_GNGSA(1);
    }
    return true;
}

bool ORVNMEASentenceParser::parseGNGNS(const QStringList &fields)
{
    m_fix.setEnable_GNGNS(1);
    m_fix.setSatelliteUsedCount(static_cast<std::uint32_t>(leadingInt(fieldAt(fields, 7))));
    if (!fieldAt(fields, 8).isEmpty())
        m_fix.setHDOP(leadingFloat(fieldAt(fields, 8)));
    return true;
}
