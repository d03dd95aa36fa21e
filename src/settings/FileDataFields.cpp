/*
 * Gives the record's fields a by-name table and access through text. fileDataFields walks
 * visitFileDataFields once, recording each member's name, offset, type tag and sizeof, and
 * findFileDataField searches that list. The getter and the setter reach a member by walking the
 * same layout list in withField and comparing names, then pick a branch at compile time: integer,
 * char array, or the uint32 array. The setter parses into a local value before assigning, so a
 * rejected value leaves the record as it was.
 */
#include "settings/FileDataFields.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

// Maps a member's C++ type to its tag. The last two branches rely on T having a value_type, which
// only the std::array members have.
template <typename T> constexpr FileDataFieldType typeOf()
{
    if constexpr (std::is_same_v<T, std::uint16_t>)
        return FileDataFieldType::UInt16;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return FileDataFieldType::UInt32;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return FileDataFieldType::Int32;
    else if constexpr (std::is_same_v<typename T::value_type, char>)
        return FileDataFieldType::Text;
    else
        return FileDataFieldType::UInt32Array;
}

// Parses text into T, or gives nullopt when the text is not a plain decimal or 0x hex number
// within T's range. For a u16, "70000" fails the range check; for a u32, "-1" fails it. "0x1F"
// gives 31, and "010" gives 10.
template <typename T> std::optional<T> parseNumber(const QString &text)
{
    // Base 0 would read a leading zero as octal; only decimal and 0x hex, and
    // nothing else around or inside them (toLongLong alone would take blanks
    // and a sign after "0x").
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    static const QRegularExpression hexadecimal(QStringLiteral("\\A0[xX][0-9a-fA-F]+\\z"));
    // ok stays false when neither pattern matches, so "" or "1.5" is rejected below. It is also
    // false when the digits overflow qint64.
    bool ok = false;
    qint64 v = 0;
    if (hexadecimal.match(text).hasMatch())
        v = text.mid(2).toLongLong(&ok, 16);
    else if (decimal.match(text).hasMatch())
        v = text.toLongLong(&ok, 10);
    if (!ok || v < qint64(std::numeric_limits<T>::min()) ||
        v > qint64(std::numeric_limits<T>::max()))
        return std::nullopt;
    // The range check above keeps this narrowing exact.
    return T(v);
}

// The UTF-8 bytes of text, at most n of them, cut before a character that would
// not fit whole.
QByteArray fitText(const QString &text, std::size_t n)
{
    QByteArray bytes = text.toUtf8();
    qsizetype end = std::min<qsizetype>(bytes.size(), qsizetype(n));
    // bytes[end] is the first byte dropped. While it is a UTF-8 continuation byte, the last
    // character straddles the cut, so step back to its lead byte. With n = 8, "abcdefgé" is 9
    // bytes; bytes[8] is é's second byte, so end becomes 7 and the result is "abcdefg".
    if (end < bytes.size())
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
    return bytes.left(end);
}

// Runs f on the member named field.name; visiting by name keeps one layout list.
template <typename Record, typename F> void withField(Record &r, const FileDataField &field, F &&f)
{
    const QByteArray name = field.name.toLatin1();
    // Every field is visited and only the one whose name matches runs f. For an unknown name
    // nothing runs: the getter returns an invalid QVariant and the setter returns no error.
    visitFileDataFields(r, [&](const char *fieldName, std::size_t, auto &member) {
        if (name == fieldName)
            f(member);
    });
}

} // namespace

QString FileDataField::typeName(FileDataFieldType type)
{
    switch (type) {
    case FileDataFieldType::UInt16:
        return QStringLiteral("u16");
    case FileDataFieldType::UInt32:
        return QStringLiteral("u32");
    case FileDataFieldType::Int32:
        return QStringLiteral("i32");
    case FileDataFieldType::Text:
        return QStringLiteral("char");
    case FileDataFieldType::UInt32Array:
        return QStringLiteral("u32[]");
    }
    return {};
}

// Built once, on the first call, as a function-local static. Entries follow the visit order, so
// they are in offset order, and size is sizeof the member (dummy: 36).
const QList<FileDataField> &fileDataFields()
{
    static const QList<FileDataField> fields = [] {
        QList<FileDataField> list;
        _FILEDATA r;
        visitFileDataFields(r, [&](const char *name, std::size_t offset, auto &member) {
            using T = std::remove_cvref_t<decltype(member)>;
            list.append({QString::fromLatin1(name), offset, typeOf<T>(), sizeof(T)});
        });
        return list;
    }();
    return fields;
}

const FileDataField *findFileDataField(QStringView name)
{
    const auto &fields = fileDataFields();
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [&](const FileDataField &f) { return f.name == name; });
    // The pointer points into the static list, which lives as long as the program. Names are
    // compared case-sensitively.
    return it == fields.end() ? nullptr : &*it;
}

QVariant fileDataFieldValue(const _FILEDATA &fileData, const FileDataField &field)
{
    QVariant value;
    withField(fileData, field, [&](const auto &member) {
        using T = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_integral_v<T>) {
            // Widening to qint64 keeps every u32 value, up to 4294967295, non-negative.
            value = qint64(member);
        } else if constexpr (std::is_same_v<typename T::value_type, char>) {
            // Without a zero byte the whole array is taken. A full 16-byte wifi_ssid therefore
            // shows all 16 bytes.
            const auto end = std::find(member.begin(), member.end(), '\0');
            value = QString::fromUtf8(member.data(), end - member.begin());
        } else {
            QVariantList list;
            for (auto v : member)
                list.append(qint64(v));
            value = list;
        }
    });
    return value;
}

std::optional<QString> setFileDataFieldValue(_FILEDATA *fileData, const FileDataField &field,
                                             const QString &value)
{
    // A blank or a line end around a value is a slip of the shell or the
    // script that made it, never part of what the recorder should get.
    if (value != value.trimmed())
        return QStringLiteral("%1 takes no white space around its value").arg(field.name);
    std::optional<QString> error;
    withField(*fileData, field, [&](auto &member) {
        using T = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_integral_v<T>) {
            const auto v = parseNumber<T>(value);
            if (!v) {
                error = QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'")
                            .arg(field.name)
                            .arg(qint64(std::numeric_limits<T>::min()))
                            .arg(qint64(std::numeric_limits<T>::max()))
                            .arg(value);
                // Returning here leaves the member untouched and error set.
                return;
            }
            member = *v;
        } else if constexpr (std::is_same_v<typename T::value_type, char>) {
            const QByteArray bytes = fitText(value, member.size());
            // Zeroing first clears old bytes past the new text: "ab" in a 16-byte field becomes
            // 'a', 'b' and 14 zeros.
            member.fill(0);
            std::copy(bytes.begin(), bytes.end(), member.begin());
        } else {
            using E = typename T::value_type;
            const QStringList parts = value.split(QLatin1Char(','));
            T parsed{};
            // The count must match exactly. "1,2,3" gives 3 parts against 9, and an empty value
            // still splits into one part, so both are rejected.
            bool ok = std::size_t(parts.size()) == parsed.size();
            // The loop stops at the first part that does not parse, and only a fully parsed array
            // is assigned.
            for (std::size_t i = 0; ok && i < parsed.size(); ++i) {
                const auto v = parseNumber<E>(parts[qsizetype(i)]);
                ok = v.has_value();
                if (ok)
                    parsed[i] = *v;
            }
            if (!ok) {
                error = QStringLiteral("%1 takes %2 comma-separated whole numbers from 0 to %3")
                            .arg(field.name)
                            .arg(parsed.size())
                            .arg(qint64(std::numeric_limits<E>::max()));
                return;
            }
            member = parsed;
        }
    });
    return error;
}
