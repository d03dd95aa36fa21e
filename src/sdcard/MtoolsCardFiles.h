#pragma once

#include "sdcard/CardFiles.h"

// The FAT file system of a card image file or of an unmounted card's device
// node, read and written with mtools (mcopy, mmd, mdir), which need no mount.
class MtoolsCardFiles : public CardFiles
{
public:
    explicit MtoolsCardFiles(const QString &imageOrDevice);

    bool exists(const QString &name) const override;
    bool copyOut(const QString &name, const QString &localPath, QString *errorText) const override;
    bool writeFile(const QString &name, const QByteArray &data, QString *errorText) override;
    bool makeFolder(const QString &name, QString *errorText) override;

private:
    bool run(const QString &program, const QStringList &arguments, QString *errorText) const;

    QString m_image;
};
