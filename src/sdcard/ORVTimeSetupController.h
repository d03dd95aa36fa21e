#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTimer;
class VolumeSource;

// The clock window: the user picks a date and a time and the window writes
// them to timeset.cfg, from which the recorder sets its clock. The file on
// the card that already has one is written without asking; otherwise a save
// panel asks where. The volumes are read once, when the window opens.
// Until the user changes the date or a time, the pickers follow the clock
// second by second, so that a window left open still saves the time shown.
class ORVTimeSetupController : public QDialog
{
    Q_OBJECT
public:
    // A chooser of the save location: the chosen path, or nothing when the
    // user cancels. By default a modal file dialog.
    using SavePanel = std::function<std::optional<QString>(QWidget *window)>;

    // `source` is where the card is looked for.
    explicit ORVTimeSetupController(const VolumeSource &source, QWidget *parent = nullptr);
    ~ORVTimeSetupController() override;

    // The main window's clock button: opens a new clock window, centred on the
    // screen; the main window keeps it as its last dialog (one at a time).
    // Without a card the save panel starts in `openFolder`, the folder open
    // in the main window.
    static ORVTimeSetupController *
    showTimeSetupPanel(const VolumeSource &source, const QString &openFolder, QWidget *mainWindow);

    void setSavePanel(SavePanel panel) { m_savePanel = std::move(panel); }

    // The time the pickers follow; the system's local time by default.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock);
    // True until the user changes the date or a time.
    bool followsClock() const { return m_followsClock; }

    QDate selectedDate() const { return m_selectedDate; }
    QTime selectedTime() const { return m_selectedTime; }
    // The timeset.cfg found on a USB volume when the window opened.
    std::optional<QString> settingFilePath() const { return m_settingFilePath; }

public Q_SLOTS:
    void daySelectedFromPicker();
    void timeSelectedFromPicker();
    void timeSelectedFromClickTimePicker();
    void nowDayChecked();
    void onSaveConfigFile();

private:
    void onInitDialog(const VolumeSource &source);
    void buildWindow();
    void showSelectedDate();
    void showCurrentTime();
    void stopFollowingClock();
    static std::optional<QString> openSavePanel(QWidget *window, const QString &startFolder);

    std::optional<QString> m_settingFilePath;
    QDate m_selectedDate;
    QTime m_selectedTime;
    SavePanel m_savePanel;
    Clock m_clock;
    bool m_followsClock = true;
    QTimer *m_clockTimer = nullptr;

    QCalendarWidget *m_datePicker = nullptr;
    QLabel *m_dateField = nullptr;
    QCheckBox *m_nowDaySettingChk = nullptr;
    QTimeEdit *m_timePicker = nullptr;
    QTimeEdit *m_clockTimePicker = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
