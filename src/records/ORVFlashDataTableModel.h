#pragma once

#include "records/FlashSaveValue.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

// The drive records as a table of fifteen read-only columns. Cell texts are
// formed only when the view asks for a visible cell, so a file of a hundred
// thousand records costs no more than the records themselves.
class ORVFlashDataTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ORVFlashDataTableModel(QObject *parent = nullptr);

    void setRecords(const QList<_FLASH_SAVE_VALUE_STRUCT> &records);
    const QList<_FLASH_SAVE_VALUE_STRUCT> &records() const { return m_records; }
    // The cells' font: the system font at 11 points.
    QFont cellFont() const { return m_cellFont; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<_FLASH_SAVE_VALUE_STRUCT> m_records;
    QFont m_cellFont;
};
