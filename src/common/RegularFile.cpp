/*
 * Opens a path for reading and returns a descriptor only when fstat on that descriptor reports a
 * regular file, with O_NONBLOCK cleared again. openForReading hands that descriptor to a QFile,
 * and kindText words the refusal for the other kinds.
 */
#include "common/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

QString systemError(const QString &path, int error)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
}

} // namespace

int RegularFile::openDescriptor(const QString &path, QString *errorText)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // An open interrupted by a signal is tried again; any other failure ends here.
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        setError(errorText, systemError(path, errno));
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        // errno is kept before close, which may change it.
        const int error = errno;
        ::close(fd);
        setError(errorText, systemError(path, error));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(errorText,
                 QStringLiteral("%1 is %2, not a regular file").arg(path, kindText(st.st_mode)));
        return -1;
    }
    // Only O_NONBLOCK is cleared; the other status flags read by F_GETFL are kept, and a failure
    // to read or set them gives up the descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        setError(errorText, systemError(path, error));
        return -1;
    }
    return fd;
}

bool RegularFile::openForReading(QFile &file, const QString &path, QString *errorText)
{
    // On failure openDescriptor has already filled errorText and left nothing open.
    const int fd = openDescriptor(path, errorText);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // QFile owns the descriptor from here on, closed or not.
        setError(errorText, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

QString RegularFile::kindText(unsigned mode)
{
    // Checked in this order; a mode that matches none of them gets the general wording.
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    return QStringLiteral("something other than a regular file");
}
