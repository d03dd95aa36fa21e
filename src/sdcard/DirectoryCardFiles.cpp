/*
 * Implements the card file operations for a mounted volume by joining each top-level name to the
 * mount point in pathOf. Every operation fails or answers no when no mount point was given. Reads
 * go through the regular-file check, and all writes, local or on the card, go through the atomic
 * writer.
 */
#include "sdcard/DirectoryCardFiles.h"

#include "common/AtomicFileWriter.h"
#include "common/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DirectoryCardFiles::DirectoryCardFiles(const QString &mountPath) : m_mountPath(mountPath) {}

QString DirectoryCardFiles::pathOf(const QString &name) const
{
    // Without a mount point a bare name would address the working folder.
    if (m_mountPath.isEmpty())
        return {};
    return QDir(m_mountPath).filePath(name);
}

bool DirectoryCardFiles::exists(const QString &name) const
{
    // Testing the mount point here means an unmounted card never reports a file as present.
    return !m_mountPath.isEmpty() && QFileInfo::exists(pathOf(name));
}

bool DirectoryCardFiles::copyOut(const QString &name, const QString &localPath,
                                 QString *errorText) const
{
    // A FIFO or a device of that name on the card would block or never end.
    QFile source;
    if (!RegularFile::openForReading(source, pathOf(name), errorText))
        return false;
    const QByteArray data = source.readAll();
    // Checking the device error keeps a partly read file from being written to localPath.
    if (source.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = source.errorString();
        return false;
    }
    return AtomicFileWriter::writeFile(localPath, data, errorText);
}

bool DirectoryCardFiles::writeFile(const QString &name, const QByteArray &data, QString *errorText)
{
    if (m_mountPath.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("the card is not mounted");
        return false;
    }
    return AtomicFileWriter::writeFile(pathOf(name), data, errorText);
}

bool DirectoryCardFiles::makeFolder(const QString &name, QString *errorText)
{
    const QString path = pathOf(name);
    if (path.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("the card is not mounted");
        return false;
    }
    // An existing folder counts as success; a plain file of that name makes mkdir fail, so that
    // case is reported as an error.
    if (QFileInfo(path).isDir() || QDir(m_mountPath).mkdir(name))
        return true;
    if (errorText)
        *errorText = QStringLiteral("cannot create the folder %1").arg(path);
    return false;
}
