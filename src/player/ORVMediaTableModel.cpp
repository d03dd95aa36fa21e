/*
 * Serves the recordings list to a table view in four columns: the kind of recording, its date, its
 * time and its file name. setMedias replaces the whole list in one model reset and works out,
 * through ORVMediaPairing, which rows pair with another camera's recording of the same moment.
 * data reads that pairing to put the pair icon and a tooltip on the file cell. The icons for each
 * kind come from TKImage by a short word, and every cell uses the same small system font.
 */
#include "player/ORVMediaTableModel.h"

#include "library/ORVMediaPairing.h"
#include "widgets/TKImage.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// Two overlapping frames: this recording has the other camera's of its moment.
QIcon pairIcon()
{
    // Drawn once, on the first call, and shared afterwards: two translucent rounded frames, the
    // second 4 pixels right of and below the first, on a transparent 16 by 16 square.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x5f, 0x9e, 0xd8), 1.5));
        painter.setBrush(QColor(0x5f, 0x9e, 0xd8, 70));
        painter.drawRoundedRect(QRectF(1.5, 2.5, 9, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(5.5, 6.5, 9, 7), 1.5, 1.5);
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace

ORVMediaTableModel::ORVMediaTableModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Kept in column order, 0 to 3; headerData reads these by section.
    _columnNames = {
        //% "Mode"
        qtTrId("filelist.mode"),
        //% "Date"
        qtTrId("filelist.date"),
        //% "Time"
        qtTrId("filelist.time"),
        //% "File"
        qtTrId("filelist.file"),
    };
}

void ORVMediaTableModel::setMedias(const QList<ORVMediaPtr> &medias)
{
    // The list and its partner table change inside one reset, so a view never sees rows whose
    // pairing belongs to the old list.
    beginResetModel();
    _medias = medias;
    _partners = ORVMediaPairing::partnerIndexes(medias);
    endResetModel();
}

QString ORVMediaTableModel::columnIdentifier(int column)
{
    // Columns 0 to 3 give these names; any other column gives an empty string.
    static const char *const identifiers[] = {"saveMode", "date", "time", "file"};
    return column >= 0 && column < 4 ? QString::fromLatin1(identifiers[column]) : QString();
}

QString ORVMediaTableModel::kindWord(const ORVMedia &media)
{
    // The tests run in this order and the first match wins; a recording of none of the three kinds
    // gives an empty word, and data then shows no icon for it.
    if (media.isAlwaysMedia())
        return QStringLiteral("alwa");
    if (media.isMotionMedia())
        return QStringLiteral("motion");
    if (media.isEventMedia())
        return QStringLiteral("event");
    return QString();
}

QString ORVMediaTableModel::kindText(const ORVMedia &media)
{
    if (media.isAlwaysMedia())
        //% "Always"
        return qtTrId("media.always");
    if (media.isMotionMedia())
        //% "Motion"
        return qtTrId("media.motion");
    if (media.isEventMedia())
        //% "Event"
        return qtTrId("media.event");
    //% "Unknown"
    return qtTrId("media.unknown");
}

int ORVMediaTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(_medias.size());
}

int ORVMediaTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ORVMediaTableModel::data(const QModelIndex &index, int role) const
{
    // value() gives an empty pointer for a row outside the list, so an index from before a reset
    // yields an empty result instead of a read past the end.
    const ORVMediaPtr media = _medias.value(index.row());
    if (!index.isValid() || !media)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case SaveMode:
            return kindText(*media);
        case Date:
            // A year below 1 leaves both the date and the time cells blank.
            if (media->year() < 1)
                return QString();
            // A four-digit year, then a two-digit month and day, joined by hyphens.
            return QString::asprintf("%04d-%02d-%02d", media->year(), media->month(), media->day());
        // Zero-padded to two digits each: hour 9, minute 5 and second 3 give 09:05:03.
        case Time:
            if (media->year() < 1)
                return QString();
            return QString::asprintf("%02d:%02d:%02d", media->hour(), media->minute(),
                                     media->second());
        case File:
            return media->fileName();
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (column == SaveMode && !kindWord(*media).isEmpty())
            return TKImage::icon(QStringLiteral("car_") + kindWord(*media));
        // A row counts as paired when partnerRow gives zero or more.
        if (column == File && partnerRow(index.row()) >= 0)
            return pairIcon();
        return {};
    case Qt::ToolTipRole:
        if (column == File && partnerRow(index.row()) >= 0) {
            // The tooltip names this row's recording first, then its partner.
            const ORVMediaPtr partner = _medias.value(partnerRow(index.row()));
            //% "Both cameras of this moment: %1 and %2"
            return qtTrId("filelist.pair").arg(media->fileName(), partner->fileName());
        }
        return {};
    case Qt::TextAlignmentRole:
        // The file name reads from the left; the short columns are centred.
        return QVariant::fromValue(column == File ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignCenter);
    case Qt::FontRole: {
        // The recorder's names are long and the column is narrow: a small face.
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(12);
        return font;
    }
    default:
        return {};
    }
}

QVariant ORVMediaTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside 0 to 3 go to the base class unchanged, as does any
    // role other than text and alignment.
    if (orientation != Qt::Horizontal || section < 0 || section >= 4)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return _columnNames.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == File ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

#include "moc_ORVMediaTableModel.cpp"
