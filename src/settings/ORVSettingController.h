#pragma once

#include "common/TimedProgress.h"
#include "sdcard/TKUSBDiskEntity.h"
#include "settings/FileData.h"
#include "settings/RecorderCardSettings.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>

#include <optional>

class ORVFormatWindowController;
class ORVSegmentedControl;
class ORVSettingControllerDelegate;
class PMProgressIndicator;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class VolumeSource;
class viewControllerForORVSettingDelegate;

// The recorder's settings window. It finds the recorder's card, reads the
// card's config.bin into the one record it owns, hands that record to the
// page shown, and on Save collects the page's input, seals the record and
// writes it back to the card.
class ORVSettingController : public QWidget
{
    Q_OBJECT
public:
    // `volumes` is where cards are looked for; it must outlive the window.
    // `openFolder` is the folder open in the main window: its config.bin is
    // edited when no card is found. Nothing is read before showWindow.
    explicit ORVSettingController(VolumeSource &volumes, const QString &openFolder = QString(),
                                  QWidget *parent = nullptr);
    ~ORVSettingController() override;

    // Centres and shows the window, then looks for the card, relabels it and
    // reads its record on a worker thread behind the loading sheet, then
    // shows the video page.
    void showWindow();

    void setDelegate(viewControllerForORVSettingDelegate *delegate) { m_delegate = delegate; }

    _FILEDATA *filedata() { return &m_FileData; }
    QString settingFilePath() const { return m_SettingFilePath; }
    const std::optional<TKUSBDiskEntity> &selectedUSBDisk() const { return m_card.card; }
    // The record edited is the config.bin of the folder open in the main window.
    bool editsOpenFolder() const { return m_card.fromOpenFolder; }
    qint64 lastSelectedTabIndex() const { return m_lastSelectedTabIndex; }
    // The page shown, none before the first one.
    QWidget *targetController() const { return m_targetController; }
    // The background read of config.bin is under way; no page is shown then.
    bool isLoading() const { return m_reading; }
    double progress() const { return m_loading->progress(); }
    bool isLoadingSheetShown() const;

    ORVSegmentedControl *functionSegmentedControl() const { return m_functionSegmentedControl; }
    QPushButton *sdcardFormatButton() const { return m_sdcardFormatButton; }
    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Starts the one look at the card of this opening; false when one is
    // already under way.
    bool loadSettingFile();
    void changeViewController(qint64 index);
    bool populate();
    std::optional<QString> validateUserInput();

    void onSave();
    void onSaveDefaultSetting();
    void onFormat();
    void onCloseCmd();
    void onDiskUtil();

    void showLoading(const QString &title);
    void loadingEnded();
    void hideLoading();

Q_SIGNALS:
    // The Format button was pressed; the format window is already open.
    void formatRequested(ORVFormatWindowController *window);

private:
    void onInitDIalog();
    void clickFunctionSegmentedControl(int segment);
    QWidget *createDriveInfoController();
    // Where the file dialogs start: the card's folder, else the folder open
    // in the main window; empty when there is neither.
    QString cardFolder() const;
    QWidget *makePage(qint64 index);
    static ORVSettingControllerDelegate *delegateOf(QWidget *page);
    void readFinished();
    void writeCardSettingsTo(const QString &path);
    void writeSettingsTo(const QString &path);
    void setControlsEnabled(bool enabled);

    VolumeSource &m_volumes;
    QString m_openFolder;
    viewControllerForORVSettingDelegate *m_delegate = nullptr;

    _FILEDATA m_FileData;
    bool m_bKorean = false;
    QString m_strVersion;
    QString m_SettingFilePath;
    // What the last look at the card found.
    RecorderCardState m_card;
    qint64 m_lastSelectedTabIndex = -1;

    ORVSegmentedControl *m_functionSegmentedControl;
    QPushButton *m_sdcardFormatButton;
    QPushButton *m_resetButton;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    QScrollArea *m_targetView;
    QPointer<QWidget> m_targetController;
    QPointer<QWidget> m_driveInfoController;
    // The format window opened last from here; a new one replaces it.
    QPointer<QWidget> lastDialogController;

    QFutureWatcher<RecorderCardState> m_readWatcher;
    bool m_reading = false;
    bool m_firstPagePending = false;

    QDialog *m_progressPanel;
    PMProgressIndicator *m_progressIndicator;
    QLabel *m_progressTitleField;
    TimedProgress *m_loading;
};
