#include "cli/JsonWriter.h"

#include "common/NumberText.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char kHex[] = "0123456789abcdef";

// Writes the UTF-8 of one code unit or pair at p; returns how many UTF-16
// units it took. Escapes what JSON requires and the controls of any kind.
char *putChar(char *p, const char16_t *unit, const char16_t *end, qsizetype *taken)
{
    const char16_t c = *unit;
    *taken = 1;
    if (c == u'"' || c == u'\\') {
        *p++ = '\\';
        *p++ = char(c);
    } else if (c == u'\n' || c == u'\r' || c == u'\t') {
        *p++ = '\\';
        *p++ = c == u'\n' ? 'n' : c == u'\r' ? 'r' : 't';
    } else if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
        *p++ = '\\';
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 0xf];
    } else if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xc0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3f));
    } else if (c >= 0xd800 && c < 0xdc00 && unit + 1 < end && unit[1] >= 0xdc00 &&
               unit[1] < 0xe000) {
        const char32_t code = 0x10000 + ((char32_t(c) - 0xd800) << 10) + (unit[1] - 0xdc00);
        *p++ = char(0xf0 | (code >> 18));
        *p++ = char(0x80 | ((code >> 12) & 0x3f));
        *p++ = char(0x80 | ((code >> 6) & 0x3f));
        *p++ = char(0x80 | (code & 0x3f));
        *taken = 2;
    } else {
        // An unpaired surrogate has no UTF-8 form: U+FFFD stands in for it.
        const char32_t code = c >= 0xd800 && c < 0xe000 ? 0xfffd : c;
        *p++ = char(0xe0 | (code >> 12));
        *p++ = char(0x80 | ((code >> 6) & 0x3f));
        *p++ = char(0x80 | (code & 0x3f));
    }
    return p;
}

constexpr bool isPlain(char16_t c)
{
    return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
}

// Units the fast path takes at a time.
constexpr std::ptrdiff_t kBlock = 16;

// Writes the next kBlock units at p as bytes and says whether every one was
// plain; when not, the caller writes over them. One pass over a block of a
// fixed size, without a branch per unit, so that the compiler makes vector
// code of it: a listing's paths are plain ASCII nearly always, and a unit at a
// time this was the dearest part of writing them.
bool copyPlainBlock(char *p, const char16_t *unit)
{
    char16_t units[kBlock];
    std::memcpy(units, unit, sizeof units);
    char bytes[kBlock];
    unsigned special = 0;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i) {
        const char16_t c = units[i];
        special |=
            unsigned(c < 0x20) | unsigned(c >= 0x7f) | unsigned(c == u'"') | unsigned(c == u'\\');
        bytes[i] = char(c);
    }
    std::memcpy(p, bytes, sizeof bytes);
    return special == 0;
}

// The text's JSON string contents, between quotes when `quoted`.
void appendEscaped(std::string &out, QStringView text, bool quoted)
{
    // Plain ASCII is copied as it is into room made for exactly that; the
    // first other unit makes room for the worst case of the rest (six bytes a
    // unit, \u00XX).
    const std::size_t quote = quoted ? 1 : 0;
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) + 2 * quote);
    char *p = out.data() + start;
    if (quoted)
        *p++ = '"';
    while (end - unit >= kBlock && copyPlainBlock(p, unit)) {
        p += kBlock;
        unit += kBlock;
    }
    while (unit < end && isPlain(*unit))
        *p++ = char(*unit++);
    if (unit < end) {
        const std::size_t written = std::size_t(p - out.data());
        out.resize(written + std::size_t(end - unit) * 6 + quote);
        p = out.data() + written;
        while (unit < end) {
            if (isPlain(*unit)) {
                *p++ = char(*unit++);
                continue;
            }
            qsizetype taken = 0;
            p = putChar(p, unit, end, &taken);
            unit += taken;
        }
    }
    if (quoted)
        *p++ = '"';
    out.resize(std::size_t(p - out.data()));
}

void appendQuoted(std::string &out, QStringView text)
{
    appendEscaped(out, text, true);
}

} // namespace

JsonWriter::JsonWriter(TelemetrySink &sink, JsonLayout layout)
    : m_sink(sink), m_out(sink.text()), m_layout(layout)
{}

void JsonWriter::lineBreak(std::size_t depth)
{
    m_out += '\n';
    m_out.append(depth * std::size_t(m_layout.indent), ' ');
}

JsonWriter &JsonWriter::open(char bracket)
{
    beforeValue();
    m_out += bracket;
    m_levels.push_back({bracket == '{', true});
    return *this;
}

JsonWriter &JsonWriter::close(char bracket)
{
    if (m_levels.empty())
        return *this;
    if (!m_levels.back().empty && m_levels.size() <= std::size_t(m_layout.lineDepth))
        lineBreak(m_levels.size() - 1);
    m_levels.pop_back();
    m_out += bracket;
    return afterValue();
}

JsonWriter &JsonWriter::key(std::string_view utf8Name)
{
    startItem();
    // The program's own names, nearly always plain: the name, its quotes and
    // the colon go in as one piece (a listing writes hundreds of thousands).
    if (std::all_of(utf8Name.begin(), utf8Name.end(),
                    [](char c) { return isPlain(char16_t(static_cast<unsigned char>(c))); })) {
        const std::size_t size = m_out.size();
        m_out.resize(size + utf8Name.size() + 3);
        char *p = m_out.data() + size;
        *p++ = '"';
        p = std::copy(utf8Name.begin(), utf8Name.end(), p);
        *p++ = '"';
        *p = ':';
    } else {
        appendQuoted(m_out, QString::fromUtf8(utf8Name.data(), qsizetype(utf8Name.size())));
        m_out += ':';
    }
    afterKey();
    return *this;
}

void JsonWriter::afterKey()
{
    if (m_layout.indent > 0 && m_levels.size() <= std::size_t(m_layout.lineDepth))
        m_out += ' ';
    m_afterKey = true;
}

JsonWriter &JsonWriter::key(QStringView name)
{
    startItem();
    appendQuoted(m_out, name);
    m_out += ':';
    afterKey();
    return *this;
}

JsonWriter &JsonWriter::string(QStringView text)
{
    beforeValue();
    appendQuoted(m_out, text);
    return afterValue();
}

JsonWriter &JsonWriter::string(std::initializer_list<QStringView> parts)
{
    beforeValue();
    m_out += '"';
    for (const QStringView part : parts)
        appendEscaped(m_out, part, false);
    m_out += '"';
    return afterValue();
}

std::string JsonWriter::quoted(QStringView text)
{
    std::string out;
    appendQuoted(out, text);
    return out;
}

void JsonWriter::appendSigned(long long value)
{
    numbertext::appendInteger(m_out, value);
}

void JsonWriter::appendUnsigned(unsigned long long value)
{
    numbertext::appendInteger(m_out, value);
}

JsonWriter &JsonWriter::number(double value)
{
    beforeValue();
    if (std::isfinite(value))
        numbertext::appendShortest(m_out, value);
    else
        m_out += "null";
    return afterValue();
}

JsonWriter &JsonWriter::boolean(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
    return afterValue();
}

JsonWriter &JsonWriter::null()
{
    beforeValue();
    m_out += "null";
    return afterValue();
}

bool JsonWriter::finish()
{
    m_out += '\n';
    return m_sink.finish();
}
