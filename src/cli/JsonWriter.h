#pragma once

#include "cli/TelemetrySink.h"

#include <QStringView>

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct JsonLayout
{
    // Members and elements nested at most this deep start on a line of
    // their own, and so does the bracket that closes such a container;
    // deeper ones stay on their parent's line. 0: all on one line.
    int lineDepth = 0;
    // Spaces per level at the start of such lines; when not 0, a space
    // follows the colon on them, too.
    int indent = 0;
};

// Writes one JSON document as UTF-8 straight into a sink that passes it on in
// chunks, so that a listing of tens of thousands of entries never exists as
// a whole, nor as UTF-16 on its way. The calls say what comes next; the writer
// puts the commas, colons and line breaks.
//
// Besides what JSON requires, strings escape DEL and the C1 controls as
// \u00XX, so that output shown on a terminal cannot drive it, and an unpaired
// UTF-16 surrogate becomes U+FFFD, so the output is always valid UTF-8.
class JsonWriter
{
public:
    explicit JsonWriter(TelemetrySink &sink, JsonLayout layout = {});
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    JsonWriter &beginObject() { return open('{'); }
    JsonWriter &endObject() { return close('}'); }
    JsonWriter &beginArray() { return open('['); }
    JsonWriter &endArray() { return close(']'); }
    // The name of the object member whose value comes next.
    JsonWriter &key(std::string_view utf8Name);
    JsonWriter &key(QStringView name);

    JsonWriter &string(QStringView text);
    // The parts as one string, without joining them first. A surrogate pair
    // split between two parts is not mended: each part holds whole characters.
    JsonWriter &string(std::initializer_list<QStringView> parts);
    JsonWriter &number(std::integral auto value)
    {
        beforeValue();
        appendInteger(value);
        return afterValue();
    }
    // JSON has no NaN or infinity: those are written as null.
    JsonWriter &number(double value);
    JsonWriter &boolean(bool value);
    JsonWriter &null();

    // The text as one JSON string, quotes included.
    static std::string quoted(QStringView text);

    // Ends the document with a line break and writes what is left.
    // False when a write failed; the sink has the reason.
    bool finish();

private:
    struct Level
    {
        bool object = false;
        bool empty = true;
    };

    JsonWriter &open(char bracket);
    JsonWriter &close(char bracket);
    void beforeValue();
    JsonWriter &afterValue();
    void startItem();
    void lineBreak(std::size_t depth);
    void appendInteger(std::signed_integral auto value) { appendSigned(value); }
    void appendInteger(std::unsigned_integral auto value) { appendUnsigned(value); }
    void appendSigned(long long value);
    void appendUnsigned(unsigned long long value);
    // After a key and its colon.
    void afterKey();

    TelemetrySink &m_sink;
    std::string &m_out;
    JsonLayout m_layout;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

// Called for every value and member: inline, so that a long listing does not
// pay a call for each.
inline void JsonWriter::startItem()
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

inline void JsonWriter::beforeValue()
{
    // A member's value follows its key on the same line.
    if (m_afterKey)
        m_afterKey = false;
    else
        startItem();
}

inline JsonWriter &JsonWriter::afterValue()
{
    m_sink.rowDone();
    return *this;
}
