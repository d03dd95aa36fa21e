#pragma once

#include "export/ClipExporter.h"
#include "export/ClipLayout.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Asks how to export a clock-time range (layout, overlay, file name) and runs
// the export on the thread pool with a progress bar and Cancel. The window
// stays responsive; a closed dialog cancels its export and waits for it.
class ClipExportDialog : public QDialog
{
    Q_OBJECT
public:
    ClipExportDialog(const QString &folder, std::int64_t startUs, std::int64_t endUs,
                     ClipLayout shownLayout, bool mileDisplay, QWidget *parent = nullptr);
    ~ClipExportDialog() override;

    QComboBox *layoutBox() const { return m_layout; }
    QCheckBox *overlayBox() const { return m_overlay; }
    QLineEdit *fileField() const { return m_file; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *exportButton() const { return m_exportButton; }
    QLabel *statusLabel() const { return m_status; }
    bool running() const { return m_watcher.isRunning(); }
    // The last export's outcome, once finished() was sent.
    const ClipExporter::Result &result() const { return m_result; }

    // "orv_20250109_070503.mp4" in the user's video folder.
    static QString defaultFileName(std::int64_t startUs);

public Q_SLOTS:
    void startExport();
    void reject() override;

Q_SIGNALS:
    void exportFinished();

private:
    void chooseFile();
    void exportDone();
    void setRunning(bool running);

    QString m_folder;
    std::int64_t m_startUs;
    std::int64_t m_endUs;
    bool m_mileDisplay;
    // The file chooser asked already whether to replace this file.
    QString m_replaceConfirmed;

    QComboBox *m_layout;
    QCheckBox *m_overlay;
    QLineEdit *m_file;
    QPushButton *m_chooseButton;
    QProgressBar *m_progress;
    QLabel *m_status;
    QDialogButtonBox *m_buttons;
    QPushButton *m_exportButton;

    std::atomic_bool m_cancel{false};
    QFutureWatcher<ClipExporter::Result> m_watcher;
    ClipExporter::Result m_result;
};
