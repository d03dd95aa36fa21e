/*
 * Builds the player window's widget tree in code. It has a head strip of buttons and a body. The
 * body's left column stacks the video area, the G-sensor graph with its values, the media controls
 * and a strip used in full screen. Its right column switches between the recordings list and a map
 * with GPS fields. The constructor nests the boxes and calls buildHead, buildLeft and buildRight
 * in that order, and buildLeft relies on buildMediaControls creating _eventControls before it
 * places the threshold widgets. layoutWindow then shows or hides parts for windowed or full-screen
 * use, while setVideoView and addBarBelowHead insert widgets from outside.
 */
#include "player/ORVMainWindowView.h"

#include "export/ORVEventControls.h"
#include "export/ORVThresholdSpinBox.h"
#include "player/GraphView.h"
#include "player/ORVMediaTableView.h"
#include "player/ORVScrollableVideoContainerView.h"
#include "widgets/PMProgressIndicator.h"
#include "widgets/TKImageButton.h"
#include "widgets/TKThreePartImageView.h"
#include "widgets/TKVideoBackgroundImageView.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>

namespace {

// A bare container; the object name is what style-sheet selectors such as QWidget#graphView match,
// and the caller gives it its layout.
QWidget *box(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TKImageButton *imageButton(const QString &image, const QString &toolTip, QSize size,
                           QWidget *parent)
{
    auto *button = new TKImageButton(image, parent);
    button->setToolTip(toolTip);
    button->setImageSize(size);
    // The widget gets the image's size too, so the button is exactly its picture and never
    // stretches in a layout.
    button->setFixedSize(size);
    return button;
}

QLineEdit *field(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // Read-only and without focus: the fields only show values and never take keys from the list
    // or the picture.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // Right-aligned, so numbers of different widths line up on their last digit.
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // This name is matched by the QLabel#caption rule of the root style sheet.
    label->setObjectName(QStringLiteral("caption"));
    return label;
}

// Wide enough for its longest text, so the slider beside it does not jump
// as the text changes.
QLabel *timeLabel(const QString &longest, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("timeField"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Polishing first applies the root style sheet's 11px #timeField font, so fontMetrics measures
    // the font actually drawn; 8 pixels are added as slack.
    label->ensurePolished();
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(longest) + 8);
    return label;
}

QSlider *positionSlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    // A fixed range of kPositionSteps, the same for the windowed and the full-screen slider,
    // whatever a recording's length.
    slider->setRange(0, ORVMainWindowView::kPositionSteps);
    // Without focus the slider never takes the arrow keys, which the tooltips give to jumping and
    // volume.
    slider->setFocusPolicy(Qt::NoFocus);
    return slider;
}

} // namespace

ORVMainWindowView::ORVMainWindowView(QWidget *parent) : QWidget(parent)
{
    // The style sheet below is set on this root, so it reaches every widget built beneath it by
    // object name or class.
    setObjectName(QStringLiteral("contentView"));
    // Light text on the window's dark background; the boxes themselves are clear.
    setStyleSheet(QStringLiteral(
        "QLabel#caption { color: #9aa4b1; font-size: 11px; }"
        "QLabel#timeField { color: #c9d0d8; font-size: 11px; }"
        "QLabel#mediaListNotice { background: #3a3220; color: #f0e2b6; font-size: 11px; }"
        "QLineEdit { background: #111418; color: #e6e9ee; border: 1px solid #2c323a;"
        " border-radius: 3px; padding: 1px 4px; }"
        "QWidget#graphView, QWidget#mapContainerTopView { background: #111418;"
        " border: 1px solid #2c323a; }"
        "QPushButton { color: #e6e9ee; border: none; font-weight: bold; }"
        "QTableView { background: #15181c; alternate-background-color: #1a1e23; color: #dfe3e8;"
        " border: 1px solid #2c323a; selection-background-color: #2f6fae;"
        " selection-color: white; gridline-color: #2c323a; }"
        "QHeaderView::section { background: #22272e; color: #aab3bf; border: none;"
        " border-right: 1px solid #2c323a; padding: 3px; }"
        "QSlider::groove:horizontal { height: 4px; background: #3a414b; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: #3da5f4; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: #e6e9ee; width: 12px; margin: -5px 0;"
        " border-radius: 6px; }"
        "QScrollBar:vertical { background: #15181c; width: 10px; }"
        "QScrollBar::handle:vertical { background: #3a414b; border-radius: 4px; min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
    // Top of the nesting: the background box fills the root with no margins, and every other box
    // lies inside it.
    _backgroundBox = box("backgroundBox", this);
    auto *content = new QVBoxLayout(this);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(_backgroundBox);

    _headBox = box("headBox", _backgroundBox);
    _bodyBox = box("bodyBox", _backgroundBox);
    _backgroundLayout = new QVBoxLayout(_backgroundBox);
    _backgroundLayout->setContentsMargins(0, 0, 0, 0);
    _backgroundLayout->setSpacing(0);
    // The head keeps kHeadHeight; the body has stretch 1, so a resized window changes only the
    // body's height.
    _headBox->setFixedHeight(kHeadHeight);
    _backgroundLayout->addWidget(_headBox);
    _backgroundLayout->addWidget(_bodyBox, 1);

    _bodyLeftBox = box("bodyLeftBox", _bodyBox);
    _bodyRightBox = box("bodyRightBox", _bodyBox);
    // The right column keeps kRightWidth; the left column, with stretch 1, takes all extra width.
    _bodyRightBox->setFixedWidth(kRightWidth);
    _bodyLayout = new QHBoxLayout(_bodyBox);
    _bodyLayout->addWidget(_bodyLeftBox, 1);
    _bodyLayout->addWidget(_bodyRightBox);

    // Order matters: buildLeft calls buildMediaControls, which creates _eventControls, and
    // buildLeft then places that object's threshold widgets.
    buildHead();
    buildLeft();
    buildRight();
    // Starts windowed, with the recordings list (mode 0) on the right.
    layoutWindow(false, 0);
}

void ORVMainWindowView::buildHead()
{
    _ci_no_bg = new QLabel(_headBox);
    // A fixed 170 by 34 label at the head's left; no text or picture is set on it here.
    _ci_no_bg->setFixedSize(170, 34);
    auto *head = new QHBoxLayout(_headBox);
    head->setContentsMargins(14, 0, 10, 0);
    head->setSpacing(4);
    head->addWidget(_ci_no_bg);
    // The stretch pushes every widget added after it to the head's right edge.
    head->addStretch(1);
    const QSize size(32, 32);
    //% "Open a folder of recordings (Ctrl+O)"
    _openFolderButton = imageButton("head_open", qtTrId("main.open_folder"), size, _headBox);
    //% "Recorder settings"
    _settingsButton = imageButton("head_settings", qtTrId("main.settings"), size, _headBox);
    //% "Set the recorder's clock"
    _clockButton = imageButton("head_clock", qtTrId("main.clock"), size, _headBox);
    //% "Capture the picture"
    _captureButton = imageButton("head_capture", qtTrId("main.capture"), size, _headBox);
    //% "Print the picture"
    _printButton = imageButton("head_print", qtTrId("main.print"), size, _headBox);
    //% "Full screen (F)"
    _fullScreenButton = imageButton("head_fullscreen", qtTrId("main.fullscreen"), size, _headBox);
    //% "Quit (Ctrl+Q)"
    _quitButton = imageButton("head_quit", qtTrId("main.quit"), size, _headBox);
    // Full-screen and quit are left out of this loop and added last, after the cameras button, so
    // they sit at the far right.
    for (TKImageButton *button :
         {_openFolderButton, _settingsButton, _clockButton, _captureButton, _printButton})
        head->addWidget(button);
    // The clip export and the choice of cameras sit up here: the control bar
    // below the picture has no width to spare at the window's minimum size.
    //% "Export"
    _exportButton = new QPushButton(qtTrId("main.export"), _headBox);
    _exportButton->setFocusPolicy(Qt::NoFocus);
    head->addWidget(_exportButton);
    head->addSpacing(16);
    _camerasButton = new QPushButton(_headBox);
    _camerasButton->setFocusPolicy(Qt::NoFocus);
    // Created without text; the minimum width of 90 keeps it from collapsing while it is empty.
    _camerasButton->setMinimumWidth(90);
    //% "Cameras shown: front, rear or both (C)"
    _camerasButton->setToolTip(qtTrId("main.cameras"));
    head->addWidget(_camerasButton);
    head->addSpacing(16);
    head->addWidget(_fullScreenButton);
    head->addWidget(_quitButton);

    // Placed by hand: centred in the head box while a recording loads.
    _progressIndicator = new PMProgressIndicator(_headBox);
    // Not in the head layout: it is sized to its hint and placed by hand at x 0, vertically
    // centred in the fixed head height; for example, a head of 50 and an indicator of 32 give y 9.
    _progressIndicator->resize(_progressIndicator->sizeHint());
    _progressIndicator->move(0, (kHeadHeight - _progressIndicator->height()) / 2);
    // Hidden until shown from outside.
    _progressIndicator->hide();
}

void ORVMainWindowView::buildLeft()
{
    _videoBox = box("videoBox", _bodyLeftBox);
    _gsensorBox = box("gsensorBox", _bodyLeftBox);
    _gsensorBox->setFixedHeight(kGsensorHeight);
    // Built here, after _gsensorBox exists and before the G-sensor grid below, because it creates
    // _eventControls with that box and the grid uses it.
    _mediaControlBox = buildMediaControls();
    _mediaControlBox->setFixedHeight(kMediaControlHeight);

    // The full-screen strip keeps 2 points free at its right.
    _fullScreenRow = box("fullScreenRow", _bodyLeftBox);
    _fullScreenRow->setFixedHeight(kFullScreenControlHeight);
    _mediaControlBoxForFullScreen = new TKThreePartImageView(_fullScreenRow);
    auto *row = new QHBoxLayout(_fullScreenRow);
    row->setContentsMargins(0, 0, 2, 0);
    row->addWidget(_mediaControlBoxForFullScreen);
    _mediaControlBoxForFullScreen->setObjectName(QStringLiteral("mediaControlBoxForFullScreen"));
    _mediaControlBoxForFullScreen->setFixedHeight(kFullScreenControlHeight);
    auto *strip = new QHBoxLayout(_mediaControlBoxForFullScreen);
    strip->setContentsMargins(10, 2, 14, 2);
    //% "Play or pause (Space)"
    _playButtonForFullScreen = imageButton("icon_play_n", qtTrId("main.play"), QSize(30, 30),
                                           _mediaControlBoxForFullScreen);
    _videoPositionSliderForFullScreen = positionSlider(_mediaControlBoxForFullScreen);
    strip->addWidget(_playButtonForFullScreen);
    strip->addWidget(_videoPositionSliderForFullScreen, 1);
    // One label in this strip carries both the played/length text and the clock, which the
    // windowed bar shows in two, so it is measured on both together.
    _timeFieldForFullScreen =
        timeLabel(QStringLiteral("0:00:00 / 0:00:00   00:00:00"), _mediaControlBoxForFullScreen);
    strip->addWidget(_timeFieldForFullScreen);

    _bodyLeftLayout = new QVBoxLayout(_bodyLeftBox);
    _bodyLeftLayout->setContentsMargins(0, 0, 0, 0);
    // Only the video box stretches; the rows below keep fixed heights, and the rows layoutWindow
    // hides give their height to the video.
    _bodyLeftLayout->addWidget(_videoBox, 1);
    _bodyLeftLayout->addWidget(_gsensorBox);
    _bodyLeftLayout->addWidget(_mediaControlBox);
    _bodyLeftLayout->addWidget(_fullScreenRow);

    _videoContainerView = new ORVScrollableVideoContainerView(_videoBox);
    // A click on the picture takes the keys from the list, so that Up and
    // Down set the volume again.
    _videoContainerView->setFocusPolicy(Qt::ClickFocus);
    auto *video = new QVBoxLayout(_videoBox);
    video->setContentsMargins(0, 0, 0, 0);
    video->addWidget(_videoContainerView);
    _player1BackgroundView = new TKVideoBackgroundImageView(_videoContainerView);
    _videoStack = new QStackedLayout(_videoContainerView);
    // StackAll keeps every page shown at once, one above another; the background is added first,
    // so views added later by setVideoView lie over it.
    _videoStack->setStackingMode(QStackedLayout::StackAll);
    _videoStack->addWidget(_player1BackgroundView);

    // The graph and the values are filled by the telemetry display.
    _graphView = new GraphView(_gsensorBox);
    _graphView->setObjectName(QStringLiteral("graphView"));
    _gsensorXField = field(_gsensorBox);
    _gsensorYField = field(_gsensorBox);
    _gsensorZField = field(_gsensorBox);
    auto *values = new QGridLayout;
    values->setVerticalSpacing(6);
    values->addWidget(caption(QStringLiteral("X"), _gsensorBox), 0, 0);
    values->addWidget(_gsensorXField, 0, 1);
    values->addWidget(caption(QStringLiteral("Y"), _gsensorBox), 1, 0);
    values->addWidget(_gsensorYField, 1, 1);
    values->addWidget(caption(QStringLiteral("Z"), _gsensorBox), 2, 0);
    values->addWidget(_gsensorZField, 2, 1);
    // _eventControls exists already, from buildMediaControls; its threshold caption and box fill
    // the grid's fourth row under X, Y and Z.
    values->addWidget(_eventControls->thresholdCaption(), 3, 0);
    values->addWidget(_eventControls->thresholdBox(), 3, 1);
    auto *gsensor = new QHBoxLayout(_gsensorBox);
    gsensor->setContentsMargins(0, 0, 0, 0);
    gsensor->setSpacing(10);
    gsensor->addWidget(_graphView, 1);
    auto *valuesBox = new QWidget(_gsensorBox);
    // The values column keeps 180 pixels, and the graph beside it takes the rest of the row.
    valuesBox->setFixedWidth(180);
    valuesBox->setLayout(values);
    gsensor->addWidget(valuesBox);
}

QWidget *ORVMainWindowView::buildMediaControls()
{
    QWidget *controls = box("mediaControlBox", _bodyLeftBox);
    _videoPositionSlider = positionSlider(controls);
    const QSize size(30, 30);
    // The play button is 40 by 40, larger than the 30 by 30 shared by the other buttons; its
    // tooltip uses the main.play id that buildLeft also uses.
    _playButton = imageButton("icon_play_n", qtTrId("main.play"), QSize(40, 40), controls);
    //% "Back 10 seconds (Left)"
    _jumpBackwardButton =
        imageButton("jump_backward", qtTrId("main.jump_backward"), size, controls);
    //% "Forward 10 seconds (Right)"
    _jumpForwardButton = imageButton("jump_forward", qtTrId("main.jump_forward"), size, controls);
    //% "Slower (-)"
    _speedDownButton = imageButton("speed_down", qtTrId("main.speed_down"), size, controls);
    //% "Faster (+)"
    _speedUpButton = imageButton("speed_up", qtTrId("main.speed_up"), size, controls);
    //% "Smaller window"
    _sizeDownButton = imageButton("size_down", qtTrId("main.size_down"), size, controls);
    //% "Larger window"
    _sizeUpButton = imageButton("size_up", qtTrId("main.size_up"), size, controls);
    //% "Quieter (Down)"
    _volumeDownButton = imageButton("volume_down", qtTrId("main.volume_down"), size, controls);
    //% "Louder (Up)"
    _volumeUpButton = imageButton("volume_up", qtTrId("main.volume_up"), size, controls);
    _speedTextButton = new QPushButton(QStringLiteral("1.0x"), controls);
    _sizeTextButton = new QPushButton(QStringLiteral("0.00x"), controls);
    // The speed and size texts are flat, focusless buttons of a fixed 48 width that sit between
    // their down and up buttons.
    for (QPushButton *text : {_speedTextButton, _sizeTextButton}) {
        text->setFlat(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setFixedWidth(48);
    }
    // Takes both the bar and the G-sensor box; its previous and next buttons go into the button
    // row below, and its threshold caption and box go into buildLeft's grid.
    _eventControls = new ORVEventControls(controls, _gsensorBox);
    _volumeSlider = new QSlider(Qt::Horizontal, controls);
    // A volume range of 0 to 200, set by this slider and its two buttons.
    _volumeSlider->setRange(0, 200);
    _volumeSlider->setFixedWidth(100);
    _volumeSlider->setFocusPolicy(Qt::NoFocus);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(_jumpBackwardButton);
    buttons->addWidget(_playButton);
    buttons->addWidget(_jumpForwardButton);
    buttons->addSpacing(8);
    buttons->addWidget(_eventControls->previousButton());
    buttons->addWidget(_eventControls->nextButton());
    // The stretch splits the row: jump, play and event stepping on the left; speed, size and
    // volume on the right.
    buttons->addStretch(1);
    buttons->addWidget(_speedDownButton);
    buttons->addWidget(_speedTextButton);
    buttons->addWidget(_speedUpButton);
    buttons->addSpacing(12);
    buttons->addWidget(_sizeDownButton);
    buttons->addWidget(_sizeTextButton);
    buttons->addWidget(_sizeUpButton);
    buttons->addSpacing(12);
    buttons->addWidget(_volumeDownButton);
    buttons->addWidget(_volumeSlider);
    buttons->addWidget(_volumeUpButton);
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(6, 4, 6, 2);
    column->setSpacing(0);
    // Each label is sized to its longest text, so the position slider beside them keeps its width
    // as times change.
    _timeField = timeLabel(QStringLiteral("0:00:00 / 0:00:00"), controls);
    _clockField = timeLabel(QStringLiteral("00:00:00"), controls);
    //% "Time played and length of the recording"
    _timeField->setToolTip(qtTrId("main.time_played"));
    //% "Time of day in the picture: the recording's start plus the time played"
    _clockField->setToolTip(qtTrId("main.clock_time"));
    auto *position = new QHBoxLayout;
    position->setSpacing(6);
    position->addWidget(_videoPositionSlider, 1);
    position->addWidget(_timeField);
    position->addWidget(_clockField);
    // The position row, with the slider and both times, lies above the button row.
    column->addLayout(position);
    column->addLayout(buttons);
    return controls;
}

void ORVMainWindowView::buildRight()
{
    _sideButtonBox = box("sideButtonBox", _bodyRightBox);
    // The side buttons keep a fixed height; the list box below gets stretch 1 and all the
    // remaining height.
    _sideButtonBox->setFixedHeight(kSideButtonHeight);
    _mediaListBox = box("mediaListBox", _bodyRightBox);
    auto *right = new QVBoxLayout(_bodyRightBox);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(_sideButtonBox);
    right->addWidget(_mediaListBox, 1);

    //% "Recordings"
    _recordButtonImageView =
        imageButton("record_p", qtTrId("main.list_view"), QSize(167, 22), _sideButtonBox);
    //% "Map"
    _informationButtonImageView =
        imageButton("information_n", qtTrId("main.map_view"), QSize(167, 22), _sideButtonBox);
    _recordButtonImageView->setInset(0);
    _informationButtonImageView->setInset(0);
    auto *side = new QHBoxLayout(_sideButtonBox);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    side->addWidget(_recordButtonImageView);
    side->addWidget(_informationButtonImageView);

    _mediaListScrollView = box("mediaListScrollView", _mediaListBox);
    _mediaListTableView = new ORVMediaTableView(_mediaListScrollView);
    // The notice sits above the table in the same column; it starts hidden and takes no room until
    // shown.
    _mediaListNotice = new QLabel(_mediaListScrollView);
    _mediaListNotice->setObjectName(QStringLiteral("mediaListNotice"));
    _mediaListNotice->setWordWrap(true);
    _mediaListNotice->setContentsMargins(6, 4, 6, 4);
    _mediaListNotice->hide();
    auto *list = new QVBoxLayout(_mediaListScrollView);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    list->addWidget(_mediaListNotice);
    list->addWidget(_mediaListTableView);

    _mapContainerView = box("mapContainerView", _mediaListBox);
    _mapContainerTopView = box("mapContainerTopView", _mapContainerView);
    _mapContainerBottomView = box("mapContainerBottomView", _mapContainerView);
    _mapContainerBottomView->setFixedHeight(kMapBottomHeight);
    auto *map = new QVBoxLayout(_mapContainerView);
    map->setContentsMargins(0, 0, 0, 0);
    map->setSpacing(0);
    map->addWidget(_mapContainerTopView, 1);
    map->addWidget(_mapContainerBottomView);

    _speedField = field(_mapContainerBottomView);
    _latitudeField = field(_mapContainerBottomView);
    _longitudeField = field(_mapContainerBottomView);
    _hdopField = field(_mapContainerBottomView);
    _sateliteField = field(_mapContainerBottomView);
    // Three rows of caption and field pairs in four columns; the longitude row fills only its
    // first two cells.
    auto *gps = new QGridLayout(_mapContainerBottomView);
    gps->setContentsMargins(8, 6, 8, 6);
    gps->setVerticalSpacing(4);
    //% "Speed"
    gps->addWidget(caption(qtTrId("main.speed"), _mapContainerBottomView), 0, 0);
    gps->addWidget(_speedField, 0, 1);
    //% "HDOP"
    gps->addWidget(caption(qtTrId("main.hdop"), _mapContainerBottomView), 0, 2);
    gps->addWidget(_hdopField, 0, 3);
    //% "Latitude"
    gps->addWidget(caption(qtTrId("main.latitude"), _mapContainerBottomView), 1, 0);
    gps->addWidget(_latitudeField, 1, 1);
    //% "Satellites"
    gps->addWidget(caption(qtTrId("main.satellites"), _mapContainerBottomView), 1, 2);
    gps->addWidget(_sateliteField, 1, 3);
    //% "Longitude"
    gps->addWidget(caption(qtTrId("main.longitude"), _mapContainerBottomView), 2, 0);
    gps->addWidget(_longitudeField, 2, 1);

    // Page 0 is the list and page 1 the map, the same numbers layoutMapContainer reads from
    // rightViewMode.
    _mediaListLayout = new QStackedLayout(_mediaListBox);
    _mediaListLayout->addWidget(_mediaListScrollView);
    _mediaListLayout->addWidget(_mapContainerView);
}

void ORVMainWindowView::setVideoView(QWidget *videoView)
{
    _videoStack->addWidget(videoView);
    // Each call adds another page; making it current raises it above the background and any
    // earlier page in the StackAll stack.
    _videoStack->setCurrentWidget(videoView); // above the background
}

void ORVMainWindowView::addBarBelowHead(QWidget *bar)
{
    // Inserted right after the head: with the head at 0 and the body at 1 the bar goes to 1, so a
    // later bar lies above an earlier one.
    _backgroundLayout->insertWidget(_backgroundLayout->indexOf(_headBox) + 1, bar);
}

void ORVMainWindowView::layoutWindow(bool fullScreen, int rightViewMode)
{
    _headBox->setVisible(!fullScreen);
    if (fullScreen) {
        // Full screen drops all margins but 2 pixels below, and all spacing, so the video reaches
        // the window's edges.
        _bodyLayout->setContentsMargins(0, 0, 0, 2);
        _bodyLayout->setSpacing(0);
        _bodyLeftLayout->setSpacing(0);
    } else {
        // Windowed: 10 pixels at the sides, 8 below, 10 between the columns and 4 between the left
        // column's rows.
        _bodyLayout->setContentsMargins(10, 0, 10, 8);
        _bodyLayout->setSpacing(10);
        _bodyLeftLayout->setSpacing(4);
    }
    // Full screen leaves only the video and the full-screen strip; the windowed control bar, the
    // G-sensor row and the right column are hidden.
    _bodyRightBox->setVisible(!fullScreen);
    _gsensorBox->setVisible(!fullScreen);
    _mediaControlBox->setVisible(!fullScreen);
    _fullScreenRow->setVisible(fullScreen);
    // Called in both cases, but it returns at once in full screen, so the right column keeps its
    // last page until the window is windowed again.
    layoutMapContainer(fullScreen, rightViewMode);
}

void ORVMainWindowView::layoutMapContainer(bool fullScreen, int rightViewMode)
{
    if (fullScreen)
        return;
    // Any mode other than 0 selects the map page.
    _mediaListLayout->setCurrentWidget(rightViewMode == 0 ? _mediaListScrollView
                                                          : _mapContainerView);
    // Only mode 1 shows the map and only mode 0 the list.
    _mapContainerView->setVisible(rightViewMode == 1);
    _mediaListScrollView->setVisible(rightViewMode == 0);
}

#include "moc_ORVMainWindowView.cpp"
