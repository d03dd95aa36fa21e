/*
 * Builds, in memory, a checksum list that sha256sum can check. hashFile reads a file in 1 MiB
 * chunks and returns the lowercase hex digest, or empty on failure or cancel. add hashes the bytes
 * at their temporary name and hands the digest to addHash under the final path. addHash appends a
 * comment line with the absolute path and a hash line with the path relative to the list's folder,
 * both escaped the way sha256sum escapes names.
 */
#include "export/Sha256Manifest.h"

#include "common/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// sha256sum's own escape for names with a backslash or a line end: the line
// starts with a backslash and those characters are written as \\, \n and \r.
QByteArray escaped(const QByteArray &name, bool *needed)
{
    QByteArray out;
    *needed = false;
    // A name with one backslash, a\b, comes out as a\\b with needed set.
    for (const char c : name) {
        if (c == '\\' || c == '\n' || c == '\r') {
            *needed = true;
            out += '\\';
            out += c == '\\' ? '\\' : c == '\n' ? 'n' : 'r';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Sha256Manifest::Sha256Manifest(const QString &folder) : m_folder(folder) {}

QByteArray Sha256Manifest::hashFile(const QString &path, QString *errorText,
                                    const std::atomic_bool *cancel)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, errorText))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    // Cancel is checked before each read, so it takes effect within one buffer of being set.
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0) {
            if (errorText)
                *errorText = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return {};
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), n));
    }
    return hash.result().toHex();
}

bool Sha256Manifest::add(const QString &path, const QString &hashedPath, QString *errorText,
                         const std::atomic_bool *cancel)
{
    const QByteArray hash = hashFile(hashedPath, errorText, cancel);
    if (hash.isEmpty())
        return false;
    addHash(path, hash);
    return true;
}

void Sha256Manifest::addHash(const QString &path, const QByteArray &hexHash)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    bool needed = false;
    // The comment line is escaped as well, so a line end in the path cannot split it; needed is
    // reset by the next call, so only the relative name decides the leading backslash.
    m_text += "# " + escaped(QFile::encodeName(absolute), &needed) + '\n';
    const QByteArray name =
        escaped(QFile::encodeName(QDir(m_folder).relativeFilePath(absolute)), &needed);
    if (needed)
        m_text += '\\';
    // Two spaces between hash and name mark text mode in sha256sum's format.
    m_text += hexHash + "  " + name + '\n';
}
