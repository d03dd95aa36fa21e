#pragma once

#include "records/FlashSaveValue.h"
#include "settings/ORVSettingControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ORVFlashDataFile;
class ORVFlashDataTableModel;
class ORVMapWindowController;
class QLabel;
class QPushButton;
class QTableView;

// Tab 5 of the settings window: the recorder's drive records, shown as a
// table, exported as CSV, and put on the map window on a double click. It
// neither reads nor changes the configuration record.
class ORVSettingForFlashDataViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForFlashDataViewController(QWidget *parent = nullptr);
    ~ORVSettingForFlashDataViewController() override;

    bool populate() override { return m_fileData != nullptr; }
    std::optional<QString> validateUserInput() override { return std::nullopt; }
    void onHide() override;

    // The first display loads m_FlashDataFilePath when it names a file;
    // later ones leave the table alone.
    void displayFileData() override;
    // Reads m_FlashDataFilePath on a pool thread behind the settings
    // window's loading sheet; the table keeps its records until the read is
    // over, and keeps them too when the file cannot be opened.
    void loadFlashDataFile();
    void openFileDialog();
    // Asks where to export the table, then saveCSVFileTo.
    void onSaveCSVFile();
    // Writes the export to `path` in the background; the outcome is told
    // in an alert half a second after the loading sheet goes.
    void saveCSVFileTo(const QString &path);
    // Shows the row's position on the map window, opening it beside the
    // settings window the first time.
    void doubleClickTableRow(qsizetype row);

    // The drive record file to show at the first display.
    QString m_FlashDataFilePath;
    // Where the open and export dialogs start without a file shown: the
    // card's folder, or the folder open in the main window.
    QString m_startFolder;

    qint64 flashDataNum() const { return m_FlashDataNum; }
    const QList<_FLASH_SAVE_VALUE_STRUCT> &records() const { return m_records; }
    bool isFirstLoad() const { return firstLoad; }
    bool isLoading() const { return m_loadsRunning > 0; }

    QTableView *tableView() const { return m_tableView; }
    ORVFlashDataTableModel *tableModel() const { return m_tableModel; }
    QPushButton *openButton() const { return m_openButton; }
    QPushButton *exportButton() const { return m_exportButton; }
    // Says when the file shown is cut short or could not be read.
    QLabel *noticeLabel() const { return m_noticeLabel; }
    ORVMapWindowController *mapWindowController() const;

    // The file name the export proposes.
    static constexpr const char *kExportFileName = "nivo_000.csv";

Q_SIGNALS:
    // A row with a position was chosen; the map window is being moved there.
    void mapPositionRequested(double latitude, double longitude);
    // The page wants the settings window's loading sheet shown with `title`
    // (shown true) or taken down again (shown false), once per showing.
    void loadingSheetRequested(bool shown, const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void dropMapWindow();
    void showLoading(const QString &title);
    void hideLoading();
    void showReadFile(const QString &path, const ORVFlashDataFile &file);
    void applyColumnWidths();
    void setFileShown(const QString &path);
    void updateFileLabel();

    // Whether the page asked for the loading sheet and has not let it go.
    bool m_sheetShown = false;
    int m_loadsRunning = 0;
    int m_savesRunning = 0;
    // Only the newest read may replace the records.
    quint64 m_loadGeneration = 0;

    QList<_FLASH_SAVE_VALUE_STRUCT> m_records;
    qint64 m_FlashDataNum = 0;
    bool firstLoad = true;

    QString m_fileShown;
    QLabel *m_fileLabel;
    QLabel *m_noticeLabel;
    QPushButton *m_openButton;
    QPushButton *m_exportButton;
    QTableView *m_tableView;
    ORVFlashDataTableModel *m_tableModel;
    QPointer<ORVMapWindowController> m_mapWindowController;
};
