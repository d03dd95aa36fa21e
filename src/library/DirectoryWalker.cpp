#include "library/DirectoryWalker.h"

#include "library/ORVMediaList.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kMinNameLength = 20;
constexpr qsizetype kMaxNameLength = 22;

bool endsWithAvi(const char *name, std::size_t length)
{
    if (length < 4)
        return false;
    const char *ext = name + length - 4;
    return ext[0] == '.' && (ext[1] | 0x20) == 'a' && (ext[2] | 0x20) == 'v' &&
           (ext[3] | 0x20) == 'i';
}

// Nearly every name on a card is ASCII and needs no decoding.
bool isAscii(const char *name, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(name[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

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

void DirectoryWalker::walk(const QString &folder, QList<ORVMediaPtr> &array)
{
    _visited.clear();
    if (folder.isEmpty())
        return;
    // Made absolute and clean once here, as ORVMedia::parsePath() would, so
    // that every recording can share its folder's text.
    const QString root = QDir::cleanPath(
        QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder);
    QByteArray path = QFile::encodeName(root);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (path == "/")
        path.clear(); // entries are joined with their own slash
    walkFolder(fd, path, array);
}

QList<ORVMediaPtr> DirectoryWalker::scan(const QString &folder)
{
    QList<ORVMediaPtr> medias;
    walk(folder, medias);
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
    for (ORVMediaPtr &media : medias) {
        qint64 time = 0;
        if (!media->timeKey(&time)) {
            // Fields set from outside: fall back to the full comparison.
            std::stable_sort(
                medias.begin(), medias.end(),
                [](const ORVMediaPtr &a, const ORVMediaPtr &b) { return a->compareDate(*b) < 0; });
            return;
        }
        keyed.push_back({time, media->mediaDivision(), media});
    }
    // Within one second, the higher division (event) comes first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.time != b.time ? a.time < b.time : a.division > b.division;
    });
    for (qsizetype i = 0; i < medias.size(); ++i)
        medias[i] = std::move(keyed[std::size_t(i)].media);
}

// Takes ownership of fd. The walk's folder chain stays open (one descriptor
// per level) so that entries are opened relative to their folder.
void DirectoryWalker::walkFolder(int fd, QByteArray &path, QList<ORVMediaPtr> &array)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !_visited.insert({st.st_dev, st.st_ino}).second) {
        ::close(fd);
        return;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const qsizetype base = path.size();
    // Decoded once per folder and shared by its recordings.
    const QString folder = path.isEmpty() ? QStringLiteral("/") : QFile::decodeName(path);
    const QString prefix = path.isEmpty() ? folder : folder + u'/';
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (!keepGoing())
            break;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // Links are followed: a linked folder is walked like any other.
            struct stat target;
            isFolder = ::fstatat(::dirfd(dir), name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        if (isFolder) {
            const int sub = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0) {
                path.append('/').append(name);
                walkFolder(sub, path, array);
                path.truncate(base);
            }
            continue;
        }
        const std::size_t length = std::strlen(name);
        // A UTF-8 name is never shorter in bytes than in UTF-16 units, nor more
        // than three times longer; most names are rejected before decoding.
        if (!endsWithAvi(name, length) || length - 4 < std::size_t(kMinNameLength) ||
            length - 4 > std::size_t(kMaxNameLength) * 3)
            continue;
        QString filePath;
        filePath.reserve(prefix.size() + qsizetype(length));
        filePath.append(prefix);
        if (isAscii(name, length))
            filePath.append(QLatin1StringView(name, qsizetype(length)));
        else
            filePath.append(QFile::decodeName(QByteArray(name, qsizetype(length))));
        if (acceptsName(QStringView(filePath).mid(prefix.size()))) {
            array.append(std::make_shared<ORVMedia>(folder, std::move(filePath)));
            // The recorder's limit stops this folder only; enclosing folders go on.
            if (array.size() >= ORVMediaList::kMediaLimit)
                break;
        }
    }
    ::closedir(dir);
}
