#include "cli/TelemetrySink.h"

#include <QFileDevice>
#include <QTextStream>

TelemetrySink::TelemetrySink(QTextStream &stream) : m_stream(stream)
{
    // A row never reaches a chunk's size, so the text never grows past it.
    m_text.reserve(2 * kChunkSize);
}

void TelemetrySink::flush()
{
    if (m_text.empty())
        return;
    QIODevice *device = m_stream.device();
    if (!device) {
        // A stream on a string (no device) takes the text as it is.
        m_stream << QString::fromUtf8(m_text.data(), qsizetype(m_text.size()));
    } else if (m_errorText.isEmpty()) {
        // Whatever the stream still holds goes first, so the order stays.
        m_stream.flush();
        const auto size = qint64(m_text.size());
        if (device->write(m_text.data(), size) != size)
            m_errorText = device->errorString();
    }
    m_text.clear();
}

bool TelemetrySink::finish()
{
    flush();
    m_stream.flush();
    // The stream flushes its file only when it wrote something itself; a full
    // disk or a closed pipe shows only when the file's own buffer goes out.
    auto *file = qobject_cast<QFileDevice *>(m_stream.device());
    if (file && !file->flush() && m_errorText.isEmpty())
        m_errorText = file->errorString();
    if (m_stream.status() == QTextStream::WriteFailed && m_errorText.isEmpty())
        m_errorText = QStringLiteral("write failed");
    return m_errorText.isEmpty();
}
