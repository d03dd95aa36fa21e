#include "player/ORVAppDelegate.h"

#include "common/PrintfNumber.h"
#include "desktop/ORVCardArrival.h"
#include "desktop/ORVCardArrivalBar.h"
#include "export/CardThresholdsLook.h"
#include "export/ClipExportMarks.h"
#include "export/ORVEventNavigator.h"
#include "export/ORVEventPresenter.h"
#include "library/ORVMediaList.h"
#include "player/FrameCapture.h"
#include "player/GraphView.h"
#include "player/ORVChannelPair.h"
#include "player/ORVChannelStage.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMapPage.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVMediaTableView.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/ORVPlayerPreferences.h"
#include "player/ORVScrollableVideoContainerView.h"
#include "player/ORVTelemetryDisplay.h"
#include "player/ORVTimeReadout.h"
#include "player/ORVWindowSizeStep.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"
#include "sdcard/ORVFormatWindowController.h"
#include "sdcard/ORVTimeSetupController.h"
#include "sdcard/UDisks2VolumeSource.h"
#include "settings/ORVSettingController.h"
#include "settings/RecorderCardSettings.h"
#include "widgets/CustomWindow.h"
#include "widgets/PMProgressIndicator.h"
#include "widgets/TKImage.h"
#include "widgets/TKImageButton.h"
#include "widgets/TKThreePartImageView.h"
#include "widgets/TKVideoBackgroundImageView.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>
#include <utility>

ORVAppDelegate::ORVAppDelegate(MediaPlayer *player, QObject *parent, VolumeSource *volumes)
    : QObject(parent), _ownVolumes(volumes ? nullptr : std::make_unique<UDisks2VolumeSource>()),
      _volumes(volumes ? volumes : _ownVolumes.get())
{
    _window = new CustomWindow;
    //% "ORV Companion"
    _window->setWindowTitle(qtTrId("app.title"));
    _window->setMinimumSize(kMinWindowSize);
    _view = new ORVMainWindowView(_window);
    _window->setContentView(_view);

    // The player side: its view fills the video container, over the frame.
    _video1View = new VLCVideoView;
    // libVLC itself starts with the first recording played.
    if (!player)
        player = new VLCMediaPlayer(_video1View);
    _player1 = player;
    _player1->setParent(this);
    _playInfo = new ORVPlayInfo(this);
    _mediaList = new ORVMediaList(this);
    _tableModel = new ORVMediaTableModel(this);
    _controller = new ORVPlaybackController(_player1, _playInfo, this);
    _frameCapture = new FrameCapture(*_player1, _window, this);
    // The second camera: its player starts libVLC only when both are shown.
    auto *followerView = new VLCVideoView;
    _channelPair = new ORVChannelPair(_controller, _video1View, new VLCMediaPlayer(followerView),
                                      followerView, this);
    _view->setVideoView(_channelPair->stage());
    _telemetryDisplay = new ORVTelemetryDisplay(this);
    _eventNavigator = new ORVEventNavigator(_controller, _playInfo, this);

    _view->_mediaControlBoxForFullScreen->setImages(QStringLiteral("bottom-background"),
                                                    QStringLiteral("bottom-background"),
                                                    QStringLiteral("bottom-background"));
    _view->_player1BackgroundView->setNinePartImage(QStringLiteral("v1"));
    _view->_player1BackgroundView->setLogo(QStringLiteral("v1_front_logo"));
    _view->_ci_no_bg->setPixmap(
        TKImage::pixmap(QStringLiteral("ci_no_bg_ace"), _view->_ci_no_bg->size()));

    // initMediaListTableView
    ORVMediaTableView *table = _view->_mediaListTableView;
    table->setModel(_tableModel);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(ORVMediaTableModel::SaveMode, QHeaderView::Fixed);
    header->setSectionResizeMode(ORVMediaTableModel::File, QHeaderView::Stretch);
    header->resizeSection(ORVMediaTableModel::SaveMode, 74);
    header->resizeSection(ORVMediaTableModel::Date, 76);
    header->resizeSection(ORVMediaTableModel::Time, 62);
    table->setTextElideMode(Qt::ElideMiddle);

    setupInitialValues();
}

ORVAppDelegate::~ORVAppDelegate()
{
    // The volume source may go with us: the work that reads it on the pool
    // (the start-up read, card scans, a format under way) ends first.
    if (_speedUnitRead)
        _speedUnitRead->waitForFinished();
    // Its folder scan stops at the next recording once it is gone.
    delete std::exchange(_eventNavigator, nullptr);
    QThreadPool::globalInstance()->waitForDone();
    ORVPlaybackController::telemetryPool()->waitForDone();
    die();
    // The window's destruction sends events; nothing of ours may watch them.
    _window->removeEventFilter(this);
    _view->_videoContainerView->removeEventFilter(this);
    delete _window;
}

void ORVAppDelegate::setupInitialValues()
{
    _mediaList->setDelegate(this);
    setupTelemetryDisplay();
    setupMapPage();
    wireControls();
    wireShortcuts();
    // list -> events; the presenter wires the event controls and marks.
    connect(_mediaList, &ORVMediaList::mediaListChanged, _eventNavigator, [this] {
        _eventNavigator->setMedias(_mediaList->medias(), _mediaList->directoryPath());
    });
    new ORVEventPresenter(_eventNavigator, _view, _window);
    // card -> events: a save or another folder may bring other thresholds.
    _cardThresholds = new CardThresholdsLook(*_volumes, this);
    connect(_cardThresholds, &CardThresholdsLook::thresholdsRead, _eventNavigator,
            &ORVEventNavigator::setCardThresholds);
    _window->installEventFilter(this);
    _view->_videoContainerView->installEventFilter(this);
    setupCardArrival();

    _rightViewMode = ORVPlayerPreferences::rightViewMode();
    _keepViewModeForFirstList = _rightViewMode != 0;
    updateSideViewButton();
    _controller->setVolume(ORVPlayerPreferences::volume(ORVPlaybackController::kInitialVolume));
    connect(_controller, &ORVPlaybackController::volumeChanged, this,
            [](qint64 volume) { ORVPlayerPreferences::setVolume(volume); });
    _playInfo->setIsPlaying(false);
    _video1View->hide();
    layoutWindow();
    // The unit shown last, until the card's record says otherwise; without a
    // card it stays.
    _m_bMileDisplay = ORVPlayerPreferences::mileDisplay().value_or(false);
    _telemetryDisplay->setMileDisplay(_m_bMileDisplay);
    readCardSpeedUnit();
}

namespace {

// The start-up look's one listing, handed to the card look and then to the
// card arrival: the volume service is asked once.
class VolumesListedOnce : public VolumeSource
{
public:
    bool answered = false;
    QList<VolumeDescription> listed;
    QList<VolumeDescription> mountedVolumes() const override { return listed; }
    bool listVolumes(QList<VolumeDescription> *volumes, QString *) const override
    {
        *volumes = listed;
        return answered;
    }
};

struct StartUpLook
{
    RecorderCardState card;
    std::optional<QList<VolumeDescription>> volumes;
};

} // namespace

void ORVAppDelegate::readCardSpeedUnit()
{
    // Looking for the card waits on the volume service: never on this thread,
    // which would keep the window from showing. Only the settings window
    // renames the card.
    auto *watcher = new QFutureWatcher<StartUpLook>(this);
    _speedUnitRead = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        _speedUnitRead = nullptr;
        watcher->deleteLater();
        const StartUpLook look = watcher->result();
        if (look.volumes)
            _cardArrival->learnVolumes(*look.volumes);
        const std::optional<bool> mile = RecorderCardSettings::displayMile(look.card);
        if (look.card.recordRead && _eventNavigator)
            _eventNavigator->setCardThresholds(ImpactThresholds::fromRecord(look.card.record));
        if (mile && !_speedUnitSaved)
            setDisplayMile(*mile ? 1 : 0);
    });
    VolumeSource *volumes = _volumes;
    _FILEDATA base;
    fillDefaultFileData(&base);
    watcher->setFuture(QtConcurrent::run([volumes, base] {
        VolumesListedOnce once;
        once.answered = volumes->listVolumes(&once.listed, nullptr);
        StartUpLook look;
        look.card =
            RecorderCardSettings::load(once, QString(), base, RecorderCardSettings::Relabel::Never);
        if (once.answered)
            look.volumes = once.listed;
        return look;
    }));
}

void ORVAppDelegate::setupCardArrival()
{
    _cardArrival = new ORVCardArrival(*_volumes, this);
    _cardArrivalBar = new ORVCardArrivalBar(_view);
    _view->addBarBelowHead(_cardArrivalBar);
    // volumes -> card arrival -> bar; nothing opens until the user says so.
    if (auto *udisks = dynamic_cast<UDisks2VolumeSource *>(_volumes))
        connect(udisks, &UDisks2VolumeSource::volumesChanged, _cardArrival,
                &ORVCardArrival::rescan);
    connect(_cardArrival, &ORVCardArrival::cardArrived, this, [this](const ArrivedVolume &card) {
        _cardArrivalBar->offerCard(ORVCardArrival::displayLabel(card), card.mountPath);
    });
    connect(_cardArrival, &ORVCardArrival::volumeRemoved, this, &ORVAppDelegate::volumeRemoved);
    connect(_cardArrivalBar, &ORVCardArrivalBar::openRequested, this,
            &ORVAppDelegate::openMediaDirectory);
    connect(_cardArrivalBar, &ORVCardArrivalBar::settingsRequested, this,
            &ORVAppDelegate::showSettingPanelFor);
    // window -> bar: out of the picture in full screen.
    connect(_window, &CustomWindow::isFullScreenChanged, _cardArrivalBar,
            &ORVCardArrivalBar::setFullScreen);
    // What is in the readers now is known, not arrived: the start-up look
    // for the speed unit tells it (readCardSpeedUnit).
}

void ORVAppDelegate::volumeRemoved(const ArrivedVolume &volume)
{
    _cardArrivalBar->withdrawCard(volume.mountPath);
    if (!ORVCardArrival::isOnVolume(_mediaList->directoryPath(), volume.mountPath))
        return;
    // The files are gone with the card: stop before the player reads a
    // missing file, and let the list say why it is empty.
    _recordingToPlay.clear();
    closeRecording();
    _tableModel->setMedias({});
    _controller->setMedias({});
    if (_cardArrival->removedByFormat(volume)) {
        // The card is still in the reader: the format unmounted it.
        //% "The card is being formatted. Open it again when the format is done."
        showListNotice(qtTrId("main.card_formatting"));
        return;
    }
    //% "The card was removed. Insert it again, or open another folder."
    showListNotice(qtTrId("main.card_removed"));
}

void ORVAppDelegate::setupTelemetryDisplay()
{
    ORVMainWindowView *v = _view;
    // The notice lies over the graph, which has nothing to draw when it shows.
    auto *notice = new QLabel(v->_graphView);
    notice->setObjectName(QStringLiteral("telemetryNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    // The list notice's colours, readable on the graph's dark ground.
    notice->setStyleSheet(QStringLiteral("QLabel { background: #3a3220; color: #f0e2b6;"
                                         " padding: 4px 8px; border-radius: 3px; }"));
    notice->hide();
    auto *noticeLayout = new QVBoxLayout(v->_graphView);
    noticeLayout->addWidget(notice, 0, Qt::AlignCenter);
    _telemetryDisplay->setFields({v->_gsensorXField, v->_gsensorYField, v->_gsensorZField,
                                  v->_speedField, v->_latitudeField, v->_longitudeField,
                                  v->_hdopField, v->_sateliteField, notice});
    _telemetryDisplay->setGraphView(v->_graphView);
    connect(_controller, &ORVPlaybackController::extractionStarted, _telemetryDisplay,
            &ORVTelemetryDisplay::beginExtraction);
    connect(_controller, &ORVPlaybackController::telemetryReady, this, [this] {
        _telemetryDisplay->endExtraction(_controller->blackBoxData(),
                                         _controller->telemetryCutShort());
        // The picture started without waiting for the telemetry and may have
        // moved on, or been sought, meanwhile.
        _telemetryDisplay->updatePosition(_playInfo->position());
    });
    // The cursor takes the play position too: after a seek the player reports
    // its new place only later, and paused not at all.
    connect(_playInfo, &ORVPlayInfo::positionChanged, _telemetryDisplay,
            qOverload<double>(&ORVTelemetryDisplay::updatePosition));
    connect(_telemetryDisplay, &ORVTelemetryDisplay::seekRequested, this,
            &ORVAppDelegate::seekToPosition);
    connect(v->_graphView, &GraphView::positionPicked, this, &ORVAppDelegate::seekToPosition);
}

void ORVAppDelegate::setupMapPage()
{
    // The browser starts only when the map is first shown; what the display
    // sends meanwhile is kept by the page.
    _mapPage = new ORVMapPage(this);
    _mapPage->createViewWhenShown(_view->_mapContainerTopView);
    connect(_telemetryDisplay, &ORVTelemetryDisplay::mapScriptRequested, _mapPage,
            &ORVMapPage::evaluate);
    connect(_telemetryDisplay, &ORVTelemetryDisplay::routeReady, _mapPage, &ORVMapPage::showRoute);
    connect(_mapPage, &ORVMapPage::routePointClicked, _telemetryDisplay,
            &ORVTelemetryDisplay::routePointClicked);
}

void ORVAppDelegate::seekToPosition(double position)
{
    if (!_controller || !_controller->player()->media())
        return;
    _controller->videoPositionSliderMoved(std::clamp(position, 0.0, 1.0));
}

void ORVAppDelegate::setDisplayMile(std::uint32_t value)
{
    _speedUnitSaved = true;
    if (value == 1)
        _m_bMileDisplay = true;
    else if (value == 0)
        _m_bMileDisplay = false;
    ORVPlayerPreferences::setMileDisplay(_m_bMileDisplay);
    _telemetryDisplay->setMileDisplay(_m_bMileDisplay);
}

void ORVAppDelegate::settingsSaved()
{
    _cardThresholds->refresh(_mediaList->directoryPath());
}

void ORVAppDelegate::showTimeSetupPanel()
{
    if (_lastDialogController)
        _lastDialogController->close();
    _lastDialogController =
        ORVTimeSetupController::showTimeSetupPanel(*_volumes, _mediaList->directoryPath(), _window);
}

void ORVAppDelegate::captureFrame()
{
    _frameCapture->captureVideo();
}

void ORVAppDelegate::printFrame()
{
    _frameCapture->print();
}

void ORVAppDelegate::updatePictureButtons()
{
    const bool loaded = bool(_player1->media());
    const bool playing = loaded && _player1->isPlaying();
    // A paused picture prints, but only a playing one is captured.
    _view->_captureButton->setEnabled(playing);
    _view->_printButton->setEnabled(playing ||
                                    (loaded && _player1->state() == MediaPlayer::Paused));
}

void ORVAppDelegate::showSettingPanel()
{
    showSettingPanelFor(_mediaList->directoryPath());
}

void ORVAppDelegate::showSettingPanelFor(const QString &folder)
{
    auto *controller = new ORVSettingController(*_volumes, folder);
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->setDelegate(this);
    // format window -> card arrival: the card it erases comes back mounted
    // again, which is no arrival to offer.
    connect(controller, &ORVSettingController::formatRequested, this,
            [this](ORVFormatWindowController *window) {
                connect(window, &ORVFormatWindowController::formatStarted, _cardArrival,
                        &ORVCardArrival::formatStarted);
                connect(window, &ORVFormatWindowController::formatFinished, _cardArrival,
                        [arrival = _cardArrival](const ORVFormatResult &result) {
                            arrival->formatFinished(result.deviceFilePath);
                        });
            });
    if (_lastDialogController)
        _lastDialogController->close();
    _lastDialogController = controller;
    controller->showWindow();
}

void ORVAppDelegate::wireControls()
{
    ORVMainWindowView *v = _view;
    // play state -> controls
    connect(_playInfo, &ORVPlayInfo::speedChanged, this, [v](double speed) {
        v->_speedTextButton->setText(PrintfNumber::fixed(speed, 1) + QLatin1Char('x'));
    });
    connect(_playInfo, &ORVPlayInfo::scaleChanged, this, [v](double scale) {
        v->_sizeTextButton->setText(PrintfNumber::fixed(scale, 2) + QLatin1Char('x'));
    });
    connect(_playInfo, &ORVPlayInfo::positionChanged, this, &ORVAppDelegate::updateTimeReadout);
    // player -> size button, time readout: the picture's size is known only
    // once it is decoded, the length once the file is open; a stopped player
    // has neither.
    connect(_player1, &MediaPlayer::stateChanged, this, [this] {
        updateVideoScale();
        updateTimeReadout(_playInfo->position());
        updatePictureButtons();
    });
    updatePictureButtons();
    connect(_player1, &MediaPlayer::timeChanged, this, &ORVAppDelegate::updateVideoScale);
    connect(_playInfo, &ORVPlayInfo::isPlayingChanged, this, [v](bool playing) {
        const QString image =
            playing ? QStringLiteral("icon_pause_n") : QStringLiteral("icon_play_n");
        v->_playButton->setImage(image);
        v->_playButtonForFullScreen->setImage(image);
    });
    connect(_playInfo, &ORVPlayInfo::positionChanged, this,
            [this](double position) { setPositionSliders(position >= 1.0 ? 1.0 : position); });
    // window -> layout
    connect(_window, &CustomWindow::isFullScreenChanged, this, &ORVAppDelegate::layoutWindow);

    // position sliders <-> play state; a user's move also seeks.
    for (QSlider *slider : {v->_videoPositionSlider, v->_videoPositionSliderForFullScreen}) {
        connect(slider, &QSlider::valueChanged, this, [this, slider](int value) {
            if (_updatingSliders)
                return;
            const double position = double(value) / ORVMainWindowView::kPositionSteps;
            _playInfo->setPosition(position);
            if (!slider->isSliderDown())
                _controller->videoPositionSliderMoved(position);
        });
        connect(slider, &QSlider::sliderReleased, this, [this, slider] {
            _controller->videoPositionSliderMoved(double(slider->value()) /
                                                  ORVMainWindowView::kPositionSteps);
        });
    }
    connect(v->_volumeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!_updatingSliders)
            _controller->volumeSliderMoved(value);
    });

    // controls -> controller
    auto playButton = [this] {
        _controller->clickPlayButton(double(_view->_videoPositionSlider->value()) /
                                     ORVMainWindowView::kPositionSteps);
    };
    connect(v->_playButton, &QAbstractButton::clicked, this, playButton);
    connect(v->_playButtonForFullScreen, &QAbstractButton::clicked, this, playButton);
    connect(v->_jumpBackwardButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::jumpBackward);
    connect(v->_jumpForwardButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::jumpForward);
    connect(v->_volumeDownButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::volumeDown);
    connect(v->_volumeUpButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::volumeUp);
    connect(v->_speedDownButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::decreaseSpeed);
    connect(v->_speedUpButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::increaseSpeed);
    connect(v->_sizeDownButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::sizeDown);
    connect(v->_sizeUpButton, &QAbstractButton::clicked, _controller,
            &ORVPlaybackController::sizeUp);
    connect(v->_recordButtonImageView, &QAbstractButton::clicked, this,
            &ORVAppDelegate::clickMediaListViewButton);
    connect(v->_informationButtonImageView, &QAbstractButton::clicked, this,
            &ORVAppDelegate::clickMapViewButton);
    connect(v->_openFolderButton, &QAbstractButton::clicked, this,
            &ORVAppDelegate::openMediaDirectoryDialog);
    connect(v->_settingsButton, &QAbstractButton::clicked, this, &ORVAppDelegate::showSettingPanel);
    connect(v->_clockButton, &QAbstractButton::clicked, this, &ORVAppDelegate::showTimeSetupPanel);
    connect(v->_captureButton, &QAbstractButton::clicked, this, &ORVAppDelegate::captureFrame);
    connect(v->_printButton, &QAbstractButton::clicked, this, &ORVAppDelegate::printFrame);
    connect(v->_fullScreenButton, &QAbstractButton::clicked, this,
            &ORVAppDelegate::toggleFullScreen);
    connect(v->_quitButton, &QAbstractButton::clicked, this, &ORVAppDelegate::closeWindow);

    // cameras button, C key -> channel pair -> button; the pair chooses the
    // row a moment starts from and takes the picture as shown.
    connect(v->_camerasButton, &QAbstractButton::clicked, _channelPair, &ORVChannelPair::cycleView);
    connect(_channelPair, &ORVChannelPair::viewChanged, this, [v](ORVChannelPair::View view) {
        v->_camerasButton->setText(ORVChannelPair::viewText(view));
    });
    v->_camerasButton->setText(ORVChannelPair::viewText(_channelPair->view()));
    ORVChannelPair *pair = _channelPair;
    _controller->setRowChooser(
        [pair](qint64 row, bool advancing) { return pair->chooseRow(row, advancing); });
    _frameCapture->setSnapshot([pair](const QString &path) { return pair->saveSnapshot(path); });

    // list -> playback
    connect(v->_mediaListTableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { _controller->changeAndPlay(index.row()); });
    connect(v->_mediaListTableView, &ORVMediaTableView::playRequested, _controller,
            &ORVPlaybackController::changeAndPlay);
    connect(v->_mediaListTableView, &ORVMediaTableView::folderDropped, this,
            &ORVAppDelegate::openMediaDirectory);

    // controller -> window
    connect(_controller, &ORVPlaybackController::selectRow, this,
            [v](qint64 row) { v->_mediaListTableView->selectRow(int(row)); });
    connect(_controller, &ORVPlaybackController::positionSliderValueRequested, this,
            &ORVAppDelegate::setPositionSliders);
    connect(_controller, &ORVPlaybackController::volumeSliderValueRequested, this,
            [this](int volume) {
                _updatingSliders = true;
                _view->_volumeSlider->setValue(volume);
                _updatingSliders = false;
            });
    connect(_controller, &ORVPlaybackController::videoViewVisibleChanged, _video1View,
            &QWidget::setVisible);
    connect(_controller, &ORVPlaybackController::videoScaleIndexRequested, this,
            &ORVAppDelegate::setVideoScaleIndex);
    connect(_controller, &ORVPlaybackController::controlsReset, this, [this] {
        updateSideViewButton();
        _telemetryDisplay->resetFields();
        // Another recording may have another picture size.
        _playInfo->setScale(0.0);
    });
    connect(_controller, &ORVPlaybackController::loadingShown, this, &ORVAppDelegate::showLoading);
    connect(_controller, &ORVPlaybackController::loadingProgressChanged, this,
            [v](double progress) { v->_progressIndicator->setDoubleValue(progress); });
    connect(_controller, &ORVPlaybackController::loadingHidden, this,
            &ORVAppDelegate::hideLoadingIndicator);
    connect(_controller, &ORVPlaybackController::playFailed, this,
            &ORVAppDelegate::showPlayFailure);
}

void ORVAppDelegate::wireShortcuts()
{
    const auto add = [this](const QKeySequence &keys, auto slot, auto *receiver) {
        auto *shortcut = new QShortcut(keys, _window);
        connect(shortcut, &QShortcut::activated, receiver, slot);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_O), &ORVAppDelegate::openMediaDirectoryDialog, this);
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), &ORVAppDelegate::closeWindow, this);
    add(QKeySequence(Qt::Key_F), &ORVAppDelegate::toggleFullScreen, this);
    add(QKeySequence(Qt::Key_C), &ORVChannelPair::cycleView, _channelPair);
    add(QKeySequence(Qt::Key_Left), &ORVPlaybackController::jumpBackward, _controller);
    add(QKeySequence(Qt::Key_Right), &ORVPlaybackController::jumpForward, _controller);
    add(QKeySequence(Qt::Key_Up), &ORVPlaybackController::volumeUp, _controller);
    add(QKeySequence(Qt::Key_Down), &ORVPlaybackController::volumeDown, _controller);
    add(QKeySequence(Qt::Key_Plus), &ORVPlaybackController::increaseSpeed, _controller);
    add(QKeySequence(Qt::Key_Equal), &ORVPlaybackController::increaseSpeed, _controller);
    add(QKeySequence(Qt::Key_Minus), &ORVPlaybackController::decreaseSpeed, _controller);
    // I and O mark a clip, the export button's menu exports it.
    auto *exportMarks = new ClipExportMarks(this);
    // The export offers the cameras as they are shown.
    const auto shownLayout = [exportMarks](ORVChannelPair::View view) {
        switch (view) {
        case ORVChannelPair::FrontView:
            return exportMarks->setShownLayout(ClipLayout::Front);
        case ORVChannelPair::RearView:
            return exportMarks->setShownLayout(ClipLayout::Rear);
        case ORVChannelPair::BothInset:
            return exportMarks->setShownLayout(ClipLayout::PictureInPicture);
        case ORVChannelPair::BothSideBySide:
            return exportMarks->setShownLayout(ClipLayout::SideBySide);
        }
    };
    connect(_channelPair, &ORVChannelPair::viewChanged, exportMarks, shownLayout);
    shownLayout(_channelPair->view());
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), _window);
    connect(space, &QShortcut::activated, _view->_playButton, &QAbstractButton::click);
}

void ORVAppDelegate::applicationDidFinishLaunching()
{
    QRect frame = minWindowFrame();
    // The frame of the last run, fitted to the screen it was on if that is
    // still there, else to the window's screen.
    const QRect saved = ORVPlayerPreferences::windowFrame();
    const QScreen *screen = saved.isValid() ? QGuiApplication::screenAt(saved.center()) : nullptr;
    if (!screen)
        screen = _window->screen();
    if (saved.isValid() && screen) {
        const QRect restored = ORVWindowSizeStep::restoredFrame(saved, screen->availableGeometry(),
                                                                _window->minimumSize());
        if (restored.isValid())
            frame = restored;
    }
    _window->setGeometry(frame);
    _window->setInitialFrame(_window->geometry());
    if (_mapPage)
        _mapPage->loadPage(_m_bKorean);
    _view->_mediaListTableView->setFocus();
}

QRect ORVAppDelegate::minWindowFrame() const
{
    const QScreen *screen = _window->screen();
    const QRect visible =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kMinWindowSize);
    const QPoint origin =
        visible.topLeft() + QPoint((visible.width() - kMinWindowSize.width()) / 2,
                                   (visible.height() - kMinWindowSize.height()) / 2);
    return QRect(origin, kMinWindowSize);
}

void ORVAppDelegate::mediaListChanged(ORVMediaList *list)
{
    // Our own copies: the list may be refilled by a later scan at any time.
    _tableModel->setMedias(list->medias());
    _controller->setMedias(list->medias());
    _channelPair->setMedias(list->medias());
    // The recorder's limit stays, but the list never passes for the whole folder.
    const qsizetype leftOut = list->leftOutCount();
    QString notice;
    if (leftOut > 0) {
        //% "The list shows %1 of the %2 recordings in this folder. Open a sub-folder to "
        //% "see the others."
        notice = qtTrId("main.list_limited")
                     .arg(QLocale().toString(list->count()),
                          QLocale().toString(list->count() + leftOut));
    } else if (list->count() == 0) {
        //% "No recordings in %1"
        notice = qtTrId("main.list_empty").arg(QDir::toNativeSeparators(list->directoryPath()));
    }
    // A recording named at start plays once its folder is listed.
    const QString wanted = std::exchange(_recordingToPlay, QString());
    if (!wanted.isEmpty()) {
        qsizetype row = -1;
        for (qsizetype i = 0; i < list->count() && row < 0; ++i) {
            if (QFileInfo(list->medias().at(i)->path()).absoluteFilePath() == wanted)
                row = i;
        }
        if (row >= 0)
            _controller->playAtIndex(row);
        else
            //% "%1 is not one of the recordings of this folder."
            notice = qtTrId("main.not_a_recording").arg(QDir::toNativeSeparators(wanted));
    }
    showListNotice(notice);
    ORVPlayerPreferences::setLastFolder(list->directoryPath());
    if (!std::exchange(_keepViewModeForFirstList, false))
        _rightViewMode = 0;
    updateSideViewButton();
}

void ORVAppDelegate::showListNotice(const QString &text)
{
    _view->_mediaListNotice->setText(text);
    _view->_mediaListNotice->setVisible(!text.isEmpty());
}

bool ORVAppDelegate::openLastFolder()
{
    const QString folder = ORVPlayerPreferences::lastFolder();
    if (folder.isEmpty())
        return false;
    openMediaDirectory(folder);
    return true;
}

void ORVAppDelegate::openMediaDirectoryDialog()
{
    //% "Open a folder of recordings"
    const QString folder = QFileDialog::getExistingDirectory(
        _window, qtTrId("main.open_folder.title"), _mediaList->directoryPath());
    if (!folder.isEmpty())
        openMediaDirectory(folder);
}

void ORVAppDelegate::openMediaDirectory(const QString &path)
{
    _recordingToPlay.clear();
    closeRecording();
    //% "%1 - ORV Companion"
    _window->setWindowTitle(qtTrId("app.title_folder").arg(QDir::toNativeSeparators(path)));
    _frameCapture->setStartFolder(path);
    _mediaList->setDirectoryPath(path);
    _cardThresholds->refresh(path);
    // The card of the open folder is not offered: it is open already.
    _cardArrival->setOpenFolder(path);
    if (ORVCardArrival::isOnVolume(path, _cardArrivalBar->mountPath()))
        _cardArrivalBar->withdrawCard(_cardArrivalBar->mountPath());
}

void ORVAppDelegate::openPathGiven(const QString &argument)
{
    const QFileInfo given(argument);
    if (given.isDir()) {
        openMediaDirectory(given.absoluteFilePath());
    } else if (given.exists()) {
        openMediaDirectory(given.absolutePath());
        _recordingToPlay = given.absoluteFilePath();
    } else {
        // Never fall back to another folder (the working one would be
        // walked whole): say what is missing and open nothing.
        //% "The folder %1 does not exist."
        showListNotice(
            qtTrId("main.folder_missing").arg(QDir::toNativeSeparators(given.absoluteFilePath())));
    }
}

void ORVAppDelegate::closeRecording()
{
    _controller->stopPlay();
    _video1View->hide();
    _telemetryDisplay->clear();
    _playInfo->setIsPlaying(false);
    _playInfo->setPosition(0.0);
}

void ORVAppDelegate::updateSideViewButton()
{
    _view->_recordButtonImageView->setImage(_rightViewMode == 0 ? QStringLiteral("record_p.png")
                                                                : QStringLiteral("record_n.png"));
    _view->_informationButtonImageView->setImage(_rightViewMode == 1
                                                     ? QStringLiteral("information_p.png")
                                                     : QStringLiteral("information_n.png"));
    _view->layoutMapContainer(_window->isFullScreen(), _rightViewMode);
}

void ORVAppDelegate::clickMediaListViewButton()
{
    if (_rightViewMode == 0)
        return;
    _rightViewMode = 0;
    ORVPlayerPreferences::setRightViewMode(_rightViewMode);
    updateSideViewButton();
}

void ORVAppDelegate::clickMapViewButton()
{
    if (_rightViewMode == 1)
        return;
    _rightViewMode = 1;
    ORVPlayerPreferences::setRightViewMode(_rightViewMode);
    updateSideViewButton();
}

void ORVAppDelegate::toggleFullScreen()
{
    if (_window->isFullScreen())
        _window->leaveFullscreen();
    else
        _window->enterFullscreen();
}

void ORVAppDelegate::setVideoScaleIndex(int step)
{
    const QScreen *screen = _window->screen();
    if (!screen)
        return;
    const ORVWindowSizeStep next =
        ORVWindowSizeStep::compute(screen->availableGeometry(), _window->geometry(),
                                   _window->minimumSize(), step, _window->isFullScreen());
    switch (next.action) {
    case ORVWindowSizeStep::EnterFullScreen:
        _window->enterFullscreen();
        break;
    case ORVWindowSizeStep::LeaveFullScreen:
        _window->leaveFullscreen();
        break;
    case ORVWindowSizeStep::Resize:
        _window->setGeometry(next.frame);
        break;
    case ORVWindowSizeStep::Nothing:
        break;
    }
}

void ORVAppDelegate::layoutWindow()
{
    _view->layoutWindow(_window->isFullScreen(), _rightViewMode);
}

void ORVAppDelegate::closeWindow()
{
    _window->close();
}

void ORVAppDelegate::die()
{
    if (!_player1)
        return;
    _controller->stopPlay();
    // The pair and the controller go first: they listen to the player.
    delete _channelPair;
    _channelPair = nullptr;
    delete _controller;
    _controller = nullptr;
    delete _player1;
    _player1 = nullptr;
}

bool ORVAppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Close) {
        ORVPlayerPreferences::setWindowFrame(_window->normalFrame());
        if (_controller)
            _controller->stopPlay();
    }
    if (watched == _view->_videoContainerView && event->type() == QEvent::Resize && _controller) {
        _controller->setVideoContainerHeight(_view->_videoContainerView->height());
        _controller->updatePlayInfoScale();
        updateVideoScale();
    }
    return QObject::eventFilter(watched, event);
}

void ORVAppDelegate::updateVideoScale()
{
    const QSize picture = _player1 ? _player1->videoSize() : QSize();
    const QSize area = _view->_videoContainerView->size();
    if (picture.isEmpty() || area.isEmpty() || !_player1->hasVideoOut())
        return;
    const double scale =
        std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    if (scale != _playInfo->scale())
        _playInfo->setScale(scale);
}

void ORVAppDelegate::updateTimeReadout(double position)
{
    const VLCMediaPtr media = _player1 ? _player1->media() : nullptr;
    const qint64 length = media ? media->length().intValue() : 0;
    const QString elapsed = media ? ORVTimeReadout::elapsedText(position, length) : QString();
    const QString clock =
        media ? ORVTimeReadout::clockText(media->path(), position, length) : QString();
    _view->_timeField->setText(elapsed);
    _view->_clockField->setText(clock);
    _view->_timeFieldForFullScreen->setText(elapsed.isEmpty() || clock.isEmpty()
                                                ? elapsed + clock
                                                : elapsed + QStringLiteral("   ") + clock);
}

void ORVAppDelegate::setPositionSliders(double position)
{
    const int value = qRound(position * ORVMainWindowView::kPositionSteps);
    _updatingSliders = true;
    for (QSlider *slider :
         {_view->_videoPositionSlider, _view->_videoPositionSliderForFullScreen}) {
        if (!slider->isSliderDown())
            slider->setValue(value);
    }
    _updatingSliders = false;
}

void ORVAppDelegate::showLoading()
{
    PMProgressIndicator *indicator = _view->_progressIndicator;
    indicator->setIndeterminate(true);
    indicator->setDoubleValue(indicator->minValue());
    indicator->move(_view->_headBox->x() + (_view->_headBox->width() - indicator->width()) / 2,
                    indicator->y());
    indicator->show();
    indicator->raise();
    indicator->startAnimation();
}

void ORVAppDelegate::hideLoadingIndicator()
{
    PMProgressIndicator *indicator = _view->_progressIndicator;
    indicator->setDoubleValue(indicator->minValue());
    indicator->stopAnimation();
    indicator->hide();
}

void ORVAppDelegate::showPlayFailure(const QString &fileName)
{
    // Nothing of the last recording may pass for the failed one's.
    _video1View->hide();
    _telemetryDisplay->clear();
    //% "%1 could not be played. The file may be damaged or incomplete; choose another recording."
    const QString text = qtTrId("msg.play_failed").arg(fileName);
    auto *box = new QMessageBox(QMessageBox::Warning,
                                //% "The recording could not be played"
                                qtTrId("msg.play_failed.title"), text, QMessageBox::Ok, _window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    Q_EMIT playFailureShown(text);
}

#include "moc_ORVAppDelegate.cpp"
