#pragma once

#include "library/ORVMedia.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The recording list's four columns: kind (icon and text), date, time and file
// name. It shows its own copy of the recordings, replaced when a scan is
// published, so a scan that refills the folder's list is never read midway.
class ORVMediaTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : int
    {
        SaveMode = 0,
        Date = 1,
        Time = 2,
        File = 3
    };

    explicit ORVMediaTableModel(QObject *parent = nullptr);

    void setMedias(const QList<ORVMediaPtr> &medias);
    ORVMediaPtr mediaAtRow(int row) const { return _medias.value(row); }
    // The row of the other camera's recording of the same moment, or -1;
    // such rows carry a mark and say whose pair they are.
    qsizetype partnerRow(qsizetype row) const { return _partners.value(row, -1); }
    const QList<qsizetype> &partnerRows() const { return _partners; }
    const QStringList &columnNames() const { return _columnNames; }

    static QString columnIdentifier(int column);
    // "alwa", "motion" or "event" (the icon is "car_" + word); empty for none.
    static QString kindWord(const ORVMedia &media);
    static QString kindText(const ORVMedia &media);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<ORVMediaPtr> _medias;
    QList<qsizetype> _partners;
    QStringList _columnNames;
};
