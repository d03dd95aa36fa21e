#include "settings/SettingFile.h"

#include "common/AtomicFileWriter.h"
#include "common/Logging.h"
#include "common/RegularFile.h"

#include <QFile>

#include <array>

qint64 readSettingFile(const QString &path, _FILEDATA *fileData)
{
    // Not a FIFO or a device named config.bin: reading one would block or never end.
    QFile file;
    if (!RegularFile::openForReading(file, path))
        return -1;
    // A short file keeps the record's trailing bytes, as the recorder's tools
    // always did; the settings window only passes 464-byte files.
    auto bytes = fileData->toBytes();
    qint64 total = 0;
    while (total < qint64(bytes.size())) {
        const qint64 n =
            file.read(reinterpret_cast<char *>(bytes.data()) + total, qint64(bytes.size()) - total);
        if (n <= 0)
            break;
        total += n;
    }
    *fileData = _FILEDATA::fromBytes(bytes);
    return total;
}

QByteArray settingFileBytes(const _FILEDATA &fileData)
{
    const auto bytes = fileData.toBytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray defaultSettingFileBytes()
{
    _FILEDATA fileData;
    fillDefaultFileData(&fileData);
    return settingFileBytes(fileData);
}

std::optional<QString> writeSettingFile(const _FILEDATA &fileData, const QString &path,
                                        QString *reason)
{
    QString error;
    if (AtomicFileWriter::writeFile(path, settingFileBytes(fileData), &error))
        return std::nullopt;
    // A caller that takes the reason reports it itself (orv-cli prints it).
    if (reason)
        *reason = error;
    else
        qCWarning(lcSettings, "%s", qUtf8Printable(error));
    //% "The file could not be saved."
    return qtTrId("msg.file_open_fail");
}

std::optional<QString> writeDefaultSettingFile(const QString &path, QString *reason)
{
    _FILEDATA fileData;
    fillDefaultFileData(&fileData);
    return writeSettingFile(fileData, path, reason);
}
