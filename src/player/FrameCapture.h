#pragma once

#include "player/PicturePrinter.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class MediaPlayer;
class QPrinter;
class QWidget;

// The player window's two actions on the picture shown: capture saves it to
// a file the user chooses, in the format its name says, and shows it in the
// default viewer; print sends it to a printer scaled to the page, or writes
// it to a PDF file when the print dialog chose one. Both first have the
// player write the picture to nivo_capture.jpg in a folder of this user's own
// (owner-only), so that no other local user can put a link in its place.
// Every failure is shown to the user on the window.
class FrameCapture : public QObject
{
    Q_OBJECT
public:
    // The main window that the panels are attached to, and its player; both
    // must outlive this object.
    FrameCapture(MediaPlayer &player, QWidget *window, QObject *parent = nullptr);
    ~FrameCapture() override;

    // Where every capture and print writes the picture; created owner-only
    // on first use. Empty when no private folder can be had.
    static QString captureFilePath();

    // Chooses the file to save a capture to: the path, or nothing on cancel.
    using SavePanel = std::function<std::optional<QString>(QWidget *window)>;
    // Shows a picture in the default viewer.
    using Viewer = std::function<void(const QUrl &file)>;
    void setSavePanel(SavePanel panel) { m_savePanel = std::move(panel); }
    // Where the save panel starts: the folder open in the window.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }
    void setViewer(Viewer viewer) { m_viewer = std::move(viewer); }
    // The print server; the local one (through CUPS) by default.
    void setPrinter(std::shared_ptr<const PicturePrinter> printer)
    {
        m_printer = std::move(printer);
    }

    // Writes the picture as the user sees it to a JPEG file; the player's own
    // snapshot when none is set (one camera shown).
    using Snapshot = std::function<bool(const QString &path)>;
    void setSnapshot(Snapshot snapshot) { m_snapshot = std::move(snapshot); }

    // The print settings, created on first use and kept for the window's life.
    QPrinter *loadPrintInfo();

public Q_SLOTS:
    // Only while playing: snapshot, save panel, copy, open in the viewer.
    void captureVideo();
    // Only while a recording is loaded (a paused picture prints too):
    // snapshot, then the print dialog as a sheet on the window.
    void print();
    // The print dialog's end: with QDialog::Accepted, writes the PDF file
    // the dialog chose, or sends the picture to the chosen printer on a pool
    // thread; anything else does nothing.
    void printPanelDidEnd(int result);

Q_SIGNALS:
    // A print has ended, on a printer or in a PDF file; the user has been
    // told how.
    void printFinished(bool printed);

private:
    bool takeSnapshot(QString *path);
    void showPrinterResult(const PicturePrinter::Result &result, const QString &printerName);
    void writePdf(QPrinter *printer, const QString &picture);
    static std::optional<QString> openSavePanel(QWidget *window, const QString &startFolder);

    MediaPlayer &m_player;
    QWidget *m_window;
    SavePanel m_savePanel;
    QString m_startFolder;
    Viewer m_viewer;
    Snapshot m_snapshot;
    // Shared with the print job running on a pool thread.
    std::shared_ptr<const PicturePrinter> m_printer;
    std::unique_ptr<QPrinter> m_printInfo;
};
