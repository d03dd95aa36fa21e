/*
 * A modal dialog gathers an export request (time range, camera layout, overlay, output file), runs
 * it on Qt's global thread pool through QtConcurrent and reports the outcome. startExport builds a
 * ClipExporter::Request and hands it to a worker, whose progress reaches the bar through queued
 * calls. The watcher's finished signal brings control back to exportDone on the GUI thread. The
 * worker and the dialog share the cancel flag m_cancel, which reject and the destructor set.
 */
#include "export/ClipExportDialog.h"

#include "export/ClipTelemetry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Wraps ClipTelemetry's clock text as a QString; the range label, the result notes and the default
// file name all build on it.
QString clock(std::int64_t us)
{
    return QString::fromStdString(ClipTelemetry::clockText(us, false));
}

} // namespace

// Uses the Movies folder, or the home folder when there is none or it is not a directory. The
// clock text loses every '-' and ':' and its spaces become '_', so a text of the form "A-B C:D"
// gives "orv_AB_CD.mp4".
QString ClipExportDialog::defaultFileName(std::int64_t startUs)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString name = clock(startUs);
    name.replace(QLatin1Char('-'), QString()).replace(QLatin1Char(':'), QString());
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QDir(folder).filePath(QStringLiteral("orv_") + name + QStringLiteral(".mp4"));
}

// The range label shows the end by only its last 8 characters, and the length in whole seconds by
// integer division, so 90.7 s shows as 90.
ClipExportDialog::ClipExportDialog(const QString &folder, std::int64_t startUs, std::int64_t endUs,
                                   ClipLayout shownLayout, bool mileDisplay, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_startUs(startUs), m_endUs(endUs),
      m_mileDisplay(mileDisplay)
{
    //% "Export a Clip"
    setWindowTitle(qtTrId("export.title"));
    // Window-modal blocks input to the parent's window only, not the whole application.
    setWindowModality(Qt::WindowModal);

    //% "%1 to %2 (%3 s)"
    auto *range = new QLabel(qtTrId("export.range")
                                 .arg(clock(startUs), clock(endUs).right(8))
                                 .arg((endUs - startUs) / 1000000),
                             this);

    m_layout = new QComboBox(this);
    //% "Front camera"
    m_layout->addItem(qtTrId("export.layout.front"), int(ClipLayout::Front));
    //% "Rear camera"
    m_layout->addItem(qtTrId("export.layout.rear"), int(ClipLayout::Rear));
    //% "Rear camera inset in the front"
    m_layout->addItem(qtTrId("export.layout.pip"), int(ClipLayout::PictureInPicture));
    //% "Front and rear side by side"
    m_layout->addItem(qtTrId("export.layout.side_by_side"), int(ClipLayout::SideBySide));
    m_layout->setCurrentIndex(m_layout->findData(int(shownLayout)));

    //% "Draw the time, the speed and the position onto the picture"
    m_overlay = new QCheckBox(qtTrId("export.overlay"), this);
    m_overlay->setChecked(false);

    m_file = new QLineEdit(defaultFileName(startUs), this);
    m_file->setMinimumWidth(360);
    //% "Choose…"
    m_chooseButton = new QPushButton(qtTrId("export.choose"), this);
    connect(m_chooseButton, &QPushButton::clicked, this, &ClipExportDialog::chooseFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_chooseButton);

    m_progress = new QProgressBar(this);
    // The range 0 to 1000 lets the worker's fraction map to tenths of a percent: done 0.4567 gives
    // 456.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    //% "Beside the clip go its GPS track (.gpx), its telemetry (.csv) and checksums (.sha256)."
    m_status->setText(qtTrId("export.sidecars"));

    // Cancel is the only standard button; its rejected signal goes to the reject override, so it
    // both stops an export and closes the dialog.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    //% "Export"
    m_exportButton = m_buttons->addButton(qtTrId("export.start"), QDialogButtonBox::AcceptRole);
    m_exportButton->setDefault(true);
    connect(m_exportButton, &QPushButton::clicked, this, &ClipExportDialog::startExport);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ClipExportDialog::reject);

    auto *form = new QFormLayout;
    //% "Range:"
    form->addRow(qtTrId("export.range_label"), range);
    //% "Picture:"
    form->addRow(qtTrId("export.layout_label"), m_layout);
    form->addRow(QString(), m_overlay);
    //% "File:"
    form->addRow(qtTrId("export.file_label"), fileRow);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_progress);
    column->addWidget(m_status);
    column->addWidget(m_buttons);

    // finished is delivered on the GUI thread, so exportDone may touch the widgets.
    connect(&m_watcher, &QFutureWatcher<ClipExporter::Result>::finished, this,
            &ClipExportDialog::exportDone);
}

ClipExportDialog::~ClipExportDialog()
{
    // The worker reads this dialog's flag; it must end before the flag does.
    m_cancel = true;
    // Setting the flag first lets a running export stop early instead of running to its end while
    // this waits.
    m_watcher.waitForFinished();
}

void ClipExportDialog::chooseFile()
{
    //% "Export the Clip As"
    const QString path =
        QFileDialog::getSaveFileName(this, qtTrId("export.choose_title"), m_file->text(),
                                     //% "MP4 video (*.mp4)"
                                     qtTrId("export.filter"));
    // An empty path means the chooser was dismissed; the field keeps its text.
    if (path.isEmpty())
        return;
    m_file->setText(path);
    // The chooser asked before a file of that name is replaced.
    m_replaceConfirmed = QFileInfo::exists(path) ? path : QString();
}

void ClipExportDialog::setRunning(bool running)
{
    // The Cancel button is left enabled, so a running export can always be cancelled.
    m_layout->setEnabled(!running);
    m_overlay->setEnabled(!running);
    m_file->setEnabled(!running);
    m_chooseButton->setEnabled(!running);
    m_exportButton->setEnabled(!running);
}

void ClipExportDialog::startExport()
{
    if (running())
        return;
    ClipExporter::Request request;
    request.folder = m_folder;
    request.startUs = m_startUs;
    request.endUs = m_endUs;
    request.encoder.layout = ClipLayout(m_layout->currentData().toInt());
    request.encoder.overlay = m_overlay->isChecked();
    request.outputPath = m_file->text().trimmed();
    // "clip" becomes "clip.mp4", while "clip.MP4" is kept as it is.
    if (!request.outputPath.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        request.outputPath += QLatin1String(".mp4");
    // Overwriting is allowed only when the final path equals the one confirmed in the chooser. A
    // typed name, a later edit or an appended ".mp4" gives false.
    request.overwrite = !m_replaceConfirmed.isEmpty() && m_replaceConfirmed == request.outputPath;
    request.mileDisplay = m_mileDisplay;

    m_cancel = false;
    m_progress->setValue(0);
    //% "Exporting…"
    m_status->setText(qtTrId("export.running"));
    m_status->setStyleSheet(QString());
    setRunning(true);
    // Progress comes from the worker; the dialog may be gone when it arrives.
    QPointer<QProgressBar> bar = m_progress;
    // The request is copied into the worker. m_cancel is reached through this, which stays valid
    // because the destructor waits for the worker.
    m_watcher.setFuture(QtConcurrent::run([request, bar, this] {
        return ClipExporter::run(
            request,
            [bar](double done) {
                // Queued with bar as context, the call runs on bar's thread; the if(bar) check
                // covers a bar that is gone.
                QMetaObject::invokeMethod(
                    bar,
                    [bar, done] {
                        if (bar)
                            bar->setValue(int(done * 1000));
                    },
                    Qt::QueuedConnection);
            },
            &m_cancel);
    }));
}

void ClipExportDialog::exportDone()
{
    // On success, the first entry of files names the folder shown, and a range that differs from
    // the requested one adds a note. Export stays disabled and Cancel becomes Close.
    m_result = m_watcher.result();
    setRunning(false);
    if (m_result) {
        m_progress->setValue(m_progress->maximum());
        //% "The clip and its data are in %1."
        QString text =
            qtTrId("export.done")
                .arg(QDir::toNativeSeparators(QFileInfo(m_result.files.first()).absolutePath()));
        // A range that reaches past the recordings gives a shorter clip.
        if (m_result.startUs != m_startUs || m_result.endUs != m_endUs)
            //% "The recordings cover only %1 to %2."
            text += QLatin1Char(' ') +
                    qtTrId("export.partial").arg(clock(m_result.startUs), clock(m_result.endUs));
        m_status->setText(text);
        m_exportButton->setEnabled(false);
        m_buttons->button(QDialogButtonBox::Cancel)
            ->setText(
                //% "Close"
                qtTrId("export.close"));
    } else if (m_result.cancelled) {
        m_progress->setValue(0);
        //% "Cancelled; nothing was written."
        m_status->setText(qtTrId("export.cancelled"));
    } else {
        m_progress->setValue(0);
        //% "The clip could not be exported: %1"
        m_status->setText(qtTrId("export.failed").arg(m_result.error));
        m_status->setStyleSheet(QStringLiteral("color: #c00000"));
    }
    // Emitted after success, cancellation and failure alike.
    Q_EMIT exportFinished();
}

void ClipExportDialog::reject()
{
    // Cancel first stops the export; the dialog closes once nothing runs.
    if (running()) {
        // exportDone does not close the dialog, so a press after the export ends closes it. The
        // Escape key also arrives here.
        m_cancel = true;
        //% "Cancelling…"
        m_status->setText(qtTrId("export.cancelling"));
        return;
    }
    QDialog::reject();
}

#include "moc_ClipExportDialog.cpp"
