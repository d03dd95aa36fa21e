#include "ListedVolumes.h"

#include "../player/FakeMediaPlayer.h"

#include "common/ORVLanguage.h"
#include "desktop/ORVCardArrival.h"
#include "desktop/ORVCardArrivalBar.h"
#include "library/ORVMediaList.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVPlaybackController.h"
#include "sdcard/ORVFormatWindowController.h"
#include "settings/ORVSettingController.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window's side of a card's arrival: the bar offers, nothing opens
// by itself, Open and Settings… open the card, and a card pulled from under
// the open folder empties the list and stops the picture.
class TestCardArrivalBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cardInTheReaderAtStartIsNotOffered();
    void offersTheCardAndOpensItOnlyWhenAsked();
    void settingsOpenOnTheCardOffered();
    void pulledCardEmptiesTheListAndStopsPlayback();
    void keepsOutOfTheFullScreenPicture();
    void formattedCardIsNotOfferedAgain();
    void formattingTheOpenCardIsNoRemoval();
    void openFoldersCardIsNotOffered();

private:
    // A card in a reader at `name` under the test's folder, holding the
    // recorder's folders and one recording; `usb` false is a built-in slot.
    QString insertCard(const QString &name, const QString &label, bool usb = true);
    void rescan();

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_cards;
    ListedVolumes m_volumes;
    std::unique_ptr<ORVAppDelegate> m_delegate;
    FakeMediaPlayer *m_player = nullptr;
};

void TestCardArrivalBar::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    ORVLanguage::installTranslations(QStringLiteral("en"));
}

void TestCardArrivalBar::init()
{
    QSettings().clear();
    m_player = new FakeMediaPlayer;
    m_delegate = std::make_unique<ORVAppDelegate>(m_player, nullptr, &m_volumes);
    m_delegate->applicationDidFinishLaunching();
    m_delegate->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_delegate->window()));
    QTRY_VERIFY(m_delegate->cardArrival()->hasListed());
}

void TestCardArrivalBar::cleanup()
{
    m_delegate.reset();
    m_volumes.volumes.clear();
}

QString TestCardArrivalBar::insertCard(const QString &name, const QString &label, bool usb)
{
    const QString mount = m_cards.filePath(name);
    QDir(mount).mkpath("AlwaysMovie");
    // Not a playable file, but not an empty one either, which the player
    // would give up at once.
    QFile recording(QDir(mount).filePath("AlwaysMovie/alwa_20240101_120000_F.avi"));
    recording.open(QIODevice::WriteOnly);
    recording.write("RIFF");
    QFile config(QDir(mount).filePath("config.bin"));
    config.open(QIODevice::WriteOnly);
    config.write(QByteArray(464, '\0'));
    VolumeDescription card = usbCard(mount, label, "/dev/" + name);
    if (!usb)
        card.deviceProtocol = QStringLiteral("Secure Digital");
    m_volumes.volumes.append(card);
    return mount;
}

void TestCardArrivalBar::rescan()
{
    QSignalSpy rescanned(m_delegate->cardArrival(), &ORVCardArrival::rescanned);
    m_delegate->cardArrival()->rescan();
    QVERIFY(rescanned.wait());
}

void TestCardArrivalBar::cardInTheReaderAtStartIsNotOffered()
{
    m_delegate.reset();
    insertCard("sdb1", "NIVO");
    m_delegate = std::make_unique<ORVAppDelegate>(new FakeMediaPlayer, nullptr, &m_volumes);
    QTRY_VERIFY(m_delegate->cardArrival()->hasListed());
    rescan();
    QVERIFY(!m_delegate->cardArrivalBar()->isVisibleTo(m_delegate->window()));
}

void TestCardArrivalBar::offersTheCardAndOpensItOnlyWhenAsked()
{
    ORVCardArrivalBar *bar = m_delegate->cardArrivalBar();
    QVERIFY(!bar->isVisible());
    const QString mount = insertCard("sdb1", "NIVO");
    rescan();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->textLabel()->text(), QString("Recorder card NIVO inserted"));
    QCOMPARE(bar->openButton()->text(), QString("Open"));
    QCOMPARE(bar->settingsButton()->text(), QString("Settings…"));
    // Below the head, across the window, and the list keeps the keys.
    const QPoint at = bar->mapTo(m_delegate->window(), QPoint(0, 0));
    QCOMPARE(at.y(), ORVMainWindowView::kHeadHeight);
    QCOMPARE(bar->width(), m_delegate->view()->width());
    QVERIFY(!bar->hasFocus());
    // Nothing opened by itself.
    QVERIFY(m_delegate->mediaList()->directoryPath().isEmpty());
    QVERIFY(!m_delegate->lastDialogController());

    // A label-less card is named after its mount folder.
    const QString second = insertCard("sdc1", "");
    rescan();
    QCOMPARE(bar->textLabel()->text(), QString("Recorder card sdc1 inserted"));
    QCOMPARE(bar->mountPath(), second);
    // That card goes: its offer goes with it.
    m_volumes.volumes.removeLast();
    rescan();
    QVERIFY(!bar->isVisible());

    // Put in again and opened.
    insertCard("sdb2", "NIVO");
    rescan();
    QTest::mouseClick(bar->openButton(), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    QCOMPARE(m_delegate->mediaList()->directoryPath(), m_cards.filePath("sdb2"));
    QTRY_COMPARE(m_delegate->tableModel()->rowCount(), 1);
    Q_UNUSED(mount);
}

void TestCardArrivalBar::settingsOpenOnTheCardOffered()
{
    // A card in a built-in slot: the settings window would not find it among
    // the USB cards, so it is given the card's folder.
    const QString mount = insertCard("mmcblk0p1", "NIVO", false);
    rescan();
    ORVCardArrivalBar *bar = m_delegate->cardArrivalBar();
    QVERIFY(bar->isVisible());
    QTest::mouseClick(bar->settingsButton(), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    auto *settings = qobject_cast<ORVSettingController *>(m_delegate->lastDialogController());
    QVERIFY(settings);
    QTRY_COMPARE(settings->settingFilePath(), QDir(mount).filePath("config.bin"));
    QVERIFY(settings->editsOpenFolder());
    // The player's folder stays as it was.
    QVERIFY(m_delegate->mediaList()->directoryPath().isEmpty());
}

void TestCardArrivalBar::pulledCardEmptiesTheListAndStopsPlayback()
{
    const QString other = m_cards.filePath("elsewhere");
    QDir().mkpath(other);
    const QString mount = insertCard("sdb1", "NIVO");
    rescan();
    m_delegate->openMediaDirectory(mount);
    QTRY_COMPARE(m_delegate->tableModel()->rowCount(), 1);
    QVERIFY(m_delegate->controller()->playAtIndex(0));
    QVERIFY(m_player->media());

    // Another volume going changes nothing here.
    VolumeDescription stick = usbCard(other, "STICK", "/dev/sdc1");
    m_volumes.volumes.append(stick);
    rescan();
    m_volumes.volumes.removeLast();
    rescan();
    QVERIFY(m_player->media());
    QCOMPARE(m_delegate->tableModel()->rowCount(), 1);

    m_volumes.volumes.clear();
    rescan();
    QVERIFY(!m_player->media());
    QVERIFY(!m_delegate->controller()->waitingForPlayStart());
    QCOMPARE(m_delegate->tableModel()->rowCount(), 0);
    QVERIFY(m_delegate->controller()->medias().isEmpty());
    QLabel *notice = m_delegate->view()->_mediaListNotice;
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QString("The card was removed. Insert it again, or open another folder."));
    // Nothing starts by itself afterwards.
    QTest::qWait(50);
    QVERIFY(!m_player->media());
}

// The bar hides with the window's head in full screen; an offer made or
// withdrawn meanwhile shows, or not, on leaving.
void TestCardArrivalBar::keepsOutOfTheFullScreenPicture()
{
    ORVCardArrivalBar *bar = m_delegate->cardArrivalBar();
    CustomWindow *window = m_delegate->window();
    const QString first = insertCard("sdb1", "NIVO");
    rescan();
    QVERIFY(bar->isVisible());
    window->enterFullscreen();
    QVERIFY(!bar->isVisible());
    window->leaveFullscreen();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->mountPath(), first);

    window->enterFullscreen();
    m_volumes.volumes.clear();
    rescan();
    window->leaveFullscreen();
    QVERIFY(!bar->isVisible());

    window->enterFullscreen();
    const QString second = insertCard("sdc1", "NIVO");
    rescan();
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->mountPath(), second);
    window->leaveFullscreen();
    QVERIFY(bar->isVisible());
}

// A format started from the settings window unmounts the card and mounts it
// again: the card stays known until it is taken out.
void TestCardArrivalBar::formattedCardIsNotOfferedAgain()
{
    ORVCardArrivalBar *bar = m_delegate->cardArrivalBar();
    const QString mount = insertCard("sdb1", "NIVO");
    rescan();
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QVERIFY(!bar->isVisible());

    m_delegate->showSettingPanel();
    auto *settings = qobject_cast<ORVSettingController *>(m_delegate->lastDialogController());
    QVERIFY(settings);
    ORVFormatWindowController window(m_volumes);
    Q_EMIT settings->formatRequested(&window);
    Q_EMIT window.formatStarted("/dev/sdb1");
    const VolumeDescription card = m_volumes.volumes.takeFirst();
    rescan(); // unmounted for the format
    VolumeDescription remounted = card;
    remounted.mountPath = mount + "_";
    QVERIFY(QDir(mount).rename(mount, remounted.mountPath));
    m_volumes.volumes.append(remounted);
    rescan();
    QVERIFY(!bar->isVisible());
    ORVFormatResult done;
    done.deviceFilePath = "/dev/sdb1";
    Q_EMIT window.formatFinished(done);
    rescan();
    QVERIFY(!bar->isVisible());

    // Taken out and put back: a card like any other.
    m_volumes.volumes.clear();
    rescan();
    m_volumes.volumes.append(remounted);
    rescan();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->mountPath(), remounted.mountPath);
}

// Formatting the card whose folder is open unmounts it from under the list:
// the list empties and the picture stops as for a card taken out, but the
// notice says what happens. Taken out after the format, it is a removal.
void TestCardArrivalBar::formattingTheOpenCardIsNoRemoval()
{
    const QString mount = insertCard("sdb1", "NIVO");
    rescan();
    m_delegate->openMediaDirectory(mount);
    QTRY_COMPARE(m_delegate->tableModel()->rowCount(), 1);
    QVERIFY(m_delegate->controller()->playAtIndex(0));
    m_delegate->showSettingPanelFor(mount);
    auto *settings = qobject_cast<ORVSettingController *>(m_delegate->lastDialogController());
    QVERIFY(settings);
    ORVFormatWindowController window(m_volumes);
    Q_EMIT settings->formatRequested(&window);
    QLabel *notice = m_delegate->view()->_mediaListNotice;

    Q_EMIT window.formatStarted("/dev/sdb1");
    const VolumeDescription card = m_volumes.volumes.takeFirst();
    rescan();
    QVERIFY(!m_player->media());
    QCOMPARE(m_delegate->tableModel()->rowCount(), 0);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QString("The card is being formatted. Open it again when the format is done."));

    m_volumes.volumes.append(card);
    rescan();
    ORVFormatResult done;
    done.deviceFilePath = "/dev/sdb1";
    Q_EMIT window.formatFinished(done);
    m_delegate->openMediaDirectory(mount);
    QTRY_COMPARE(m_delegate->tableModel()->rowCount(), 1);
    m_volumes.volumes.clear();
    rescan();
    QCOMPARE(notice->text(),
             QString("The card was removed. Insert it again, or open another folder."));
}

// A card whose folder the window opened before the arrival was seen is not
// offered; once it has gone with its folder, putting it back offers it.
void TestCardArrivalBar::openFoldersCardIsNotOffered()
{
    ORVCardArrivalBar *bar = m_delegate->cardArrivalBar();
    const QString mount = insertCard("sdb1", "NIVO");
    m_delegate->openMediaDirectory(mount + "/AlwaysMovie");
    rescan();
    QVERIFY(!bar->isVisible());

    const VolumeDescription card = m_volumes.volumes.takeFirst();
    rescan();
    m_volumes.volumes.append(card);
    rescan();
    QVERIFY(bar->isVisible());

    // Opened through the folder dialog while offered: the offer goes.
    m_delegate->openMediaDirectory(mount);
    QVERIFY(!bar->isVisible());
}

QTEST_MAIN(TestCardArrivalBar)
#include "tst_card_arrival_bar.moc"
