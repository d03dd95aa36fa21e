#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <utility>

// A fake UDisks2 daemon for the tests of the volume source. Its object tree
// is served on a private system bus (PrivateSystemBus) over a connection and
// from a thread of its own: a blocking call from the test's thread must find
// the service answering elsewhere.

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

namespace fakeudisks2 {
inline const QString kService = QStringLiteral("org.freedesktop.UDisks2");
inline const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
inline const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
inline const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
} // namespace fakeudisks2

// The calls the fake answered, written from its thread and read by the test's.
class FakeCallLog
{
public:
    void record(const QString &call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_calls, {});
    }

private:
    QMutex m_mutex;
    QStringList m_calls;
};

class FakeObjectManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")
public:
    ManagedObjects objects;
public Q_SLOTS:
    ManagedObjects GetManagedObjects() { return objects; }
};

// One block device's file system: mounts, unmounts and relabels, or answers
// with `refusal` (an error name) when that is set.
class FakeFilesystem : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Filesystem")
public:
    FakeFilesystem(const QString &name, FakeCallLog *log) : name(name), m_log(log) {}

    const QString name;
    QString refusal;
    // Run on the fake's thread after each call is logged: what the daemon
    // changes in its tree (mount points), or a card swapped at that moment.
    std::function<void()> onMount;
    std::function<void()> onUnmount;

public Q_SLOTS:
    QString Mount(const QVariantMap &)
    {
        m_log->record("Mount " + name);
        if (onMount)
            onMount();
        refuseWhenAsked();
        return QStringLiteral("/media/card");
    }
    void Unmount(const QVariantMap &)
    {
        m_log->record("Unmount " + name);
        if (onUnmount)
            onUnmount();
    }
    void SetLabel(const QString &label, const QVariantMap &)
    {
        m_log->record(name + " " + label);
        refuseWhenAsked();
    }

private:
    void refuseWhenAsked()
    {
        if (!refusal.isEmpty())
            sendErrorReply(refusal, QStringLiteral("Not authorized to perform operation"));
    }

    FakeCallLog *m_log;
};

class FakeUDisks2
{
public:
    explicit FakeUDisks2(const QString &connectionName) : m_connectionName(connectionName)
    {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ManagedObjects>();
        qDBusRegisterMetaType<QList<QByteArray>>();
    }
    ~FakeUDisks2()
    {
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_thread.quit();
        m_thread.wait();
        qDeleteAll(m_filesystems);
    }
    FakeUDisks2(const FakeUDisks2 &) = delete;
    FakeUDisks2 &operator=(const FakeUDisks2 &) = delete;

    // The tree the daemon reports; change it from the fake's thread once started.
    FakeObjectManager &manager() { return m_manager; }
    InterfaceMap &object(const QString &path) { return m_manager.objects[QDBusObjectPath(path)]; }
    static QString blockPath(const QString &name)
    {
        return fakeudisks2::kRoot + "/block_devices/" + name;
    }

    // A block device /dev/NAME, with an empty file system when asked.
    void addBlock(const QString &name, bool withFilesystem)
    {
        InterfaceMap &o = object(blockPath(name));
        o[fakeudisks2::kBlock] =
            QVariantMap{{"Device", QByteArray("/dev/" + name.toLatin1() + '\0')}};
        if (withFilesystem)
            o[fakeudisks2::kFilesystem] =
                QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
    }

    // Answers the file system calls of block device NAME; before start().
    FakeFilesystem *serveFilesystem(const QString &name)
    {
        auto *fs = new FakeFilesystem(name, &m_calls);
        fs->moveToThread(&m_thread);
        m_filesystems << fs;
        return fs;
    }

    // Connects, serves the tree and takes the daemon's name; the error, or
    // empty when the fake is up.
    QString start()
    {
        m_manager.moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), m_connectionName);
        if (!bus.isConnected())
            return bus.lastError().message();
        for (FakeFilesystem *fs : std::as_const(m_filesystems))
            if (!bus.registerObject(blockPath(fs->name), fs, QDBusConnection::ExportAllSlots))
                return "cannot serve " + fs->name;
        if (!bus.registerObject(fakeudisks2::kRoot, &m_manager, QDBusConnection::ExportAllSlots) ||
            !bus.registerService(fakeudisks2::kService))
            return QStringLiteral("cannot serve the object manager");
        return {};
    }

    QDBusConnection connection() const { return QDBusConnection(m_connectionName); }
    QStringList takeCalls() { return m_calls.take(); }

private:
    QString m_connectionName;
    QThread m_thread;
    FakeObjectManager m_manager;
    QList<FakeFilesystem *> m_filesystems;
    FakeCallLog m_calls;
};
