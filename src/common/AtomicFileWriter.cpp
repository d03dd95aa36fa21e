#include "common/AtomicFileWriter.h"

#include "common/RegularFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel's own limit for following links in one path.
constexpr int kMaxLinkHops = 40;
// ".NAME." + 8 hex digits + ".tmp"
constexpr qsizetype kTempExtra = 1 + 1 + 8 + 4;
constexpr qsizetype kHexDigits = 8;
const QByteArray kTempSuffix = QByteArrayLiteral(".tmp");

QString systemText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// The file a write lands on: the caller's path with its trailing symbolic
// links followed (file names are bytes; nothing is decoded on the way).
struct Target
{
    QByteArray path;
    bool exists = false;
    struct stat st = {};
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

std::optional<QByteArray> readLink(const QByteArray &path, int *error)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            *error = errno;
            return std::nullopt;
        }
        if (n < buffer.size())
            return buffer.left(n);
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<Target> resolveTarget(const QString &displayPath, QString *errorText)
{
    Target target;
    target.path = QFile::encodeName(displayPath);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        int error = 0;
        if (::lstat(target.path.constData(), &target.st) != 0) {
            error = errno;
            // A name not taken yet (or a link to one) is a new file; anything
            // else, a folder missing on the way included, fails here.
            if (error == ENOENT && !target.path.endsWith('/'))
                return target;
        } else if (!S_ISLNK(target.st.st_mode)) {
            target.exists = true;
            return target;
        } else if (const auto link = readLink(target.path, &error)) {
            target.path = link->startsWith('/') || !target.path.contains('/')
                              ? *link
                              : folderOf(target.path) + '/' + *link;
            continue;
        }
        *errorText = QStringLiteral("%1: %2").arg(displayPath, systemText(error));
        return std::nullopt;
    }
    *errorText = QStringLiteral("%1: %2").arg(displayPath, systemText(ELOOP));
    return std::nullopt;
}

// Why `st` (the target as it stands) must not be replaced; nothing when it may.
std::optional<QString> refusal(const QString &displayPath, const QByteArray &path,
                               const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is %2, not a regular file; nothing was written")
            .arg(displayPath, RegularFile::kindText(st.st_mode));
    // The administrator passes every access check, so the owner's bit is
    // asked first: a file made read-only stays so for everyone.
    if (!(st.st_mode & S_IWUSR))
        return QStringLiteral("%1 is read-only; nothing was written").arg(displayPath);
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (error != ENOENT)
            return QStringLiteral("%1: %2; nothing was written")
                .arg(displayPath, systemText(error));
    }
    return std::nullopt;
}

bool isLowerHex(QByteArrayView digits)
{
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The part of the target's name in its temporary files' names, short enough
// that the whole temporary name stays within the file system's limit.
QByteArray tempStem(const QByteArray &targetPath)
{
    return nameOf(targetPath).left(NAME_MAX - kTempExtra);
}

// Removes the temporary files that writes of this same target left behind
// when they were cut off, and nothing else: the name must be exactly this
// writer's pattern for this target, the entry a regular file (not a link),
// and old enough that no write can still be using it.
void removeLeftovers(const QByteArray &targetPath)
{
    const QByteArray prefix = '.' + tempStem(targetPath) + '.';
    const qsizetype nameLength = prefix.size() + kHexDigits + kTempSuffix.size();
    DIR *dir = ::opendir(folderOf(targetPath).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t cutoff =
        ::time(nullptr) - time_t(std::chrono::seconds(AtomicFileWriter::kLeftoverAge).count());
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != nameLength || !name.startsWith(prefix) || !name.endsWith(kTempSuffix) ||
            !isLowerHex(name.sliced(prefix.size(), kHexDigits)))
            continue;
        struct stat st = {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_mtime > cutoff)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool writeAll(int fd, QByteArrayView data, int *error)
{
    const char *p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0) {
            *error = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A name beside the target that no one else uses; created exclusively so a
// leftover or a concurrent writer is never overwritten, and never through a
// link. A file that replaces an existing one starts private (0600) and gets
// the old file's bits once it is complete, so a secret never sits in a file
// more open than the one it replaces.
int createTemporary(const QByteArray &targetPath, bool replacing, QByteArray *tempName, int *error)
{
    const QByteArray folder = folderOf(targetPath);
    const QByteArray stem = tempStem(targetPath);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray hex = QByteArray::number(QRandomGenerator::global()->generate(), 16)
                                   .rightJustified(kHexDigits, '0');
        *tempName = folder + '/' + '.' + stem + '.' + hex + kTempSuffix;
        const int fd =
            ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   replacing ? 0600 : 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            *error = errno;
            return -1;
        }
    }
    *error = EEXIST;
    return -1;
}

// Gives the new file the old one's owner (only the administrator may) and
// permission bits. Returns the failed step's name, or nothing.
const char *keepOwnerAndMode(int fd, const struct stat &old, int *error)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0) {
        *error = errno;
        return "fstat";
    }
    // On a FAT card every file has the mount's owner and mode already, and
    // changing them is refused there; only a difference is applied.
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::geteuid() == 0) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                *error = errno;
                return "chown";
            }
        } else if (now.st_gid != old.st_gid) {
            // A user may keep the group when a member of it; the owner
            // necessarily becomes the user who writes.
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        }
    }
    // After fchown, which clears the set-user and set-group bits.
    const mode_t bits = old.st_mode & 07777;
    if ((now.st_mode & 07777) != bits && ::fchmod(fd, bits) != 0) {
        *error = errno;
        return "chmod";
    }
    return nullptr;
}

// The rename itself lives in the folder's entry; flushing the folder makes it
// survive a power cut. Some file systems refuse fsync on a folder, which only
// weakens durability, so a failure here is not reported.
void syncFolder(const QByteArray &targetPath)
{
    const int fd = ::open(folderOf(targetPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFileWriter::writeFile(const QString &path, QByteArrayView data, QString *errorText)
{
    QString ignored;
    QString &error = errorText ? *errorText : ignored;
    if (path.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return false;
    }
    const std::optional<Target> target = resolveTarget(path, &error);
    if (!target)
        return false;
    if (target->exists) {
        if (const auto why = refusal(path, target->path, target->st)) {
            error = *why;
            return false;
        }
    }
    // Before the new file is made: on a full card the leftovers' room is needed.
    removeLeftovers(target->path);

    QByteArray tempName;
    int code = 0;
    const int fd = createTemporary(target->path, target->exists, &tempName, &code);
    if (fd < 0) {
        error = QStringLiteral("%1: cannot create a temporary file beside it: %2")
                    .arg(path, systemText(code));
        return false;
    }

    const char *step = nullptr;
    const auto fail = [&](const char *what, int errorCode) {
        if (!step) {
            step = what;
            code = errorCode;
        }
    };
    if (target->exists)
        if (const char *what = keepOwnerAndMode(fd, target->st, &code))
            fail(what, code);
    int writeError = 0;
    if (!step && !writeAll(fd, data, &writeError))
        fail("write", writeError);
    else if (!step && ::fsync(fd) != 0)
        fail("fsync", errno);
    // close() reports delayed write errors on some file systems (network, FUSE).
    if (::close(fd) != 0)
        fail("close", errno);

    // The target is looked at again right before the rename, so that one
    // swapped for a device or made read-only meanwhile is still refused.
    std::optional<QString> late;
    if (!step) {
        struct stat st = {};
        if (::lstat(target->path.constData(), &st) == 0)
            late = refusal(path, target->path, st);
        else if (errno != ENOENT)
            fail("lstat", errno);
    }
    if (!step && !late && ::rename(tempName.constData(), target->path.constData()) != 0)
        fail("rename", errno);

    if (step || late) {
        ::unlink(tempName.constData());
        if (late)
            error = *late;
        else
            error = QStringLiteral("%1: %2 failed: %3%4")
                        .arg(path, QLatin1String(step), systemText(code),
                             target->exists ? QStringLiteral("; the old file was left as it was")
                                            : QString());
        return false;
    }
    syncFolder(target->path);
    return true;
}
