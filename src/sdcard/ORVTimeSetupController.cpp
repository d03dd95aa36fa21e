#include "sdcard/ORVTimeSetupController.h"

#include "common/Logging.h"
#include "sdcard/TimeSetFile.h"
#include "widgets/ORVAlertSheet.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

ORVTimeSetupController::ORVTimeSetupController(const VolumeSource &source, QWidget *parent)
    : QDialog(parent),
      m_savePanel([](QWidget *window) { return openSavePanel(window, QString()); }),
      m_clock(&QDateTime::currentDateTime)
{
    buildWindow();
    onInitDialog(source);
}

void ORVTimeSetupController::setClock(Clock clock)
{
    m_clock = std::move(clock);
    if (m_followsClock)
        showCurrentTime();
}

ORVTimeSetupController::~ORVTimeSetupController() = default;

ORVTimeSetupController *ORVTimeSetupController::showTimeSetupPanel(const VolumeSource &source,
                                                                   const QString &openFolder,
                                                                   QWidget *mainWindow)
{
    // The caller keeps it as its last dialog and closes the one before.
    auto *window = new ORVTimeSetupController(source, mainWindow);
    window->setSavePanel(
        [openFolder](QWidget *parent) { return openSavePanel(parent, openFolder); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (const QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = window->frameGeometry().size();
        window->move(area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                             (area.height() - size.height()) / 2));
    }
    return window;
}

void ORVTimeSetupController::buildWindow()
{
    //% "Recorder clock"
    setWindowTitle(qtTrId("setting.clock.title"));

    m_datePicker = new QCalendarWidget(this);
    m_datePicker->setObjectName("datePicker");
    m_datePicker->setGridVisible(true);
    m_dateField = new QLabel(this);
    m_dateField->setObjectName("dateField");
    m_nowDaySettingChk = new QCheckBox(this);
    m_nowDaySettingChk->setObjectName("nowDaySettingChk");

    m_timePicker = new QTimeEdit(this);
    m_timePicker->setObjectName("timePicker");
    m_timePicker->setDisplayFormat("HH:mm:ss");
    // The second picker shows the same time the way a clock face reads it.
    m_clockTimePicker = new QTimeEdit(this);
    m_clockTimePicker->setObjectName("clockTimePicker");
    m_clockTimePicker->setDisplayFormat("hh:mm:ss AP");

    auto *dateBox = new QGroupBox(this);
    //% "Date"
    dateBox->setTitle(qtTrId("setting.clock.date"));
    auto *dateLayout = new QVBoxLayout(dateBox);
    dateLayout->addWidget(m_datePicker);
    dateLayout->addWidget(m_dateField);
    dateLayout->addWidget(m_nowDaySettingChk);

    auto *timeBox = new QGroupBox(this);
    //% "Time"
    timeBox->setTitle(qtTrId("setting.clock.time"));
    auto *timeLayout = new QFormLayout(timeBox);
    //% "24-hour"
    timeLayout->addRow(qtTrId("setting.clock.time_24h"), m_timePicker);
    //% "12-hour"
    timeLayout->addRow(qtTrId("setting.clock.time_12h"), m_clockTimePicker);

    //% "Save"
    m_saveButton = new QPushButton(qtTrId("save"), this);
    m_saveButton->setObjectName("saveButton");
    m_saveButton->setDefault(true);
    //% "Cancel"
    m_cancelButton = new QPushButton(qtTrId("cancel"), this);
    m_cancelButton->setObjectName("cancelButton");
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_saveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dateBox);
    layout->addWidget(timeBox);
    layout->addWidget(buttons);

    connect(m_datePicker, &QCalendarWidget::selectionChanged, this,
            &ORVTimeSetupController::daySelectedFromPicker);
    connect(m_timePicker, &QTimeEdit::timeChanged, this,
            &ORVTimeSetupController::timeSelectedFromPicker);
    connect(m_clockTimePicker, &QTimeEdit::timeChanged, this,
            &ORVTimeSetupController::timeSelectedFromClickTimePicker);
    connect(m_nowDaySettingChk, &QCheckBox::clicked, this, &ORVTimeSetupController::nowDayChecked);
    connect(m_saveButton, &QPushButton::clicked, this, &ORVTimeSetupController::onSaveConfigFile);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setSingleShot(true);
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    connect(m_clockTimer, &QTimer::timeout, this, &ORVTimeSetupController::showCurrentTime);
}

void ORVTimeSetupController::onInitDialog(const VolumeSource &source)
{
    m_settingFilePath = timeSetFilePath(source);
    showCurrentTime();
}

void ORVTimeSetupController::showCurrentTime()
{
    if (!m_followsClock)
        return;
    const QDateTime now = m_clock();
    m_selectedDate = now.date();
    // The file holds whole seconds; the pickers show what will be written.
    const QTime time = now.time();
    m_selectedTime = QTime(time.hour(), time.minute(), time.second());
    {
        const QSignalBlocker blockDate(m_datePicker);
        const QSignalBlocker blockTime(m_timePicker);
        const QSignalBlocker blockClock(m_clockTimePicker);
        m_datePicker->setSelectedDate(m_selectedDate);
        m_timePicker->setTime(m_selectedTime);
        m_clockTimePicker->setTime(m_selectedTime);
    }
    showSelectedDate();
    // The next tick just after the next whole second, so that the seconds
    // shown never lag the clock by most of a second.
    m_clockTimer->start(1000 - time.msec() + 5);
}

void ORVTimeSetupController::stopFollowingClock()
{
    m_followsClock = false;
    m_clockTimer->stop();
}

void ORVTimeSetupController::showSelectedDate()
{
    const QLocale locale;
    m_dateField->setText(locale.toString(m_selectedDate, QLocale::LongFormat));
    //% "Today"
    m_nowDaySettingChk->setText(QStringLiteral("%1(%2)").arg(
        qtTrId("today"), locale.toString(m_selectedDate, QLocale::ShortFormat)));
}

void ORVTimeSetupController::daySelectedFromPicker()
{
    stopFollowingClock();
    m_selectedDate = m_datePicker->selectedDate();
    showSelectedDate();
}

void ORVTimeSetupController::timeSelectedFromPicker()
{
    stopFollowingClock();
    m_selectedTime = m_timePicker->time();
    const QSignalBlocker block(m_clockTimePicker);
    m_clockTimePicker->setTime(m_selectedTime);
}

void ORVTimeSetupController::timeSelectedFromClickTimePicker()
{
    stopFollowingClock();
    m_selectedTime = m_clockTimePicker->time();
    const QSignalBlocker block(m_timePicker);
    m_timePicker->setTime(m_selectedTime);
}

void ORVTimeSetupController::nowDayChecked()
{
    // Only the date: a time chosen earlier is kept, and a window still
    // following the clock goes on following it.
    m_selectedDate = m_clock().date();
    {
        const QSignalBlocker block(m_datePicker);
        m_datePicker->setSelectedDate(m_selectedDate);
    }
    showSelectedDate();
    // The check box acts as a push button: it clears itself shortly after.
    QTimer::singleShot(200, m_nowDaySettingChk,
                       [box = m_nowDaySettingChk] { box->setChecked(false); });
}

std::optional<QString> ORVTimeSetupController::openSavePanel(QWidget *window,
                                                             const QString &startFolder)
{
    QFileDialog panel(window);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setNameFilter(QStringLiteral("*.cfg"));
    panel.setDefaultSuffix(QStringLiteral("cfg"));
    // The folder open in the main window holds the card's files when no card
    // was found; the documents folder only when none is open.
    panel.setDirectory(!startFolder.isEmpty() && QFileInfo(startFolder).isDir()
                           ? startFolder
                           : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    panel.selectFile(QStringLiteral("timeset.cfg"));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().constFirst();
}

void ORVTimeSetupController::onSaveConfigFile()
{
    std::optional<QString> path = m_settingFilePath;
    if (!path) {
        path = m_savePanel(this);
        if (!path)
            return;
    }
    // The time at this moment, shown as it is written: the panel may have
    // stayed open for a while.
    showCurrentTime();
    if (const std::optional<QString> error =
            writeTimeSetFile(*path, m_selectedDate, m_selectedTime)) {
        // The recorder would keep its old clock: say so and leave the window
        // open so that the user can choose another place.
        qCWarning(lcSdCard, "error=%s", qUtf8Printable(*error));
        //% "The clock file could not be saved."
        showAlertSheet(this, qtTrId("msg.timeset_save_failed"),
                       QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(*path), *error));
        return;
    }
    //% "The recorder's clock file was saved"
    showAlertSheet(this, qtTrId("msg.timeset_saved.title"),
                   //% "Saved. The recorder takes its date and time from this file."
                   qtTrId("msg.timeset_saved"), [this] { close(); });
}

#include "moc_ORVTimeSetupController.cpp"
