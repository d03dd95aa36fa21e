/*
 * Shows a dialog that lists removable USB volumes, lets the user pick one and formats it for the
 * recorder. Scans run on a pool thread through QtConcurrent and refill the combo box on the GUI
 * thread. The format runs an ORVFormatSequence on a pool thread, and its progress messages arrive
 * through a blocking queued connection. The flags m_formatting and m_scanning defer any rescan
 * requested in the meantime into m_rescanWanted. When a format ends, a rescan runs first, the
 * formatted device is selected again, and only then is the alert shown, which closes the window
 * after a success.
 */
#include "sdcard/ORVFormatWindowController.h"

#include "common/TimedProgress.h"
#include "sdcard/FormatChecks.h"
#include "sdcard/ORVFormatSequence.h"
#include "sdcard/ProcessCommandRunner.h"
#include "sdcard/RemovableVolumes.h"
#include "sdcard/UDisks2VolumeSource.h"
#include "sdcard/VolumeIdentity.h"
#include "widgets/ORVAlertSheet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int kTickMs = 300;
// The nominal length of a progress display: one that is never hidden ends by
// itself after about this many seconds.
constexpr double kNominalDuration = 1000.0;

// One scan: the volumes, and which of them findRecorderDisk takes for the
// recorder's card (it looks for config.bin on the cards, off the GUI thread).
struct VolumeScan
{
    QList<TKUSBDiskEntity> volumes;
    // -1 when findRecorderDisk finds no recorder card among the volumes.
    qsizetype recorderIndex = -1;
};

// Runs on a pool thread and touches only the volume source, never a widget.
VolumeScan scanVolumes(const VolumeSource &source)
{
    VolumeScan scan;
    scan.volumes = usbDiskEntities(source);
    // indexOf finds the card by equality in the same list, which gives its position in the combo
    // box.
    if (const std::optional<TKUSBDiskEntity> card = findRecorderDisk(scan.volumes))
        scan.recorderIndex = scan.volumes.indexOf(*card);
    return scan;
}

bool askBeforeFormatting(QWidget *window, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("NIVO"), text,
                    QMessageBox::Yes | QMessageBox::Cancel, window);
    // Cancel is the default button, so a stray Enter never starts a format.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::WindowModal);
    // Only an explicit Yes confirms; Escape or closing the box counts as Cancel.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

ORVFormatWindowController::ORVFormatWindowController(VolumeSource &source, QWidget *parent)
    : ORVFormatWindowController(source, *new ProcessCommandRunner, parent)
{
    // The delegated constructor took a reference; from here on this window owns the runner.
    m_ownRunner.reset(&m_runner);
    // Only a UDisks2 source reports volume changes, so only then does the list follow cards as
    // they come and go; other sources are scanned on showWindow and after a format.
    if (auto *udisks = dynamic_cast<UDisks2VolumeSource *>(&m_source))
        connect(udisks, &UDisks2VolumeSource::volumesChanged, this, [this] { loadUSBVolumes(); });
}

// This constructor leaves ownership of the runner with the caller; m_confirm starts as
// askBeforeFormatting.
ORVFormatWindowController::ORVFormatWindowController(VolumeSource &source, CommandRunner &runner,
                                                     QWidget *parent)
    : QDialog(parent), m_source(source), m_runner(runner), m_confirm(&askBeforeFormatting)
{
    buildWindow();
}

ORVFormatWindowController::~ORVFormatWindowController()
{
    // Scans read the volume source, which may go with us; they are short. A
    // running format is not waited for: it holds what it needs and its
    // messages to this window are dropped with it.
    for (auto *watcher : findChildren<QFutureWatcherBase *>(QStringLiteral("scan")))
        watcher->waitForFinished();
}

void ORVFormatWindowController::buildWindow()
{
    //% "Format SD card"
    setWindowTitle(qtTrId("setting.format.title"));

    // The combo box lists m_usbDiskArray in the same order, so a combo index is also an index into
    // that array.
    m_usbDiskCombo = new QComboBox(this);
    m_usbDiskCombo->setObjectName("usbDiskCombo");
    m_usbDiskCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_usbDiskCombo->setMinimumContentsLength(30);
    m_allocationUnitField = new QLineEdit(QStringLiteral("64KB"), this);
    m_allocationUnitField->setObjectName("allocationUnitField");
    m_fileSystemField = new QLineEdit(QStringLiteral("FAT32"), this);
    m_fileSystemField->setObjectName("fileSystemField");
    m_pathField = new QLineEdit(QStringLiteral("-"), this);
    m_pathField->setObjectName("pathField");
    // Nothing reads these fields back; they only display values.
    for (QLineEdit *field : {m_allocationUnitField, m_fileSystemField, m_pathField})
        field->setReadOnly(true);

    auto *cardBox = new QGroupBox(this);
    auto *form = new QFormLayout(cardBox);
    //% "SD card"
    form->addRow(qtTrId("setting.format.card"), m_usbDiskCombo);
    //% "Device"
    form->addRow(qtTrId("setting.format.path"), m_pathField);
    //% "Allocation unit size"
    form->addRow(qtTrId("setting.format.allocation_unit_size"), m_allocationUnitField);
    //% "File system"
    form->addRow(qtTrId("setting.format.filesystem"), m_fileSystemField);

    //% "No card is inserted. Insert the recorder's SD card in a USB card reader."
    m_noCardLabel = new QLabel(qtTrId("setting.format.no_card"), this);
    m_noCardLabel->setObjectName("noCardLabel");
    m_noCardLabel->setWordWrap(true);
    m_noCardLabel->hide();

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("progressBar");
    m_progressBar->setTextVisible(false);
    m_progressMessageField = new QLabel(this);
    m_progressMessageField->setObjectName("progressMessageField");
    m_progressBar->hide();
    m_progressMessageField->hide();
    // When nothing hides the display sooner, TimedProgress ends it by itself through
    // progressBarEnded.
    m_progress = new TimedProgress(kTickMs, kNominalDuration, this);
    connect(m_progress, &TimedProgress::finished, this,
            &ORVFormatWindowController::progressBarEnded);

    //% "Format"
    m_formatButton = new QPushButton(qtTrId("setting.format.format"), this);
    m_formatButton->setObjectName("formatButton");
    m_cancelButton = new QPushButton(qtTrId("cancel"), this);
    m_cancelButton->setObjectName("cancelButton");
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_formatButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cardBox);
    layout->addWidget(m_noCardLabel);
    layout->addWidget(m_progressMessageField);
    layout->addWidget(m_progressBar);
    layout->addStretch();
    layout->addWidget(buttons);

    // activated fires only when the user makes a choice, not on setCurrentIndex from a scan; the
    // scan calls updateSelectedDiskInfo itself.
    connect(m_usbDiskCombo, &QComboBox::activated, this, &ORVFormatWindowController::changeDisk);
    connect(m_formatButton, &QPushButton::clicked, this, &ORVFormatWindowController::onFormat);
    // close() passes through closeEvent, which refuses while a format runs.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    // Nothing is listed before the first scan.
    updateFormatButton();
}

void ORVFormatWindowController::showWindow()
{
    // The window is shown first so that frameGeometry includes the frame when it is centred.
    show();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = frameGeometry().size();
        move(area.topLeft() +
             QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    }
    // The list is scanned again each time the window is shown.
    loadUSBVolumes();
}

void ORVFormatWindowController::closeEvent(QCloseEvent *event)
{
    // The card must not be left half-formatted by a closed window.
    if (m_formatting) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ORVFormatWindowController::loadUSBVolumes(std::function<void()> completion)
{
    // Cards coming and going while a format or a scan runs: scan once more
    // afterwards, so that the list never changes under a running format.
    if (!completion && (m_formatting || m_scanning)) {
        // A scan with a completion, which formatDidFinish passes, always runs even while
        // m_formatting is still set; other scans are deferred.
        m_rescanWanted = true;
        return;
    }
    // When a format already shows the progress display, this scan only changes its message and
    // leaves hiding it to the format.
    const bool openedDisplay = m_progress->isStopped();
    if (openedDisplay)
        showProgressBar(QStringLiteral("Disk searching..."));
    else
        m_progressMessageField->setText(QStringLiteral("Disk searching..."));

    m_scanning = true;
    auto *watcher = new QFutureWatcher<VolumeScan>(this);
    // The name lets the destructor find these watchers and wait for them.
    watcher->setObjectName(QStringLiteral("scan"));
    connect(
        watcher, &QFutureWatcherBase::finished, this,
        [this, watcher, openedDisplay, completion = std::move(completion)] {
            watcher->deleteLater();
            m_scanning = false;
            // Taken before clear(), which resets the combo's current index.
            const std::optional<TKUSBDiskEntity> before = selectedUSBDisk();
            const VolumeScan scan = watcher->result();
            m_usbDiskArray = scan.volumes;
            m_usbDiskCombo->clear();
            for (const TKUSBDiskEntity &volume : std::as_const(m_usbDiskArray))
                m_usbDiskCombo->addItem(volume.displayString());
            if (!m_usbDiskArray.isEmpty()) {
                // The card chosen before stays chosen while it is there:
                // the same medium, not merely the same device node, which
                // another card put in the reader takes over. Otherwise
                // the recorder's card.
                qsizetype index = scan.recorderIndex < 0 ? 0 : scan.recorderIndex;
                // Example: volumes [A, B], with B the recorder's card and A chosen before with the
                // same identity: index starts at 1 and ends at 0.
                if (before) {
                    const VolumeIdentity chosen = VolumeIdentity::of(*before);
                    for (qsizetype i = 0; i < m_usbDiskArray.size(); ++i)
                        if (chosen.differences(VolumeIdentity::of(m_usbDiskArray.at(i))).isEmpty())
                            index = i;
                }
                m_usbDiskCombo->setCurrentIndex(int(index));
                updateSelectedDiskInfo();
            }
            // The hint shows only when the list is empty, and the format button is disabled along
            // with it.
            m_noCardLabel->setVisible(m_usbDiskArray.isEmpty());
            updateFormatButton();
            if (openedDisplay)
                hideProgressBar();
            // The completion runs after the list is refilled and before volumesLoaded is emitted.
            if (completion)
                completion();
            Q_EMIT volumesLoaded();
            // A rescan deferred during this scan or a format runs now, once no format is running.
            if (m_rescanWanted && !m_formatting) {
                m_rescanWanted = false;
                loadUSBVolumes();
            }
        });
    // The task captures a pointer to the source rather than this window, so it touches no widgets.
    VolumeSource *source = &m_source;
    watcher->setFuture(QtConcurrent::run([source] { return scanVolumes(*source); }));
}

std::optional<TKUSBDiskEntity> ORVFormatWindowController::selectedUSBDisk() const
{
    const int index = m_usbDiskCombo->currentIndex();
    // An index of -1 from an empty combo box, or one past the end of the array, yields nothing.
    if (index < 0 || index >= m_usbDiskArray.size())
        return std::nullopt;
    return m_usbDiskArray.at(index);
}

std::optional<TKUSBDiskEntity> ORVFormatWindowController::selectUSBByDevFile(const QString &device)
{
    for (qsizetype i = 0; i < m_usbDiskArray.size(); ++i) {
        // Selects the first volume with that device node, whatever medium it holds now.
        if (m_usbDiskArray.at(i).deviceFilePath() == device) {
            m_usbDiskCombo->setCurrentIndex(int(i));
            return m_usbDiskArray.at(i);
        }
    }
    return std::nullopt;
}

void ORVFormatWindowController::changeDisk()
{
    updateSelectedDiskInfo();
}

void ORVFormatWindowController::updateSelectedDiskInfo()
{
    const std::optional<TKUSBDiskEntity> volume = selectedUSBDisk();
    if (!volume) {
        m_allocationUnitField->setText(QStringLiteral("64KB"));
        m_pathField->setText(QStringLiteral("-"));
        return;
    }
    // Shows the device node and the mount path, three spaces apart.
    m_pathField->setText(QStringLiteral("%1   %2").arg(volume->deviceFilePath(),
                                                       volume->mountedURL().toLocalFile()));
    // Shows the cluster size the format will use for this volume's size.
    m_allocationUnitField->setText(
        QStringLiteral("%1 KB").arg(clusterSizeByVolumeSizeInKB(volume->volumeSize())));
}

void ORVFormatWindowController::onFormat()
{
    if (m_formatting)
        return;
    const std::optional<TKUSBDiskEntity> volume = selectedUSBDisk();
    // When checkBeforeFormatting refuses, its alert is shown and nothing is asked or started.
    if (const std::optional<FormatAlert> alert = checkBeforeFormatting(m_usbDiskArray, volume)) {
        showAlertSheet(this, alert->title, alert->text);
        return;
    }
    // Declining the confirmation leaves the window as it was.
    if (!m_confirm(this, formatConfirmationText(*volume)))
        return;
    doFormat(*volume);
}

void ORVFormatWindowController::setFormatting(bool formatting)
{
    m_formatting = formatting;
    m_usbDiskCombo->setEnabled(!formatting);
    // With the cancel button disabled and closeEvent ignoring closes, the window stays open for
    // the whole format.
    m_cancelButton->setEnabled(!formatting);
    updateFormatButton();
}

void ORVFormatWindowController::updateFormatButton()
{
    // Enabled only when no format runs and at least one volume is listed.
    m_formatButton->setEnabled(!m_formatting && !m_usbDiskArray.isEmpty());
}

void ORVFormatWindowController::doFormat(const TKUSBDiskEntity &volume)
{
    setFormatting(true);
    showProgressBar(QStringLiteral("Formatting..."));
    Q_EMIT formatStarted(volume.deviceFilePath());

    // The sequence lives on this thread; its steps come from the pool
    // thread, which waits until each message is on the screen.
    auto sequence = std::make_shared<ORVFormatSequence>(m_source, m_runner);
    // The pool thread blocks on each message until the GUI thread has set it, so each step is on
    // screen before the next begins; a busy GUI thread therefore also holds up the format.
    connect(
        sequence.get(), &ORVFormatSequence::progressMessage, this,
        [this](const QString &message) { m_progressMessageField->setText(message); },
        Qt::BlockingQueuedConnection);
    auto *watcher = new QFutureWatcher<ORVFormatResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        formatDidFinish(watcher->result());
    });
    // The task holds the sequence and a copy of m_ownRunner, so both outlive a window that is
    // closed or destroyed before the format ends.
    watcher->setFuture(QtConcurrent::run(
        [sequence, volume, runner = m_ownRunner] { return sequence->run(volume); }));
}

void ORVFormatWindowController::formatDidFinish(const ORVFormatResult &result)
{
    // The list is rescanned before the alert so that the selection and the device line show the
    // card as the format left it; m_formatting stays set until then, so no other rescan
    // interleaves.
    loadUSBVolumes([this, result] {
        selectUSBByDevFile(result.deviceFilePath);
        updateSelectedDiskInfo();
        hideProgressBar();
        setFormatting(false);
        const FormatAlert alert = result.alert();
        std::function<void()> dismissed;
        // Only after a success does dismissing the alert close the window; after a failure it
        // stays open.
        if (result.succeeded())
            dismissed = [this] { close(); };
        showAlertSheet(this, alert.title, alert.text, dismissed);
        Q_EMIT formatFinished(result);
    });
}

void ORVFormatWindowController::showProgressBar(const QString &message)
{
    m_progressBar->show();
    m_progressMessageField->show();
    m_progressMessageField->setText(message);
    // No step reports how far it is: the bar only shows that work goes on.
    m_progressBar->setRange(0, 0);
    // Restarts the timed display; progressBarEnded hides it if nothing else does first.
    m_progress->start();
}

void ORVFormatWindowController::progressBarEnded()
{
    // Setting the range back to 0..100 ends the busy animation that the 0..0 range started before
    // the bar is hidden.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->hide();
    m_progressMessageField->hide();
}

void ORVFormatWindowController::hideProgressBar()
{
    m_progressBar->hide();
    m_progressMessageField->hide();
    // Once stopped, the next loadUSBVolumes sees isStopped() and opens a display of its own.
    m_progress->stop();
}

#include "moc_ORVFormatWindowController.cpp"
