#pragma once

#include "library/DirectoryWalker.h"
#include "library/ORVMedia.h"
#include "library/ORVMediaListDelegate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The sorted recordings of a folder tree. setDirectoryPath() scans the tree on
// the global thread pool into a list of its own and publishes it whole on this
// object's thread, so readers on that thread never see a half-filled list.
// A scan started while another runs supersedes it: only the last folder's list
// is published, and the delegate and the signal hear of it once.
class ORVMediaList : public QObject
{
    Q_OBJECT
public:
    // The recorder's limit: a folder stops listing once this many are collected.
    static constexpr qsizetype kMediaLimit = DirectoryWalker::kDefaultLimit;

    explicit ORVMediaList(QObject *parent = nullptr);
    ~ORVMediaList() override;
    static std::unique_ptr<ORVMediaList> mediaList();

    // std::nullopt means "no path": nothing is scanned and the list stays.
    // Any text, even empty, is stored and scanned (again, if the same).
    void setDirectoryPath(const std::optional<QString> &path);
    const QString &directoryPath() const { return _directoryPath; }

    qsizetype count() const { return _medias.size(); }
    // Null when index is not below count().
    ORVMediaPtr mediaAtIndex(qsizetype index) const;
    void addMedia(const ORVMediaPtr &media);
    const QList<ORVMediaPtr> &medias() const { return _medias; }
    void setMedias(const QList<ORVMediaPtr> &medias) { _medias = medias; }
    // Recordings the last scan found but left out because of the limit; the
    // window says so rather than pass the list off as the whole folder.
    qsizetype leftOutCount() const { return _leftOut; }

    ORVMediaListDelegate *delegate() const { return _delegate; }
    void setDelegate(ORVMediaListDelegate *delegate) { _delegate = delegate; }

    // A recording for the path when its base name passes the recorder-name
    // filter, else null.
    static ORVMediaPtr createMediaByPath(const QString &path);
    // Appends every accepted file under folder (all levels, each folder once).
    static void eachDir(const QString &folder, QList<ORVMediaPtr> &array);
    // The whole scan on the calling thread: walk, then sort by recording time.
    static QList<ORVMediaPtr> scanDirectory(const QString &folder);

Q_SIGNALS:
    // The same report as the delegate's, for widgets that prefer a connection.
    void mediaListChanged();

private:
    struct Scan
    {
        QList<ORVMediaPtr> medias;
        qsizetype leftOut = 0;
    };
    static Scan scanFolder(const QString &folder, std::function<bool()> keepGoing);
    void publish(Scan scan);

    QList<ORVMediaPtr> _medias;
    qsizetype _leftOut = 0;
    QString _directoryPath;
    ORVMediaListDelegate *_delegate = nullptr;
    // Bumped by every scan; a walk whose number is no longer current stops
    // early and its result is dropped. Shared so a running walk may outlive us.
    std::shared_ptr<std::atomic<quint64>> _generation;
};
