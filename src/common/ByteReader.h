#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

// Bounds-checked little-endian reading of recorder records. Every read asks
// first whether the bytes are there; a read past the end fails and leaves the
// position where it was, so callers can tell a cut-short record from a good one.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    ByteReader(const void *data, std::size_t size)
        : m_bytes(static_cast<const std::uint8_t *>(data), size)
    {}

    std::size_t size() const { return m_bytes.size(); }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    bool seek(std::size_t pos)
    {
        if (pos > m_bytes.size())
            return false;
        m_pos = pos;
        return true;
    }
    bool skip(std::size_t count)
    {
        if (count > remaining())
            return false;
        m_pos += count;
        return true;
    }

    template <typename T> bool read(T &out)
    {
        static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
        if (sizeof(T) > remaining())
            return false;
        out = peekAt<T>(m_bytes, m_pos);
        m_pos += sizeof(T);
        return true;
    }

    bool readBytes(void *out, std::size_t count)
    {
        if (count > remaining())
            return false;
        if (count)
            std::memcpy(out, m_bytes.data() + m_pos, count);
        m_pos += count;
        return true;
    }

    // Little-endian value of type T at an absolute offset of a byte span that the
    // caller has already checked to be long enough.
    template <typename T> static T peekAt(std::span<const std::uint8_t> bytes, std::size_t offset)
    {
        using U = std::conditional_t<
            sizeof(T) == 8, std::uint64_t,
            std::conditional_t<sizeof(T) == 4, std::uint32_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        static_assert(sizeof(U) == sizeof(T));
        U v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<U>(static_cast<U>(bytes[offset + i]) << (8 * i));
        T out;
        std::memcpy(&out, &v, sizeof(T));
        return out;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// Little-endian writing at fixed offsets of a record buffer, the mirror of
// ByteReader::peekAt.
struct ByteWriter
{
    template <typename T>
    static void putAt(std::span<std::uint8_t> bytes, std::size_t offset, T value)
    {
        static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
        using U = std::conditional_t<
            sizeof(T) == 8, std::uint64_t,
            std::conditional_t<sizeof(T) == 4, std::uint32_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        U v;
        std::memcpy(&v, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};
