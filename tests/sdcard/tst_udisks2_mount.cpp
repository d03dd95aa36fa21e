#include "PrivateSystemBus.h"

#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QTimer>

// Unmounting and mounting through UDisks2, against a fake daemon served on a
// private bus from a thread of its own: the source must call the file system
// of the right block device, report the daemon's refusals, and wait for a
// file system that the daemon has not probed yet after a format.

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

namespace {

const QString kService = "org.freedesktop.UDisks2";
const QString kRoot = "/org/freedesktop/UDisks2";
const QString kFilesystem = "org.freedesktop.UDisks2.Filesystem";
const QString kFakeConnection = "fake-udisks2-mount";

QString g_busError;

// Calls seen by the fake, read by the test thread.
QMutex g_callsMutex;
QStringList g_calls;

void record(const QString &call)
{
    QMutexLocker lock(&g_callsMutex);
    g_calls << call;
}

QStringList takeCalls()
{
    QMutexLocker lock(&g_callsMutex);
    return std::exchange(g_calls, {});
}

} // namespace

class FakeManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")
public:
    ManagedObjects objects;
public Q_SLOTS:
    ManagedObjects GetManagedObjects() { return objects; }
};

class FakeFilesystem : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Filesystem")
public:
    QString name;
    QString refusal; // an error name to answer Mount with, when set
public Q_SLOTS:
    QString Mount(const QVariantMap &)
    {
        record("Mount " + name);
        if (!refusal.isEmpty())
            sendErrorReply(refusal, "Not authorized to perform operation");
        return "/media/card";
    }
    void Unmount(const QVariantMap &) { record("Unmount " + name); }
};

class TestUDisks2Mount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void callsTheDevicesFilesystem();
    void reportsRefusalAndMissingDevice();
    void waitsForAFreshFilesystem();
    void cleanupTestCase();

private:
    void addBlock(const QString &name, bool withFilesystem);
    FakeFilesystem *serveFilesystem(const QString &name);

    FakeManager *m_manager = nullptr;
    QList<FakeFilesystem *> m_filesystems;
    QThread m_thread;
};

void TestUDisks2Mount::addBlock(const QString &name, bool withFilesystem)
{
    InterfaceMap &o = m_manager->objects[QDBusObjectPath(kRoot + "/block_devices/" + name)];
    o["org.freedesktop.UDisks2.Block"] =
        QVariantMap{{"Device", QByteArray("/dev/" + name.toLatin1() + '\0')}};
    if (withFilesystem)
        o[kFilesystem] = QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
}

FakeFilesystem *TestUDisks2Mount::serveFilesystem(const QString &name)
{
    auto *fs = new FakeFilesystem;
    fs->name = name;
    fs->moveToThread(&m_thread);
    QDBusConnection(kFakeConnection)
        .registerObject(kRoot + "/block_devices/" + name, fs, QDBusConnection::ExportAllSlots);
    m_filesystems << fs;
    return fs;
}

void TestUDisks2Mount::initTestCase()
{
    QVERIFY2(g_busError.isEmpty(), qPrintable(g_busError));
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ManagedObjects>();
    qDBusRegisterMetaType<QList<QByteArray>>();

    m_manager = new FakeManager;
    addBlock("sdb", true);
    addBlock("sdc1", true);
    addBlock("sdd1", false); // formatted a moment ago: not probed yet
    m_manager->moveToThread(&m_thread);
    m_thread.start();
    QDBusConnection fake = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), kFakeConnection);
    QVERIFY2(fake.isConnected(), qPrintable(fake.lastError().message()));
    QVERIFY(fake.registerObject(kRoot, m_manager, QDBusConnection::ExportAllSlots));
    for (const QString name : {"sdb", "sdc1", "sdd1"})
        serveFilesystem(name);
    QVERIFY(fake.registerService(kService));
}

void TestUDisks2Mount::callsTheDevicesFilesystem()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.unmountVolume("/dev/sdc1", &error), qPrintable(error));
    QVERIFY2(source.mountVolume("/dev/sdc1", &error), qPrintable(error));
    QVERIFY2(source.unmountVolume("/dev/sdb", &error), qPrintable(error));
    QCOMPARE(takeCalls(), (QStringList{"Unmount sdc1", "Mount sdc1", "Unmount sdb"}));
}

void TestUDisks2Mount::reportsRefusalAndMissingDevice()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY(!source.unmountVolume("/dev/sdz", &error));
    QVERIFY(error.contains("/dev/sdz"));
    QVERIFY(takeCalls().isEmpty());

    QMetaObject::invokeMethod(
        m_filesystems[1],
        [fs = m_filesystems[1]] { fs->refusal = kService + ".Error.NotAuthorized"; },
        Qt::BlockingQueuedConnection);
    QVERIFY(!source.mountVolume("/dev/sdc1", &error));
    QVERIFY(error.contains("Not authorized"));
    QCOMPARE(takeCalls(), QStringList{"Mount sdc1"});
}

void TestUDisks2Mount::waitsForAFreshFilesystem()
{
    // The daemon finds the new file system a little after the format.
    QMetaObject::invokeMethod(
        m_manager,
        [this] {
            QTimer::singleShot(600, m_manager, [this] {
                m_manager->objects[QDBusObjectPath(kRoot + "/block_devices/sdd1")][kFilesystem] =
                    QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
            });
        },
        Qt::BlockingQueuedConnection);
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.mountVolume("/dev/sdd1", &error), qPrintable(error));
    QCOMPARE(takeCalls(), QStringList{"Mount sdd1"});
}

void TestUDisks2Mount::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(kFakeConnection);
    m_thread.quit();
    m_thread.wait();
    qDeleteAll(m_filesystems);
    delete m_manager;
}

// The private bus must be the system bus before anything in the process first
// touches the system bus, so it is started before the application object.
int main(int argc, char **argv)
{
    PrivateSystemBus bus;
    g_busError = bus.error();
    QCoreApplication app(argc, argv);
    TestUDisks2Mount test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_udisks2_mount.moc"
