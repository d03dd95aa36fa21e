/*
 * Checks that the file is RIFF/AVI, then walks its top-level chunks from offset 12 by their size
 * fields. Each "JUNK" chunk is renamed in place to the filler identifier, and the walk notes
 * whether an "idx1" index exists. The telemetry chunk is written at the old end of file only when
 * the walk ends at the file size and the index was seen. Any earlier error returns a message and
 * keeps the renames already written.
 */
#include "AviChunkPatcher.h"

#include "common/ByteReader.h"

#include <QFile>

#include <cstdint>

QString AviChunkPatcher::patch(const QString &path, const QByteArray &telemetry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    const qint64 fileSize = file.size();
    const QByteArray header = file.read(12);
    // The 12-byte RIFF header: the identifier, the RIFF size (neither checked nor changed), then
    // the form type at offset 8.
    if (header.size() != 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "AVI ")
        return QStringLiteral("%1 is not a RIFF/AVI file").arg(path);

    // The recorder's readers step over top-level chunks by their size field
    // without the RIFF pad byte, so every chunk before the telemetry must be
    // of even size for the walk to land on it.
    bool sawIndex = false;
    qint64 pos = 12;
    while (pos < fileSize) {
        if (fileSize - pos < 8 || !file.seek(pos))
            return QStringLiteral("%1: chunk header cut short at %2").arg(path).arg(pos);
        const QByteArray chunkHeader = file.read(8);
        if (chunkHeader.size() != 8)
            return QStringLiteral("%1: cannot read at %2").arg(path).arg(pos);
        std::uint32_t size = 0;
        ByteReader reader(chunkHeader.constData(), 8);
        reader.skip(4);
        reader.read(size);
        if (size % 2 != 0)
            return QStringLiteral("%1: odd-sized chunk at %2").arg(path).arg(pos);
        // The check above guarantees that fileSize - pos is at least 8, so this subtraction cannot
        // go negative.
        if (size > fileSize - pos - 8)
            return QStringLiteral("%1: chunk at %2 runs past the end").arg(path).arg(pos);
        const QByteArray id = chunkHeader.left(4);
        if (id == "JUNK") {
            if (!file.seek(pos) || file.write(kFillerId, 4) != 4)
                return QStringLiteral("%1: cannot rename chunk at %2").arg(path).arg(pos);
        } else if (id == "idx1") {
            sawIndex = true;
        }
        // For example, a chunk at 12 with size 4000 moves the walk to 4020, past its 8-byte header
        // and its data.
        pos += 8 + size;
    }
    if (!sawIndex)
        return QStringLiteral("%1 has no idx1 index").arg(path);
    if (!file.seek(fileSize) || file.write(telemetry) != telemetry.size() || !file.flush())
        return QStringLiteral("%1: cannot append the telemetry: %2").arg(path, file.errorString());
    return {};
}
