#include "desktop/ORVCardArrival.h"

#include "common/Logging.h"
#include "settings/FileData.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace {

// The folders the recorder makes on the card it formats and records into.
constexpr const char *kRecorderFolders[] = {"AlwaysMovie", "EventMovie", "MotionMovie"};
const QString kConfigFile = QStringLiteral("config.bin");

} // namespace

ORVCardArrival::ORVCardArrival(VolumeSource &volumes, QObject *parent)
    : QObject(parent), m_volumes(volumes)
{}

ORVCardArrival::~ORVCardArrival()
{
    if (m_watcher)
        m_watcher->waitForFinished();
}

bool ORVCardArrival::isRecorderCard(const QString &mountPath)
{
    if (mountPath.isEmpty())
        return false;
    // FAT keeps names as written and matches them in any case; a card written
    // by another tool may spell them otherwise, so the names are compared
    // without case. Only the top is read: a card's tree may be large.
    const QFileInfoList top = QDir(mountPath).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : top) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            for (const char *folder : kRecorderFolders)
                if (name.compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
                    return true;
        } else if (entry.isFile() && name.compare(kConfigFile, Qt::CaseInsensitive) == 0 &&
                   entry.size() == qint64(_FILEDATA::kSize)) {
            return true;
        }
    }
    return false;
}

bool ORVCardArrival::isOnVolume(const QString &folder, const QString &mountPath)
{
    if (folder.isEmpty() || mountPath.isEmpty())
        return false;
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    const QString m = QDir::cleanPath(QDir(mountPath).absolutePath());
    if (m == QLatin1String("/"))
        return true;
    // "/media/NIVO2" is not on "/media/NIVO".
    return f == m || f.startsWith(m + QLatin1Char('/'));
}

QList<ArrivedVolume> ORVCardArrival::examine(const QList<VolumeDescription> &listed,
                                             bool lookAtTops)
{
    QList<ArrivedVolume> volumes;
    for (const VolumeDescription &v : listed) {
        if (v.mountPath.isEmpty())
            continue;
        ArrivedVolume a;
        a.deviceName = v.deviceName;
        a.mountPath = v.mountPath;
        a.label = v.volumeName;
        // A fixed disk that holds a copy of the card's folders is not a card
        // being inserted.
        a.recorderCard = lookAtTops && v.removable && isRecorderCard(v.mountPath);
        volumes.append(a);
    }
    return volumes;
}

ORVCardArrival::Changes ORVCardArrival::compare(const QList<ArrivedVolume> &before,
                                                const QList<ArrivedVolume> &after)
{
    const auto contains = [](const QList<ArrivedVolume> &list, const ArrivedVolume &v) {
        for (const ArrivedVolume &o : list)
            if (o.sameVolume(v))
                return true;
        return false;
    };
    Changes changes;
    for (const ArrivedVolume &v : after)
        if (v.recorderCard && !contains(before, v))
            changes.arrivedCards.append(v);
    for (const ArrivedVolume &v : before)
        if (!contains(after, v))
            changes.removed.append(v);
    return changes;
}

QString ORVCardArrival::displayLabel(const ArrivedVolume &volume)
{
    if (!volume.label.trimmed().isEmpty())
        return volume.label;
    const QString folder = QFileInfo(QDir::cleanPath(volume.mountPath)).fileName();
    return folder.isEmpty() ? QDir::toNativeSeparators(volume.mountPath) : folder;
}

void ORVCardArrival::learnVolumes(const QList<VolumeDescription> &listed)
{
    // What arrives is told apart from what was there by membership alone, so
    // the cards' tops need not be read for it.
    if (std::exchange(m_listed, true))
        return;
    m_known = examine(listed, false);
}

void ORVCardArrival::formatStarted(const QString &deviceName)
{
    m_formatted.insert(deviceName, std::nullopt);
}

void ORVCardArrival::formatFinished(const QString &deviceName)
{
    // A scan already under way may have listed the card while it was unmounted.
    m_formatted.insert(deviceName, m_scansStarted);
}

bool ORVCardArrival::removedByFormat(const ArrivedVolume &volume) const
{
    const auto it = m_formatted.constFind(volume.deviceName);
    return it != m_formatted.cend() && (!it.value() || m_scanNumber <= *it.value());
}

void ORVCardArrival::rescan()
{
    if (m_watcher) {
        m_pending = true;
        return;
    }
    startScan();
}

void ORVCardArrival::startScan()
{
    m_pending = false;
    m_scanNumber = ++m_scansStarted;
    m_watcher = new QFutureWatcher<std::optional<QList<ArrivedVolume>>>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ORVCardArrival::finishScan);
    VolumeSource *source = &m_volumes;
    // The listing waits on the volume service and the look at each top on
    // the card itself: neither may hold up the window.
    m_watcher->setFuture(QtConcurrent::run([source]() -> std::optional<QList<ArrivedVolume>> {
        QList<VolumeDescription> listed;
        if (!source->listVolumes(&listed, nullptr))
            return std::nullopt;
        return examine(listed);
    }));
}

void ORVCardArrival::finishScan()
{
    const std::optional<QList<ArrivedVolume>> result = m_watcher->result();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    // No answer is not "no volumes": nothing was removed, nothing arrived.
    if (result) {
        const bool first = !std::exchange(m_listed, true);
        const Changes changes = compare(m_known, *result);
        m_known = *result;
        for (const ArrivedVolume &v : changes.removed) {
            if (isOnVolume(m_openFolder, v.mountPath))
                m_openFolder.clear();
            Q_EMIT volumeRemoved(v);
        }
        for (auto it = m_formatted.begin(); it != m_formatted.end();) {
            const bool ended = it.value() && m_scanNumber > *it.value();
            const bool listed =
                std::any_of(result->begin(), result->end(),
                            [&](const ArrivedVolume &v) { return v.deviceName == it.key(); });
            it = ended && !listed ? m_formatted.erase(it) : std::next(it);
        }
        if (!first) {
            for (const ArrivedVolume &card : changes.arrivedCards) {
                if (m_formatted.contains(card.deviceName) ||
                    isOnVolume(m_openFolder, card.mountPath))
                    continue;
                qCInfo(lcSdCard, "recorder card %s at %s", qUtf8Printable(card.deviceName),
                       qUtf8Printable(card.mountPath));
                Q_EMIT cardArrived(card);
            }
        }
    }
    if (m_pending)
        startScan();
    Q_EMIT rescanned();
}

#include "moc_ORVCardArrival.cpp"
