/*
 * Tests the folder scan of the media library. ORVMediaList::scanDirectory and DirectoryWalker
 * build sorted ORVMedia lists from temporary card trees, covering symlink loops, a tree deeper
 * than the open-descriptor limit and the media count limit. ORVMediaList's setDirectoryPath is
 * checked for when and how often it reports through its mediaListChanged signal and its delegate.
 * touch() and link() build the trees, and fileNames() and paths() reduce a result to strings for
 * comparison. RecordingDelegate keeps a copy of the list at every report and notes whether each
 * report came on the list's own thread.
 */
#include "DeepTree.h"
#include "library/DirectoryWalker.h"
#include "library/ORVMediaList.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Creates an empty file, and its folders.
void touch(const QString &path)
{
    // Parent folders are made first, so a path several levels deep needs one call; the file is
    // opened with O_CREAT, mode 0644, and closed at once, so it stays empty.
    QDir().mkpath(QFileInfo(path).path());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
    // A failed open is recorded with the path as the message.
    QVERIFY2(fd >= 0, qPrintable(path));
    ::close(fd);
}

void link(const QString &target, const QString &linkPath)
{
    QVERIFY(QFile::link(target, linkPath));
}

QStringList fileNames(const QList<ORVMediaPtr> &medias)
{
    QStringList names;
    for (const ORVMediaPtr &m : medias)
        names << m->fileName();
    return names;
}

QStringList paths(const QList<ORVMediaPtr> &medias)
{
    QStringList list;
    for (const ORVMediaPtr &m : medias)
        list << m->path();
    return list;
}

// Records each report with the list's content at that moment.
class RecordingDelegate : public ORVMediaListDelegate
{
public:
    void mediaListChanged(ORVMediaList *list) override
    {
        // AND-ed, so a single report from another thread leaves the flag false for the rest of the
        // test.
        onListThread = onListThread && QThread::currentThread() == list->thread();
        // The list's content is stored per report, so a test can check both the number of reports
        // and what each one held.
        reports << list->medias();
    }
    QList<QList<ORVMediaPtr>> reports;
    bool onListThread = true;
};

} // namespace

class TestMediaList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walksAndSorts();
    void limitInOneFolder();
    void limitLetsLaterFoldersAddOne();
    void symlinkLoopEnds();
    void deepTreeWithFewDescriptors();
    void backUpThroughALinkedFolder();
    void linkedFolderIsFollowedOnce();
    void absentPathStartsNoScan();
    void samePathRescans();
    void missingFolderGivesEmptyList();
    void laterScanSupersedesEarlier();
    void scansInPlaceWithoutEventLoop();
    void destroyedDuringScan();
    void accessors();
};

void TestMediaList::walksAndSorts()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/alwa_20150101_120000_F.avi");
    touch(root + "/event_20150101_115959.avi");
    touch(root + "/notes.txt");
    touch(root + "/a/b/c/motion_20150101_120000.avi");
    touch(root + "/a/b/c/motion_20150101_120000_F.avi"); // 24 characters: too long
    touch(root + "/a/ALWA_20150101_120000.AVI");         // no known prefix: unknown time
    touch(root + "/a/alwa_20140101_000000.mp4");
    // A hidden folder is still walked: its event file is in the expected list.
    touch(root + "/.hidden/event_20150101_120000.avi");
    touch(root + "/a/alwa_2015.avi");
    touch(root + "/a/event_2015010_120000.avi"); // a prefix without room for the time
    // Non-ASCII folder and file names must come back unchanged in path().
    touch(root + QString::fromUtf8("/Kart\u00eb/event_20150101_120001\u00fc.avi"));

    const QList<ORVMediaPtr> medias = ORVMediaList::scanDirectory(root);
    // Expected order: the upper-case name has no time and comes first, then the rest by time; at
    // 12:00:00 the event, motion and alwa files follow in that order. notes.txt, the .mp4, the
    // over-long motion name and the two names too short for a date are absent.
    QCOMPARE(fileNames(medias), (QStringList{
                                    "ALWA_20150101_120000.AVI",
                                    "event_20150101_115959.avi",
                                    "event_20150101_120000.avi",
                                    "motion_20150101_120000.avi",
                                    "alwa_20150101_120000_F.avi",
                                    QString::fromUtf8("event_20150101_120001\u00fc.avi"),
                                }));
    QCOMPARE(medias[5]->path(),
             root + QString::fromUtf8("/Kart\u00eb/event_20150101_120001\u00fc.avi"));
    // dir() is the folder holding the file, with no trailing slash.
    QCOMPARE(medias[3]->dir(), root + "/a/b/c");
    QCOMPARE(medias[0]->path(), root + "/a/ALWA_20150101_120000.AVI");

    // A trailing slash or a relative spelling gives the same paths.
    QCOMPARE(paths(ORVMediaList::scanDirectory(root + "/")), paths(medias));
    // "a/../" leads back to the root, and the test expects paths identical to the plain scan, so
    // the returned paths carry neither ".." nor a doubled slash.
    QCOMPARE(paths(ORVMediaList::scanDirectory(root + "/a/../")), paths(medias));
}

void TestMediaList::limitInOneFolder()
{
    QTemporaryDir dir;
    // kMediaLimit + 20 alwa files plus one event file put 21 files past the limit in a single
    // folder.
    const int count = int(ORVMediaList::kMediaLimit) + 20;
    for (int i = 0; i < count; ++i)
        touch(dir.path() + QString::asprintf("/alwa_20150101_%06d.avi", i));
    touch(dir.path() + "/event_20150101_120000.avi");
    QCOMPARE(ORVMediaList::scanDirectory(dir.path()).size(), ORVMediaList::kMediaLimit);

    // What the limit leaves out is counted, for the window to say so, and
    // the count covers the stopped folder's subfolders too.
    touch(dir.path() + "/sub/motion_20150101_120000.avi");
    ORVMediaList list;
    QSignalSpy spy(&list, &ORVMediaList::mediaListChanged);
    list.setDirectoryPath(dir.path());
    QVERIFY(spy.wait(20000));
    QCOMPARE(list.count(), ORVMediaList::kMediaLimit);
    // 22 is the 21 surplus files of the top folder plus the one file in sub, which is counted but
    // not listed.
    QCOMPARE(list.leftOutCount(), 22);

    DirectoryWalker all;
    // A limit of 0 lifts the cap: all count + 2 files come back and nothing is left out.
    all.setLimit(0);
    DirectoryWalker::Result result;
    QCOMPARE(all.scan(dir.path(), &result).size(), count + 2);
    QCOMPARE(result.leftOut, 0);
}

void TestMediaList::limitLetsLaterFoldersAddOne()
{
    // Once the limit is reached each further folder stops after its first file,
    // while the enclosing folder goes on to its next entries.
    QTemporaryDir dir;
    for (const char *sub : {"/x/", "/y/"}) {
        touch(dir.path() + sub + "alwa_20150101_120000_F.avi");
        touch(dir.path() + sub + "alwa_20150101_120000_R.avi");
    }
    // The list starts one short of the limit, so the first file of x reaches it and x's second
    // file is skipped, leaving exactly kMediaLimit.
    QList<ORVMediaPtr> array(ORVMediaList::kMediaLimit - 1, ORVMedia::mediaWithPath("/a.avi"));
    ORVMediaList::eachDir(dir.path() + "/x", array);
    QCOMPARE(array.size(), ORVMediaList::kMediaLimit);
    // Walking the parent, x and y each still add their first file past the limit, giving
    // kMediaLimit + 2.
    ORVMediaList::eachDir(dir.path(), array);
    QCOMPARE(array.size(), ORVMediaList::kMediaLimit + 2);
}

void TestMediaList::symlinkLoopEnds()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/a/b/event_20150101_120000.avi");
    touch(root + "/alwa_20150101_120000_F.avi");
    // These three links lead to the root, to a and to b itself, each a folder already walked; the
    // expected list still holds each file once.
    link(root, root + "/a/b/up");     // back to the top
    link("..", root + "/a/b/parent"); // relative, back one level
    link(root + "/a/b", root + "/a/b/self");

    const QList<ORVMediaPtr> medias = ORVMediaList::scanDirectory(root);
    QCOMPARE(fileNames(medias),
             (QStringList{"event_20150101_120000.avi", "alwa_20150101_120000_F.avi"}));
}

void TestMediaList::deepTreeWithFewDescriptors()
{
    // Deeper than any thread's stack would allow one call per level, and
    // than the descriptors a process may hold.
    constexpr int kDepth = 20000;
    QTemporaryDir dir(DeepTree::scratchTemplate());
    QVERIFY(DeepTree::make(dir.path(), kDepth,
                           {{3, "event_20150101_120000.avi"},
                            {kDepth / 2, "motion_20150101_120000.avi"},
                            {kDepth, "alwa_20150101_120000_F.avi"}}));
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // open() takes the lowest free descriptor, so a cap of probe + 24 leaves the 20000-level walk
    // room for only about 24 more descriptors.
    const int probe = ::open("/", O_RDONLY | O_CLOEXEC); // the lowest free descriptor
    ::close(probe);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(probe + 24);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);

    DirectoryWalker walker;
    QList<DirectoryWalker::Problem> problems;
    walker.setProblemSink([&](const DirectoryWalker::Problem &p) { problems << p; });
    DirectoryWalker::Result result;
    const QList<ORVMediaPtr> medias = walker.scan(dir.path(), &result);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    const bool removed = DeepTree::remove(dir.path());

    QVERIFY(result);
    QVERIFY(problems.isEmpty());
    QCOMPARE(fileNames(medias),
             (QStringList{"event_20150101_120000.avi", "motion_20150101_120000.avi",
                          "alwa_20150101_120000_F.avi"}));
    // 27 is the length of "/alwa_20150101_120000_F.avi", and each of the 20000 levels adds "/d",
    // two characters, so the deepest path is complete.
    QCOMPARE(medias[2]->path().size(), dir.path().size() + kDepth * 2 + 27);
    QVERIFY(medias[2]->path().startsWith(dir.path() + "/d/d/d/"));
    QVERIFY(removed);
}

void TestMediaList::backUpThroughALinkedFolder()
{
    // A linked folder's ".." is not the folder the walk came from. Going back
    // up past it, deeper than the descriptors kept open, the walk must find
    // its own way and still list what follows the link.
    QTemporaryDir card;
    QTemporaryDir elsewhere;
    const QString chain = QString("/d").repeated(20);
    touch(elsewhere.path() + "/target" + chain + "/event_20150101_120000.avi");
    touch(card.path() + chain + "/after/alwa_20150101_120000_F.avi");
    touch(card.path() + chain + "/zz/motion_20150101_120000.avi");
    // The link sits beside "after" and "zz", which sort before and after "linked"; the walk must
    // come back out of the linked tree to reach zz.
    link(elsewhere.path() + "/target", card.path() + chain + "/linked");

    DirectoryWalker walker;
    QList<DirectoryWalker::Problem> problems;
    walker.setProblemSink([&](const DirectoryWalker::Problem &p) { problems << p; });
    const QStringList names = fileNames(walker.scan(card.path()));
    QVERIFY(problems.isEmpty());
    // All three are at 12:00:00, so they come in the same event, motion, alwa order as in
    // walksAndSorts.
    QCOMPARE(names, (QStringList{"event_20150101_120000.avi", "motion_20150101_120000.avi",
                                 "alwa_20150101_120000_F.avi"}));
}

void TestMediaList::linkedFolderIsFollowedOnce()
{
    QTemporaryDir card;
    QTemporaryDir elsewhere;
    touch(elsewhere.path() + "/EventMovie/event_20150101_120000.avi");
    touch(card.path() + "/AlwaysMovie/alwa_20150101_120000_F.avi");
    link(elsewhere.path() + "/EventMovie", card.path() + "/EventMovie");
    // Again leads back to AlwaysMovie, so that folder is reachable twice, yet its file is expected
    // once.
    link(card.path() + "/AlwaysMovie", card.path() + "/Again");
    // A file link named with another time is sorted at 11:00 by that name, not by its target's
    // name.
    link(elsewhere.path() + "/EventMovie/event_20150101_120000.avi",
         card.path() + "/event_20150101_110000.avi");
    // This link's target does not exist.
    link(card.path() + "/missing", card.path() + "/motion_20150101_100000.avi");

    const QStringList names = fileNames(ORVMediaList::scanDirectory(card.path()));
    // Linked files are listed by their own names, even when dangling: nothing
    // here opens them.
    QCOMPARE(names, (QStringList{"motion_20150101_100000.avi", "event_20150101_110000.avi",
                                 "event_20150101_120000.avi", "alwa_20150101_120000_F.avi"}));
}

void TestMediaList::absentPathStartsNoScan()
{
    ORVMediaList list;
    RecordingDelegate delegate;
    list.setDelegate(&delegate);
    list.addMedia(ORVMedia::mediaWithPath("/card/event_20150101_120000.avi"));
    QSignalSpy spy(&list, &ORVMediaList::mediaListChanged);

    // nullopt leaves the list as it was: the added media stays, no signal comes within 200 ms, the
    // delegate gets nothing and directoryPath() reads as a null string.
    list.setDirectoryPath(std::nullopt);
    QVERIFY(!spy.wait(200));
    QCOMPARE(list.count(), 1);
    QVERIFY(delegate.reports.isEmpty());
    QVERIFY(list.directoryPath().isNull());
}

void TestMediaList::samePathRescans()
{
    QTemporaryDir dir;
    touch(dir.path() + "/alwa_20150101_120000_F.avi");
    ORVMediaList list;
    QSignalSpy spy(&list, &ORVMediaList::mediaListChanged);

    list.setDirectoryPath(dir.path());
    QVERIFY(spy.wait());
    QCOMPARE(list.count(), 1);

    touch(dir.path() + "/event_20150101_120000.avi");
    // The same path again still starts a fresh scan, which finds the file added since then; that
    // second report makes two signals.
    list.setDirectoryPath(dir.path());
    QVERIFY(spy.wait());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(fileNames(list.medias()),
             (QStringList{"event_20150101_120000.avi", "alwa_20150101_120000_F.avi"}));
}

void TestMediaList::missingFolderGivesEmptyList()
{
    QTemporaryDir dir;
    ORVMediaList list;
    RecordingDelegate delegate;
    list.setDelegate(&delegate);
    list.addMedia(ORVMedia::mediaWithPath("/card/event_20150101_120000.avi"));
    QSignalSpy spy(&list, &ORVMediaList::mediaListChanged);

    list.setDirectoryPath(dir.path() + "/missing");
    // Reported later from the event loop, never from inside the call.
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait());
    // 200 ms more with no signal shows that the call reported exactly once.
    QVERIFY(!spy.wait(200));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(list.count(), 0);
    QCOMPARE(delegate.reports.size(), 1);
    // The media added earlier is gone: the missing folder replaces the list with an empty one.
    QVERIFY(delegate.reports[0].isEmpty());
    QVERIFY(delegate.onListThread);
    // The path is kept as given even though it does not exist.
    QCOMPARE(list.directoryPath(), dir.path() + "/missing");

    // An empty text is a path too: it is scanned and finds nothing.
    list.setDirectoryPath(QString());
    QVERIFY(spy.wait());
    QCOMPARE(delegate.reports.size(), 2);
}

void TestMediaList::laterScanSupersedesEarlier()
{
    QTemporaryDir big;
    QTemporaryDir small;
    // 3000 files spread over 30 folders, d0 to d29, with 100 files each.
    for (int i = 0; i < 3000; ++i)
        touch(big.path() + QString::asprintf("/d%d/alwa_20150101_%06d.avi", i % 30, i));
    touch(small.path() + "/alwa_20150101_120000_F.avi");
    touch(small.path() + "/event_20150101_120000.avi");

    ORVMediaList list;
    RecordingDelegate delegate;
    list.setDelegate(&delegate);
    QSignalSpy spy(&list, &ORVMediaList::mediaListChanged);
    // Ten calls alternate between big and small; only the last one, for small, reaches the signal
    // and the delegate, and no report for big follows within 500 ms.
    for (int round = 0; round < 5; ++round) {
        list.setDirectoryPath(big.path());
        list.setDirectoryPath(small.path());
    }
    QVERIFY(spy.wait());
    QVERIFY(!spy.wait(500));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(delegate.reports.size(), 1);
    QCOMPARE(fileNames(delegate.reports[0]),
             (QStringList{"event_20150101_120000.avi", "alwa_20150101_120000_F.avi"}));
    QCOMPARE(list.directoryPath(), small.path());

    // Then the big folder alone: one whole, sorted list of it.
    list.setDirectoryPath(big.path());
    QVERIFY(spy.wait());
    const QList<ORVMediaPtr> medias = list.medias();
    QCOMPARE(medias.size(), 3000);
    // compareDate() <= 0 for every neighbouring pair means the dates never decrease along the
    // list.
    for (qsizetype i = 1; i < medias.size(); ++i)
        QVERIFY(medias[i - 1]->compareDate(*medias[i]) <= 0);
    for (const ORVMediaPtr &m : medias)
        QVERIFY(m->path().startsWith(big.path()));
}

void TestMediaList::scansInPlaceWithoutEventLoop()
{
    QTemporaryDir dir;
    touch(dir.path() + "/event_20150101_120000.avi");
    // -1 shows whether the worker ever ran.
    qsizetype count = -1;
    int reports = 0;
    // A plain thread has no event loop to deliver a result to, so the list
    // scans before setDirectoryPath() returns.
    std::thread worker([&] {
        ORVMediaList list;
        RecordingDelegate delegate;
        list.setDelegate(&delegate);
        list.setDirectoryPath(dir.path());
        count = list.count();
        reports = int(delegate.reports.size());
    });
    // Joined before count and reports are read, because the worker thread writes them.
    worker.join();
    QCOMPARE(count, 1);
    QCOMPARE(reports, 1);
}

void TestMediaList::destroyedDuringScan()
{
    QTemporaryDir dir;
    for (int i = 0; i < 2000; ++i)
        touch(dir.path() + QString::asprintf("/d%d/alwa_20150101_%06d.avi", i % 20, i));
    RecordingDelegate delegate;
    auto list = std::make_unique<ORVMediaList>();
    list->setDelegate(&delegate);
    list->setDirectoryPath(dir.path());
    // The list is destroyed while its scan may still be running on the global thread pool.
    list.reset();
    // The walk finishes or stops on its own; nothing reaches the gone list,
    // not even by a queued call.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    // Delivers anything still queued, so a leftover queued call would show up here as a report.
    QCoreApplication::processEvents();
    QVERIFY(delegate.reports.isEmpty());
}

void TestMediaList::accessors()
{
    ORVMediaList list;
    // Both an empty list and a negative index give a null pointer.
    QVERIFY(!list.mediaAtIndex(0));
    QVERIFY(!list.mediaAtIndex(-1));
    const ORVMediaPtr media = ORVMediaList::createMediaByPath("/card/event_20150101_120000.avi");
    QVERIFY(media);
    list.addMedia(media);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.mediaAtIndex(0), media);
    QVERIFY(!list.mediaAtIndex(1));

    // The 24-character motion name is rejected, while a name with an unknown prefix is accepted.
    QVERIFY(!ORVMediaList::createMediaByPath("/card/motion_20150101_120000_F.avi"));
    QVERIFY(ORVMediaList::createMediaByPath("/card/somethingelse_2015_x.avi"));
}

QTEST_GUILESS_MAIN(TestMediaList)
#include "tst_media_list.moc"
