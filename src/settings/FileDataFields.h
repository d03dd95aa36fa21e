#pragma once

#include "settings/FileData.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The record's fields by name, for tools that show or change a record without
// knowing its layout (orv-cli config) and for checking the layout itself.
enum class FileDataFieldType
{
    UInt16,
    UInt32,
    Int32,
    Text,
    UInt32Array
};

struct FileDataField
{
    QString name;
    std::size_t offset = 0;
    FileDataFieldType type = FileDataFieldType::UInt32;
    std::size_t size = 0; // bytes

    static QString typeName(FileDataFieldType type); // "u16", "u32", "i32", "char", "u32[]"
};

// Every field in offset order.
const QList<FileDataField> &fileDataFields();
const FileDataField *findFileDataField(QStringView name);

// A number field as qint64, a text field as QString (the bytes up to the first
// zero; a full field has no terminator), the reserved array as a QVariantList.
QVariant fileDataFieldValue(const _FILEDATA &fileData, const FileDataField &field);

// Sets a field from text: numbers in decimal or 0x hex, within the field's
// type; text cut to the field's size without splitting a character; the
// reserved array as nine comma-separated numbers. On a bad value the record is
// unchanged and the reason is returned.
std::optional<QString> setFileDataFieldValue(_FILEDATA *fileData, const FileDataField &field,
                                             const QString &value);
