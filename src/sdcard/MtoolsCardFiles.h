#pragma once

#include "sdcard/CardFiles.h"

#include <QTemporaryDir>

#include <memory>

// The FAT file system of a card image file or of an unmounted card's device
// node, read and written with mtools (mcopy, mmd, mdir), which need no mount.
//
// mtools gives names a syntax of their own: "$VAR" and "~" are expanded and
// "@@offset" picks a place inside the image, so a name that holds them would
// open something else. No outside name ever reaches mtools: it runs in a
// private folder and sees the card as a link named "card" there, and local
// files under fixed names beside it.
class MtoolsCardFiles : public CardFiles
{
public:
    explicit MtoolsCardFiles(const QString &imageOrDevice);
    ~MtoolsCardFiles() override;

    bool exists(const QString &name) const override;
    bool copyOut(const QString &name, const QString &localPath, QString *errorText) const override;
    bool writeFile(const QString &name, const QByteArray &data, QString *errorText) override;
    bool makeFolder(const QString &name, QString *errorText) override;

private:
    bool run(const QString &program, const QStringList &arguments, QString *errorText) const;

    QString m_image;
    std::unique_ptr<QTemporaryDir> m_workFolder;
    QString m_setupError;
};
