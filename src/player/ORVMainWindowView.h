#pragma once

#include <QWidget>

class GraphView;
class ORVEventControls;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedLayout;
class QPushButton;
class ORVMediaTableView;
class ORVScrollableVideoContainerView;
class PMProgressIndicator;
class TKImageButton;
class TKThreePartImageView;
class TKVideoBackgroundImageView;

// The main window's boxes and controls, and their layout in a normal window
// and in full screen. It decides nothing: ORVAppDelegate wires it.
class ORVMainWindowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeadHeight = 50;
    static constexpr int kRightWidth = 334;
    static constexpr int kGsensorHeight = 130;
    static constexpr int kMediaControlHeight = 72;
    static constexpr int kFullScreenControlHeight = 36;
    static constexpr int kSideButtonHeight = 22;
    static constexpr int kMapBottomHeight = 98;
    // The position sliders run from 0 to this for 0.0 to 1.0.
    static constexpr int kPositionSteps = 10000;

    explicit ORVMainWindowView(QWidget *parent = nullptr);

    // Places the boxes for the mode: the right column, head box and G-sensor
    // and control strips take no part in full screen.
    void layoutWindow(bool fullScreen, int rightViewMode);
    void layoutMapContainer(bool fullScreen, int rightViewMode);
    // The player's view, shown over the background frame while a picture plays.
    void setVideoView(QWidget *videoView);
    // A bar across the window just below the head (a card offered, say),
    // shown and hidden by its owner.
    void addBarBelowHead(QWidget *bar);

    QWidget *_backgroundBox;
    QWidget *_headBox;
    QWidget *_bodyBox;
    QWidget *_bodyLeftBox;
    QWidget *_bodyRightBox;
    QWidget *_videoBox;
    QWidget *_gsensorBox;
    QWidget *_mediaControlBox;
    TKThreePartImageView *_mediaControlBoxForFullScreen;
    QWidget *_sideButtonBox;
    QWidget *_mediaListBox;
    QWidget *_mediaListScrollView;
    QWidget *_mapContainerView;
    QWidget *_mapContainerTopView;
    QWidget *_mapContainerBottomView;
    ORVScrollableVideoContainerView *_videoContainerView;
    TKVideoBackgroundImageView *_player1BackgroundView;

    QLabel *_ci_no_bg;
    PMProgressIndicator *_progressIndicator;
    GraphView *_graphView;
    QLineEdit *_gsensorXField;
    QLineEdit *_gsensorYField;
    QLineEdit *_gsensorZField;
    QLineEdit *_speedField;
    QLineEdit *_latitudeField;
    QLineEdit *_longitudeField;
    QLineEdit *_hdopField;
    QLineEdit *_sateliteField;

    TKImageButton *_playButton;
    TKImageButton *_playButtonForFullScreen;
    TKImageButton *_jumpBackwardButton;
    TKImageButton *_jumpForwardButton;
    TKImageButton *_volumeDownButton;
    TKImageButton *_volumeUpButton;
    TKImageButton *_speedDownButton;
    TKImageButton *_speedUpButton;
    TKImageButton *_sizeDownButton;
    TKImageButton *_sizeUpButton;
    QSlider *_videoPositionSlider;
    QSlider *_videoPositionSliderForFullScreen;
    QSlider *_volumeSlider;
    // Beside the position sliders: time played over the length, and the time
    // of day the picture shows (full screen has both in one).
    QLabel *_timeField;
    QLabel *_clockField;
    QLabel *_timeFieldForFullScreen;
    QPushButton *_speedTextButton;
    QPushButton *_sizeTextButton;
    // Opens the clip export's menu (ClipExportMarks fills it).
    QPushButton *_exportButton;
    // Which cameras are shown: front, rear, both (C cycles).
    QPushButton *_camerasButton;
    TKImageButton *_recordButtonImageView;
    TKImageButton *_informationButtonImageView;
    ORVMediaTableView *_mediaListTableView;
    // Above the list, shown only when the recorder's limit has left
    // recordings of the folder out.
    QLabel *_mediaListNotice;
    // The previous and next event buttons beside the jumps, and the impact
    // threshold under the G-sensor values.
    ORVEventControls *_eventControls;

    TKImageButton *_openFolderButton;
    TKImageButton *_settingsButton;
    TKImageButton *_clockButton;
    TKImageButton *_captureButton;
    TKImageButton *_printButton;
    TKImageButton *_fullScreenButton;
    TKImageButton *_quitButton;

private:
    void buildHead();
    void buildLeft();
    void buildRight();
    QWidget *buildMediaControls();

    QBoxLayout *_backgroundLayout;
    QBoxLayout *_bodyLayout;
    QBoxLayout *_bodyLeftLayout;
    QWidget *_fullScreenRow;
    QStackedLayout *_videoStack;
    QStackedLayout *_mediaListLayout;
};
