#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

// A checksum list in the form `sha256sum -c` reads. Each file gets a comment
// line with its full path ("# /full/path", which sha256sum skips) above its
// "HASH  NAME" line. NAME is the path relative to the folder the list lies in:
// the clip and its sidecars by their bare names, the source recordings by a
// path like "../card/AlwaysMovie/alwa_20250109_070503_F.avi", so that
// `sha256sum -c` run in the export folder checks the sources too, as long as
// the card is where it was.
class Sha256Manifest
{
public:
    explicit Sha256Manifest(const QString &folder);

    // The file's hash as lowercase hex; empty with errorText set on failure,
    // or when cancel became true.
    static QByteArray hashFile(const QString &path, QString *errorText,
                               const std::atomic_bool *cancel = nullptr);

    // Adds a line for a file; `hashedPath` is where its bytes are now (a
    // temporary name), `path` where it will be. False with errorText on failure.
    bool add(const QString &path, const QString &hashedPath, QString *errorText,
             const std::atomic_bool *cancel = nullptr);
    void addHash(const QString &path, const QByteArray &hexHash);

    const QByteArray &text() const { return m_text; }

private:
    QString m_folder;
    QByteArray m_text;
};
