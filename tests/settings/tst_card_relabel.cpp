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

// Relabelling a card through UDisks2, against a fake daemon served on a
// private bus from a thread of its own: the settings window names the card
// "NIVO" this way and must hear of a refusal.

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

namespace {

const QString kService = "org.freedesktop.UDisks2";
const QString kRoot = "/org/freedesktop/UDisks2";
const QString kFakeConnection = "fake-udisks2-relabel";

QString g_busError;
QMutex g_callsMutex;
QStringList g_calls;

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
    bool refuse = false;
public Q_SLOTS:
    void SetLabel(const QString &label, const QVariantMap &)
    {
        {
            QMutexLocker lock(&g_callsMutex);
            g_calls << name + " " + label;
        }
        if (refuse)
            sendErrorReply(kService + ".Error.NotAuthorized", "Not authorized to relabel");
    }
};

class TestCardRelabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void relabelsTheDevicesFilesystem();
    void reportsRefusalAndMissingDevice();
    void cleanupTestCase();

private:
    FakeManager *m_manager = nullptr;
    QList<FakeFilesystem *> m_filesystems;
    QThread m_thread;
};

void TestCardRelabel::initTestCase()
{
    QVERIFY2(g_busError.isEmpty(), qPrintable(g_busError));
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ManagedObjects>();
    qDBusRegisterMetaType<QList<QByteArray>>();

    m_manager = new FakeManager;
    m_manager->moveToThread(&m_thread);
    m_thread.start();
    QDBusConnection fake = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), kFakeConnection);
    QVERIFY2(fake.isConnected(), qPrintable(fake.lastError().message()));
    for (const QString name : {"sdb1", "sdc1"}) {
        InterfaceMap &o = m_manager->objects[QDBusObjectPath(kRoot + "/block_devices/" + name)];
        o["org.freedesktop.UDisks2.Block"] =
            QVariantMap{{"Device", QByteArray("/dev/" + name.toLatin1() + '\0')}};
        o["org.freedesktop.UDisks2.Filesystem"] =
            QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
        auto *fs = new FakeFilesystem;
        fs->name = name;
        fs->moveToThread(&m_thread);
        QVERIFY(fake.registerObject(kRoot + "/block_devices/" + name, fs,
                                    QDBusConnection::ExportAllSlots));
        m_filesystems << fs;
    }
    QVERIFY(fake.registerObject(kRoot, m_manager, QDBusConnection::ExportAllSlots));
    QVERIFY(fake.registerService(kService));
}

void TestCardRelabel::relabelsTheDevicesFilesystem()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.relabelVolume("/dev/sdc1", "NIVO", &error), qPrintable(error));
    QCOMPARE(takeCalls(), QStringList{"sdc1 NIVO"});
}

void TestCardRelabel::reportsRefusalAndMissingDevice()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY(!source.relabelVolume("/dev/sdz1", "NIVO", &error));
    QVERIFY(error.contains("/dev/sdz1"));
    QVERIFY(takeCalls().isEmpty());

    QMetaObject::invokeMethod(
        m_filesystems[0], [fs = m_filesystems[0]] { fs->refuse = true; },
        Qt::BlockingQueuedConnection);
    QVERIFY(!source.relabelVolume("/dev/sdb1", "NIVO", &error));
    QVERIFY(error.contains("Not authorized"));
    QCOMPARE(takeCalls(), QStringList{"sdb1 NIVO"});
}

void TestCardRelabel::cleanupTestCase()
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
    TestCardRelabel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_card_relabel.moc"
