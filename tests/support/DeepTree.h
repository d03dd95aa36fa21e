#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A chain of folders, each named "d", `depth` levels below an existing
// folder. Its paths grow far past PATH_MAX, so it is made and removed one
// level at a time relative to descriptors, never by path.
namespace DeepTree {

// Where to make one: in memory where the machine offers it, since a disk
// mounted with discard spends milliseconds on each removed folder.
inline QString scratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/orv-deep-XXXXXX");
}

// `files` names an empty file to create in the folder of a level (0 is the
// given folder itself). Returns false when any step fails.
inline bool make(const QString &root, int depth, const std::map<int, QByteArray> &files = {})
{
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0; ++level) {
        if (const auto it = files.find(level); it != files.end()) {
            const int file =
                ::openat(fd, it->second.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (file < 0)
                break;
            ::close(file);
        }
        if (level == depth) {
            ::close(fd);
            return true;
        }
        const int next = ::mkdirat(fd, "d", 0755) == 0
                             ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(fd);
        fd = next;
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}

// The folder `level` levels down, opened; -1 when it cannot be.
inline int openLevel(const QString &root, int level)
{
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < level && fd >= 0; ++i) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Removes the chain below root: at each level from the bottom up, the files
// there, then the level's folder itself.
inline bool remove(const QString &root)
{
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    while (fd >= 0) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            break;
        ::close(fd);
        fd = next;
        ++depth;
    }
    if (fd < 0)
        return false;
    for (;;) {
        DIR *dir = ::fdopendir(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        if (!dir)
            break;
        while (const dirent *entry = ::readdir(dir)) {
            if (entry->d_type != DT_DIR)
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
        if (depth == 0)
            break;
        const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = up;
        if (fd < 0 || ::unlinkat(fd, "d", AT_REMOVEDIR) != 0)
            break;
        --depth;
    }
    if (fd >= 0)
        ::close(fd);
    return depth == 0;
}

} // namespace DeepTree
