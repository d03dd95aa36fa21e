/*
 * Drives the player's main window end to end under Qt Test. Each test gets a fresh ORVAppDelegate,
 * built in init() over a FakeMediaPlayer and over CardFolders. The player's report methods raise
 * its state and time changes, and CardFolders is a volume list whose cards are temporary folders.
 * Settings are redirected to a temporary folder once and cleared before every test, so each test
 * starts as a first run; cleanup() destroys the delegate and forgets any cards. Layout, keys, list
 * model, readouts, telemetry and remembered preferences are checked, along with the static
 * ORVWindowSizeStep and ORVTimeReadout helpers through data tables. Work that runs on thread pools
 * is awaited with QTRY_ macros, or with waitForDone followed by processEvents, because its results
 * come back through queued calls.
 */
#include "ListedVolumes.h"

#include "AviTelemetryWriter.h"
#include "FakeMediaPlayer.h"
#include "PoolHold.h"

#include "common/ORVLanguage.h"
#include "export/ORVEventNavigator.h"
#include "library/ORVMediaList.h"
#include "player/GraphView.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVMediaTableView.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/ORVPlayerPreferences.h"
#include "player/ORVScrollableVideoContainerView.h"
#include "player/ORVTelemetryDisplay.h"
#include "player/ORVTimeReadout.h"
#include "player/ORVWindowSizeStep.h"
#include "player/VLCVideoView.h"
#include "sdcard/ORVTimeSetupController.h"
#include "settings/FileData.h"
#include "settings/ORVSettingController.h"
#include "settings/SettingFile.h"
#include "widgets/CustomWindow.h"
#include "widgets/PMProgressIndicator.h"
#include "widgets/TKImageButton.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFile>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <QWindow>

namespace {

// The machine's volumes are never looked at: a card is a folder of the test.
class CardFolders : public ListedVolumes
{
public:
    // Appends a USB volume description for the folder to the inherited list, which the delegate
    // then sees as an inserted card; cleanup() empties the list again.
    void addCard(const QString &mountPath) { volumes.append(usbCard(mountPath)); }
};

// A recording of 20 G-sensor samples 100 ms apart (sample 10 stands out) with
// a GPS fix after each second, 100 km/h.
QByteArray recordingWithTelemetry()
{
    // One JUNK chunk holds all telemetry, wrapped in a RIFF container; the recording has no
    // picture data, so only the telemetry readers get anything from it.
    avi::TelemetryBuilder builder;
    avi::GpsRecord fix;
    fix.latitude = 3723.4567;
    fix.longitude = 12658.1234;
    fix.speed = 100;
    fix.text = "$GPGGA,070503.000,3723.4567,N,12658.1234,E,1,10,0.9,35.0,M,20.0,M,,*00\r\n";
    // The loop runs for i = 0 through 20, so it adds 21 G-sensor samples at 1000, 1100 … 3000 ms;
    // the graph tests expect exactly 21 values.
    for (int i = 0; i <= 20; ++i) {
        avi::GSensorRecord g;
        // Z of 256 on every ordinary sample; the readout expectations elsewhere (Z=0.00 for 0,
        // X=+0.25 for 64, Y=-1.50 for -384) imply a division by 256.
        g.timestamp = 1000 + i * 100;
        g.z = 256;
        // Sample 10 sits at the middle of the 21 samples, so play position 0.5 lands on it and it
        // is the only one showing X=+0.25.
        if (i == 10) {
            g.x = 64;
            g.y = -384;
            g.z = 0;
        }
        builder.addGSensor(g);
        // Adds a fix after samples 9 and 19, at 1950 and 2950 ms; the same fix values are reused,
        // only the timestamp changes.
        if (i % 10 == 9) {
            fix.timestamp = 1000 + i * 100 + 50;
            builder.addGps(fix);
        }
    }
    // The returned bytes form a complete file, so they can be written both as the card recording
    // and as the contents of openedPath's listed files.
    return avi::riff({builder.junkChunk()});
}

// The recording as a file of the card; empty when it cannot be written.
QString writeRecordingWithTelemetry(const QTemporaryDir &card)
{
    // The name follows the recorder's pattern, so the list and the time readout treat this file as
    // a recording of 2015-03-07 09:05:02.
    const QString path = card.filePath(QStringLiteral("alwa_20150307_090502.avi"));
    QFile file(path);
    const QByteArray bytes = recordingWithTelemetry();
    // A short write counts as a failure too; callers check for the empty path with QVERIFY before
    // using it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

// The main window on a 1600 × 1000 offscreen screen, with a fake player.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsCentredAtMinimumSize();
    void pictureButtonsNeedAPicture();
    void boxSizes_data();
    void boxSizes();
    void sizeStepsStayOnTheScreenAndFullScreenReturnsToTheFrameBefore();
    void windowSizeStep_data();
    void windowSizeStep();
    void restoredFrame_data();
    void restoredFrame();
    void controlsNeverOverlap();
    void listKeys_data();
    void listKeys();
    void cutNameShowsWhole();
    void timeReadout_data();
    void timeReadout();
    void readoutAndSizeLabelStayTrue();
    void rememberedBetweenRuns();
    void sideViewButtons_data();
    void sideViewButtons();
    void openingAFolderStopsAndListsIt();
    void listSaysWhatTheLimitLeavesOut();
    void unplayableFileIsNamedToTheUser();
    void positionSlidersFollowWithoutSeeking();
    void shortcuts_data();
    void shortcuts();
    void listCells_data();
    void listCells();
    void droppedFolder_data();
    void droppedFolder();
    void speedUnitFollowsTheCard();
    void thresholdsFollowTheCard();
    void telemetryFollowsThePlayPosition();
    void lateTelemetryShowsThePlaceReached();
    void graphAndRouteClicksSeek();
    void settingsWindowReplacesTheLastOne();
    void seekWhilePausedUpdatesEveryView_data();
    void seekWhilePausedUpdatesEveryView();
    void openedPath_data();
    void openedPath();

private:
    // Rectangle of the named child in window coordinates, or a null QRect when the child is absent
    // or hidden.
    QRect boxIn(const QString &name) const;
    // The user's own settings are never read or written.
    QTemporaryDir _settingsDir;
    // Shared by every test and passed to each delegate; tests add cards to it and cleanup() clears
    // it.
    CardFolders _volumes;
    // Rebuilt in init() for every test; rememberedBetweenRuns also replaces it midway to act as a
    // second launch.
    std::unique_ptr<ORVAppDelegate> _delegate;
    // The fake handed to the current delegate; the tests drive it and read back what the window
    // asked of it.
    FakeMediaPlayer *_player = nullptr;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    // Points the native per-user QSettings store at the temporary folder, so the
    // QSettings().clear() in init() only wipes test data.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    // The English texts compiled into the program, as the user sees them.
    ORVLanguage::installTranslations(QStringLiteral("en"));
    // A known string confirms the translations loaded; the texts compared in the tests depend on
    // English.
    QCOMPARE(qtTrId("filelist.time"), QStringLiteral("Time"));
}

void TestMainWindow::init()
{
    // Each test starts as a first run.
    QSettings().clear();
    // A new fake per delegate, so play, pause and seek counts start at zero in every test.
    _player = new FakeMediaPlayer;
    // The null second argument and the card list are passed as they stand; the card list is the
    // shared CardFolders, empty at this point.
    _delegate = std::make_unique<ORVAppDelegate>(_player, nullptr, &_volumes);
    _delegate->applicationDidFinishLaunching();
    _delegate->window()->show();
    // Layout sizes and focus checks need a shown, exposed window on the offscreen screen.
    QVERIFY(QTest::qWaitForWindowExposed(_delegate->window()));
}

void TestMainWindow::cleanup()
{
    // The delegate goes first, while the volume list it was given still exists.
    _delegate.reset();
    // Cards added by a test must not reach the next test's start-up look.
    _volumes.volumes.clear();
}

QRect TestMainWindow::boxIn(const QString &name) const
{
    // Found by object name anywhere under the window, so data rows can name any box of the layout.
    auto *box = _delegate->window()->findChild<QWidget *>(name);
    // Hidden boxes give QRect(), which is how boxSizes_data marks boxes that must not show.
    if (!box || !box->isVisible())
        return QRect();
    return QRect(box->mapTo(_delegate->window(), QPoint(0, 0)), box->size());
}

void TestMainWindow::startsCentredAtMinimumSize()
{
    // Centred on 1600 × 1000: (1600 - 1020) / 2 = 290 and (1000 - 640) / 2 = 180.
    QCOMPARE(_delegate->window()->geometry(), QRect(290, 180, 1020, 640));
    QCOMPARE(_delegate->window()->initialFrame(), QRect(290, 180, 1020, 640));
    // -1 means nothing chosen; the default volume of 70 must also have reached the player.
    QCOMPARE(_delegate->controller()->mediaIndex(), qint64(-1));
    QCOMPARE(_delegate->controller()->volume(), qint64(70));
    QCOMPARE(_player->volume, 70);
    QVERIFY(!_delegate->videoView()->isVisible());
    QCOMPARE(_delegate->rightViewMode(), 0);
}

void TestMainWindow::pictureButtonsNeedAPicture()
{
    ORVMainWindowView *view = _delegate->view();
    // Reads the enabled state of both buttons together, so each step of the play cycle is one
    // comparison.
    const auto enabled = [view] {
        return QPair<bool, bool>(view->_captureButton->isEnabled(),
                                 view->_printButton->isEnabled());
    };
    using Enabled = QPair<bool, bool>; // capture, print
    // No media yet, so neither button can act.
    QCOMPARE(enabled(), Enabled(false, false));
    _player->setMedia(VLCMedia::mediaWithPath("/cards/alwa_20240501_134500_F.avi"));
    _player->reportState(MediaPlayer::Opening, false);
    // Opening alone is not enough; only a playing picture enables capture.
    QCOMPARE(enabled(), Enabled(false, false));
    _player->reportPlaying();
    QCOMPARE(enabled(), Enabled(true, true));
    _player->reportState(MediaPlayer::Paused, false);
    // Paused keeps print enabled but disables capture.
    QCOMPARE(enabled(), Enabled(false, true));
    _player->setMedia(nullptr);
    _player->reportState(MediaPlayer::Stopped, false);
    // With the media cleared and stopped, both turn off again.
    QCOMPARE(enabled(), Enabled(false, false));
}

void TestMainWindow::boxSizes_data()
{
    // Normal row: 10 + 656 + 10 + 334 + 10 = 1020 wide and 50 + 582 + 8 = 640 high; the left
    // column stacks video 372, gap 4, graph 130, gap 4, controls 72; the right column is side
    // buttons 22 above a list of 560. Full screen: 962 + 36 = 998 leaves 2 points below and 1598
    // leaves 2 at the right.
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QVariantMap>("boxes"); // object name -> rectangle in the window
    // 1020 × 640: head 50; 10-point margins left, between and right; 8 below.
    QTest::newRow("normal") << false
                            << QVariantMap{
                                   {"headBox", QRect(0, 0, 1020, 50)},
                                   {"bodyLeftBox", QRect(10, 50, 656, 582)},
                                   {"bodyRightBox", QRect(676, 50, 334, 582)},
                                   {"videoBox", QRect(10, 50, 656, 372)},
                                   {"gsensorBox", QRect(10, 426, 656, 130)},
                                   {"mediaControlBox", QRect(10, 560, 656, 72)},
                                   {"sideButtonBox", QRect(676, 50, 334, 22)},
                                   {"mediaListBox", QRect(676, 72, 334, 560)},
                                   {"mediaControlBoxForFullScreen", QRect()},
                               };
    // The whole 1600 × 1000 screen: video over a 36-point strip, 2 points free
    // below it and at its right; nothing else.
    QTest::newRow("full screen") << true
                                 << QVariantMap{
                                        {"headBox", QRect()},
                                        {"bodyRightBox", QRect()},
                                        {"gsensorBox", QRect()},
                                        {"mediaControlBox", QRect()},
                                        {"bodyLeftBox", QRect(0, 0, 1600, 998)},
                                        {"videoBox", QRect(0, 0, 1600, 962)},
                                        {"mediaControlBoxForFullScreen", QRect(0, 962, 1598, 36)},
                                    };
}

// Compares each listed box against boxIn, after optionally entering full screen.
void TestMainWindow::boxSizes()
{
    QFETCH(bool, fullScreen);
    QFETCH(QVariantMap, boxes);
    // Only the full-screen row switches; the normal row checks the start-up layout.
    if (fullScreen)
        _delegate->toggleFullScreen();
    QCOMPARE(_delegate->window()->isFullScreen(), fullScreen);
    // The resize arrives asynchronously from the platform, so the size is polled.
    QTRY_COMPARE(_delegate->window()->size(), fullScreen ? QSize(1600, 1000) : QSize(1020, 640));
    // Gives the layout a moment to settle after the size is reached, before the boxes are
    // measured.
    QTest::qWait(20);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        QCOMPARE(boxIn(it.key()), it.value().toRect());
}

// Each step adds or removes 0.2 of the 1020 × 640 minimum, 204 × 128, keeping the window on the
// 1600 × 1000 screen, and a step past the full screen size enters full screen.
void TestMainWindow::sizeStepsStayOnTheScreenAndFullScreenReturnsToTheFrameBefore()
{
    CustomWindow *window = _delegate->window();
    _delegate->setVideoScaleIndex(1);
    // 1020 + 204 = 1224 and 640 + 128 = 768, and the origin stays, since 290 + 1224 still fits.
    QCOMPARE(window->geometry(), QRect(290, 180, 1224, 768));
    _delegate->setVideoScaleIndex(1); // moved back onto the screen
    // 1428 × 896 from (290, 180) would end at 1718, so it moves left and up to 1600 - 1428 = 172
    // and 1000 - 896 = 104.
    QCOMPARE(window->geometry(), QRect(172, 104, 1428, 896));
    _delegate->setVideoScaleIndex(1); // as large as the screen allows
    // 1632 × 1024 exceeds the screen, so the frame is clamped to the whole screen.
    QCOMPARE(window->geometry(), QRect(0, 0, 1600, 1000));
    QVERIFY(!window->isFullScreen());
    // Already at the screen's size, a further grow enters full screen rather than resizing.
    _delegate->setVideoScaleIndex(1);
    QVERIFY(window->isFullScreen());
    // Leaving full screen restores the 1600 × 1000 frame, and the right-hand column shows again.
    _delegate->setVideoScaleIndex(-1); // any shrink leaves it, to the frame before
    QVERIFY(!window->isFullScreen());
    QCOMPARE(window->geometry(), QRect(0, 0, 1600, 1000));
    QVERIFY(boxIn("bodyRightBox").isValid());

    // Escape returns to exactly the frame the window had, wherever it was moved.
    _delegate->setVideoScaleIndex(-1);
    // After one more shrink to 1600 - 204 = 1396 by 1000 - 128 = 872, the window is moved by hand
    // so the saved frame differs from any computed one.
    window->move(40, 60);
    const QRect before = window->geometry();
    QCOMPARE(before, QRect(40, 60, 1396, 872));
    _delegate->toggleFullScreen();
    QCOMPARE(window->geometry(), QRect(0, 0, 1600, 1000));
    // Escape must leave full screen through the same path that restores the frame kept on entry.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isFullScreen());
    QCOMPARE(window->geometry(), before);
}

// Rows for the static step computation, all against an available area of (0, 30, 1600, 940).
void TestMainWindow::windowSizeStep_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("action");
    QTest::addColumn<QRect>("result");
    // The screen's available area below: 1600 × 940 between two 30-point panels.
    const int resize = ORVWindowSizeStep::Resize;
    const int enter = ORVWindowSizeStep::EnterFullScreen;
    // Plain grow: 1020 + 204 by 640 + 128 with the origin kept.
    QTest::newRow("grow keeps the origin")
        << QRect(10, 40, 1020, 640) << 1 << false << resize << QRect(10, 40, 1224, 768);
    // 500 + 1224 passes 1600, so x becomes 1600 - 1224 = 376.
    QTest::newRow("grow stops at the right edge")
        << QRect(500, 40, 1020, 640) << 1 << false << resize << QRect(376, 40, 1224, 768);
    // A top edge at 0 is inside the top panel, so y is raised to the area's top, 30.
    QTest::newRow("grow moves below the top panel")
        << QRect(100, 0, 1020, 640) << 1 << false << resize << QRect(100, 30, 1224, 768);
    // 1500 + 204 is clamped to 1600, while the height still grows, 800 + 128 = 928.
    QTest::newRow("grow stops at the area's width")
        << QRect(0, 30, 1500, 800) << 1 << false << resize << QRect(0, 30, 1600, 928);
    // 900 + 128 is clamped to 940 while the width still grows to 1404; the two sides are clamped
    // independently.
    QTest::newRow("grow stops at the area's height")
        << QRect(0, 30, 1200, 900) << 1 << false << resize << QRect(0, 30, 1404, 940);
    // A frame already at the area's width cannot grow, so the step asks for full screen and the
    // frame is unchanged.
    QTest::newRow("grow from the full width")
        << QRect(0, 30, 1600, 800) << 1 << false << enter << QRect(0, 30, 1600, 800);
    // The same holds for a frame at the area's full height.
    QTest::newRow("grow from the full height")
        << QRect(0, 30, 1200, 940) << 1 << false << enter << QRect(0, 30, 1200, 940);
    // In full screen a grow does nothing.
    QTest::newRow("grow in full screen")
        << QRect(0, 0, 1600, 1000) << 1 << true << int(ORVWindowSizeStep::Nothing)
        << QRect(0, 0, 1600, 1000);
    // In full screen any shrink leaves it; the frame returned is the one passed in.
    QTest::newRow("shrink in full screen")
        << QRect(0, 0, 1600, 1000) << -1 << true << int(ORVWindowSizeStep::LeaveFullScreen)
        << QRect(0, 0, 1600, 1000);
    // 1100 - 204 = 896 is below 1020, so the minimum size is taken with the origin kept.
    QTest::newRow("shrink below the minimum")
        << QRect(5, 35, 1100, 700) << -1 << false << resize << QRect(5, 35, 1020, 640);
    // Step 0 only enforces rules: 900 × 900 becomes the minimum 1020 × 640.
    QTest::newRow("step 0 enforces the minimum")
        << QRect(5, 35, 900, 900) << 0 << false << resize << QRect(5, 35, 1020, 640);
    // x is pulled to 1600 - 1020 = 580 and y to 30 + 940 - 640 = 330.
    QTest::newRow("step 0 brings the window onto the area")
        << QRect(1000, 500, 1020, 640) << 0 << false << resize << QRect(580, 330, 1020, 640);
}

// Calls the computation directly, with no window involved, using the delegate's minimum size.
void TestMainWindow::windowSizeStep()
{
    QFETCH(QRect, frame);
    QFETCH(int, step);
    QFETCH(bool, fullScreen);
    QFETCH(int, action);
    QFETCH(QRect, result);
    const ORVWindowSizeStep next = ORVWindowSizeStep::compute(
        QRect(0, 30, 1600, 940), frame, ORVAppDelegate::kMinWindowSize, step, fullScreen);
    QCOMPARE(int(next.action), action);
    QCOMPARE(next.frame, result);
}

// Rows for placing a saved frame on a screen whose available area is 1600 × 1000.
void TestMainWindow::restoredFrame_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("restored"); // on a 1600 × 1000 area
    QTest::newRow("as it was") << QRect(100, 100, 1200, 800) << QRect(100, 100, 1200, 800);
    // Too large for the screen now, so it is clamped to the whole area.
    QTest::newRow("larger than the screen now")
        << QRect(-50, 0, 2400, 1500) << QRect(0, 0, 1600, 1000);
    // Too small, so it is grown to the minimum with the origin kept.
    QTest::newRow("below the minimum") << QRect(10, 10, 300, 200) << QRect(10, 10, 1020, 640);
    // Off the area, so it is pulled back to 1600 - 1020 = 580 and 1000 - 640 = 360.
    QTest::newRow("off the screen now")
        << QRect(3000, 2000, 1020, 640) << QRect(580, 360, 1020, 640);
    // A null saved frame stays null, meaning nothing is restored.
    QTest::newRow("nothing kept") << QRect() << QRect();
}

// Tests the static helper alone, against the same minimum size the window uses.
void TestMainWindow::restoredFrame()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, restored);
    QCOMPARE(ORVWindowSizeStep::restoredFrame(saved, QRect(0, 0, 1600, 1000),
                                              ORVAppDelegate::kMinWindowSize),
             restored);
}

// Every visible control must keep its own rectangle, both at the minimum size and when the
// platform shrinks the window below it.
void TestMainWindow::controlsNeverOverlap()
{
    CustomWindow *window = _delegate->window();
    ORVMainWindowView *view = _delegate->view();
    // Returns the first overlapping pair as name/class text so a failure says which controls
    // collide; an empty string means none overlap.
    const auto overlaps = [&]() -> QString {
        QList<QWidget *> controls;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // Buttons, sliders, labels, line edits, the graph and the table count as controls;
            // containers are left out because they enclose their children.
            const bool control = qobject_cast<QAbstractButton *>(widget) ||
                                 qobject_cast<QAbstractSlider *>(widget) ||
                                 qobject_cast<QLabel *>(widget) ||
                                 qobject_cast<QLineEdit *>(widget) || widget == view->_graphView ||
                                 widget == view->_mediaListTableView;
            // A table's own scroll bars and buttons belong to it.
            bool inTable = false;
            // Walks up the parents so anything inside the table is skipped; otherwise its scroll
            // bars would always overlap the table itself.
            for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
                inTable = inTable || up == view->_mediaListTableView;
            if (control && !inTable && widget->isVisible())
                controls.append(widget);
        }
        // Pairwise check of every visible control, in window coordinates.
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect a(controls[i]->mapTo(window, QPoint()), controls[i]->size());
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect b(controls[j]->mapTo(window, QPoint()), controls[j]->size());
                if (a.intersects(b))
                    return controls[i]->objectName() + QLatin1Char('/') +
                           controls[i]->metaObject()->className() + QStringLiteral(" and ") +
                           controls[j]->objectName() + QLatin1Char('/') +
                           controls[j]->metaObject()->className();
            }
        }
        return QString();
    };
    // The window starts at its minimum size, and that minimum already covers the view's own
    // minimum size hint.
    QCOMPARE(window->size(), window->minimumSize());
    QVERIFY(window->minimumSize().expandedTo(view->minimumSizeHint()) == window->minimumSize());
    QCOMPARE(overlaps(), QString());

    // A window manager that ignores the minimum: the view is cut off at the
    // window's edge, never pressed together.
    window->windowHandle()->setMinimumSize(QSize(1, 1));
    // The window handle's minimum is lowered first so the platform accepts a size under the widget
    // minimum.
    window->windowHandle()->resize(640, 400);
    QTRY_COMPARE(window->size(), QSize(640, 400));
    // The view keeps at least the window's minimum size and is cut off at the window's edge, so
    // the overlap check below still holds.
    QVERIFY(view->width() >= window->minimumWidth());
    QVERIFY(view->height() >= window->minimumHeight());
    QCOMPARE(overlaps(), QString());
}

// Arrows act on the list only while it has the focus; elsewhere Up and Down change the volume in
// steps of 10.
void TestMainWindow::listKeys_data()
{
    QTest::addColumn<bool>("listFocused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");      // selected afterwards, from row 1 of 3
    QTest::addColumn<int>("volume");   // the player's afterwards, from 70
    QTest::addColumn<qint64>("plays"); // the row started, -1 for none
    // Up from row 1 reaches row 0 and plays nothing; Enter plays the selected row 1.
    QTest::newRow("Up walks the list") << true << int(Qt::Key_Up) << 0 << 70 << qint64(-1);
    QTest::newRow("Down walks the list") << true << int(Qt::Key_Down) << 2 << 70 << qint64(-1);
    QTest::newRow("Home") << true << int(Qt::Key_Home) << 0 << 70 << qint64(-1);
    QTest::newRow("End") << true << int(Qt::Key_End) << 2 << 70 << qint64(-1);
    QTest::newRow("Enter plays") << true << int(Qt::Key_Return) << 1 << 70 << qint64(1);
    QTest::newRow("keypad Enter plays") << true << int(Qt::Key_Enter) << 1 << 70 << qint64(1);
    // With the focus off the list, Up raises the volume from 70 to 80 and the selection stays on
    // row 1.
    QTest::newRow("Up elsewhere is louder") << false << int(Qt::Key_Up) << 1 << 80 << qint64(-1);
    QTest::newRow("Down elsewhere is quieter")
        << false << int(Qt::Key_Down) << 1 << 60 << qint64(-1);
}

// Runs one key from the table above against a list of three empty recordings, starting from row 1.
void TestMainWindow::listKeys()
{
    QFETCH(bool, listFocused);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, volume);
    QFETCH(qint64, plays);
    // Three empty files with recorder names, one minute apart, so the list orders them and gives
    // exactly three rows.
    QTemporaryDir dir;
    for (const char *name :
         {"alwa_20150307_090000.avi", "alwa_20150307_090100.avi", "alwa_20150307_090200.avi"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The folder is scanned asynchronously, so the row count is polled.
    _delegate->openMediaDirectory(dir.path());
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 3);
    CustomWindow *window = _delegate->window();
    // Focus only moves within an active window; without this, setFocus and the key routing below
    // would be unreliable.
    QVERIFY(QTest::qWaitForWindowActive(window));
    ORVMediaTableView *table = _delegate->view()->_mediaListTableView;
    // Row 1 is selected before the key, so each direction has a row to move to.
    table->setCurrentIndex(_delegate->tableModel()->index(1, 0));
    if (listFocused) {
        table->setFocus();
    } else {
        // A click on the picture takes the focus from the list.
        QWidget *picture = _delegate->view()->_videoContainerView;
        // The click is made at the centre of the video container, a widget outside the list.
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    }
    // Polled, since focus changes can arrive late on the offscreen platform.
    QTRY_COMPARE(table->hasFocus(), listFocused);

    // As the keyboard sends it: to the widget with the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                    Qt::Key(key));
    // The first selected row after the key; value(0) gives an invalid index, and so row -1, if
    // nothing is selected.
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), row);
    QCOMPARE(_player->volume, volume);
    QCOMPARE(_delegate->controller()->mediaIndex(), plays);
}

// A tooltip appears only when the file column cuts the name short.
void TestMainWindow::cutNameShowsWhole()
{
    ORVMediaTableView *table = _delegate->view()->_mediaListTableView;
    ORVMediaTableModel model;
    model.setMedias({ORVMedia::mediaWithPath(QStringLiteral("/card/alwa_20150307_090502_F.avi")),
                     ORVMedia::mediaWithPath(QStringLiteral("/card/a.avi"))});
    table->setModel(&model);
    // The first name is long enough to be cut in the default column width; the second is not.
    const QModelIndex longName = model.index(0, ORVMediaTableModel::File);
    const QModelIndex shortName = model.index(1, ORVMediaTableModel::File);
    QCOMPARE(table->toolTipFor(longName), QStringLiteral("alwa_20150307_090502_F.avi"));
    QCOMPARE(table->toolTipFor(shortName), QString());
    // Wide enough for the whole name: no tooltip.
    table->horizontalHeader()->setSectionResizeMode(ORVMediaTableModel::File, QHeaderView::Fixed);
    // 400 points in a fixed column are enough for the whole long name.
    table->setColumnWidth(ORVMediaTableModel::File, 400);
    QCOMPARE(table->toolTipFor(longName), QString());
    // Puts the window's own model back before the local model goes out of scope.
    table->setModel(_delegate->tableModel());
}

// Rows for the elapsed text and the wall-clock text derived from a recording's file name.
void TestMainWindow::timeReadout_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("position");
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("clock");
    const QString morning = QStringLiteral("alwa_20150307_070502.avi");
    // Position 0 gives 0:00 of a 60000 ms length, and the clock is the name's 07:05:02.
    QTest::newRow("start") << morning << 0.0 << qint64(60000) << "0:00 / 1:00"
                           << "07:05:02";
    QTest::newRow("six seconds in") << morning << 0.1 << qint64(60000) << "0:06 / 1:00"
                                    << "07:05:08";
    // 0.5 × 59999 = 29999.5 ms shows 0:29, the length 59999 ms shows 0:59, and the clock is
    // 07:05:02 + 29 s = 07:05:31; both truncate to whole seconds.
    QTest::newRow("whole seconds, cut down") << morning << 0.5 << qint64(59999) << "0:29 / 0:59"
                                             << "07:05:31";
    // A position beyond 1 is clamped to the length, so 1:00 / 1:00 and 07:05:02 + 60 s.
    QTest::newRow("past the end") << morning << 1.2 << qint64(60000) << "1:00 / 1:00"
                                  << "07:06:02";
    // 3723000 ms is 1 h 2 min 3 s, shown with hours, and 07:05:02 plus that is 08:07:05.
    QTest::newRow("an hour and more") << morning << 1.0 << qint64(3723000) << "1:02:03 / 1:02:03"
                                      << "08:07:05";
    // 23:59:59 + 2 s wraps to 00:00:01.
    QTest::newRow("past midnight")
        << "alwa_20241231_235959_R.avi" << 0.5 << qint64(4000) << "0:02 / 0:04"
        << "00:00:01";
    // A name time of 24:00:00 is read as midnight.
    QTest::newRow("the recorder's 24:00")
        << "alwa_20150307_240000.avi" << 0.0 << qint64(4000) << "0:00 / 0:04"
        << "00:00:00";
    // With no known length the elapsed text is empty, and the clock shows the start time.
    QTest::newRow("length not known yet") << morning << 0.5 << qint64(0) << ""
                                          << "07:05:02";
    // A malformed date gives no clock text, while the elapsed text still works.
    QTest::newRow("no time in the name")
        << "motion_2015xx07_090502.avi" << 0.5 << qint64(60000) << "0:30 / 1:00"
        << "";
}

// Both texts come from static functions, so no window or player is involved.
void TestMainWindow::timeReadout()
{
    QFETCH(QString, fileName);
    QFETCH(double, position);
    QFETCH(qint64, lengthMs);
    QFETCH(QString, elapsed);
    QFETCH(QString, clock);
    const QString path = QStringLiteral("/card/") + fileName;
    // The path is prefixed with a folder, so clockText must read the time from the file name
    // alone.
    QCOMPARE(ORVTimeReadout::elapsedText(position, lengthMs), elapsed);
    QCOMPARE(ORVTimeReadout::clockText(path, position, lengthMs), clock);
}

// The time fields and the scale label must match the player after playing, pausing, resizing, full
// screen and a change of recording.
void TestMainWindow::readoutAndSizeLabelStayTrue()
{
    ORVMainWindowView *view = _delegate->view();
    // The fake's length and media are set before the position, so the fields below can be worked
    // out: 0.1 × 60 s = 6 s.
    _player->lengthMs = 60000;
    _player->setMedia(VLCMedia::mediaWithPath(QStringLiteral("/card/alwa_20150307_070502.avi")));
    // Setting the play state's position alone updates both readouts and the full-screen field,
    // which joins them with three spaces.
    _delegate->playInfo()->setPosition(0.1);
    QCOMPARE(view->_timeField->text(), QStringLiteral("0:06 / 1:00"));
    QCOMPARE(view->_clockField->text(), QStringLiteral("07:05:08"));
    QCOMPARE(view->_timeFieldForFullScreen->text(), QStringLiteral("0:06 / 1:00   07:05:08"));

    // A 1280 × 720 picture shown whole: the smaller of the two ratios.
    const auto expected = [view](QSize picture) {
        // The expected scale is computed from the video container's current size, so it keeps
        // holding after resizes.
        const QSize area = view->_videoContainerView->size();
        return QString::asprintf("%.2fx", std::min(double(area.width()) / picture.width(),
                                                   double(area.height()) / picture.height()));
    };
    // The picture size is set before playing is reported, so the label has a size to compute from.
    _player->picture = QSize(1280, 720);
    _player->reportPlaying();
    // A time report follows playing in each case.
    _player->reportTime(1000);
    QCOMPARE(view->_sizeTextButton->text(), expected(_player->picture));
    // Paused and resized: the label follows.
    _player->reportState(MediaPlayer::Paused, false);
    // While paused no time reports arrive, yet the label must follow the new container size, so it
    // is polled.
    _delegate->window()->resize(1400, 700);
    QTRY_COMPARE(view->_sizeTextButton->text(), expected(_player->picture));
    // In full screen the 16:9 picture is bound by the width.
    _delegate->toggleFullScreen();
    // In full screen the container is 1600 × 962 (see boxSizes): 1600 / 1280 = 1.25 is smaller
    // than 962 / 720, so the width decides.
    QTRY_COMPARE(view->_sizeTextButton->text(), QStringLiteral("1.25x"));
    _delegate->toggleFullScreen();

    // Another recording with another picture size.
    _player->picture = QSize(640, 480);
    // A recording at a path that does not exist; the test only needs the play request to go out.
    _delegate->controller()->setMedias(
        {ORVMedia::mediaWithPath(QStringLiteral("/nonexistent/alwa_20150307_070502.avi"))});
    QVERIFY(_delegate->controller()->playAtIndex(0));
    // The play call reaches the fake, polled; after it, the label must reflect 640 × 480 rather
    // than the earlier size.
    QTRY_COMPARE(_player->playCount, 1);
    _player->reportPlaying();
    _player->reportTime(500);
    QCOMPARE(view->_sizeTextButton->text(), expected(_player->picture));
}

// Volume, speed unit, right-hand view, the last folder and the window frame must survive the
// delegate being destroyed and built again.
void TestMainWindow::rememberedBetweenRuns()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("alwa_20150307_090502.avi")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    _delegate->openMediaDirectory(folder.path());
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 1);
    // Switches the right-hand view to the map, mode 1.
    _delegate->view()->_informationButtonImageView->click();
    // One press raises the volume from 70 to 80.
    _delegate->view()->_volumeUpButton->click();
    _delegate->setDisplayMile(1);
    CustomWindow *window = _delegate->window();
    // Moved before full screen, so the kept frame is the moved one at the minimum size.
    window->move(100, 120);
    // Closed in full screen: the frame outside it is the one kept.
    _delegate->toggleFullScreen();
    // Closed while still in full screen; the kept frame must be the one from before full screen.
    window->close();
    _delegate.reset();

    _player = new FakeMediaPlayer;
    _delegate = std::make_unique<ORVAppDelegate>(_player, nullptr, &_volumes);
    _delegate->applicationDidFinishLaunching();
    // The second launch reads the same redirected settings, which init() does not clear in
    // between.
    QCOMPARE(_delegate->window()->geometry(), QRect(100, 120, 1020, 640));
    QCOMPARE(_player->volume, 80);
    QVERIFY(_delegate->isMileDisplay());
    QCOMPARE(_delegate->rightViewMode(), 1);
    // Returns true only when the kept folder still exists; it then lists that folder again.
    QVERIFY(_delegate->openLastFolder());
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 1);
    QCOMPARE(_delegate->rightViewMode(), 1); // the map stays, as chosen

    // A kept folder that is gone is not opened; a volume out of range is brought in.
    QVERIFY(folder.remove());
    // The folder removed just above, so there is nothing to open and false is returned.
    QVERIFY(!_delegate->openLastFolder());
    // A stored value out of range must not reach the player.
    QSettings().setValue(QStringLiteral("player/volume"), 900);
    // 900 is clamped to the upper bound 200; the 70 passed in is the default for when nothing is
    // stored.
    QCOMPARE(ORVPlayerPreferences::volume(70), qint64(200));
}

// Mode 0 is the list and 1 is the map; clicking the button of the shown mode keeps it.
void TestMainWindow::sideViewButtons_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<bool>("clickMap");
    QTest::addColumn<int>("mode");
    QTest::newRow("map button in list mode") << 0 << true << 1;
    QTest::newRow("map button in map mode") << 1 << true << 1;
    QTest::newRow("list button in map mode") << 1 << false << 0;
    QTest::newRow("list button in list mode") << 0 << false << 0;
}

// Runs one button click from the table above, starting in list or map mode.
void TestMainWindow::sideViewButtons()
{
    QFETCH(int, startMode);
    QFETCH(bool, clickMap);
    QFETCH(int, mode);
    ORVMainWindowView *view = _delegate->view();
    // Map mode is reached by clicking the map button, since the delegate starts in list mode.
    if (startMode == 1)
        view->_informationButtonImageView->click();
    QCOMPARE(_delegate->rightViewMode(), startMode);
    (clickMap ? view->_informationButtonImageView : view->_recordButtonImageView)->click();
    QCOMPARE(_delegate->rightViewMode(), mode);
    // Each button shows its pressed image, the _p file, only while its mode is shown.
    QCOMPARE(view->_recordButtonImageView->image(),
             mode == 0 ? QStringLiteral("record_p.png") : QStringLiteral("record_n.png"));
    QCOMPARE(view->_informationButtonImageView->image(),
             mode == 1 ? QStringLiteral("information_p.png") : QStringLiteral("information_n.png"));
    // Exactly one of the map and the list is visible.
    QCOMPARE(view->_mapContainerView->isVisible(), mode == 1);
    QCOMPARE(view->_mediaListScrollView->isVisible(), mode == 0);
    // The map's bottom strip is only measured while it is visible.
    if (mode == 1)
        QCOMPARE(view->_mapContainerBottomView->height(), ORVMainWindowView::kMapBottomHeight);
}

// Opening a folder stops what was playing, returns to the list and fills the controller with the
// folder's recordings.
void TestMainWindow::openingAFolderStopsAndListsIt()
{
    QTemporaryDir dir;
    for (const char *name : {"event_20150307_090502.avi", "alwa_20150307_090400_R.avi"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Something is playing and the map is shown before the folder opens.
    _player->setMedia(
        VLCMedia::mediaWithPath(QStringLiteral("/somewhere/alwa_20150101_000000.avi")));
    _delegate->view()->_informationButtonImageView->click();
    QCOMPARE(_delegate->rightViewMode(), 1);

    // The stop is immediate, unlike the listing, which is polled.
    _delegate->openMediaDirectory(dir.path());
    // The media is cleared at once.
    QVERIFY(!_player->media());
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 2);
    // Back to the list, even though the map had been chosen.
    QCOMPARE(_delegate->rightViewMode(), 0); // back to the list, though the map was shown
    QVERIFY(_delegate->view()->_mediaListScrollView->isVisible());
    QCOMPARE(_delegate->controller()->medias().size(), 2);

    // A double click on a row plays it and the selection follows.
    ORVMediaTableView *table = _delegate->view()->_mediaListTableView;
    // The double-click signal is emitted directly, so the test does not depend on mouse timing.
    Q_EMIT table->doubleClicked(_delegate->tableModel()->index(1, 0));
    QCOMPARE(_delegate->controller()->mediaIndex(), qint64(1));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 1);
    // The progress indicator is visible after the play starts.
    QVERIFY(_delegate->view()->_progressIndicator->isVisible());
}

// A folder over the list limit fills the list up to the limit and shows a notice with both counts;
// a folder within it hides the notice.
void TestMainWindow::listSaysWhatTheLimitLeavesOut()
{
    QTemporaryDir big;
    // 15001 empty files, one more than the 15000 the list will show.
    for (int i = 0; i < 15001; ++i) {
        QFile file(big.filePath(QString::asprintf("alwa_20150101_%06d.avi", i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QLabel *notice = _delegate->view()->_mediaListNotice;
    _delegate->openMediaDirectory(big.path());
    // The listing is asynchronous, so the row count is polled.
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 15000);
    QVERIFY(notice->isVisible());
    // Both counts are formatted with the current locale, so grouping marks match whatever the
    // notice shows.
    QCOMPARE(notice->text(),
             QStringLiteral("The list shows %1 of the %2 recordings in this folder. Open a "
                            "sub-folder to see the others.")
                 .arg(QLocale().toString(15000), QLocale().toString(15001)));

    // A second folder with a single recording, to check that the notice goes away.
    QTemporaryDir small;
    QFile file(small.filePath("event_20150307_090502.avi"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    _delegate->openMediaDirectory(small.path());
    QTRY_COMPARE(_delegate->tableModel()->rowCount(), 1);
    // One recording is well within the limit, so the notice is hidden.
    QVERIFY(!notice->isVisible());
}

// A player error while playing a file shows a failure naming that file, once, and leaves the list
// usable.
void TestMainWindow::unplayableFileIsNamedToTheUser()
{
    // The spy records each playFailureShown emission; its first argument carries the message.
    QSignalSpy shown(_delegate.get(), &ORVAppDelegate::playFailureShown);
    _delegate->controller()->setMedias(
        {ORVMedia::mediaWithPath(QStringLiteral("/nonexistent/motion_20150307_090502.avi"))});
    QVERIFY(_delegate->controller()->playAtIndex(0));
    // The play request is polled until it reaches the fake.
    QTRY_COMPARE(_player->playCount, 1);
    // An error state reported by the player leads to the failure being shown.
    _player->reportState(MediaPlayer::Error, false);
    QCOMPARE(shown.size(), 1);
    // The message must contain the file name, so the user can tell which recording failed.
    QVERIFY(shown.at(0).at(0).toString().contains(QLatin1String("motion_20150307_090502.avi")));
    // After the failure the same row can still be played.
    QVERIFY(_delegate->controller()->playAtIndex(0));
}

// Play state moves the sliders without seeking the player; a user's slider move seeks exactly once
// and moves the other slider.
void TestMainWindow::positionSlidersFollowWithoutSeeking()
{
    ORVMainWindowView *view = _delegate->view();
    _player->setMedia(VLCMedia::mediaWithPath(QStringLiteral("/card/alwa_20150307_090502.avi")));
    // play state -> both sliders, and no seek back into the player
    _delegate->playInfo()->setPosition(0.25);
    QCOMPARE(view->_videoPositionSlider->value(), 2500);
    QCOMPARE(view->_videoPositionSliderForFullScreen->value(), 2500);
    // No position was sent to the player, so no seek loop exists.
    QVERIFY(_player->positionsSet.isEmpty());
    // A position beyond 1 is clamped to the slider's maximum.
    _delegate->playInfo()->setPosition(1.2);
    QCOMPARE(view->_videoPositionSlider->value(), ORVMainWindowView::kPositionSteps);

    // a user's move -> play state, the other slider and one seek
    view->_videoPositionSliderForFullScreen->setValue(6000);
    // 6000 of the range gives 0.6 in play state, and the normal slider follows.
    QCOMPARE(_delegate->playInfo()->position(), 0.6);
    QCOMPARE(view->_videoPositionSlider->value(), 6000);
    // One seek, with the float value 0.6.
    QCOMPARE(_player->positionsSet, QList<float>{0.6f});
}

// Single keys or key chords, each with one expected effect, while a recording plays.
void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "volume 80";
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "volume 60";
    QTest::newRow("+") << int(Qt::Key_Plus) << 0 << "speed 2";
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << "jump";
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << "pause";
    QTest::newRow("F") << int(Qt::Key_F) << 0 << "full screen";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "closed";
}

// Checks a single key effect during playback.
void TestMainWindow::shortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    CustomWindow *window = _delegate->window();
    // Shortcuts reach the window only while it is active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    _player->setMedia(VLCMedia::mediaWithPath(QStringLiteral("/card/alwa_20150307_090502.avi")));
    // 20 s in at 0.3 of the length, so a jump has room to go forward.
    _player->timeMs = 20000;
    _player->playerPosition = 0.3f;
    _player->reportPlaying();
    _player->reportTime(20000);
    QVERIFY(_delegate->playInfo()->isPlaying());

    // The key goes to the window, not to a focused child.
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Each effect string selects one check; anything unlisted means the window closed.
    if (effect == QLatin1String("volume 80") || effect == QLatin1String("volume 60"))
        QCOMPARE(_player->volume, effect.right(2).toInt());
    else if (effect == QLatin1String("speed 2"))
        QCOMPARE(_delegate->playInfo()->speed(), 2.0);
    else if (effect == QLatin1String("jump"))
        QCOMPARE(_player->jumpedSeconds, 10);
    else if (effect == QLatin1String("pause"))
        QCOMPARE(_player->pauseCount, 1);
    else if (effect == QLatin1String("full screen"))
        QVERIFY(window->isFullScreen());
    else
        QVERIFY(!window->isVisible());
}

// Cells for a recording's kind, date, time and file name, taken from its file name.
void TestMainWindow::listCells_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("always with date")
        << "alwa_20150307_090502_F.avi"
        << QStringList{"Always", "2015-03-07", "09:05:02", "alwa_20150307_090502_F.avi"} << true;
    QTest::newRow("event") << "event_20241231_235959.avi"
                           << QStringList{"Event", "2024-12-31", "23:59:59",
                                          "event_20241231_235959.avi"}
                           << true;
    QTest::newRow("no date in the name")
        << "motion_2015xx07_090502.avi"
        << QStringList{"Motion", "", "", "motion_2015xx07_090502.avi"} << true;
}

// Reads each of the four columns for one recording, then the icon, alignments, header and an
// unknown kind.
void TestMainWindow::listCells()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, texts);
    QFETCH(bool, hasIcon);
    ORVMediaTableModel model;
    model.setMedias({ORVMedia::mediaWithPath(QStringLiteral("/card/") + fileName)});
    // Columns 0 to 3 are kind, date, time and file name.
    for (int column = 0; column < 4; ++column)
        QCOMPARE(model.index(0, column).data().toString(), texts.at(column));
    QCOMPARE(!model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull(), hasIcon);
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Time"));
    // Row 1 does not exist, so data() returns an invalid QVariant rather than an empty text.
    QVERIFY(!model.index(1, 0).data().isValid()); // no row, no cell

    // Division 7 is no known kind: the text is "Unknown" and the word is empty.
    ORVMedia unknown;
    unknown.setMediaDivision(7);
    QCOMPARE(ORVMediaTableModel::kindText(unknown), QStringLiteral("Unknown"));
    QVERIFY(ORVMediaTableModel::kindWord(unknown).isEmpty());
}

// What a drop on the list opens, relative to a temporary folder.
void TestMainWindow::droppedFolder_data()
{
    QTest::addColumn<QString>("dropped"); // relative to a temporary folder; "" for a web address
    QTest::addColumn<QString>("opened");
    QTest::newRow("a folder opens itself") << "card"
                                           << "card";
    QTest::newRow("a file opens its folder") << "card/alwa_20150307_090502.avi"
                                             << "card";
    QTest::newRow("a web address opens nothing") << ""
                                                 << "";
}

// Resolves the dropped URL through the static helper, with no real drag involved.
void TestMainWindow::droppedFolder()
{
    QFETCH(QString, dropped);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("card")));
    QFile file(dir.filePath(QStringLiteral("card/alwa_20150307_090502.avi")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The empty row uses a web address, which is not a local file and so names no folder.
    const QUrl url = dropped.isEmpty() ? QUrl(QStringLiteral("https://example.org/a.avi"))
                                       : QUrl::fromLocalFile(dir.filePath(dropped));
    const QString expected = opened.isEmpty() ? QString() : dir.filePath(opened);
    // Compared with the full path built from the same temporary folder.
    QCOMPARE(ORVMediaTableView::folderForDrop({url}), expected);
}

// QTEST_MAIN defines main() around TestMainWindow; the class is complete at this point, so the
// member functions can still be defined after it.
QTEST_MAIN(TestMainWindow)
void TestMainWindow::speedUnitFollowsTheCard()
{
    // No card: kilometres.
    QVERIFY(!_delegate->isMileDisplay());

    // A card whose record says miles is read at start-up.
    QTemporaryDir card;
    // A settings record built from defaults, changed in the speed unit only.
    _FILEDATA record;
    fillDefaultFileData(&record);
    // Speed unit 1 is the one the test later expects to show as miles.
    record.speed_disp_unit = 1;
    // writeSettingFile returns zero on success, hence the negation.
    QVERIFY(!writeSettingFile(record, card.filePath(QStringLiteral("config.bin"))));
    _volumes.addCard(card.path());
    // A second delegate whose start-up look finds the card; it is separate from the one init()
    // built.
    ORVAppDelegate withCard(new FakeMediaPlayer, nullptr, &_volumes);
    // The card is read asynchronously, so the mile display is polled.
    QTRY_VERIFY(withCard.isMileDisplay());
    QVERIFY(withCard.telemetryDisplay()->mileDisplay());

    // After a save the settings window hands the unit back; other values change nothing.
    withCard.setDisplayMile(0);
    // Setting 0 turns miles off in both the delegate and the telemetry display.
    QVERIFY(!withCard.isMileDisplay());
    QVERIFY(!withCard.telemetryDisplay()->mileDisplay());
    // 2 is neither 0 nor 1 and leaves the unit as it was.
    withCard.setDisplayMile(2);
    QVERIFY(!withCard.isMileDisplay());
    withCard.setDisplayMile(1);
    QVERIFY(withCard.isMileDisplay());

    // A unit saved from the settings window before the start-up look answers
    // is the newer one and stays.
    struct SlowVolumes : CardFolders
    {
        // Blocks the listing until the test releases it, so a later change can be made before the
        // start-up look answers.
        mutable QSemaphore answer;
        // Called on the start-up look's worker, where acquire waits without blocking the GUI
        // thread.
        bool listVolumes(QList<VolumeDescription> *list, QString *error) const override
        {
            // Waits for the single release given below.
            answer.acquire();
            return CardFolders::listVolumes(list, error);
        }
    } slow;
    // The same card that says miles.
    slow.addCard(card.path());
    ORVAppDelegate late(new FakeMediaPlayer, nullptr, &slow);
    // Set while the listing is still blocked, so it is newer than the card's answer.
    late.setDisplayMile(0);
    // Lets the listing finish, so the card's miles reading arrives after the setting.
    slow.answer.release();
    // The start-up look's future watcher is gone once its answer has been handled.
    QTRY_VERIFY(late.findChildren<QFutureWatcherBase *>().isEmpty());
    // The earlier setting still holds over the card's answer.
    QVERIFY(!late.isMileDisplay());
}

// The events are measured against the record the settings window just saved,
// and against the record of the card a folder was opened from.
void TestMainWindow::thresholdsFollowTheCard()
{
    // Writes a sealed record with a given X threshold into a folder's config.bin; true on success.
    const auto writeConfig = [](const QString &folder, int x) {
        _FILEDATA record;
        fillDefaultFileData(&record);
        record.gsen_x_threshold = x;
        // The record is sealed after the change.
        sealFileData(&record);
        return !writeSettingFile(record, QDir(folder).filePath(QStringLiteral("config.bin")));
    };
    // The navigator whose thresholds the test reads after each change.
    ORVEventNavigator *events = _delegate->eventNavigator();
    // The start-up look found no card.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    // Its result comes back through a queued call, which only runs when events are processed.
    QCoreApplication::processEvents();
    QCOMPARE(events->thresholds().x, ImpactThresholds::defaults().x);

    // A card whose record sets X to 120.
    QTemporaryDir card;
    _volumes.addCard(card.path());
    QVERIFY(writeConfig(card.path(), 120));
    // After a save the card is read again, asynchronously.
    _delegate->settingsSaved();
    // Polled until the saved threshold is in use.
    QTRY_COMPARE(events->thresholds().x, 120);

    // The card is gone; a copy of another card's files is opened.
    _volumes.volumes.clear();
    // A folder with its own record set to 70, with no card listed.
    QTemporaryDir copy;
    QVERIFY(writeConfig(copy.path(), 70));
    // Opening the folder reads its config.bin.
    _delegate->openMediaDirectory(copy.path());
    QTRY_COMPARE(events->thresholds().x, 70);
}

// The play position drives the G-sensor fields, the graph cursor and the GPS fields of the
// telemetry recording.
void TestMainWindow::telemetryFollowsThePlayPosition()
{
    QTemporaryDir card;
    const QString path = writeRecordingWithTelemetry(card);
    QVERIFY(!path.isEmpty());
    // Miles, so the speed field can be checked in Mi/h.
    _delegate->setDisplayMile(1);
    // A single recording in the list, played straight away.
    _delegate->controller()->setMedias({ORVMedia::mediaWithPath(path)});
    // The play request reaches the player before the telemetry extraction finishes.
    QVERIFY(_delegate->controller()->playAtIndex(0));
    // The player is asked to play at once; the telemetry follows.
    QTRY_COMPARE(_player->playCount, 1);
    // Extraction runs in the background, so it is polled until done.
    QTRY_VERIFY(!_delegate->telemetryDisplay()->extracting());

    ORVMainWindowView *view = _delegate->view();
    // One graph value per G-sensor sample: 21.
    QCOMPARE(view->_graphView->values().size(), 21);
    // 0.5 of samples 0 to 20 is sample 10, the one that stands out.
    _delegate->playInfo()->setPosition(0.5);
    // 64 / 256 = 0.25 and -384 / 256 = -1.50, with a sign on X and Y; Z is 0.
    QCOMPARE(view->_gsensorXField->text(), QStringLiteral("X=+0.25"));
    QCOMPARE(view->_gsensorYField->text(), QStringLiteral("Y=-1.50"));
    QCOMPARE(view->_gsensorZField->text(), QStringLiteral("Z=0.00"));
    QCOMPARE(view->_graphView->timePosition(), 0.5);
    // The ddmm.mmmm values are turned into degrees: 37 + 23.4567 / 60 = 37.3909, and 126 + 58.1234
    // / 60 = 126.9687.
    QCOMPARE(view->_latitudeField->text(), QStringLiteral("37.3909"));
    QCOMPARE(view->_longitudeField->text(), QStringLiteral("126.9687"));
    // 100 km/h shown in miles is 62 Mi/h.
    QCOMPARE(view->_speedField->text(), QStringLiteral("62 Mi/h"));
    QCOMPARE(view->_hdopField->text(), QStringLiteral("0.9"));
    QCOMPARE(view->_sateliteField->text(), QStringLiteral("10"));
}

// The picture does not wait for the telemetry walk: when the walk ends
// after the user has moved on, the values are those of the place reached.
void TestMainWindow::lateTelemetryShowsThePlaceReached()
{
    // The same recording, with the telemetry extraction held back while the user moves on.
    QTemporaryDir card;
    const QString path = writeRecordingWithTelemetry(card);
    QVERIFY(!path.isEmpty());
    _delegate->setDisplayMile(1);
    _delegate->controller()->setMedias({ORVMedia::mediaWithPath(path)});
    ORVMainWindowView *view = _delegate->view();
    // While hold exists, the test expects extraction still running; resetting it lets extraction
    // complete.
    auto hold = std::make_unique<PoolHold>(ORVPlaybackController::telemetryPool());
    QVERIFY(_delegate->controller()->playAtIndex(0));
    // The player was asked to play at once, without waiting for the telemetry.
    QCOMPARE(_player->playCount, 1);
    _player->reportPlaying();
    _delegate->playInfo()->setPosition(0.5);
    // Still extracting, so there are no graph values yet.
    QVERIFY(_delegate->telemetryDisplay()->extracting());
    // An empty graph rather than another recording's values.
    QVERIFY(view->_graphView->values().isEmpty());
    QCOMPARE(view->_gsensorXField->text(), QString()); // nothing of another recording

    // Releasing the hold lets the extraction complete.
    hold.reset();
    QTRY_VERIFY(!_delegate->telemetryDisplay()->extracting());
    // The results show the position reached meanwhile, 0.5, not the position at the start.
    QCOMPARE(view->_graphView->values().size(), 21);
    QCOMPARE(view->_graphView->timePosition(), 0.5);
    QCOMPARE(view->_gsensorXField->text(), QStringLiteral("X=+0.25"));
    QCOMPARE(view->_latitudeField->text(), QStringLiteral("37.3909"));
    QCOMPARE(view->_speedField->text(), QStringLiteral("62 Mi/h"));
}

// Clicks on the graph and on a map route point seek the player exactly as the slider does.
void TestMainWindow::graphAndRouteClicksSeek()
{
    QTemporaryDir card;
    const QString path = writeRecordingWithTelemetry(card);
    QVERIFY(!path.isEmpty());
    _delegate->controller()->setMedias({ORVMedia::mediaWithPath(path)});
    QVERIFY(_delegate->controller()->playAtIndex(0));
    QTRY_COMPARE(_player->playCount, 1);
    QTRY_VERIFY(!_delegate->telemetryDisplay()->extracting());
    // Earlier positions are cleared so only the clicks' seeks are counted.
    _player->positionsSet.clear();

    // The graph: the same seek as the position slider, and the sliders follow.
    GraphView *graph = _delegate->view()->_graphView;
    // The middle of the graph, converted to a position by the graph itself, so the test does not
    // assume the graph's margins.
    const QPoint point(graph->width() / 2, graph->height() / 2);
    const double picked = graph->positionAtX(point.x());
    // The pick must lie well inside the recording.
    QVERIFY(picked > 0.1 && picked < 0.9);
    QTest::mouseClick(graph, Qt::LeftButton, {}, point);
    // One seek with the picked position, which play state takes on as well.
    QCOMPARE(_player->positionsSet, QList<float>{float(picked)});
    QCOMPARE(_delegate->playInfo()->position(), picked);

    // The map's route: its second point starts the second second.
    _player->positionsSet.clear();
    // Route point 1 is the second GPS fix.
    _delegate->telemetryDisplay()->routePointClicked(1);
    QCOMPARE(_player->positionsSet.size(), 1);
    // The seek lands between 0.4 and 0.6, around the second fix.
    QVERIFY(_player->positionsSet.first() > 0.4f && _player->positionsSet.first() < 0.6f);
}

// Only one dialog is open at a time: each new settings or clock window replaces the last.
void TestMainWindow::settingsWindowReplacesTheLastOne()
{
    auto *settingsButton = _delegate->view()->_settingsButton;
    settingsButton->click();
    // The window opened by the click is returned by lastDialogController.
    QPointer<QWidget> first = _delegate->lastDialogController();
    QVERIFY(qobject_cast<ORVSettingController *>(first));
    QVERIFY(first->isVisible());

    // A second click opens a new window rather than reusing the first.
    settingsButton->click();
    QPointer<QWidget> second = _delegate->lastDialogController();
    QVERIFY(second != first);
    // The old window is closed and deleted, which clears the QPointer; polled, because deletion is
    // deferred.
    QTRY_VERIFY(!first); // the old window is closed and released

    // The clock window takes the settings window's place.
    _delegate->view()->_clockButton->click();
    // The clock window replaces the settings window in the same way.
    QVERIFY(qobject_cast<ORVTimeSetupController *>(_delegate->lastDialogController()));
    QTRY_VERIFY(!second);
    // Closed so nothing is left open for cleanup.
    _delegate->lastDialogController()->close();
}

// Seeks while paused, each from a starting point chosen so that sample 10 is not shown before the
// seek.
void TestMainWindow::seekWhilePausedUpdatesEveryView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("pausedAt");
    // Each lands on sample 10 of 21 (X=+0.25), which no starting point shows.
    QTest::newRow("Right") << "jump forward" << 0.33;
    // A backward jump starts after the middle.
    QTest::newRow("Left") << "jump backward" << 0.66;
    QTest::newRow("graph click") << "graph" << 0.9;
    QTest::newRow("route click") << "route" << 0.9;
}

// While paused the player reports nothing, so every view must move from the seek alone.
void TestMainWindow::seekWhilePausedUpdatesEveryView()
{
    QFETCH(QString, action);
    QFETCH(double, pausedAt);
    QTemporaryDir card;
    const QString path = writeRecordingWithTelemetry(card);
    QVERIFY(!path.isEmpty());
    _delegate->controller()->setMedias({ORVMedia::mediaWithPath(path)});
    QVERIFY(_delegate->controller()->playAtIndex(0));
    QTRY_COMPARE(_player->playCount, 1);
    QTRY_VERIFY(!_delegate->telemetryDisplay()->extracting());
    _player->reportPlaying();
    // The fake's position and time are set to the pause point before the paused state is reported.
    _player->playerPosition = float(pausedAt);
    // The time matches the position, so jumps compute from the same point.
    _player->timeMs = qRound64(pausedAt * double(_player->lengthMs));
    // Reporting paused settles the views at the starting point.
    _player->reportState(MediaPlayer::Paused, false);
    ORVMainWindowView *view = _delegate->view();
    // The starting point must not already show sample 10.
    QVERIFY(view->_gsensorXField->text() != QStringLiteral("X=+0.25"));
    // Records any request to move the map marker.
    QSignalSpy marker(_delegate->telemetryDisplay(), &ORVTelemetryDisplay::mapScriptRequested);

    GraphView *graph = view->_graphView;
    if (action == QLatin1String("jump forward")) {
        _delegate->controller()->jumpForward();
    } else if (action == QLatin1String("jump backward")) {
        _delegate->controller()->jumpBackward();
    } else if (action == QLatin1String("graph")) {
        // Scans from the left for the first x whose position reaches 0.5, so the click lands on
        // sample 10.
        int x = 0;
        while (x < graph->width() && graph->positionAtX(x) < 0.5)
            ++x;
        QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(x, graph->height() / 2));
    } else {
        // Route point 1 is the second fix.
        _delegate->telemetryDisplay()->routePointClicked(1);
    }
    // The player is paused and reports nothing; every view has moved anyway.
    const double target = _delegate->playInfo()->position();
    // The target is far enough from the start that a stale view cannot pass.
    QVERIFY(qAbs(target - pausedAt) > 0.1);
    // The slider shows the target scaled to its range.
    QCOMPARE(view->_videoPositionSlider->value(),
             qRound(target * ORVMainWindowView::kPositionSteps));
    QCOMPARE(graph->timePosition(), target);
    QCOMPARE(view->_gsensorXField->text(), QStringLiteral("X=+0.25"));
    QCOMPARE(view->_latitudeField->text(), QStringLiteral("37.3909"));
    // The map marker was asked to move.
    QVERIFY(!marker.isEmpty());
}

// Paths from the command line: a folder, an empty folder, a recording, a file that is not a
// recording, and a missing folder.
void TestMainWindow::openedPath_data()
{
    QTest::addColumn<QString>("given"); // a name in the test's folder
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("rows");
    // The notice text with %1 for the folder and %2 for the given path; empty when no notice is
    // shown.
    QTest::addColumn<QString>("notice"); // %1: the folder, %2: the given path
    QTest::addColumn<int>("playing");    // the row started, or -1
    // Two recordings, so a folder lists two rows.
    const QStringList two{"alwa_20150307_090400.avi", "event_20150307_090502.avi"};
    // An empty given name means the folder itself.
    QTest::newRow("folder") << "" << two << 2 << "" << -1;
    QTest::newRow("empty folder") << "" << QStringList() << 0 << "No recordings in %1" << -1;
    QTest::newRow("folder without recordings")
        << "" << QStringList{"notes.txt"} << 0 << "No recordings in %1" << -1;
    // Opens the folder and plays the given recording, row 1.
    QTest::newRow("recording") << two.at(1) << two << 2 << "" << 1;
    // The list still shows the two recordings; the text file is named in the notice.
    QTest::newRow("file that is not a recording")
        << "notes.txt" << (two + QStringList{"notes.txt"}) << 2
        << "%2 is not one of the recordings of this folder." << -1;
    // A missing folder lists nothing and names the path.
    QTest::newRow("missing folder") << "gone" << two << 0 << "The folder %2 does not exist." << -1;
}

// What a path from the command line opens; whatever played before is gone
// from the window either way.
void TestMainWindow::openedPath()
{
    // Checks what opening a path does while a recording plays.
    QFETCH(QString, given);
    QFETCH(QStringList, files);
    QFETCH(int, rows);
    QFETCH(QString, notice);
    QFETCH(int, playing);
    QTemporaryDir card;
    // A recording played before the path is opened, so the test can see it cleared.
    const QString before = writeRecordingWithTelemetry(card);
    QVERIFY(!before.isEmpty());
    QTemporaryDir dir;
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each listed file holds a full recording, including the text file.
        file.write(recordingWithTelemetry());
    }
    ORVMainWindowView *view = _delegate->view();
    // The playing recording, with telemetry shown at 0.5.
    _delegate->controller()->setMedias({ORVMedia::mediaWithPath(before)});
    QVERIFY(_delegate->controller()->playAtIndex(0));
    QTRY_COMPARE(_player->playCount, 1);
    QTRY_VERIFY(!_delegate->telemetryDisplay()->extracting());
    _player->reportPlaying();
    // The G-sensor field shows values before the open.
    _delegate->playInfo()->setPosition(0.5);
    QVERIFY(_delegate->videoView()->isVisible());
    QVERIFY(!view->_gsensorXField->text().isEmpty());

    // The folder itself, or a name within it.
    const QString path = given.isEmpty() ? dir.path() : dir.filePath(given);
    _delegate->openPathGiven(path);
    QLabel *listNotice = view->_mediaListNotice;
    // The missing folder leaves everything as it was.
    if (given == QLatin1String("gone")) {
        // Nothing is scanned, not even the working folder, and nothing changes:
        // a scan would run on the pool and report through a queued call.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        // Flushes queued calls, so a scan, had one started, would show its result here.
        QCoreApplication::processEvents();
        // No folder was scanned.
        QCOMPARE(_delegate->mediaList()->directoryPath(), QString());
        QCOMPARE(_delegate->window()->windowTitle(), QStringLiteral("ORV Companion"));
        // The earlier recording still plays.
        QCOMPARE(_player->media()->path(), before);
    } else {
        // The picture and telemetry of the earlier recording are cleared at once.
        QVERIFY(!_delegate->videoView()->isVisible());
        QCOMPARE(view->_videoPositionSlider->value(), 0);
        QCOMPARE(view->_gsensorXField->text(), QString());
        QCOMPARE(view->_gsensorXField->text(), QString()); // nothing of another recording
        QVERIFY(view->_graphView->values().isEmpty());
        // The folder is scanned asynchronously, so its path is polled.
        QTRY_COMPARE(_delegate->mediaList()->directoryPath(), dir.path());
        // Polled until either a notice or rows appear.
        QTRY_VERIFY(listNotice->isVisible() || _delegate->tableModel()->rowCount() > 0);
        QVERIFY(_delegate->window()->windowTitle().startsWith(dir.path()));
    }
    // The row count from the data table.
    QCOMPARE(_delegate->tableModel()->rowCount(), rows);
    QCOMPARE(listNotice->isVisible(), !notice.isEmpty());
    // The expected notice with the folder and path filled in.
    QCOMPARE(listNotice->text(), QString(notice)
                                     .replace(QLatin1String("%1"), dir.path())
                                     .replace(QLatin1String("%2"), path));
    // A recording given on the command line is selected and played.
    if (playing >= 0) {
        QCOMPARE(_delegate->controller()->mediaIndex(), qint64(playing));
        // The second play request, after the earlier recording's.
        QTRY_COMPARE(_player->playCount, 2);
        QCOMPARE(_player->media()->path(), dir.filePath(given));
        QCOMPARE(view->_mediaListTableView->selectionModel()->selectedRows().value(0).row(),
                 playing);
    } else {
        // No new play request.
        QCOMPARE(_player->playCount, 1);
        // The media is cleared except for the missing folder.
        QCOMPARE(!_player->media(), given != QLatin1String("gone"));
    }
}

#include "tst_main_window.moc"
