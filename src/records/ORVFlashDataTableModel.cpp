/*
 * A Qt table model over a copy of the drive records, with fifteen read-only columns. Each data
 * call asks ORVFlashDataTable for the cell text and caches nothing. setRecords replaces the whole
 * list inside a model reset, so attached views drop all rows and ask again. The model is flat: a
 * valid parent gets zero rows and zero columns.
 */
#include "records/ORVFlashDataTableModel.h"

#include "records/ORVFlashDataTable.h"

#include <QFontDatabase>

#include <algorithm>
#include <climits>

ORVFlashDataTableModel::ORVFlashDataTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_cellFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont))
{
    // The 11-point font serves the FontRole and is also read by the page for row height and column
    // widths.
    m_cellFont.setPointSize(11);
}

void ORVFlashDataTableModel::setRecords(const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
}

int ORVFlashDataTableModel::rowCount(const QModelIndex &parent) const
{
    // A view counts rows in int; the reader never keeps more than the file
    // holds, but a file of over two billion records is cut to what fits.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_records.size(), INT_MAX));
}

int ORVFlashDataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ORVFlashDataTable::kColumnCount;
}

QVariant ORVFlashDataTableModel::data(const QModelIndex &index, int role) const
{
    // This rejects an invalid index and any row past the list's end.
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ORVFlashDataTable::stringForColumnIndex(m_records[index.row()], index.row(),
                                                       index.column());
    case Qt::TextAlignmentRole:
        // Every cell is right-aligned, so numbers line up by their last digit.
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        return m_cellFont;
    default:
        return {};
    }
}

QVariant ORVFlashDataTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        // The header takes the localised titles. X, Y and Z show as fixed letters.
        return ORVFlashDataTable::columnName(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ORVFlashDataTableModel::flags(const QModelIndex &index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

#include "moc_ORVFlashDataTableModel.cpp"
