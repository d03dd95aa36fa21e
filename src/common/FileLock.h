#pragma once

#include <QString>

// An exclusive advisory lock on the regular file at a path, held for a
// read-modify-write: two writers that each read the file, change their own
// part and write it back would otherwise lose one another's change.
//
// The lock is on the file (flock), not the name. A writer replaces the file
// by renaming a new one over it, so a second writer waiting meanwhile wakes up
// holding a lock on the old, replaced file; that is noticed by comparing the
// locked file with the one the path names now, and the lock is taken again on
// the new file.
class FileLock
{
public:
    FileLock() = default;
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

    // Waits until the file at `path` is locked. Fails, with a text naming the
    // file, when it does not exist or is not a regular file (a FIFO is never
    // waited on).
    static FileLock lockExclusive(const QString &path, QString *errorText = nullptr);

    bool isLocked() const { return m_fd >= 0; }
    explicit operator bool() const { return isLocked(); }
    // Open for reading at the start of the locked file; the lock owns it.
    int descriptor() const { return m_fd; }

private:
    explicit FileLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};
