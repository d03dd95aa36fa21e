#include "player/ORVMediaTableView.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QToolTip>
#include <QUrl>

namespace {

bool isListKey(const QKeyEvent *event)
{
    // With a modifier the key stays the window's (Ctrl+Q and the like).
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

ORVMediaTableView::ORVMediaTableView(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    // Tab leaves the list, so the keyboard can reach the rest of the window.
    setTabKeyNavigation(false);
}

bool ORVMediaTableView::event(QEvent *event)
{
    // The window's shortcuts (Up and Down for the volume) would otherwise
    // take these keys before the list sees them.
    if (event->type() == QEvent::ShortcutOverride && isListKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ORVMediaTableView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isListKey(event)) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex()))
            Q_EMIT playRequested(current.row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex ORVMediaTableView::moveCursor(CursorAction cursorAction,
                                          Qt::KeyboardModifiers modifiers)
{
    // Rows are selected whole, so Home and End go to the first and last row
    // rather than to the first and last column.
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() &&
        model()->rowCount(rootIndex()) > 0) {
        const int row = cursorAction == MoveHome ? 0 : model()->rowCount(rootIndex()) - 1;
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        return model()->index(row, column, rootIndex());
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

QString ORVMediaTableView::toolTipFor(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    // The room the item delegate leaves for the text: the cell less the
    // margins it draws on either side, and less an icon when there is one.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int room = visualRect(index).width() - 2 * margin;
    if (!index.data(Qt::DecorationRole).isNull())
        room -= iconSize().width() + 2 * margin;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

bool ORVMediaTableView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = toolTipFor(index);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
}

QString ORVMediaTableView::folderForDrop(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (info.isDir())
            return info.absoluteFilePath();
        if (info.exists())
            return info.absolutePath();
    }
    return QString();
}

void ORVMediaTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ORVMediaTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ORVMediaTableView::dropEvent(QDropEvent *event)
{
    const QString folder = folderForDrop(event->mimeData()->urls());
    if (folder.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT folderDropped(folder);
}

#include "moc_ORVMediaTableView.cpp"
