#include "telemetry/AviByteSource.h"

#include "common/RegularFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that a scan of the whole file costs few read calls, small
// enough to stay out of the way of the store.
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kWordSize = 4;

std::uint32_t wordOf(const char (&text)[5])
{
    std::uint32_t word;
    std::memcpy(&word, text, kWordSize);
    return word;
}

// The number of whole words from the start of bytes up to the first that is
// a or b, or all of them when none is.
std::size_t wordsBefore(const std::uint8_t *bytes, std::size_t words, std::uint32_t a,
                        std::uint32_t b)
{
    // Blocks without an early exit, which the compiler turns into vector
    // compares; the block with a match is searched word by word.
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= words; i += kBlock) {
        std::uint32_t found = 0; // a bool here keeps gcc from vectorising
        for (std::size_t j = 0; j < kBlock; ++j) {
            std::uint32_t word;
            std::memcpy(&word, bytes + (i + j) * kWordSize, kWordSize);
            found |= std::uint32_t(word == a) | std::uint32_t(word == b);
        }
        if (found)
            break;
    }
    for (; i < words; ++i) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i * kWordSize, kWordSize);
        if (word == a || word == b)
            return i;
    }
    return words;
}

} // namespace

AviByteSource::AviByteSource(std::span<const std::uint8_t> bytes)
    : m_data(bytes.data()), m_size(bytes.size())
{}

bool AviByteSource::open(const QString &path, Access access, QString *errorText)
{
    if (!RegularFile::openForReading(m_file, path, errorText))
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

bool AviByteSource::refill()
{
    m_bufferLength = 0;
    m_bufferStart = m_pos;
    if (m_pos >= m_size || !m_file.seek(static_cast<qint64>(m_pos)))
        return false;
    const qint64 got = m_file.read(reinterpret_cast<char *>(m_buffer.data()),
                                   static_cast<qint64>(m_buffer.size()));
    // A file that shrank under us ends here rather than looping.
    if (got <= 0)
        return false;
    m_bufferLength = static_cast<std::size_t>(got);
    return true;
}

std::size_t AviByteSource::readBuffered(std::uint8_t *out, std::size_t count)
{
    std::size_t done = 0;
    while (done < count && m_pos < m_size) {
        const bool inBuffer = m_pos >= m_bufferStart && m_pos - m_bufferStart < m_bufferLength;
        if (!inBuffer && !refill())
            break;
        const std::size_t offset = static_cast<std::size_t>(m_pos - m_bufferStart);
        const std::size_t n = std::min(count - done, m_bufferLength - offset);
        std::memcpy(out + done, m_buffer.data() + offset, n);
        done += n;
        m_pos += n;
    }
    return done;
}

void AviByteSource::skipWordsUntil(const char (&first)[5], const char (&second)[5])
{
    const std::uint32_t a = wordOf(first);
    const std::uint32_t b = wordOf(second);
    if (m_data) {
        if (m_pos >= m_size)
            return;
        const std::size_t words = static_cast<std::size_t>((m_size - m_pos) / kWordSize);
        m_pos += wordsBefore(m_data + m_pos, words, a, b) * kWordSize;
        return;
    }
    for (;;) {
        const bool inBuffer = m_pos >= m_bufferStart && m_pos - m_bufferStart < m_bufferLength;
        // A word cut by the buffer's end is read again from its start.
        if (!inBuffer || m_bufferLength - (m_pos - m_bufferStart) < kWordSize) {
            if (!refill())
                return;
        }
        const std::size_t offset = static_cast<std::size_t>(m_pos - m_bufferStart);
        const std::size_t words = (m_bufferLength - offset) / kWordSize;
        if (words == 0)
            return; // fewer than 4 bytes left in the file
        const std::size_t skipped = wordsBefore(m_buffer.data() + offset, words, a, b);
        m_pos += skipped * kWordSize;
        if (skipped < words)
            return;
    }
}
