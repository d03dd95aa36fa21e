#include "cli/JsonWriter.h"

#include "cli/NumberText.h"

#include <cmath>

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

void appendQuoted(std::string &out, QStringView text)
{
    // At most six bytes per UTF-16 unit (\u00XX), and the quotes.
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) * 6 + 2);
    char *p = out.data() + start;
    *p++ = '"';
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    while (unit < end) {
        // Plain ASCII, by far the most of every path, is copied as it is.
        const char16_t c = *unit;
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
            *p++ = char(c);
            ++unit;
            continue;
        }
        qsizetype taken = 0;
        p = putChar(p, unit, end, &taken);
        unit += taken;
    }
    *p++ = '"';
    out.resize(std::size_t(p - out.data()));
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

void JsonWriter::startItem()
{
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
    if (m_levels.size() <= std::size_t(m_layout.lineDepth))
        lineBreak(m_levels.size());
}

void JsonWriter::beforeValue()
{
    // A member's value follows its key on the same line.
    if (m_afterKey)
        m_afterKey = false;
    else
        startItem();
}

JsonWriter &JsonWriter::afterValue()
{
    m_sink.rowDone();
    return *this;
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

JsonWriter &JsonWriter::key(std::string_view asciiName)
{
    startItem();
    appendString(asciiName);
    afterKey();
    return *this;
}

void JsonWriter::afterKey()
{
    m_out += ':';
    if (m_layout.indent > 0 && m_levels.size() <= std::size_t(m_layout.lineDepth))
        m_out += ' ';
    m_afterKey = true;
}

void JsonWriter::appendString(std::string_view ascii)
{
    // Keys are the program's own ASCII names; they go through the same escaping.
    m_out += '"';
    for (const char c : ascii) {
        const char16_t unit = static_cast<unsigned char>(c);
        char buffer[8];
        qsizetype taken = 0;
        m_out.append(buffer, putChar(buffer, &unit, &unit + 1, &taken));
    }
    m_out += '"';
}

JsonWriter &JsonWriter::key(QStringView name)
{
    startItem();
    appendQuoted(m_out, name);
    afterKey();
    return *this;
}

JsonWriter &JsonWriter::string(QStringView text)
{
    beforeValue();
    appendQuoted(m_out, text);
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
