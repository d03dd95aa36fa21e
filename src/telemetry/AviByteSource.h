#pragma once

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Sequential reading of an AVI file for the telemetry walk. The file is mapped
// when the caller allows it and read through a buffer otherwise, so that a walk
// that scans the rest of a multi-gigabyte recording word by word never costs
// one read call per word, and seeking over the video chunks touches nothing.
// A source can also be made over bytes already in memory.
class AviByteSource
{
public:
    AviByteSource() = default;
    explicit AviByteSource(std::span<const std::uint8_t> bytes);
    AviByteSource(const AviByteSource &) = delete;
    AviByteSource &operator=(const AviByteSource &) = delete;

    enum class Access
    {
        MapWhenPossible,
        Buffered
    };
    // Only a regular file is opened: a FIFO or a device named like a recording
    // is refused at once instead of blocking the walk or feeding it forever.
    // errorText (when given) names the file and says why it was not opened.
    bool open(const QString &path, Access access = Access::MapWhenPossible,
              QString *errorText = nullptr);

    std::uint64_t size() const { return m_size; }
    std::uint64_t position() const { return m_pos; }
    // Any position is accepted; past the end, reads come up short.
    void seek(std::uint64_t position) { m_pos = position; }
    // Copies up to count bytes and returns how many there were.
    std::size_t read(std::uint8_t *out, std::size_t count)
    {
        // Inline for the word-by-word scan of a mapped file.
        if (m_data && m_pos < m_size && count <= m_size - m_pos) {
            std::memcpy(out, m_data + m_pos, count);
            m_pos += count;
            return count;
        }
        return readSlow(out, count);
    }

    // Moves on in steps of 4 bytes until the 4 bytes at the position equal one
    // of the two words (in file byte order) or fewer than 4 bytes are left. The
    // same as reading word by word, as one tight loop over the bytes in hand:
    // a walk whose countdown never ends scans whole recordings this way.
    void skipWordsUntil(const char (&first)[5], const char (&second)[5]);

private:
    std::size_t readSlow(std::uint8_t *out, std::size_t count);
    std::size_t readBuffered(std::uint8_t *out, std::size_t count);
    // Makes the buffer start at m_pos; false when nothing could be read there.
    bool refill();

    QFile m_file;
    const std::uint8_t *m_data = nullptr; // the mapping or the caller's bytes
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;

    // Without a mapping: a window of the file starting at m_bufferStart.
    std::vector<std::uint8_t> m_buffer;
    std::uint64_t m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
};
