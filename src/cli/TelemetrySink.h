#pragma once

#include <QString>

#include <cstddef>
#include <string>

class QTextStream;

// Where `orv-cli telemetry` writes its text as it is made. The renderings
// append to text() and call rowDone() after each row; the text goes on to the
// stream's device whenever a chunk has gathered, so the memory a rendering
// needs stays one chunk whatever the length of the recording. Printing an hour
// of telemetry as JSON once held the whole text three times over (UTF-8, its
// UTF-16 copy and the stream's encoding of it).
class TelemetrySink
{
public:
    explicit TelemetrySink(QTextStream &stream);
    TelemetrySink(const TelemetrySink &) = delete;
    TelemetrySink &operator=(const TelemetrySink &) = delete;

    std::string &text() { return m_text; }
    void rowDone()
    {
        if (m_text.size() >= kChunkSize)
            flush();
    }
    // Writes what is left and flushes the device; false when any write failed,
    // with the reason in errorText().
    bool finish();
    const QString &errorText() const { return m_errorText; }

private:
    static constexpr std::size_t kChunkSize = 64 * 1024;

    void flush();

    QTextStream &m_stream;
    std::string m_text;
    QString m_errorText;
};
