#pragma once

#include "sdcard/ORVFormatResult.h"
#include "sdcard/TKUSBDiskEntity.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class CommandRunner;
class ORVFormatSequence;
class QCloseEvent;
class QComboBox;
class QFutureWatcherBase;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TimedProgress;
class VolumeSource;

// The format window: the removable USB volumes in a list (the recorder's card
// chosen first), the allocation unit and file system the chosen card will get,
// and the format button, disabled while no card is inserted. The
// checks before formatting, one confirmation naming the card, then the format
// sequence on a pool thread with its steps shown in order; its result ends in
// one alert. While a format runs the list and the button are disabled.
class ORVFormatWindowController : public QDialog
{
    Q_OBJECT
public:
    // The application's volumes, which must outlive the window and any format
    // it starts, and the system's programs (administrator rights through
    // pkexec); with UDisks2 volumes the window follows cards coming and going.
    explicit ORVFormatWindowController(VolumeSource &source, QWidget *parent = nullptr);
    // Volumes and programs of the caller's, which must outlive the window.
    ORVFormatWindowController(VolumeSource &source, CommandRunner &runner,
                              QWidget *parent = nullptr);
    ~ORVFormatWindowController() override;

    // Shows the window (not modal), centred on its screen, and starts the
    // first scan.
    void showWindow();

    // Asks before a card is erased; true to go on. By default a window-modal
    // question; tests answer it themselves.
    using Confirmation = std::function<bool(QWidget *window, const QString &text)>;
    void setConfirmation(Confirmation confirm) { m_confirm = std::move(confirm); }

    QList<TKUSBDiskEntity> usbDiskArray() const { return m_usbDiskArray; }
    std::optional<TKUSBDiskEntity> selectedUSBDisk() const;
    bool isFormatting() const { return m_formatting; }

    // Scans the volumes in the background and refills the list; `completion`
    // runs on this thread afterwards.
    void loadUSBVolumes(std::function<void()> completion = {});

public Q_SLOTS:
    void onFormat();

Q_SIGNALS:
    // After each scan has refilled the list.
    void volumesLoaded();
    // The volume at `deviceFilePath` is about to be erased.
    void formatStarted(const QString &deviceFilePath);
    // Once a format has ended and its alert is shown.
    void formatFinished(const ORVFormatResult &result);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void changeDisk();
    void updateSelectedDiskInfo();
    std::optional<TKUSBDiskEntity> selectUSBByDevFile(const QString &device);
    void doFormat(const TKUSBDiskEntity &volume);
    void formatDidFinish(const ORVFormatResult &result);
    void setFormatting(bool formatting);
    void updateFormatButton();

    void showProgressBar(const QString &message);
    void progressBarEnded();
    void hideProgressBar();

    // Shared with a running format, which finishes the card even when the
    // window goes first. The volume source is the caller's: a QObject's last
    // owner must not be a pool thread.
    std::shared_ptr<CommandRunner> m_ownRunner;
    VolumeSource &m_source;
    CommandRunner &m_runner;
    Confirmation m_confirm;

    QList<TKUSBDiskEntity> m_usbDiskArray;
    bool m_formatting = false;
    bool m_scanning = false;
    bool m_rescanWanted = false;

    QComboBox *m_usbDiskCombo = nullptr;
    QLineEdit *m_allocationUnitField = nullptr;
    QLineEdit *m_fileSystemField = nullptr;
    QLineEdit *m_pathField = nullptr;
    QLabel *m_noCardLabel = nullptr;
    QPushButton *m_formatButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressMessageField = nullptr;
    TimedProgress *m_progress = nullptr;
    QFutureWatcherBase *m_scanWatcher = nullptr;
};
