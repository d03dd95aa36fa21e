#include "library/ORVMediaList.h"

#include "library/DirectoryWalker.h"

#include <QAbstractEventDispatcher>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

ORVMediaList::ORVMediaList(QObject *parent)
    : QObject(parent), _generation(std::make_shared<std::atomic<quint64>>(0))
{}

ORVMediaList::~ORVMediaList()
{
    // A running walk sees the change and stops; its result has nowhere to go.
    ++*_generation;
}

std::unique_ptr<ORVMediaList> ORVMediaList::mediaList()
{
    return std::make_unique<ORVMediaList>();
}

void ORVMediaList::setDirectoryPath(const std::optional<QString> &given)
{
    if (!given)
        return;
    const QString path = *given;
    _directoryPath = path;
    const quint64 generation = ++*_generation;
    const auto current = _generation;
    const auto isCurrent = [current, generation] { return current->load() == generation; };

    // Without an event loop nobody would deliver the result: scan here instead.
    if (!QAbstractEventDispatcher::instance(thread())) {
        publish(scanFolder(path, isCurrent));
        return;
    }
    // The watcher reports through this thread's event loop even when the walk
    // is already over, so the delegate never runs inside setDirectoryPath();
    // as our child it takes the report with it if we go first.
    auto *watcher = new QFutureWatcher<Scan>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, isCurrent] {
        watcher->deleteLater();
        // A later setDirectoryPath() has superseded this scan.
        if (isCurrent())
            publish(watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run([path, isCurrent] { return scanFolder(path, isCurrent); }));
}

ORVMediaList::Scan ORVMediaList::scanFolder(const QString &folder, std::function<bool()> keepGoing)
{
    Scan scan;
    DirectoryWalker::Result result;
    scan.medias = DirectoryWalker(std::move(keepGoing)).scan(folder, &result);
    scan.leftOut = result.leftOut;
    return scan;
}

void ORVMediaList::publish(Scan scan)
{
    _medias = std::move(scan.medias);
    _leftOut = scan.leftOut;
    if (_delegate)
        _delegate->mediaListChanged(this);
    Q_EMIT mediaListChanged();
}

ORVMediaPtr ORVMediaList::mediaAtIndex(qsizetype index) const
{
    if (index < 0 || index >= _medias.size())
        return nullptr;
    return _medias[index];
}

void ORVMediaList::addMedia(const ORVMediaPtr &media)
{
    _medias.append(media);
}

ORVMediaPtr ORVMediaList::createMediaByPath(const QString &path)
{
    return DirectoryWalker::acceptsName(path) ? ORVMedia::mediaWithPath(path) : nullptr;
}

void ORVMediaList::eachDir(const QString &folder, QList<ORVMediaPtr> &array)
{
    DirectoryWalker().walk(folder, array);
}

QList<ORVMediaPtr> ORVMediaList::scanDirectory(const QString &folder)
{
    return DirectoryWalker().scan(folder);
}

#include "moc_ORVMediaList.cpp"
