#include "common/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(const char *step, int error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        QString::fromLocal8Bit(strerror(error)));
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
// leftover or a concurrent writer is never overwritten.
int createTemporary(const QString &path, QByteArray *tempName, int *error)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            QStringLiteral(".%1.%2.tmp")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        *tempName = QFile::encodeName(target.dir().filePath(name));
        const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// The rename itself lives in the folder's entry; flushing the folder makes it
// survive a power cut. Some file systems refuse fsync on a folder, which only
// weakens durability, so a failure here is not reported.
void syncFolder(const QString &path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFileWriter::writeFile(const QString &path, QByteArrayView data, QString *errorText)
{
    QByteArray tempName;
    int error = 0;
    const int fd = createTemporary(path, &tempName, &error);
    if (fd < 0) {
        if (errorText)
            *errorText = systemError("create", error);
        return false;
    }

    const char *step = nullptr;
    const auto fail = [&](const char *what, int code) {
        if (!step) {
            step = what;
            error = code;
        }
    };
    int writeError = 0;
    if (!writeAll(fd, data, &writeError))
        fail("write", writeError);
    else if (::fsync(fd) != 0)
        fail("fsync", errno);
    // close() reports delayed write errors on some file systems (network, FUSE).
    if (::close(fd) != 0)
        fail("close", errno);
    if (!step && ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0)
        fail("rename", errno);

    if (step) {
        ::unlink(tempName.constData());
        if (errorText)
            *errorText = systemError(step, error);
        return false;
    }
    syncFolder(path);
    return true;
}
