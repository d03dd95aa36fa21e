/*
 * Tests JsonWriter by writing small documents through the same chain the commands use: a QBuffer,
 * a QTextStream, a TelemetrySink, then the writer. The written helper returns the exact bytes,
 * which the tests compare against literal JSON. The tests cover string escaping and UTF-8 output,
 * including lone surrogates and 16-unit plain blocks, plus integer and double extremes, layouts
 * with line breaks and indentation, and a document large enough to be written in many pieces.
 * Where it makes sense, the output is also parsed back with QJsonDocument.
 */
#include "cli/JsonWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace {

// What the writer puts out for one document, through a stream on a device as
// the commands use it.
QByteArray written(const std::function<void(JsonWriter &)> &write, JsonLayout layout = {})
{
    // The buffer is opened before the stream and sink are built, because they write straight into
    // it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    TelemetrySink sink(stream);
    JsonWriter json(sink, layout);
    write(json);
    // A failed finish returns a marker string that no expected value equals, so the comparison
    // shows the failure.
    if (!json.finish())
        return "write failed";
    return buffer.data();
}

} // namespace

class TestJsonWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strings_data();
    void strings();
    void numbers_data();
    void numbers();
    void layouts_data();
    void layouts();
    void longDocumentInChunks();
};

void TestJsonWriter::strings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QStringLiteral("AlwaysMovie/alwa.avi")
                           << QByteArray(R"("AlwaysMovie/alwa.avi")");
    QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c") << QByteArray(R"("a\"b\\c")");
    QTest::newRow("short escapes") << QStringLiteral("\n\r\t") << QByteArray(R"("\n\r\t")");
    QTest::newRow("other C0 controls")
        << QString(QChar(0)) + QChar(0x1b) + QChar(0x1f) << QByteArray(R"("\u0000\u001b\u001f")");
    QTest::newRow("DEL and C1 controls")
        << QString(QChar(0x7f)) + QChar(0x80) + QChar(0x9b) + QChar(0x9f)
        << QByteArray(R"("\u007f\u0080\u009b\u009f")");
    // Code points from U+00A0 upward are written as UTF-8, not escaped.
    QTest::newRow("Latin-1 after C1")
        << QString(QChar(0xa0)) + QChar(0xe9) << QByteArray("\"\xc2\xa0\xc3\xa9\"");
    QTest::newRow("Hangul") << QStringLiteral("\uc8fc\ud589")
                            << QByteArray("\"\xec\xa3\xbc\xed\x96\x89\"");
    QTest::newRow("pair of surrogates")
        << QString::fromUcs4(U"\U0001F697") << QByteArray("\"\xf0\x9f\x9a\x97\"");
    // A lone surrogate becomes U+FFFD, the bytes EF BF BD, instead of being written as an invalid
    // sequence.
    QTest::newRow("lone high surrogate")
        << QString(QChar(0xd83d)) + u'x' << QByteArray("\"\xef\xbf\xbdx\"");
    QTest::newRow("lone low surrogate at the end")
        << QString(u'x') + QChar(0xde97) << QByteArray("\"x\xef\xbf\xbd\"");
    QTest::newRow("empty") << QString() << QByteArray(R"("")");
    // Long texts go sixteen units at a time while they are plain: the first
    // other unit may stand anywhere in such a block, or just after one.
    const QString a16(16, u'a');
    const QByteArray b16(16, 'a');
    // 34 units: two full plain blocks of 16, then a two-unit tail.
    QTest::newRow("long plain") << a16 + a16 + "bc" << '"' + b16 + b16 + "bc\"";
    QTest::newRow("quote ending a block")
        << a16.left(15) + '"' + a16 << '"' + b16.left(15) + "\\\"" + b16 + '"';
    QTest::newRow("control after a block")
        << a16 + QChar(0x1) + a16 << '"' + b16 + "\\u0001" + b16 + '"';
    QTest::newRow("backslash in the second block")
        << a16 + "b\\" + a16 << '"' + b16 + "b\\\\" + b16 + '"';
    QTest::newRow("DEL and Hangul among blocks")
        << a16 + QChar(0x7f) + a16 + QChar(0xc8fc) + a16
        << '"' + b16 + "\\u007f" + b16 + "\xec\xa3\xbc" + b16 + '"';
}

void TestJsonWriter::strings()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // finish ends the document with a newline, so every expected value here gains one.
    QCOMPARE(written([&](JsonWriter &json) { json.string(text); }), expected + '\n');
    // The static quoted helper must give the same bytes, without the newline.
    QCOMPARE(QByteArray::fromStdString(JsonWriter::quoted(text)), expected);
    // From two parts, split between whole characters, the same string.
    qsizetype middle = text.size() / 2;
    // The split point moves back one unit so a surrogate pair stays in one part.
    if (middle > 0 && text[middle].isLowSurrogate() && text[middle - 1].isHighSurrogate())
        --middle;
    const QStringView view(text);
    QCOMPARE(written([&](JsonWriter &json) {
                 json.string({view.left(middle), view.mid(middle)});
             }),
             expected + '\n');
    // As a key, too, and a reader takes the text back (but for the surrogates it mends).
    const QByteArray object =
        written([&](JsonWriter &json) { json.beginObject().key(text).number(1).endObject(); });
    QCOMPARE(object, '{' + expected + ":1}\n");
    // Rows whose tag names surrogates are skipped here, because U+FFFD does not read back as the
    // original text.
    if (!QTest::currentDataTag() || !QByteArray(QTest::currentDataTag()).contains("surrogate")) {
        const QJsonArray array = QJsonDocument::fromJson('[' + expected + ']').array();
        QCOMPARE(array.at(0).toString(), text);
        // A key given as UTF-8 is written alike.
        const QByteArray utf8 = text.toUtf8();
        const std::string_view name(utf8.constData(), std::size_t(utf8.size()));
        QCOMPARE(
            written([&](JsonWriter &json) { json.beginObject().key(name).number(1).endObject(); }),
            object);
    }
}

void TestJsonWriter::numbers_data()
{
    // For kinds 0 and 1 the real column is unused and the type's limit is written instead.
    QTest::addColumn<int>("kind"); // 0: signed, 1: unsigned, 2: double
    QTest::addColumn<double>("real");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("smallest 64-bit") << 0 << 0.0 << QByteArray("-9223372036854775808");
    QTest::newRow("largest unsigned 64-bit") << 1 << 0.0 << QByteArray("18446744073709551615");
    QTest::newRow("shortest decimal") << 2 << 0.1 << QByteArray("0.1");
    QTest::newRow("whole double") << 2 << 1.0 << QByteArray("1");
    // JSON has no NaN or infinity, so both come out as null.
    QTest::newRow("NaN") << 2 << std::nan("") << QByteArray("null");
    QTest::newRow("infinity") << 2 << -std::numeric_limits<double>::infinity()
                              << QByteArray("null");
}

void TestJsonWriter::numbers()
{
    QFETCH(int, kind);
    QFETCH(double, real);
    QFETCH(QByteArray, expected);
    const QByteArray out = written([&](JsonWriter &json) {
        if (kind == 0)
            json.number(std::numeric_limits<qint64>::min());
        else if (kind == 1)
            json.number(std::numeric_limits<quint64>::max());
        else
            json.number(real);
    });
    QCOMPARE(out, expected + '\n');
}

void TestJsonWriter::layouts_data()
{
    QTest::addColumn<int>("lineDepth");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QByteArray>("expected");
    // A line depth of 0 keeps everything on one line with no spaces.
    QTest::newRow("one line") << 0 << 0 << QByteArray(R"({"a":[1,{"b":true}],"e":[],"n":null})");
    QTest::newRow("a line per member")
        << 1 << 0 << QByteArray("{\n\"a\":[1,{\"b\":true}],\n\"e\":[],\n\"n\":null\n}");
    // With line depth 2 the array members get their own lines too, but the object at depth 3 stays
    // compact. A nonzero indent also adds a space after each colon.
    QTest::newRow("indented two levels")
        << 2 << 2
        << QByteArray(
               "{\n  \"a\": [\n    1,\n    {\"b\":true}\n  ],\n  \"e\": [],\n  \"n\": null\n}");
}

void TestJsonWriter::layouts()
{
    QFETCH(int, lineDepth);
    QFETCH(int, indent);
    QFETCH(QByteArray, expected);
    const QByteArray out = written(
        [](JsonWriter &json) {
            json.beginObject().key("a").beginArray().number(1).beginObject().key("b").boolean(true);
            json.endObject()
                .endArray()
                .key("e")
                .beginArray()
                .endArray()
                .key("n")
                .null()
                .endObject();
        },
        {.lineDepth = lineDepth, .indent = indent});
    // Each layout must still be valid JSON.
    QCOMPARE(out, expected + '\n');
    QJsonParseError error;
    QJsonDocument::fromJson(out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

// Far more than one chunk: the text goes out in pieces and arrives whole.
void TestJsonWriter::longDocumentInChunks()
{
    // 50,000 strings of Hangul plus a number are far larger than one output piece.
    constexpr int kCount = 50000;
    const QByteArray out = written(
        [](JsonWriter &json) {
            json.beginArray();
            for (int i = 0; i < kCount; ++i)
                json.string(QStringLiteral("\uc8fc\ud589 %1").arg(i));
            json.endArray();
        },
        {.lineDepth = 1});
    QJsonParseError error;
    const QJsonArray array = QJsonDocument::fromJson(out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(array.size(), kCount);
    QCOMPARE(array.at(kCount - 1).toString(), QStringLiteral("\uc8fc\ud589 %1").arg(kCount - 1));
}

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_json_writer.moc"
