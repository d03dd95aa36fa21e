#pragma once

#include "library/ORVMedia.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <sys/types.h>

// The folder walk behind ORVMediaList: lists each folder in the order the file
// system returns it, hidden entries included, and collects the recorder's AVI
// files. Each folder is walked once per walk (by device and inode), so a link
// back to an ancestor cannot make the walk endless. Regular files cost no stat:
// the entry type from readdir says enough.
class DirectoryWalker
{
public:
    // keepGoing is asked between entries; false abandons the walk.
    explicit DirectoryWalker(std::function<bool()> keepGoing = {});

    void walk(const QString &folder, QList<ORVMediaPtr> &array);
    // walk() then a stable sort by recording time.
    QList<ORVMediaPtr> scan(const QString &folder);

    // The recorder-name filter on the path's base name.
    static bool acceptsName(QStringView path);
    // Stable ascending sort with ORVMedia::compareDate().
    static void sortByDate(QList<ORVMediaPtr> &medias);

private:
    void walkFolder(int fd, QByteArray &path, QList<ORVMediaPtr> &array);
    bool keepGoing() const { return !_keepGoing || _keepGoing(); }

    std::function<bool()> _keepGoing;
    std::set<std::pair<dev_t, ino_t>> _visited;
};
