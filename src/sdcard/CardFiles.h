#pragma once

#include <QByteArray>
#include <QString>

// The top folder of a card, as the format sequence reads and fills it: on a
// mounted volume through the file system, on an unmounted card or an image
// file through mtools. Names are plain top-level names ("config.bin").
class CardFiles
{
public:
    virtual ~CardFiles() = default;

    virtual bool exists(const QString &name) const = 0;
    // Copies the file `name` of the card to `localPath`.
    virtual bool copyOut(const QString &name, const QString &localPath,
                         QString *errorText) const = 0;
    // Replaces (or creates) the file `name` with `data`.
    virtual bool writeFile(const QString &name, const QByteArray &data, QString *errorText) = 0;
    // Creates the folder `name`; an existing folder is not an error.
    virtual bool makeFolder(const QString &name, QString *errorText) = 0;
};
