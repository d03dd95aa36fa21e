/*
 * A settings page that opens a drive record file, shows its records in a table, exports them as
 * CSV and shows a chosen row's position in a map window. Reads and exports run through
 * QtConcurrent; a QFutureWatcher brings each result back to the GUI thread. There, m_loadsRunning
 * and m_savesRunning decide when the loading sheet, asked for through loadingSheetRequested, goes
 * away, and m_loadGeneration discards reads that a newer one has overtaken. m_records and
 * m_FlashDataNum hold the file shown and gate export and row activation. The map window is created
 * on the first row activation and deleted by dropMapWindow.
 */
#include "records/ORVSettingForFlashDataViewController.h"

#include "common/Logging.h"
#include "player/ORVMapWindowController.h"
#include "records/ORVFlashDataFile.h"
#include "records/ORVFlashDataTable.h"
#include "records/ORVFlashDataTableModel.h"
#include "widgets/ORVAlertSheet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>

namespace {

// This is the wait between the finished handler hiding the sheet and the result alert appearing.
constexpr int kAlertDelayMs = 500;

// Carries the export's result from the worker thread back to the GUI thread.
struct ExportOutcome
{
    bool ok = false;
    QString errorText;
};

// The widest text each column usually holds, so that no cell is clipped in
// the 11-point font; the index column follows the number of rows.
QString widestCellText(int column, qint64 rows)
{
    // One sample per column, measured in the cell font. The index column's entry is unused because
    // its text depends on the row count.
    static const std::array<const char *, ORVFlashDataTable::kColumnCount> kSamples = {
        "",    "00000", "0000/00/00", "00:00:00", "WED",    "0000.0000", "00000.0000", "00000.0",
        "000", "000",   "A",          "+00.00",   "+00.00", "+00.00",    "00.0"};
    if (column == 0)
        return QString::number(std::max<qint64>(rows, 100));
    // Only called with columns 1 to 14 from the loop in applyColumnWidths.
    return QString::fromLatin1(kSamples[std::size_t(column)]);
}

} // namespace

ORVSettingForFlashDataViewController::ORVSettingForFlashDataViewController(QWidget *parent)
    : QWidget(parent), m_fileLabel(new QLabel(this)), m_noticeLabel(new QLabel(this)),
      //% "Open..."
      m_openButton(new QPushButton(qtTrId("open"), this)),
      //% "Export..."
      m_exportButton(new QPushButton(qtTrId("export"), this)), m_tableView(new QTableView(this)),
      m_tableModel(new ORVFlashDataTableModel(this))
{
    //% "Information"
    setWindowTitle(qtTrId("setting.information"));

    m_tableView->setModel(m_tableModel);
    // A row is selected as a whole, one at a time. A double click or Enter on it shows its
    // position.
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setWordWrap(false);
    m_tableView->verticalHeader()->hide();
    // Fixed row heights keep a table of many thousand rows quick: the view
    // never measures rows it does not draw.
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the cell font's height plus 6, using the same font the model hands the view.
    m_tableView->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(m_tableModel->cellFont()).height() + 6);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_tableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The filter lets eventFilter see key presses on the table.
    m_tableView->installEventFilter(this);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { doubleClickTableRow(index.row()); });
    // Runs before any file is loaded, with m_FlashDataNum at 0, so the index column starts sized
    // for "100".
    applyColumnWidths();

    connect(m_openButton, &QPushButton::clicked, this,
            &ORVSettingForFlashDataViewController::openFileDialog);
    connect(m_exportButton, &QPushButton::clicked, this,
            &ORVSettingForFlashDataViewController::onSaveCSVFile);
    // Export stays disabled until a file with at least one record is shown.
    m_exportButton->setEnabled(false);

    m_fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The Ignored horizontal policy keeps a long path from widening the window. updateFileLabel
    // elides the path instead.
    m_fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_fileLabel->setEnabled(false); // drawn greyed, as a hint
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setFrameShape(QFrame::StyledPanel);
    m_noticeLabel->setMargin(4);
    // The notice stays hidden until a read reports a problem.
    m_noticeLabel->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(m_fileLabel, 1);
    top->addWidget(m_openButton);
    top->addWidget(m_exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_noticeLabel);
    layout->addWidget(m_tableView, 1);
    // An empty path makes the label show the no-file text.
    setFileShown(QString());
}

ORVSettingForFlashDataViewController::~ORVSettingForFlashDataViewController()
{
    // The map is closed and any sheet request is withdrawn, so a sheet is not left showing after
    // the page is gone.
    dropMapWindow();
    hideLoading();
}

ORVMapWindowController *ORVSettingForFlashDataViewController::mapWindowController() const
{
    return m_mapWindowController;
}

void ORVSettingForFlashDataViewController::onHide()
{
    // Leaving the page closes its map window.
    dropMapWindow();
}

void ORVSettingForFlashDataViewController::displayFileData()
{
    // Only the first call can load. Later calls do nothing, even if the path has changed.
    if (!firstLoad)
        return;
    firstLoad = false;
    // Loads only when a path is set and it names an existing file.
    if (!m_FlashDataFilePath.isEmpty() && QFileInfo(m_FlashDataFilePath).isFile())
        loadFlashDataFile();
}

void ORVSettingForFlashDataViewController::showLoading(const QString &title)
{
    // Records that a show was asked for, so hideLoading sends a hide only after a show.
    m_sheetShown = true;
    Q_EMIT loadingSheetRequested(true, title);
}

void ORVSettingForFlashDataViewController::hideLoading()
{
    // Repeated hide calls after the first emit nothing.
    if (!m_sheetShown)
        return;
    m_sheetShown = false;
    Q_EMIT loadingSheetRequested(false, QString());
}

void ORVSettingForFlashDataViewController::loadFlashDataFile()
{
    if (m_FlashDataFilePath.isEmpty())
        return;
    // The path is copied so the worker and the handler keep this file even if a dialog changes the
    // member meanwhile.
    const QString path = m_FlashDataFilePath;
    // Each load gets a new generation. For example, load A gets 1 and load B gets 2; if A finishes
    // after B, its result is dropped.
    const quint64 generation = ++m_loadGeneration;
    // Superseded loads are still counted until they finish, so the sheet stays up while any read
    // runs.
    ++m_loadsRunning;
    showLoading(QStringLiteral("Loading..."));
    auto *watcher = new QFutureWatcher<ORVFlashDataFile>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, path] {
        // deleteLater, because the watcher is still inside its own finished signal here.
        watcher->deleteLater();
        --m_loadsRunning;
        // An older read that ends late must not replace a newer file.
        if (generation == m_loadGeneration)
            showReadFile(path, watcher->result());
        // The sheet hides only once no read and no export is running.
        if (m_loadsRunning == 0 && m_savesRunning == 0)
            hideLoading();
    });
    // The handler is connected before the future is set, so a read that finishes at once still
    // reaches it.
    watcher->setFuture(
        QtConcurrent::run([path] { return ORVFlashDataFile::doReadFlashDataFile(path); }));
}

void ORVSettingForFlashDataViewController::showReadFile(const QString &path,
                                                        const ORVFlashDataFile &file)
{
    // Every outcome updates the notice. Its text is empty and hidden when the read has no problem.
    m_noticeLabel->setText(file.problemText());
    m_noticeLabel->setVisible(file.hasProblem());
    if (file.status == ORVFlashDataFile::Status::OpenFailed)
        return; // the table keeps the file it showed
    m_records = file.records;
    // The count is kept for the gates on export and row activation, and for sizing the index
    // column.
    m_FlashDataNum = m_records.size();
    m_tableModel->setRecords(m_records);
    m_exportButton->setEnabled(m_FlashDataNum > 0);
    // Widths are measured again because the index column's width follows the new row count.
    applyColumnWidths();
    setFileShown(path);
}

void ORVSettingForFlashDataViewController::applyColumnWidths()
{
    const QFontMetrics cellMetrics(m_tableModel->cellFont());
    QHeaderView *header = m_tableView->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    // Header text gets twice the style's header margin plus 8 pixels around it.
    const int headerPadding =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    for (int c = 0; c < ORVFlashDataTable::kColumnCount; ++c) {
        // Each column takes the widest of three: its fixed minimum, its sample cell text plus 14,
        // and its title plus the header padding.
        const int width = std::max(
            {ORVFlashDataTable::columnWidth(c),
             cellMetrics.horizontalAdvance(widestCellText(c, m_FlashDataNum)) + 14,
             headerMetrics.horizontalAdvance(ORVFlashDataTable::columnName(c)) + headerPadding});
        m_tableView->setColumnWidth(c, width);
    }
}

void ORVSettingForFlashDataViewController::setFileShown(const QString &path)
{
    // The path is shown with native separators, and the tooltip always holds it in full.
    m_fileShown = QDir::toNativeSeparators(path);
    m_fileLabel->setToolTip(m_fileShown);
    updateFileLabel();
}

void ORVSettingForFlashDataViewController::updateFileLabel()
{
    //% "No drive record file is open."
    const QString text = m_fileShown.isEmpty() ? qtTrId("setting.flashdata.no_file") : m_fileShown;
    // The text is elided in the middle to fit the label's current width, which is never taken as
    // negative. It is redone on every resize.
    m_fileLabel->setText(m_fileLabel->fontMetrics().elidedText(text, Qt::ElideMiddle,
                                                               std::max(0, m_fileLabel->width())));
}

void ORVSettingForFlashDataViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label's width changes with the page, so the elided text is formed again.
    updateFileLabel();
}

void ORVSettingForFlashDataViewController::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The map belongs to the page: it goes when the settings window closes,
    // not only when another tab is chosen. Minimising is left alone.
    if (!event->spontaneous())
        dropMapWindow();
}

void ORVSettingForFlashDataViewController::openFileDialog()
{
    // The map is closed before the dialog appears.
    dropMapWindow();
    // The dialog starts in the current file's folder, then m_startFolder, then Documents.
    QString start = m_FlashDataFilePath.isEmpty() ? m_startFolder
                                                  : QFileInfo(m_FlashDataFilePath).absolutePath();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // open() shows the dialog without blocking, and the dialog deletes itself when closed.
    auto *dialog = new QFileDialog(window(), qtTrId("open"), start,
                                   qtTrId("setting.driveinfoview") + QStringLiteral(" (*.drv)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // fileSelected fires only when a file is accepted, and each accepted file starts a new load.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        m_FlashDataFilePath = path;
        loadFlashDataFile();
    });
    dialog->open();
}

void ORVSettingForFlashDataViewController::onSaveCSVFile()
{
    dropMapWindow();
    // With no records there is nothing to export, even though the button is already disabled then.
    if (m_FlashDataNum == 0)
        return;
    // The fallback order is m_startFolder, then Documents, then the home folder.
    QString start = m_startFolder;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    //% "CSV files"
    const QString filter = qtTrId("setting.flashdata.csv_files") + QStringLiteral(" (*.csv)");
    auto *dialog = new QFileDialog(window(), qtTrId("export"), start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The suggested file name is kExportFileName in the start folder.
    dialog->selectFile(QDir(start).filePath(QString::fromLatin1(kExportFileName)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this,
            &ORVSettingForFlashDataViewController::saveCSVFileTo);
    dialog->open();
}

void ORVSettingForFlashDataViewController::saveCSVFileTo(const QString &path)
{
    // An empty path, or a table that has since become empty, starts nothing.
    if (m_FlashDataNum == 0 || path.isEmpty())
        return;
    // The count keeps the sheet up until this export ends, even if a load ends first.
    ++m_savesRunning;
    showLoading(QStringLiteral("Saving..."));
    // The list is shared, not copied: a later load replaces the page's list
    // and leaves this one to the export.
    const QList<_FLASH_SAVE_VALUE_STRUCT> records = m_records;
    auto *watcher = new QFutureWatcher<ExportOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
        watcher->deleteLater();
        // The result is read before the counters change, while the watcher still exists.
        const ExportOutcome outcome = watcher->result();
        --m_savesRunning;
        if (m_loadsRunning == 0 && m_savesRunning == 0)
            hideLoading();
        if (!outcome.ok)
            qCWarning(lcRecords, "export to %s failed: %s", qUtf8Printable(path),
                      qUtf8Printable(outcome.errorText));
        // After the sheet has gone, which takes up to one tick.
        QTimer::singleShot(kAlertDelayMs, this, [this, outcome, path] {
            // On success the alert shows the saved path. On failure it shows the system's text for
            // what failed.
            if (outcome.ok)
                showAlertSheet(this, QStringLiteral("NIVO"), qtTrId("msg.saved") + path);
            else
                showAlertSheet(this, QStringLiteral("NIVO"),
                               //% "The drive records could not be exported."
                               qtTrId("msg.export_failed") + u'\n' + outcome.errorText);
        });
    });
    // The worker captures the path and the records by value and touches no member of the page.
    watcher->setFuture(QtConcurrent::run([path, records] {
        ExportOutcome outcome;
        outcome.ok = ORVFlashDataTable::doWriteCSVFile(path, records, &outcome.errorText);
        return outcome;
    }));
}

void ORVSettingForFlashDataViewController::doubleClickTableRow(qsizetype row)
{
    qCInfo(lcRecords, "rowNum=%ld", long(row));
    // Rejects -1 from an invalid index and any row beyond the records shown.
    if (row < 0 || row >= m_FlashDataNum)
        return;
    if (!m_mapWindowController) {
        // The window is created on the first activation. Later activations show and raise the same
        // window.
        m_mapWindowController = new ORVMapWindowController(this);
        // Placed before it shows, so it does not appear elsewhere first.
        m_mapWindowController->moveWindowRightBy(window()->frameGeometry());
        m_mapWindowController->show();
    } else {
        m_mapWindowController->show();
        m_mapWindowController->raise();
    }
    // Without a position the window still shows, but the map is not moved. With one, the position
    // is both emitted and passed to the window.
    if (const auto position = ORVFlashDataTable::mapPosition(m_records[row])) {
        Q_EMIT mapPositionRequested(position->latitude, position->longitude);
        m_mapWindowController->updateMapLat(position->latitude, position->longitude);
    }
}

void ORVSettingForFlashDataViewController::dropMapWindow()
{
    // Deleting a null pointer does nothing, so this can be called when no map is open.
    delete m_mapWindowController.data();
}

bool ORVSettingForFlashDataViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row does what a double click does.
    if (watched == m_tableView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only a valid current row is handled. Enter with no current row falls through to the
            // view.
            if (const QModelIndex current = m_tableView->currentIndex(); current.isValid()) {
                doubleClickTableRow(current.row());
                // Returning true consumes the key, so the view does not also act on it.
                return true;
            }
        }
    }
    // All other events go on through the base class.
    return QWidget::eventFilter(watched, event);
}

#include "moc_ORVSettingForFlashDataViewController.cpp"
