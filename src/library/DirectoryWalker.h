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

// The folder walk behind ORVMediaList: lists each folder, hidden entries
// included, and collects the recorder's AVI files. A folder's own recordings
// are taken as its entries are read; its subfolders are walked afterwards, in
// the order the file system returned them.
//
// The walk keeps its own stack instead of recursing, so a tree of any depth
// costs memory in proportion to its size and never the thread's stack. Only a
// few folder descriptors stay open at a time: a folder's entries are read in
// one go, and going back up reopens the parent through "..", checked by device
// and inode, since paths in a deep tree grow past what open() takes.
//
// Each folder is walked once per walk (by device and inode), so a link back to
// an ancestor cannot make the walk endless. Regular files cost no stat: the
// entry type from readdir says enough.
class DirectoryWalker
{
public:
    // Something the walk met and could not list, for callers that report it.
    struct Problem
    {
        enum Kind
        {
            // A folder that could not be opened or read to its end.
            UnreadableFolder,
            // A folder that changed while it was walked; its remaining
            // subfolders are not reached.
            FolderChanged,
            // A recording whose path is not valid UTF-8: its name could not be
            // given back to the file system unchanged, so it is left out.
            UndecodablePath,
        };
        Kind kind;
        QByteArray path; // the path's own bytes
        int error = 0;   // errno, where the system gave one
    };
    using ProblemSink = std::function<void(const Problem &)>;

    // How a walk went. False only when it could not start at all.
    struct Result
    {
        // Why the walk could not start (the current folder cannot be known,
        // so a relative folder cannot be made absolute); empty when it ran.
        QString error;
        // Recordings found once the limit had stopped their folder: counted,
        // not collected.
        qsizetype leftOut = 0;
        explicit operator bool() const { return error.isEmpty(); }
    };

    // The recorder's rule, as the window applies it.
    static constexpr qsizetype kDefaultLimit = 15000;

    // keepGoing is asked between entries; false abandons the walk.
    explicit DirectoryWalker(std::function<bool()> keepGoing = {});

    // Once the collection holds `limit` recordings, the folder being read
    // stops collecting (and its subfolders with it); the folders around it go
    // on, so the total may pass the limit by what later folders add. Zero
    // means no limit.
    void setLimit(qsizetype limit) { _limit = limit; }
    void setProblemSink(ProblemSink sink) { _problems = std::move(sink); }

    Result walk(const QString &folder, QList<ORVMediaPtr> &array);
    // walk() then a stable sort by recording time.
    QList<ORVMediaPtr> scan(const QString &folder, Result *result = nullptr);

    // The recorder-name filter on the path's base name.
    static bool acceptsName(QStringView path);
    // Stable ascending sort with ORVMedia::compareDate().
    static void sortByDate(QList<ORVMediaPtr> &medias);
    // The absolute, clean form of folder; empty when it is relative and the
    // current folder cannot be known (errorText then says why).
    static QString absoluteFolder(const QString &folder, QString *errorText = nullptr);

private:
    struct Frame;

    bool readFolder(Frame &frame, QByteArray &path, QList<ORVMediaPtr> &array, Result &result);
    bool enter(std::vector<Frame> &stack, QByteArray &path);
    static void keepFewOpen(std::vector<Frame> &stack, std::size_t last);
    bool reopenParent(std::vector<Frame> &stack, QByteArray &path, int childFd);
    void report(Problem::Kind kind, const QByteArray &path, int error) const;
    bool keepGoing() const { return !_keepGoing || _keepGoing(); }

    std::function<bool()> _keepGoing;
    ProblemSink _problems;
    qsizetype _limit = kDefaultLimit;
    std::set<std::pair<dev_t, ino_t>> _visited;
};
