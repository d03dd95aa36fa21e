#include "LavfiRecording.h"
#include "ListedVolumes.h"
#include "PrivateSystemBus.h"

#include "common/ORVLanguage.h"
#include "desktop/ORVMpris.h"
#include "library/ORVMediaList.h"
#include "player/MediaPlayer.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// The player as the desktop sees it: a remote on a connection of its own
// drives the real libVLC player over a private session bus, and hears what
// changed.

namespace {

QString g_busError;
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QVariantMap mapOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

// A desktop's remote: every call goes over the bus and the window's event
// loop answers meanwhile.
class Remote : public QObject
{
    Q_OBJECT
public:
    explicit Remote(const QString &service)
        : m_service(service), m_bus(QDBusConnection::connectToBus(
                                  qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "remote"))
    {
        m_bus.connect(service, kPath, kProperties, "PropertiesChanged", this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        m_bus.connect(service, kPath, kPlayer, "Seeked", this, SLOT(seeked(qlonglong)));
    }
    ~Remote() override { QDBusConnection::disconnectFromBus("remote"); }

    QDBusMessage call(const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, kPath, interface, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::BlockWithGui, 5000);
    }
    QVariant get(const QString &interface, const QString &name)
    {
        const QDBusMessage reply = call(kProperties, "Get", {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    bool set(const QString &name, const QVariant &value)
    {
        return call(kProperties, "Set", {kPlayer, name, QVariant::fromValue(QDBusVariant(value))})
                   .type() == QDBusMessage::ReplyMessage;
    }
    QString status() { return get(kPlayer, "PlaybackStatus").toString(); }
    qint64 position() { return get(kPlayer, "Position").toLongLong(); }
    QVariantMap metadata() { return mapOf(get(kPlayer, "Metadata")); }
    // Whether a PropertiesChanged since the last look said `name` is `value`.
    bool heard(const QString &name, const QVariant &value)
    {
        for (const QVariantMap &change : std::as_const(changes))
            if (change.contains(name) && change.value(name) == value)
                return true;
        return false;
    }

    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

private Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed,
                           const QStringList &)
    {
        if (interface == kPlayer)
            changes.append(changed);
    }
    void seeked(qlonglong position) { seeks.append(position); }

private:
    QString m_service;
    QDBusConnection m_bus;
};

class TestMpris : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void harmlessWithoutABus();
    void secondCopyTakesAnInstanceName();
    void remoteDrivesThePlayer();

private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_folder;
    ListedVolumes m_volumes;
};

void TestMpris::initTestCase()
{
    QVERIFY2(g_busError.isEmpty(), qPrintable(g_busError));
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    ORVLanguage::installTranslations(QStringLiteral("en"));
    // Two four-second recordings, front then rear, a minute apart.
    for (const char *name : {"alwa_20240101_120000_F.avi", "alwa_20240101_120100_R.avi"})
        QVERIFY(makeLavfiRecording(m_folder.filePath(name),
                                   "testsrc=size=320x240:rate=25:duration=4",
                                   "sine=frequency=440:duration=4", 60000));
    // No sound card on a test machine.
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
}

void TestMpris::harmlessWithoutABus()
{
    ORVAppDelegate delegate(nullptr, nullptr, &m_volumes);
    ORVMpris mpris(delegate);
    QVERIFY(!mpris.registerOn(QDBusConnection(QStringLiteral("no such bus"))));
    QVERIFY(mpris.serviceName().isEmpty());
    // Everything asked of it still answers, and nothing plays.
    mpris.play();
    mpris.next();
    mpris.seek(1000000);
    QCOMPARE(mpris.playbackStatus(), QString("Stopped"));
    QCOMPARE(mpris.metadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
             QString("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    QVERIFY(!mpris.canPlay());
}

void TestMpris::secondCopyTakesAnInstanceName()
{
    ORVAppDelegate first(nullptr, nullptr, &m_volumes);
    ORVMpris one(first);
    QVERIFY(one.registerOn(QDBusConnection::sessionBus()));
    QCOMPARE(one.serviceName(), QString("org.mpris.MediaPlayer2.orvcompanion"));

    ORVMpris two(first);
    QDBusConnection other = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("second copy"));
    QVERIFY(two.registerOn(other));
    QCOMPARE(two.serviceName(), QString("org.mpris.MediaPlayer2.orvcompanion.instance%1")
                                    .arg(QCoreApplication::applicationPid()));
}

void TestMpris::remoteDrivesThePlayer()
{
    ORVAppDelegate delegate(nullptr, nullptr, &m_volumes);
    delegate.applicationDidFinishLaunching();
    delegate.window()->show();
    ORVMpris mpris(delegate);
    QVERIFY(mpris.registerOn(QDBusConnection::sessionBus()));
    Remote remote(mpris.serviceName());

    QCOMPARE(remote.get(kRoot, "Identity").toString(), QString("ORV Companion"));
    QCOMPARE(remote.get(kRoot, "DesktopEntry").toString(), QString("orv-companion"));
    QCOMPARE(remote.get(kRoot, "SupportedUriSchemes").toStringList(), QStringList{"file"});
    QVERIFY(remote.get(kRoot, "SupportedMimeTypes").toStringList().contains("video/x-msvideo"));
    QCOMPARE(remote.get(kRoot, "CanQuit").toBool(), true);
    QCOMPARE(remote.get(kRoot, "HasTrackList").toBool(), false);
    QCOMPARE(remote.get(kPlayer, "MinimumRate").toDouble(), 1.0);
    QCOMPARE(remote.get(kPlayer, "MaximumRate").toDouble(), 2.0);
    QCOMPARE(remote.get(kPlayer, "CanControl").toBool(), true);
    QCOMPARE(remote.status(), QString("Stopped"));

    // Only the recorder's files and folders open: not a web address, a
    // missing file, nor another file whose folder would then be walked.
    QFile other(m_folder.filePath("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    for (const QString &uri :
         {QString("https://example.com/alwa_20240101_120000_F.avi"),
          QUrl::fromLocalFile(m_folder.filePath("alwa_20240101_125959_F.avi")).toString(),
          QUrl::fromLocalFile(other.fileName()).toString()}) {
        const QDBusMessage refused = remote.call(kPlayer, "OpenUri", {uri});
        QCOMPARE(refused.errorName(), QString("org.freedesktop.DBus.Error.InvalidArgs"));
    }
    QVERIFY(delegate.mediaList()->directoryPath().isEmpty());

    // A recording opens its folder and plays.
    const QString first = m_folder.filePath("alwa_20240101_120000_F.avi");
    QCOMPARE(remote.call(kPlayer, "OpenUri", {QUrl::fromLocalFile(first).toString()}).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(remote.status(), QString("Playing"), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(remote.heard("PlaybackStatus", "Playing"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(remote.metadata().contains("mpris:length"), 3000);
    QVariantMap meta = remote.metadata();
    QCOMPARE(meta.value("xesam:title").toString(), QString("Always · Front · 2024-01-01 12:00:00"));
    QCOMPARE(meta.value("xesam:url").toString(), QUrl::fromLocalFile(first).toString());
    QVERIFY(qAbs(meta.value("mpris:length").toLongLong() - 4000000) < 200000);
    const QString firstTrack = meta.value("mpris:trackid").value<QDBusObjectPath>().path();
    QVERIFY(firstTrack.startsWith("/org/orvcompanion/track/"));
    QCOMPARE(remote.get(kPlayer, "CanGoNext").toBool(), true);
    QCOMPARE(remote.get(kPlayer, "CanGoPrevious").toBool(), false);

    // The position advances while it plays, and stands while paused.
    QTRY_VERIFY_WITH_TIMEOUT(remote.position() > 500000, 4000);
    remote.changes.clear();
    remote.call(kPlayer, "Pause");
    QTRY_COMPARE(remote.status(), QString("Paused"));
    QTRY_VERIFY(remote.heard("PlaybackStatus", "Paused"));
    QTest::qWait(100);
    const qint64 paused = remote.position();
    QTest::qWait(300);
    QVERIFY(qAbs(remote.position() - paused) < 100000);

    // Absolute and relative seeks, each announced.
    remote.call(kPlayer, "SetPosition",
                {QVariant::fromValue(QDBusObjectPath(firstTrack)), qlonglong(2000000)});
    QTRY_COMPARE(remote.seeks.size(), 1);
    QVERIFY(qAbs(remote.seeks.at(0) - 2000000) < 20000);
    QTRY_VERIFY(qAbs(remote.position() - 2000000) < 250000);
    // A position for another track, or past the end, is not taken.
    remote.call(
        kPlayer, "SetPosition",
        {QVariant::fromValue(QDBusObjectPath("/org/orvcompanion/track/0")), qlonglong(500000)});
    remote.call(kPlayer, "SetPosition",
                {QVariant::fromValue(QDBusObjectPath(firstTrack)), qlonglong(9000000)});
    remote.call(kPlayer, "Seek", {qlonglong(-1000000)});
    QTRY_COMPARE(remote.seeks.size(), 2);
    QVERIFY(qAbs(remote.seeks.at(1) - 1000000) < 250000);
    // A jump from the window's own controls is heard as well.
    QTRY_VERIFY(!delegate.controller()->moving());
    delegate.controller()->jumpBackward();
    QTRY_COMPARE(remote.seeks.size(), 3);
    QCOMPARE(remote.seeks.at(2), qlonglong(0));

    // Rate and volume as the window allows them, both announced.
    remote.changes.clear();
    QVERIFY(remote.set("Rate", 2.0));
    QCOMPARE(remote.get(kPlayer, "Rate").toDouble(), 2.0);
    QTRY_VERIFY(remote.heard("Rate", 2.0));
    QVERIFY(remote.set("Rate", 1.3));
    QCOMPARE(remote.get(kPlayer, "Rate").toDouble(), 1.0);
    QVERIFY(remote.set("Volume", 0.5));
    QCOMPARE(delegate.controller()->volume(), qint64(50));
    QTRY_VERIFY(remote.heard("Volume", 0.5));
    QVERIFY(remote.set("Volume", -3.0));
    QCOMPARE(delegate.controller()->volume(), qint64(0));

    // Next: the rear recording, with new metadata and what can follow.
    remote.changes.clear();
    remote.call(kPlayer, "Next");
    QTRY_COMPARE_WITH_TIMEOUT(remote.metadata().value("xesam:title").toString(),
                              QString("Always · Rear · 2024-01-01 12:01:00"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(remote.status(), QString("Playing"), 5000);
    QVERIFY(remote.metadata().value("mpris:trackid").value<QDBusObjectPath>().path() != firstTrack);
    QTRY_VERIFY(remote.heard("CanGoNext", false));
    QCOMPARE(remote.get(kPlayer, "CanGoPrevious").toBool(), true);
    bool metadataHeard = false;
    for (const QVariantMap &change : std::as_const(remote.changes))
        metadataHeard =
            metadataHeard ||
            mapOf(change.value("Metadata")).value("xesam:title").toString().endsWith("12:01:00");
    QVERIFY(metadataHeard);

    // Paused by the key, whether the start was still under way or not; not
    // by playing to the end of the four seconds.
    remote.call(kPlayer, "PlayPause");
    QTRY_COMPARE(remote.status(), QString("Paused"));
    QVERIFY(remote.position() < 3000000);
    remote.call(kPlayer, "Previous");
    QTRY_COMPARE_WITH_TIMEOUT(delegate.controller()->mediaIndex(), qint64(0), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(remote.status(), QString("Playing"), 5000);

    // Stop unloads; Play starts the same recording again.
    remote.changes.clear();
    remote.call(kPlayer, "Stop");
    QTRY_COMPARE(remote.status(), QString("Stopped"));
    QTRY_VERIFY(remote.heard("PlaybackStatus", "Stopped"));
    QCOMPARE(remote.metadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
             QString("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    remote.call(kPlayer, "Play");
    QTRY_COMPARE_WITH_TIMEOUT(remote.status(), QString("Playing"), 5000);
    QCOMPARE(delegate.controller()->mediaIndex(), qint64(0));

    // Raise brings a hidden window back.
    delegate.window()->showMinimized();
    QCOMPARE(remote.call(kRoot, "Raise").type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY(delegate.window()->isVisible() && !delegate.window()->isMinimized());

    // Quit closes the window and stops the picture.
    remote.call(kRoot, "Quit");
    QTRY_VERIFY(!delegate.window()->isVisible());
    QTRY_COMPARE(remote.status(), QString("Stopped"));
}

// The private bus is the session bus (and the system bus, so the machine's
// volume service is never asked) before the application first touches either.
int main(int argc, char **argv)
{
    PrivateSystemBus bus;
    g_busError = bus.error();
    qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("DBUS_SYSTEM_BUS_ADDRESS"));
    QApplication app(argc, argv);
    // Quit closes the last window; the test goes on after it.
    QApplication::setQuitOnLastWindowClosed(false);
    TestMpris test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpris.moc"
