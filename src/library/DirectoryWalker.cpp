#include "library/DirectoryWalker.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kMinNameLength = 20;
constexpr qsizetype kMaxNameLength = 22;
// Folders below the one walked whose descriptors stay open; the others are
// reopened through ".." on the way back up. With the folder walked, the one
// being read and its reading handle, the walk never holds more than this plus four.
constexpr std::size_t kOpenFolders = 16;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool endsWithAvi(const char *name, std::size_t length)
{
    if (length < 4)
        return false;
    const char *ext = name + length - 4;
    return ext[0] == '.' && (ext[1] | 0x20) == 'a' && (ext[2] | 0x20) == 'v' &&
           (ext[3] | 0x20) == 'i';
}

// Nearly every name on a card is ASCII and needs no decoding.
bool isAscii(QByteArrayView name)
{
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A name that is not valid UTF-8 decodes to replacement characters, and the
// decoded path names another file or none; only a round trip tells.
bool decodesExactly(QByteArrayView name)
{
    return isAscii(name) || QString::fromUtf8(name).toUtf8() == name;
}

// open() takes paths up to PATH_MAX; a deeper folder is opened one name at a
// time, each relative to the last.
int openFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), kFolderFlags);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return fd;
    int at = ::open("/", kFolderFlags);
    for (const QByteArray &name : path.split('/')) {
        if (at < 0 || name.isEmpty())
            continue;
        const int next = ::openat(at, name.constData(), kFolderFlags);
        const int error = errno;
        ::close(at);
        at = next;
        errno = error;
    }
    return at;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

struct DirectoryWalker::Frame
{
    dev_t dev = 0;
    ino_t ino = 0;
    // Open for the folder walked and the deepest few; -1 otherwise.
    int fd = -1;
    // Bytes of the walk's shared path up to this folder (0 for "/").
    qsizetype pathLength = 0;
    // Every name from the top down to here is valid UTF-8.
    bool decodable = true;
    // Still taking recordings; false once the limit has stopped it.
    bool collecting = true;
    // Names of the subfolders still to walk, in the order they were read.
    std::vector<QByteArray> subfolders;
    std::size_t next = 0;

    bool isSameFolder(int otherFd) const
    {
        struct stat st;
        return ::fstat(otherFd, &st) == 0 && st.st_dev == dev && st.st_ino == ino;
    }
};

DirectoryWalker::DirectoryWalker(std::function<bool()> keepGoing) : _keepGoing(std::move(keepGoing))
{}

bool DirectoryWalker::acceptsName(QStringView path)
{
    QStringView name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name = name.left(dot);
    if (name.size() < kMinNameLength || name.size() > kMaxNameLength)
        return false;
    // A recorder prefix must leave room for the 15-character time text; the
    // digits themselves are judged later, when the time is read.
    for (const auto &[prefix, start] :
         {std::pair{QLatin1StringView("alwa_"), 5}, std::pair{QLatin1StringView("motion_"), 7},
          std::pair{QLatin1StringView("event_"), 6}}) {
        if (name.startsWith(prefix))
            return name.size() >= start + 15;
    }
    return true;
}

QString DirectoryWalker::absoluteFolder(const QString &folder, QString *errorText)
{
    if (QDir::isAbsolutePath(folder))
        return QDir::cleanPath(folder);
    // Not QDir::currentPath(): it answers an empty text when its getcwd()
    // fails (a current folder deeper than the system's path limit, or one
    // removed), and the folder would then be taken from the root of the file
    // system. The C library's own buffer takes a path of any length.
    char *cwd = ::getcwd(nullptr, 0);
    if (!cwd) {
        if (errorText)
            *errorText =
                QStringLiteral("cannot resolve the current folder: ") + qt_error_string(errno);
        return {};
    }
    const QByteArray bytes(cwd);
    std::free(cwd);
    // Linux answers "(unreachable)/..." for a folder outside this process's root.
    if (!bytes.startsWith('/') || !decodesExactly(bytes)) {
        if (errorText)
            *errorText = QStringLiteral("cannot resolve the current folder: its path cannot be "
                                        "given as text");
        return {};
    }
    return QDir::cleanPath(QString::fromUtf8(bytes) + u'/' + folder);
}

void DirectoryWalker::report(Problem::Kind kind, const QByteArray &path, int error) const
{
    if (_problems)
        _problems({kind, path.isEmpty() ? QByteArrayLiteral("/") : path, error});
}

DirectoryWalker::Result DirectoryWalker::walk(const QString &folder, QList<ORVMediaPtr> &array)
{
    _visited.clear();
    Result result;
    if (folder.isEmpty())
        return result;
    // Made absolute and clean once here, as ORVMedia::parsePath() would, so
    // that every recording can share its folder's text.
    const QString root = absoluteFolder(folder, &result.error);
    if (root.isEmpty())
        return result;
    QByteArray path = QFile::encodeName(root);
    if (path == "/")
        path.clear(); // entries are joined with their own slash

    std::vector<Frame> stack;
    Frame top;
    top.fd = path.isEmpty() ? ::open("/", kFolderFlags) : openFolder(path);
    struct stat st;
    if (top.fd < 0 || ::fstat(top.fd, &st) != 0) {
        report(Problem::UnreadableFolder, path, errno);
        if (top.fd >= 0)
            ::close(top.fd);
        return result;
    }
    top.dev = st.st_dev;
    top.ino = st.st_ino;
    top.pathLength = path.size();
    _visited.insert({st.st_dev, st.st_ino});
    const bool finished = readFolder(top, path, array, result);
    stack.push_back(std::move(top));

    bool going = finished;
    while (going && !stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next < frame.subfolders.size()) {
            if (enter(stack, path)) {
                going = readFolder(stack.back(), path, array, result);
                // Only a folder that will be gone back to needs the room.
                if (!stack.back().subfolders.empty())
                    keepFewOpen(stack, stack.size() - 1);
            } else {
                going = keepGoing();
            }
            continue;
        }
        const int childFd = frame.fd;
        stack.pop_back();
        if (!stack.empty()) {
            path.truncate(stack.back().pathLength);
            if (stack.back().fd < 0)
                reopenParent(stack, path, childFd);
        }
        ::close(childFd);
    }
    for (const Frame &frame : stack) {
        if (frame.fd >= 0)
            ::close(frame.fd);
    }
    return result;
}

// Opens the next subfolder of the top frame and pushes it. A folder that
// cannot be opened, or was walked already, is passed over (false): the top
// frame stays as it was.
bool DirectoryWalker::enter(std::vector<Frame> &stack, QByteArray &path)
{
    Frame &parent = stack.back();
    const QByteArray name = std::move(parent.subfolders[parent.next++]);
    Frame child;
    child.decodable = parent.decodable && decodesExactly(name);
    child.collecting = parent.collecting;
    path.append('/').append(name);
    child.pathLength = path.size();
    // Links are followed: a linked folder is walked like any other.
    child.fd = ::openat(parent.fd, name.constData(), kFolderFlags);
    struct stat st;
    if (child.fd < 0 || ::fstat(child.fd, &st) != 0) {
        report(Problem::UnreadableFolder, path, errno);
        if (child.fd >= 0)
            ::close(child.fd);
        path.truncate(parent.pathLength);
        return false;
    }
    if (!_visited.insert({st.st_dev, st.st_ino}).second) {
        ::close(child.fd);
        path.truncate(parent.pathLength);
        return false;
    }
    child.dev = st.st_dev;
    child.ino = st.st_ino;
    stack.push_back(std::move(child));
    return true;
}

// Only the deepest few frames up to `last` keep their descriptors; the first
// (the folder walked) always does.
void DirectoryWalker::keepFewOpen(std::vector<Frame> &stack, std::size_t last)
{
    if (last > kOpenFolders && stack[last - kOpenFolders].fd >= 0) {
        ::close(stack[last - kOpenFolders].fd);
        stack[last - kOpenFolders].fd = -1;
    }
}

// Gives the top frame its descriptor again after a child (still open as
// childFd) is done. Its ".." is tried first; when that is another folder (the
// child was reached through a link) the way down from the nearest open
// ancestor is taken again by name. A folder on that way that is no longer the
// one walked ends its frames: they are reported and dropped.
bool DirectoryWalker::reopenParent(std::vector<Frame> &stack, QByteArray &path, int childFd)
{
    Frame &parent = stack.back();
    const int up = ::openat(childFd, "..", kFolderFlags);
    if (up >= 0 && parent.isSameFolder(up)) {
        parent.fd = up;
        return true;
    }
    if (up >= 0)
        ::close(up);
    std::size_t open = stack.size() - 1;
    while (stack[open].fd < 0)
        --open; // the first frame always is
    for (std::size_t i = open + 1; i < stack.size(); ++i) {
        const qsizetype start = stack[i - 1].pathLength + 1;
        const QByteArray name = path.mid(start, stack[i].pathLength - start);
        const int fd = ::openat(stack[i - 1].fd, name.constData(), kFolderFlags);
        if (fd < 0 || !stack[i].isSameFolder(fd)) {
            const int error = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            report(Problem::FolderChanged, path.left(stack[i].pathLength), error);
            while (stack.size() > i) {
                if (stack.back().fd >= 0)
                    ::close(stack.back().fd);
                stack.pop_back();
            }
            path.truncate(stack.back().pathLength);
            return false;
        }
        stack[i].fd = fd;
        keepFewOpen(stack, i);
    }
    return true;
}

// Reads the frame's folder to its end: recordings are collected (or counted
// once the limit has stopped the folder), subfolders are kept for later.
// False when keepGoing() asks to stop.
bool DirectoryWalker::readFolder(Frame &frame, QByteArray &path, QList<ORVMediaPtr> &array,
                                 Result &result)
{
    // Its own descriptor for the reading handle: the frame's stays open for
    // opening the subfolders later.
    const int readFd = ::fcntl(frame.fd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = readFd >= 0 ? ::fdopendir(readFd) : nullptr;
    if (!dir) {
        report(Problem::UnreadableFolder, path, errno);
        if (readFd >= 0)
            ::close(readFd);
        return keepGoing();
    }
    // Decoded once per folder, on its first candidate, and shared by its recordings.
    QString folder;
    QString prefix;
    bool going = true;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                report(Problem::UnreadableFolder, path, errno);
            break;
        }
        const char *name = entry->d_name;
        if (isDotOrDotDot(name))
            continue;
        if (!keepGoing()) {
            going = false;
            break;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target;
            isFolder = ::fstatat(frame.fd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        const std::size_t length = std::strlen(name);
        if (isFolder) {
            frame.subfolders.emplace_back(name, qsizetype(length));
            continue;
        }
        // A UTF-8 name is never shorter in bytes than in UTF-16 units, nor more
        // than three times longer; most names are rejected before decoding.
        if (!endsWithAvi(name, length) || length - 4 < std::size_t(kMinNameLength) ||
            length - 4 > std::size_t(kMaxNameLength) * 3)
            continue;
        if (prefix.isEmpty()) {
            folder = path.isEmpty() ? QStringLiteral("/") : QString::fromUtf8(path);
            prefix = path.isEmpty() ? folder : folder + u'/';
        }
        // The path the recording keeps, made in one piece: the file name is
        // judged on it rather than in a string of its own.
        const QByteArrayView bytes(name, qsizetype(length));
        const bool ascii = isAscii(bytes);
        QString filePath;
        filePath.reserve(prefix.size() + qsizetype(length));
        filePath += prefix;
        if (ascii)
            filePath += QLatin1StringView(bytes);
        else
            filePath += QString::fromUtf8(bytes);
        const QStringView fileName = QStringView(filePath).sliced(prefix.size());
        if (!acceptsName(fileName))
            continue;
        if (!frame.decodable || (!ascii && fileName.toUtf8() != bytes)) {
            report(Problem::UndecodablePath, path + '/' + bytes.toByteArray(), 0);
            continue;
        }
        if (!frame.collecting) {
            ++result.leftOut;
            continue;
        }
        array.append(std::make_shared<ORVMedia>(folder, std::move(filePath)));
        // The recorder's limit stops this folder only; enclosing folders go on.
        if (_limit > 0 && array.size() >= _limit)
            frame.collecting = false;
    }
    ::closedir(dir);
    return going;
}

QList<ORVMediaPtr> DirectoryWalker::scan(const QString &folder, Result *result)
{
    QList<ORVMediaPtr> medias;
    const Result walked = walk(folder, medias);
    if (result)
        *result = walked;
    sortByDate(medias);
    return medias;
}

void DirectoryWalker::sortByDate(QList<ORVMediaPtr> &medias)
{
    // Stable, so that front and rear files of one moment keep the walk's order.
    struct Keyed
    {
        qint64 time;
        int division;
        ORVMediaPtr media;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(medias.size()));
    for (const ORVMediaPtr &media : medias) {
        qint64 time = 0;
        if (!media->timeKey(&time)) {
            // Fields set from outside: fall back to the full comparison.
            std::stable_sort(
                medias.begin(), medias.end(),
                [](const ORVMediaPtr &a, const ORVMediaPtr &b) { return a->compareDate(*b) < 0; });
            return;
        }
        keyed.push_back({time, media->mediaDivision(), nullptr});
    }
    // Moved, not copied, in and out: a copy's count goes up and down on every
    // recording, scattered over the heap once sorted.
    for (qsizetype i = 0; i < medias.size(); ++i)
        keyed[std::size_t(i)].media = std::move(medias[i]);
    // Within one second, the higher division (event) comes first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.time != b.time ? a.time < b.time : a.division > b.division;
    });
    for (qsizetype i = 0; i < medias.size(); ++i)
        medias[i] = std::move(keyed[std::size_t(i)].media);
}
