#include "telemetry/AviByteSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

AviByteSource::AviByteSource(std::span<const std::uint8_t> bytes)
    : m_data(bytes.data()), m_size(bytes.size())
{}

bool AviByteSource::open(const QString &path, Access access)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = m_file.size();
    m_size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    m_pos = 0;
    // An empty file cannot be mapped; it reads as nothing either way.
    if (size > 0 && access == Access::MapWhenPossible)
        m_data = m_file.map(0, size);
    if (!m_data)
        m_buffer.resize(kBufferSize);
    return true;
}

std::size_t AviByteSource::readSlow(std::uint8_t *out, std::size_t count)
{
    if (!m_data)
        return readBuffered(out, count);
    if (m_pos >= m_size)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - m_pos));
    std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return n;
}

std::size_t AviByteSource::readBuffered(std::uint8_t *out, std::size_t count)
{
    std::size_t done = 0;
    while (done < count && m_pos < m_size) {
        const bool inBuffer = m_pos >= m_bufferStart && m_pos - m_bufferStart < m_bufferLength;
        if (!inBuffer) {
            m_bufferLength = 0;
            m_bufferStart = m_pos;
            if (!m_file.seek(static_cast<qint64>(m_pos)))
                break;
            const qint64 got = m_file.read(reinterpret_cast<char *>(m_buffer.data()),
                                           static_cast<qint64>(m_buffer.size()));
            // A file that shrank under us ends here rather than looping.
            if (got <= 0)
                break;
            m_bufferLength = static_cast<std::size_t>(got);
        }
        const std::size_t offset = static_cast<std::size_t>(m_pos - m_bufferStart);
        const std::size_t n = std::min(count - done, m_bufferLength - offset);
        std::memcpy(out + done, m_buffer.data() + offset, n);
        done += n;
        m_pos += n;
    }
    return done;
}
