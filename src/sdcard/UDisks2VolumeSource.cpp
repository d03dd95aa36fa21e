/*
 * Reads and changes mounted volumes through the UDisks2 daemon over D-Bus. Every query fetches the
 * daemon's whole object tree with one blocking GetManagedObjects call and then walks it.
 * listVolumes keeps objects with both Block and Filesystem that have a mount point; describeDevice
 * and filesystemObject match an object by its Device node. describe() fills a VolumeDescription by
 * joining the Block with its Drive object. Mount, unmount and relabel first resolve the node to
 * its Filesystem object path, then call that interface's method; daemon signals are turned into
 * volumesChanged.
 */
#include "sdcard/UDisks2VolumeSource.h"

#include "common/Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>
#include <QThread>

#include <algorithm>

namespace {

// Service, path and interface names of the UDisks2 API and of the standard D-Bus interfaces it is
// reached through.
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kPartition = QStringLiteral("org.freedesktop.UDisks2.Partition");
// Drive.ConnectionBus reports "usb" in lower case. describe() maps it to "USB" so deviceProtocol
// matches what VolumeDescription documents; other buses pass through unchanged.
const QString kUsbBus = QStringLiteral("usb");
const QString kUsbProtocol = QStringLiteral("USB");

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

// D-Bus byte strings (device nodes, mount points) end with a zero byte.
QString fromByteString(const QByteArray &bytes)
{
    // Cuts at the first zero byte, so "/dev/sdb1\0" gives "/dev/sdb1". Bytes without a zero byte
    // are taken whole.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? bytes : bytes.left(end));
}

QByteArray byteArrayOf(const QVariant &value)
{
    // A property arrives either already demarshalled as a QByteArray or still as a QDBusArgument.
    // Only an "ay" argument is converted; any other shape yields an empty array.
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return value.toByteArray();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto arg = value.value<QDBusArgument>();
        if (arg.currentSignature() == QLatin1String("ay"))
            return qdbus_cast<QByteArray>(arg);
    }
    return {};
}

QList<QByteArray> byteArrayListOf(const QVariant &value)
{
    // Handles the same two shapes as byteArrayOf, for the "aay" MountPoints list. An unknown shape
    // gives an empty list, which reads as not mounted.
    if (value.metaType() == QMetaType::fromType<QList<QByteArray>>())
        return value.value<QList<QByteArray>>();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto arg = value.value<QDBusArgument>();
        if (arg.currentSignature() == QLatin1String("aay"))
            return qdbus_cast<QList<QByteArray>>(arg);
    }
    return {};
}

// Any block device, mounted or not; mountPath is its first mount point.
VolumeDescription describe(const QDBusObjectPath &path, const InterfaceMap &interfaces,
                           const ManagedObjects &objects)
{
    // operator[] on a const QMap returns a default value for a missing key. An object without that
    // interface therefore gives an empty map, and every field read from it keeps its default.
    const QVariantMap &block = interfaces[kBlock];
    // The Block's Drive property is an object path, looked up in the same tree to reach its Drive
    // interface. A path absent from the tree gives an empty map, leaving removable false and the
    // protocol empty.
    const QVariantMap drive =
        objects.value(block.value("Drive").value<QDBusObjectPath>()).value(kDrive);
    const QList<QByteArray> mounts = byteArrayListOf(interfaces[kFilesystem].value("MountPoints"));

    VolumeDescription v;
    if (!mounts.isEmpty())
        v.mountPath = fromByteString(mounts.first());
    v.removable = drive.value("Removable").toBool() || drive.value("MediaRemovable").toBool();
    const QString bus = drive.value("ConnectionBus").toString();
    v.deviceProtocol = bus == kUsbBus ? kUsbProtocol : bus;
    v.mediaWritable = !block.value("ReadOnly").toBool();
    v.mediaWhole = !interfaces.contains(kPartition);
    v.mediaSize = block.value("Size").toULongLong();
    v.volumeName = block.value("IdLabel").toString();
    v.deviceName = fromByteString(byteArrayOf(block.value("Device")));
    v.deviceModel = drive.value("Model").toString();
    v.mediaPath = path.path();
    v.driveSerial = drive.value("Serial").toString();
    v.filesystemUuid = block.value("IdUUID").toString();
    return v;
}

// The daemon's whole object tree in one call; false with the reason when the
// bus or the daemon does not answer.
bool fetchObjects(const QDBusConnection &bus, ManagedObjects *objects, QString *errorText)
{
    // Every failure is logged and, when the caller passed errorText, its reason is stored there;
    // then false is returned.
    const auto fail = [errorText](const QString &reason) {
        qCWarning(lcSdCard, "error=%s", qUtf8Printable(reason));
        if (errorText)
            *errorText = reason;
        return false;
    };
    if (!bus.isConnected())
        return fail(QStringLiteral("cannot reach the volume service (UDisks2): no connection to "
                                   "the system bus"));
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kManagerPath, kObjectManager, "GetManagedObjects");
    const QDBusMessage reply = bus.call(call, QDBus::Block, UDisks2VolumeSource::kCallTimeoutMs);
    // An error reply, or a reply with other than exactly one argument, counts as no answer.
    // errorMessage then carries the D-Bus reason.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return fail(QStringLiteral("cannot reach the volume service (UDisks2): %1")
                        .arg(reply.errorMessage()));
    const auto arg = reply.arguments().first().value<QDBusArgument>();
    // The signature is checked before qdbus_cast, so a reply of another shape is reported as such
    // instead of being cast.
    if (arg.currentSignature() != QLatin1String("a{oa{sa{sv}}}"))
        return fail(QStringLiteral("unexpected UDisks2 reply %1").arg(arg.currentSignature()));
    *objects = qdbus_cast<ManagedObjects>(arg);
    return true;
}

void registerTypes()
{
    // The function-local static runs the registrations once, however many sources are built. They
    // must precede any qdbus_cast to these map and list types.
    static const bool registered = [] {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ManagedObjects>();
        qDBusRegisterMetaType<QList<QByteArray>>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

UDisks2VolumeSource::UDisks2VolumeSource(QObject *parent)
    : UDisks2VolumeSource(QDBusConnection::systemBus(), parent)
{}

UDisks2VolumeSource::UDisks2VolumeSource(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    registerTypes();
    // Without a connection no signals are subscribed. Every query then fails in fetchObjects and
    // returns its reason.
    if (!m_bus.isConnected())
        return;
    // Added and removed interfaces cover drives, partitions and file systems appearing or going.
    // Both signals go straight to volumesChanged.
    m_bus.connect(kService, kManagerPath, kObjectManager, "InterfacesAdded", this,
                  SLOT(onObjectsChanged(QDBusMessage)));
    m_bus.connect(kService, kManagerPath, kObjectManager, "InterfacesRemoved", this,
                  SLOT(onObjectsChanged(QDBusMessage)));
    // Mounting and unmounting only change a Filesystem's MountPoints, on
    // whichever object it is; an empty path matches them all.
    m_bus.connect(kService, QString(), kProperties, "PropertiesChanged", this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
}

QList<VolumeDescription> UDisks2VolumeSource::mountedVolumes() const
{
    QList<VolumeDescription> volumes;
    listVolumes(&volumes, nullptr);
    return volumes;
}

bool UDisks2VolumeSource::listVolumes(QList<VolumeDescription> *volumes, QString *errorText) const
{
    volumes->clear();
    ManagedObjects objects;
    if (!fetchObjects(m_bus, &objects, errorText))
        return false;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        // Only objects carrying both Block and Filesystem can be mounted volumes. The mount-point
        // check below then drops the unmounted ones.
        if (!it.value().contains(kBlock) || !it.value().contains(kFilesystem))
            continue;
        VolumeDescription v = describe(it.key(), it.value(), objects);
        if (!v.mountPath.isEmpty())
            volumes->append(v);
    }
    // The map iterates in object-path order. Sorting by device node gives the stable order
    // VolumeSource promises, and stable_sort keeps path order among equal nodes.
    std::stable_sort(volumes->begin(), volumes->end(),
                     [](const VolumeDescription &a, const VolumeDescription &b) {
                         return a.deviceName < b.deviceName;
                     });
    return true;
}

std::optional<VolumeDescription> UDisks2VolumeSource::describeDevice(const QString &deviceName,
                                                                     QString *errorText) const
{
    ManagedObjects objects;
    if (!fetchObjects(m_bus, &objects, errorText))
        return std::nullopt;
    // Unlike listVolumes, any Block matches here, with or without a file system or mount point. A
    // device that is still there after unmounting is therefore found.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it.value().contains(kBlock) &&
            fromByteString(byteArrayOf(it.value()[kBlock].value("Device"))) == deviceName)
            return describe(it.key(), it.value(), objects);
    if (errorText)
        *errorText = QStringLiteral("%1 is not there any more").arg(deviceName);
    return std::nullopt;
}

void UDisks2VolumeSource::onObjectsChanged(const QDBusMessage &)
{
    Q_EMIT volumesChanged();
}

void UDisks2VolumeSource::onPropertiesChanged(const QDBusMessage &message)
{
    const QList<QVariant> args = message.arguments();
    // The first argument of PropertiesChanged is the interface name. Only Filesystem changes, such
    // as MountPoints, trigger a refresh; property traffic on other interfaces is ignored.
    if (!args.isEmpty() && args.first().toString() == kFilesystem)
        Q_EMIT volumesChanged();
}

QString UDisks2VolumeSource::filesystemObject(const QString &deviceName, QString *errorText) const
{
    ManagedObjects objects;
    if (!fetchObjects(m_bus, &objects, errorText))
        return {};
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const InterfaceMap &interfaces = it.value();
        // Both interfaces are required, because a Block without a file system cannot be mounted,
        // unmounted or relabelled.
        if (interfaces.contains(kBlock) && interfaces.contains(kFilesystem) &&
            fromByteString(byteArrayOf(interfaces[kBlock].value("Device"))) == deviceName)
            return it.key().path();
    }
    if (errorText)
        *errorText = QStringLiteral("no file system on %1").arg(deviceName);
    return {};
}

bool UDisks2VolumeSource::callFilesystem(const QString &deviceName, const QString &method,
                                         QString *errorText)
{
    if (!m_bus.isConnected()) {
        if (errorText)
            *errorText = QStringLiteral("no connection to the system bus");
        return false;
    }
    QString object = filesystemObject(deviceName, errorText);
    // After a format the daemon probes the device again; its Filesystem
    // interface comes back only once that is done.
    for (int attempt = 0; object.isEmpty() && method == u"Mount" && attempt < 50; ++attempt) {
        // Retries happen only for Mount, every 200 ms up to 50 times, so about 10 s beyond the
        // first lookup. Each failed lookup overwrites errorText, and the last reason is the one
        // returned.
        QThread::msleep(200);
        object = filesystemObject(deviceName, errorText);
    }
    if (object.isEmpty())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, object, kFilesystem, method);
    // Filesystem methods take an options dictionary; an empty map passes no options.
    call << QVariantMap();
    // Mounting may wait for the user's authorisation: no short timeout.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 120 * 1000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (errorText)
            *errorText = reply.errorMessage();
        qCWarning(lcSdCard, "%s %s: %s", qUtf8Printable(method), qUtf8Printable(deviceName),
                  qUtf8Printable(reply.errorMessage()));
        return false;
    }
    return true;
}

bool UDisks2VolumeSource::unmountVolume(const QString &deviceName, QString *errorText)
{
    return callFilesystem(deviceName, QStringLiteral("Unmount"), errorText);
}

bool UDisks2VolumeSource::mountVolume(const QString &deviceName, QString *errorText)
{
    return callFilesystem(deviceName, QStringLiteral("Mount"), errorText);
}

bool UDisks2VolumeSource::relabelVolume(const QString &deviceName, const QString &label,
                                        QString *errorText)
{
    if (!m_bus.isConnected()) {
        if (errorText)
            *errorText = QStringLiteral("no connection to the system bus");
        return false;
    }
    // There is no retry here, unlike Mount, so the daemon must already know the file system.
    const QString object = filesystemObject(deviceName, errorText);
    if (object.isEmpty())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, object, kFilesystem, QStringLiteral("SetLabel"));
    call << label << QVariantMap();
    // Relabelling may wait for the user's authorisation: no short timeout.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 120 * 1000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (errorText)
            *errorText = reply.errorMessage();
        return false;
    }
    return true;
}

#include "moc_UDisks2VolumeSource.cpp"
