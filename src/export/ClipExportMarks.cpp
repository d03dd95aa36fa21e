#include "export/ClipExportMarks.h"

#include "export/ClipExportDialog.h"
#include "export/ClipPlan.h"
#include "export/ClipTelemetry.h"
#include "library/ORVMediaList.h"
#include "player/MediaPlayer.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVPlayInfo.h"
#include "player/VLCMedia.h"
#include "widgets/CustomWindow.h"
#include "widgets/ORVAlertSheet.h"

#include <QMenu>
#include <QPushButton>
#include <QShortcut>

ClipExportMarks::ClipExportMarks(ORVAppDelegate *app) : QObject(app), m_app(app)
{
    QWidget *window = m_app->window();
    // The window owns the menu; the button only shows it.
    auto *menu = new QMenu(window);
    //% "Mark the start here (I)"
    QAction *start = menu->addAction(qtTrId("export.mark_start"));
    //% "Mark the end here (O)"
    QAction *end = menu->addAction(qtTrId("export.mark_end"));
    menu->addSeparator();
    //% "Export the marked range…"
    QAction *marked = menu->addAction(qtTrId("export.marked"));
    //% "Export around here (30 s before and after)…"
    QAction *around = menu->addAction(qtTrId("export.around"));
    connect(start, &QAction::triggered, this, &ClipExportMarks::markStart);
    connect(end, &QAction::triggered, this, &ClipExportMarks::markEnd);
    connect(marked, &QAction::triggered, this, &ClipExportMarks::exportMarked);
    connect(around, &QAction::triggered, this, &ClipExportMarks::exportAroundHere);
    m_app->view()->_exportButton->setMenu(menu);

    auto *keyStart = new QShortcut(QKeySequence(Qt::Key_I), window);
    connect(keyStart, &QShortcut::activated, this, &ClipExportMarks::markStart);
    auto *keyEnd = new QShortcut(QKeySequence(Qt::Key_O), window);
    connect(keyEnd, &QShortcut::activated, this, &ClipExportMarks::markEnd);
    // Sets the first tooltip, with a dash for each mark that is not set yet.
    showMarks();
}

std::optional<std::int64_t> ClipExportMarks::clockNow() const
{
    const VLCMediaPtr media = m_app->player() ? m_app->player()->media() : nullptr;
    if (!media)
        return std::nullopt;
    std::int64_t start = 0;
    // A recording whose name holds no valid clock time gives no time at all rather than a wrong
    // one.
    if (!ClipPlan::clockTimeUs(ORVMedia(media->path()), &start))
        return std::nullopt;
    const double position = std::clamp(m_app->playInfo()->position(), 0.0, 1.0);
    // The length is multiplied by 1000 to give microseconds; for example, position 0.25 of a
    // length of 60000 adds 15,000,000 µs to the name's time.
    return start + std::int64_t(position * double(media->length().intValue()) * 1000.0);
}

void ClipExportMarks::showMarks()
{
    const auto text = [](const std::optional<std::int64_t> &mark) {
        return mark ? QString::fromStdString(ClipTelemetry::clockText(*mark, false))
                    : QStringLiteral("–");
    };
    //% "Export a clip. Start: %1, end: %2"
    m_app->view()->_exportButton->setToolTip(
        qtTrId("export.marks").arg(text(m_start), text(m_end)));
}

void ClipExportMarks::markStart()
{
    // Without a recording the key does nothing, and the old mark stays.
    if (const auto now = clockNow()) {
        m_start = now;
        showMarks();
    }
}

void ClipExportMarks::markEnd()
{
    if (const auto now = clockNow()) {
        m_end = now;
        showMarks();
    }
}

void ClipExportMarks::exportMarked()
{
    // Equal marks count as no range. The marks stay set after an export, so the same range can be
    // exported again.
    if (!m_start || !m_end || *m_end <= *m_start) {
        //% "Mark the range first"
        showAlertSheet(m_app->window(), qtTrId("export.no_range"),
                       //% "Press I at the clip's first moment and O at its last, then export."
                       qtTrId("export.no_range.text"));
        return;
    }
    openDialog(*m_start, *m_end);
}

void ClipExportMarks::exportAroundHere()
{
    const auto now = clockNow();
    if (!now) {
        //% "No recording plays"
        showAlertSheet(m_app->window(), qtTrId("export.no_recording"),
                       //% "Play the recording with the moment to export first."
                       qtTrId("export.no_recording.text"));
        return;
    }
    // A clock time T gives [T − 30 s, T + 30 s); the plan later keeps only the part that
    // recordings cover.
    openDialog(*now - kAroundUs, *now + kAroundUs);
}

void ClipExportMarks::openDialog(std::int64_t startUs, std::int64_t endUs)
{
    auto *dialog = new ClipExportDialog(m_app->mediaList()->directoryPath(), startUs, endUs,
                                        m_shownLayout, m_app->isMileDisplay(), m_app->window());
    // open() returns at once and shows the dialog window-modal; WA_DeleteOnClose frees the dialog
    // when it closes, so nothing here keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

#include "moc_ClipExportMarks.cpp"
