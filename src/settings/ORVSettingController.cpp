#include "settings/ORVSettingController.h"

#include "sdcard/ORVFormatWindowController.h"

#include "common/Logging.h"
#include "common/ORVLanguage.h"
#include "common/TimedProgress.h"
#include "records/ORVFlashDataFile.h"
#include "records/ORVSettingForFlashDataViewController.h"
#include "sdcard/RemovableVolumes.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVSettingControllerDelegate.h"
#include "settings/ORVSettingForAudioViewController.h"
#include "settings/ORVSettingForAuxViewController.h"
#include "settings/ORVSettingForBasicViewController.h"
#include "settings/ORVSettingForGpsViewController.h"
#include "settings/ORVSettingForVideoViewController.h"
#include "settings/SettingFile.h"
#include "settings/viewControllerForORVSettingDelegate.h"
#include "widgets/ORVAlertSheet.h"
#include "widgets/PMProgressIndicator.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kConfigFile = QStringLiteral("config.bin");
constexpr int kPageCount = 6;
constexpr int kLoadingTickMs = 500;
constexpr double kLoadingSeconds = 15.0;

QString configPathOn(const TKUSBDiskEntity &card)
{
    return RecorderCardSettings::configPathOn(card);
}

} // namespace

ORVSettingController::ORVSettingController(VolumeSource &volumes, const QString &openFolder,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_volumes(volumes), m_openFolder(openFolder),
      m_functionSegmentedControl(new ORVSegmentedControl(this)),
      //% "Format SD card"
      m_sdcardFormatButton(new QPushButton(qtTrId("setting.sdcardformat"), this)),
      //% "Initialize"
      m_resetButton(new QPushButton(qtTrId("setting.initialize"), this)),
      //% "Save"
      m_saveButton(new QPushButton(qtTrId("save"), this)),
      //% "Cancel"
      m_cancelButton(new QPushButton(qtTrId("cancel"), this)), m_targetView(new QScrollArea(this)),
      m_progressPanel(new QDialog(this)), m_progressIndicator(new PMProgressIndicator),
      m_progressTitleField(new QLabel),
      m_loading(new TimedProgress(kLoadingTickMs, kLoadingSeconds, this))
{
    m_bKorean = ORVLanguage::isKorean();
    resetFileData(&m_FileData, m_bKorean);

    m_functionSegmentedControl->setLabels({
        //% "Video"
        qtTrId("setting.video"),
        //% "Basic"
        qtTrId("setting.basic"),
        //% "GPS"
        qtTrId("setting.gps"),
        //% "Aux"
        qtTrId("setting.aux"),
        //% "Audio"
        qtTrId("setting.audio"),
        //% "Drive records"
        qtTrId("setting.driveinfoview"),
    });
    for (int i = 0; i < kPageCount; ++i)
        m_functionSegmentedControl->buttonForSegment(i)->setMinimumWidth(96);
    connect(m_functionSegmentedControl, &ORVSegmentedControl::segmentClicked, this,
            &ORVSettingController::clickFunctionSegmentedControl);
    connect(m_sdcardFormatButton, &QPushButton::clicked, this, &ORVSettingController::onFormat);
    connect(m_resetButton, &QPushButton::clicked, this,
            &ORVSettingController::onSaveDefaultSetting);
    connect(m_saveButton, &QPushButton::clicked, this, &ORVSettingController::onSave);
    connect(m_cancelButton, &QPushButton::clicked, this, &ORVSettingController::onCloseCmd);
    m_saveButton->setDefault(true);

    m_targetView->setWidgetResizable(true);
    m_targetView->setFrameShape(QFrame::NoFrame);

    auto *tabs = new QHBoxLayout;
    tabs->addStretch(1);
    tabs->addWidget(m_functionSegmentedControl);
    tabs->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sdcardFormatButton);
    buttons->addWidget(m_resetButton);
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addWidget(m_targetView, 1);
    layout->addLayout(buttons);
    resize(820, 720);

    // The loading sheet: a title over a progress bar, covering the window.
    m_progressPanel->setWindowModality(Qt::WindowModal);
    m_progressPanel->setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_progressIndicator->setParent(m_progressPanel);
    m_progressTitleField->setParent(m_progressPanel);
    auto *panelLayout = new QVBoxLayout(m_progressPanel);
    panelLayout->addWidget(m_progressTitleField);
    panelLayout->addWidget(m_progressIndicator);
    m_progressIndicator->setMinimumWidth(280);
    connect(m_loading, &TimedProgress::progressChanged, m_progressIndicator,
            &PMProgressIndicator::setDoubleValue);
    connect(m_loading, &TimedProgress::finished, this, &ORVSettingController::loadingEnded);

    connect(&m_readWatcher, &QFutureWatcher<RecorderCardState>::finished, this,
            &ORVSettingController::readFinished);
}

ORVSettingController::~ORVSettingController()
{
    // A look at the card under way is not waited for: a relabel may wait on
    // the user's authorisation for minutes. It works on copies and on the
    // application's volume source, whose owner waits for it; its result is
    // dropped with the watcher.
    // The pages go while the window is whole: the drive records page hands
    // back the loading sheet as it goes.
    delete m_targetController.data();
    delete m_driveInfoController.data();
}

void ORVSettingController::showWindow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect visible = screen->availableGeometry();
        move(visible.topLeft() +
             QPoint((visible.width() - width()) / 2, (visible.height() - height()) / 2));
    }
    show();
    raise();
    activateWindow();
    m_firstPagePending = true;
    onInitDIalog();
    if (!m_reading) {
        m_firstPagePending = false;
        changeViewController(0);
    }
}

void ORVSettingController::onInitDIalog()
{
    resetFileData(&m_FileData, m_bKorean);
    m_strVersion = QCoreApplication::applicationVersion();
    setWindowTitle(QStringLiteral("%1[Ver %2]").arg(qtTrId("setting.window_title"), m_strVersion));
    loadSettingFile();
}

bool ORVSettingController::loadSettingFile()
{
    if (m_reading)
        return false;
    showLoading(QStringLiteral("Loading..."));
    // The look at the card fills a state of its own; the record changes only
    // on this thread once it is over, so no page can see it half-read. The
    // volume service may keep it waiting for seconds (or for the user's
    // authorisation of a relabel), never this window.
    VolumeSource *volumes = &m_volumes;
    const QString openFolder = m_openFolder;
    const _FILEDATA base = m_FileData;
    m_reading = true;
    setControlsEnabled(false);
    m_readWatcher.setFuture(QtConcurrent::run([volumes, openFolder, base] {
        return RecorderCardSettings::load(*volumes, openFolder, base);
    }));
    return true;
}

void ORVSettingController::readFinished()
{
    m_card = m_readWatcher.result();
    m_FileData = m_card.record;
    m_SettingFilePath = m_card.settingFilePath;
    //% "Settings"
    const QString title = qtTrId("setting.window_title");
    if (!m_SettingFilePath.isEmpty())
        setWindowTitle(
            QStringLiteral("%1[Ver %2] : %3").arg(title, m_strVersion, m_SettingFilePath));
    m_reading = false;
    setControlsEnabled(true);
    hideLoading();
    if (m_firstPagePending) {
        m_firstPagePending = false;
        changeViewController(0);
    }
}

void ORVSettingController::setControlsEnabled(bool enabled)
{
    m_functionSegmentedControl->setEnabled(enabled);
    m_resetButton->setEnabled(enabled);
    m_saveButton->setEnabled(enabled);
    m_sdcardFormatButton->setEnabled(enabled);
}

void ORVSettingController::showLoading(const QString &title)
{
    m_progressIndicator->setIndeterminate(true);
    m_progressIndicator->setDoubleValue(m_progressIndicator->minValue());
    if (m_progressIndicator->isIndeterminate())
        m_progressIndicator->startAnimation();
    m_progressTitleField->setText(title);
    m_loading->start();
    m_progressPanel->open();
}

void ORVSettingController::loadingEnded()
{
    m_progressIndicator->setDoubleValue(m_progressIndicator->minValue());
    m_progressIndicator->stopAnimation();
    m_progressPanel->done(QDialog::Accepted);
}

void ORVSettingController::hideLoading()
{
    m_loading->stop();
}

bool ORVSettingController::isLoadingSheetShown() const
{
    return m_progressPanel->isVisible();
}

ORVSettingControllerDelegate *ORVSettingController::delegateOf(QWidget *page)
{
    return dynamic_cast<ORVSettingControllerDelegate *>(page);
}

void ORVSettingController::clickFunctionSegmentedControl(int segment)
{
    changeViewController(segment);
}

QString ORVSettingController::cardFolder() const
{
    if (m_card.card)
        return m_card.card->mountedURL().toLocalFile();
    if (m_card.recorderDisk)
        return m_card.recorderDisk->mountedURL().toLocalFile();
    return m_openFolder;
}

QWidget *ORVSettingController::createDriveInfoController()
{
    if (!m_driveInfoController) {
        auto *page = new ORVSettingForFlashDataViewController(this);
        if (m_card.card) {
            const QString path = QDir(m_card.card->mountedURL().toLocalFile())
                                     .filePath(QString::fromLatin1(ORVFlashDataFile::kCardPath));
            if (QFileInfo(path).isFile())
                page->m_FlashDataFilePath = path;
        }
        page->m_startFolder = cardFolder();
        //% "Information"
        page->setWindowTitle(qtTrId("setting.information"));
        page->hide();
        connect(page, &ORVSettingForFlashDataViewController::loadingSheetRequested, this,
                [this](bool shown, const QString &title) {
                    shown ? showLoading(title) : hideLoading();
                });
        m_driveInfoController = page;
    }
    return m_driveInfoController;
}

QWidget *ORVSettingController::makePage(qint64 index)
{
    switch (index) {
    case 0:
        return new ORVSettingForVideoViewController;
    case 1:
        return new ORVSettingForBasicViewController;
    case 2:
        return new ORVSettingForGpsViewController;
    case 3:
        return new ORVSettingForAuxViewController;
    case 4:
        return new ORVSettingForAudioViewController;
    default:
        return createDriveInfoController();
    }
}

void ORVSettingController::changeViewController(qint64 index)
{
    if (index == m_lastSelectedTabIndex || index < 0 || index >= kPageCount)
        return;
    // Pages show and change the record: none before the read is over.
    if (m_reading)
        return;
    if (QWidget *page = m_targetController) {
        if (ORVSettingControllerDelegate *delegate = delegateOf(page)) {
            if (const auto message = delegate->validateUserInput()) {
                m_functionSegmentedControl->setSelectedSegment(m_lastSelectedTabIndex);
                showAlertSheet(this, QStringLiteral("NIVO"), *message);
                return;
            }
            delegate->populate();
            delegate->onHide();
        }
        m_targetView->takeWidget();
        if (page == m_driveInfoController) {
            page->setParent(this);
            page->hide();
        } else {
            page->deleteLater();
        }
        m_targetController = nullptr;
    }

    QWidget *page = makePage(index);
    m_targetController = page;
    m_targetView->setWidget(page);
    page->show();
    if (ORVSettingControllerDelegate *delegate = delegateOf(page))
        delegate->setFileData(&m_FileData);
    m_lastSelectedTabIndex = index;
    m_functionSegmentedControl->setSelectedSegment(index);
}

bool ORVSettingController::populate()
{
    ORVSettingControllerDelegate *delegate = delegateOf(m_targetController);
    return delegate ? delegate->populate() : true;
}

std::optional<QString> ORVSettingController::validateUserInput()
{
    ORVSettingControllerDelegate *delegate = delegateOf(m_targetController);
    return delegate ? delegate->validateUserInput() : std::nullopt;
}

void ORVSettingController::onSave()
{
    if (m_reading)
        return;
    if (const auto message = validateUserInput()) {
        showAlertSheet(this, QStringLiteral("NIVO"), *message);
        return;
    }
    if (!populate())
        return;
    sealFileData(&m_FileData);

    // The card found when the window opened: no volume service call here,
    // where it would hold the window.
    if (m_card.card && QFileInfo(configPathOn(*m_card.card)).isFile()) {
        writeCardSettingsTo(configPathOn(*m_card.card));
        return;
    }
    if (m_card.recorderDisk) {
        writeCardSettingsTo(configPathOn(*m_card.recorderDisk));
        return;
    }
    if (m_card.fromOpenFolder) {
        writeCardSettingsTo(m_SettingFilePath);
        return;
    }
    // The folder open in the main window is where the user keeps the card's
    // files; the documents folder only when none is open.
    const QString folder = cardFolder();
    const QString startFolder =
        !folder.isEmpty() && QFileInfo(folder).isDir()
            ? folder
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto *panel = new QFileDialog(this, QStringLiteral("Save Settings"), startFolder, QString());
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setFilter(panel->filter() & ~QDir::Hidden);
    panel->selectFile(kConfigFile);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::fileSelected, this, &ORVSettingController::writeSettingsTo);
    panel->open();
}

void ORVSettingController::writeCardSettingsTo(const QString &path)
{
    // The recorder writes config.bin at exactly its record's size, and a file
    // of another size was left alone when the card was read: it may be
    // something else under that name. It is replaced only when the user says so.
    const QFileInfo existing(path);
    if (!existing.isFile() || existing.size() == qint64(_FILEDATA::kSize)) {
        writeSettingsTo(path);
        return;
    }
    auto *box = new QMessageBox(this);
    box->setIcon(QMessageBox::Question);
    box->setText(
        //% "The card's config.bin has %1 bytes, not the %2 of the recorder's settings."
        qtTrId("msg.config_wrong_size")
            .arg(QLocale().toString(existing.size()), QLocale().toString(int(_FILEDATA::kSize))));
    box->setInformativeText(
        //% "It may not be the recorder's settings file. Replace it with these settings?"
        qtTrId("msg.config_replace"));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QMessageBox::buttonClicked, this, [this, box, path](QAbstractButton *button) {
        if (box->standardButton(button) == QMessageBox::Yes)
            writeSettingsTo(path);
    });
    box->open();
}

void ORVSettingController::writeSettingsTo(const QString &path)
{
    if (path.isEmpty())
        return;
    QString reason;
    if (writeSettingFile(m_FileData, path, &reason)) {
        // The recorder's own hint first, then what really failed: a read-only
        // file or a device in the way is not a locked card.
        showAlertSheet(this, QStringLiteral("Warn"),
                       //% "The card could not be written: it may be write-protected (slide the "
                       //% "lock switch on the card to unlock it) or full."
                       qtTrId("msg.write_protected_disk") + QStringLiteral("\n\n") + reason);
        return;
    }
    showAlertSheet(this, QStringLiteral("Information"),
                   //% "Saved to "
                   qtTrId("msg.saved") + path, [this] { onCloseCmd(); });
    if (m_delegate) {
        m_delegate->setDisplayMile(m_FileData.speed_disp_unit);
        m_delegate->settingsSaved();
    }
}

void ORVSettingController::onSaveDefaultSetting()
{
    resetFileData(&m_FileData, m_bKorean);
    if (ORVSettingControllerDelegate *delegate = delegateOf(m_targetController))
        delegate->setFileData(&m_FileData);
}

void ORVSettingController::onFormat()
{
    // Its own top-level window: closing the settings must not cut a format short.
    auto *window = new ORVFormatWindowController(m_volumes);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (lastDialogController)
        lastDialogController->close();
    lastDialogController = window;
    window->showWindow();
    Q_EMIT formatRequested(window);
}

void ORVSettingController::onCloseCmd()
{
    close();
}

void ORVSettingController::onDiskUtil()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-disks"));
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        qCWarning(lcSettings, "no disk utility to start");
}

#include "moc_ORVSettingController.cpp"
