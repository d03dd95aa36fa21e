#pragma once

#include <QTableView>

// The recording list. Dropping a folder on it opens that folder; a dropped
// file opens the folder it is in.
class ORVMediaTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ORVMediaTableView(QWidget *parent = nullptr);

    // The folder a drop of these URLs opens; empty when none is local.
    static QString folderForDrop(const QList<QUrl> &urls);

Q_SIGNALS:
    void folderDropped(const QString &folder);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
