#pragma once

#include "sdcard/CardFiles.h"

// A mounted card, addressed as its mount point plus a file name. Files are
// replaced atomically, so a card pulled out mid-write keeps its old file.
class DirectoryCardFiles : public CardFiles
{
public:
    explicit DirectoryCardFiles(const QString &mountPath);

    bool exists(const QString &name) const override;
    bool copyOut(const QString &name, const QString &localPath, QString *errorText) const override;
    bool writeFile(const QString &name, const QByteArray &data, QString *errorText) override;
    bool makeFolder(const QString &name, QString *errorText) override;

private:
    QString pathOf(const QString &name) const;

    QString m_mountPath;
};
