#include "common/FileLock.h"

#include "common/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Each retry means another writer finished a replacement; this many in a row
// means something keeps swapping the file faster than it can be locked.
constexpr int kMaxAttempts = 10000;

QString systemError(const QString &path, int error)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
}

} // namespace

FileLock::FileLock(FileLock &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    // Closing the only descriptor of the open file releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock FileLock::lockExclusive(const QString &path, QString *errorText)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int fd = RegularFile::openDescriptor(path, errorText);
        if (fd < 0)
            return {};
        int result;
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            const int error = errno;
            ::close(fd);
            if (errorText)
                *errorText = systemError(path, error);
            return {};
        }
        struct stat locked = {};
        struct stat current = {};
        if (::fstat(fd, &locked) == 0 && ::stat(name.constData(), &current) == 0 &&
            locked.st_dev == current.st_dev && locked.st_ino == current.st_ino)
            return FileLock(fd);
        // Replaced (or removed) while this one waited: lock what is there now.
        ::close(fd);
    }
    if (errorText)
        *errorText = QStringLiteral("%1 kept changing; it could not be locked").arg(path);
    return {};
}
