#pragma once

#include "library/ORVMediaListDelegate.h"
#include "settings/viewControllerForORVSettingDelegate.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

class CustomWindow;
class ORVCardArrival;
class ORVCardArrivalBar;
struct ArrivedVolume;
class FrameCapture;
class MediaPlayer;
class CardThresholdsLook;
class ORVEventNavigator;
class ORVChannelPair;
class ORVMainWindowView;
class ORVMapPage;
class ORVMediaList;
class ORVMediaTableModel;
class ORVPlayInfo;
class ORVPlaybackController;
class ORVTelemetryDisplay;
class QFutureWatcherBase;
class QSettings;
class QWidget;
class UDisks2VolumeSource;
class VolumeSource;
class VLCVideoView;

// The main window's controller: owns the window, the player and its view, the
// play state, the recording list and the playback controller, and wires the
// controls to them. Everything here runs on the GUI thread.
class ORVAppDelegate : public QObject,
                       public ORVMediaListDelegate,
                       public viewControllerForORVSettingDelegate
{
    Q_OBJECT
public:
    static constexpr QSize kMinWindowSize{1020, 640};

    // Builds the window and its player (libVLC's unless one is given, which
    // then belongs to the delegate) and wires everything. The recorder's card
    // is looked for on the given volumes (UDisks2's when none is given), by
    // every card window the delegate opens. The card's speed unit is read on
    // a worker thread; the unit shown last stays until it answers.
    explicit ORVAppDelegate(MediaPlayer *player = nullptr, QObject *parent = nullptr,
                            VolumeSource *volumes = nullptr);
    ~ORVAppDelegate() override;

    // Places the window (minimum size, centred) and saves that frame.
    void applicationDidFinishLaunching();

    QSize minWindowSize() const { return kMinWindowSize; }
    QRect minWindowFrame() const;

    CustomWindow *window() const { return _window; }
    ORVMainWindowView *view() const { return _view; }
    VLCVideoView *videoView() const { return _video1View; }
    MediaPlayer *player() const { return _player1; }
    ORVPlayInfo *playInfo() const { return _playInfo; }
    ORVMediaList *mediaList() const { return _mediaList; }
    ORVMediaTableModel *tableModel() const { return _tableModel; }
    ORVPlaybackController *controller() const { return _controller; }
    ORVTelemetryDisplay *telemetryDisplay() const { return _telemetryDisplay; }
    ORVEventNavigator *eventNavigator() const { return _eventNavigator; }
    // The second camera's player and the arrangement of both pictures.
    ORVChannelPair *channelPair() const { return _channelPair; }
    // The map page in the right-hand map container.
    ORVMapPage *mapPage() const { return _mapPage; }
    int rightViewMode() const { return _rightViewMode; }
    bool isKorean() const { return _m_bKorean; }
    void setKorean(bool korean) { _m_bKorean = korean; }
    bool isMileDisplay() const { return _m_bMileDisplay; }

    void mediaListChanged(ORVMediaList *list) override;
    // From the settings window after a save: 1 shows speeds in miles, 0 in
    // kilometres, any other value changes nothing.
    void setDisplayMile(std::uint32_t value) override;
    // From the settings window after a save: the card's thresholds are read again.
    void settingsSaved() override;
    QWidget *lastDialogController() const { return _lastDialogController; }
    // Watches the volumes for the recorder's card coming and going.
    ORVCardArrival *cardArrival() const { return _cardArrival; }
    ORVCardArrivalBar *cardArrivalBar() const { return _cardArrivalBar; }

public Q_SLOTS:
    void openMediaDirectoryDialog();
    void openMediaDirectory(const QString &path);
    // Opens the folder opened last, when one was kept and it is still a
    // folder; answers whether it did.
    bool openLastFolder();
    // A path from the command line: a folder opens; a file opens its folder
    // and plays once listed; a missing path is named and nothing opens.
    void openPathGiven(const QString &argument);
    void updateSideViewButton();
    void clickMediaListViewButton();
    void clickMapViewButton();
    void toggleFullScreen();
    void setVideoScaleIndex(int step);
    void layoutWindow();
    void closeWindow();
    void die();
    // Opens a new settings window, which replaces the last dialog window.
    void showSettingPanel();
    // The same, for the card or folder at `folder` rather than the open one.
    void showSettingPanelFor(const QString &folder);
    // Stops playback and clears the picture, the position and the telemetry.
    void closeRecording();
    // Opens a new clock window, which replaces the last dialog window.
    void showTimeSetupPanel();
    // Save the current picture while playing; print it while a recording is loaded.
    void captureFrame();
    void printFrame();
    // Capture and Print are enabled only while they have a picture to work
    // on: a button that does nothing and says nothing looks broken.
    void updatePictureButtons();

Q_SIGNALS:
    // The message shown for a recording that could not be played.
    void playFailureShown(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupInitialValues();
    void wireControls();
    void wireShortcuts();
    void setPositionSliders(double position);
    void showLoading();
    void hideLoadingIndicator();
    void showPlayFailure(const QString &fileName);
    void showListNotice(const QString &text);
    void setupCardArrival();
    // The volume of the open folder went: nothing of it may stay playable.
    void volumeRemoved(const ArrivedVolume &volume);
    void setupTelemetryDisplay();
    void setupMapPage();
    // Reads the card's speed unit on the pool and shows it when it answers.
    void readCardSpeedUnit();
    // A seek from the graph or the map: the same path as the position slider.
    void seekToPosition(double position);
    // The size button shows how large the picture is shown: the whole picture
    // fits the video area with bars, so the smaller of the two ratios.
    void updateVideoScale();
    void updateTimeReadout(double position);

    CustomWindow *_window;
    ORVMainWindowView *_view;
    VLCVideoView *_video1View;
    MediaPlayer *_player1;
    ORVPlayInfo *_playInfo;
    ORVMediaList *_mediaList;
    ORVMediaTableModel *_tableModel;
    ORVPlaybackController *_controller;
    ORVTelemetryDisplay *_telemetryDisplay;
    ORVChannelPair *_channelPair = nullptr;
    ORVMapPage *_mapPage = nullptr;
    ORVEventNavigator *_eventNavigator;
    // The card's thresholds read again after a save and for each folder opened.
    CardThresholdsLook *_cardThresholds = nullptr;
    int _rightViewMode = 0;
    bool _m_bKorean = false;
    bool _m_bMileDisplay = false;
    // The one volume source of the application, made at start-up unless given.
    std::unique_ptr<UDisks2VolumeSource> _ownVolumes;
    VolumeSource *_volumes = nullptr;
    // The start-up read of the card's speed unit; a unit handed back by a
    // save before it answers wins.
    QFutureWatcherBase *_speedUnitRead = nullptr;
    bool _speedUnitSaved = false;
    FrameCapture *_frameCapture = nullptr;
    // The settings or clock window opened last; a new one replaces it.
    QPointer<QWidget> _lastDialogController;
    // Set while the program moves a slider, so the move is not taken as the user's.
    bool _updatingSliders = false;
    // The map choice kept from the last run survives the first list, which
    // would otherwise bring the recording list back.
    bool _keepViewModeForFirstList = false;
    // The recording given at start, played when its folder's list arrives.
    QString _recordingToPlay;
    ORVCardArrival *_cardArrival = nullptr;
    ORVCardArrivalBar *_cardArrivalBar = nullptr;
};
