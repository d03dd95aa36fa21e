#pragma once

#include <QTableView>

// The recording list. Dropping a folder on it opens that folder; a dropped
// file opens the folder it is in. While it has the focus it keeps the keys
// that walk it (Up, Down, Home, End, the page keys) from the window's
// shortcuts, and Enter plays the selected row. A name cut short shows whole
// in a tooltip.
class ORVMediaTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ORVMediaTableView(QWidget *parent = nullptr);

    // The folder a drop of these URLs opens; empty when none is local.
    static QString folderForDrop(const QList<QUrl> &urls);
    // The whole text of the cell when the column is too narrow to show it;
    // empty when it shows whole.
    QString toolTipFor(const QModelIndex &index) const;

Q_SIGNALS:
    void folderDropped(const QString &folder);
    // Enter or Return on a selected row.
    void playRequested(int row);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
