/*
 * Checks how recorder files are read from their paths: the kind of recording (its division), the
 * six time fields and the front or rear channel parsed from the file name, plus the split of a
 * path into directory, name and extension. It also covers making relative paths absolute, the
 * 14-digit sort key and the date order of two recordings. Data rows give names and expected
 * results, and each body builds an ORVMedia from a path and compares its accessors. No widgets are
 * involved, so the tests run without a GUI.
 */
#include "library/ORVMedia.h"

#include <QDir>
#include <QTest>

class TestMedia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nameGrammar_data();
    void nameGrammar();
    void splitsThePath();
    void relativePathIsMadeAbsolute();
    void sortKey();
    void compareDate_data();
    void compareDate();
    void mediaDirection_data();
    void mediaDirection();
};

void TestMedia::nameGrammar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("division");
    QTest::addColumn<QList<int>>("time"); // year, month, day, hour, minute, second

    // All zeros means the time was not read; a rejected time clears all six fields together.
    const QList<int> unknown{0, 0, 0, 0, 0, 0};
    const QList<int> noon{2015, 1, 1, 12, 0, 0};
    // Division 0 is always, 1 motion and 2 event, as the isXMedia checks in nameGrammar confirm;
    // the counts in parentheses are name lengths without the extension.
    QTest::newRow("always with channel (22)") << "alwa_20150101_120000_F.avi" << 0 << noon;
    QTest::newRow("always bare (20)") << "alwa_20150101_120000.avi" << 0 << noon;
    QTest::newRow("event (21)") << "event_20150101_120000.avi" << 2 << noon;
    // 23 characters: too long for any recorder name, so not even the kind is read.
    QTest::newRow("event with channel (23)") << "event_20150101_120000_R.avi" << 0 << unknown;
    QTest::newRow("motion (22)") << "motion_20150101_120000.avi" << 1 << noon;
    // 24 characters: the name is rejected whole, kind included, as with the event row above.
    QTest::newRow("motion with channel (24)") << "motion_20150101_120000_F.avi" << 0 << unknown;
    // Kind and time are checked apart: the invalid month drops the time but keeps motion.
    QTest::newRow("month 13 keeps the kind") << "motion_20151301_120000.avi" << 1 << unknown;
    QTest::newRow("no prefix (20)") << "abcde_20150101_120000.avi" << 0 << unknown;
    // The prefix must be lower case, while the extension on the next row may be any case.
    QTest::newRow("upper-case prefix") << "ALWA_20150101_120000.avi" << 0 << unknown;
    QTest::newRow("upper-case extension") << "event_20150101_120000.AVI" << 2 << noon;
    QTest::newRow("too short") << "alwa_2015.avi" << 0 << unknown;
    // The bounds are inclusive; 24:00:60 is what the recorder may write.
    QTest::newRow("upper bounds") << "alwa_27001231_246060.avi" << 0
                                  << QList<int>{2700, 12, 31, 24, 60, 60};
    QTest::newRow("lower bounds") << "alwa_19700101_000000.avi" << 0
                                  << QList<int>{1970, 1, 1, 0, 0, 0};
    QTest::newRow("year 1969") << "alwa_19691231_235959.avi" << 0 << unknown;
    QTest::newRow("year 2701") << "event_27010101_000000.avi" << 2 << unknown;
    QTest::newRow("day 0") << "alwa_20150100_120000.avi" << 0 << unknown;
    QTest::newRow("day 32") << "alwa_20150132_120000.avi" << 0 << unknown;
    // The day is only bounded by 1 to 31, so 31 February passes.
    QTest::newRow("day not checked against month")
        << "alwa_20150231_120000.avi" << 0 << QList<int>{2015, 2, 31, 12, 0, 0};
    QTest::newRow("hour 25") << "alwa_20150101_250000.avi" << 0 << unknown;
    QTest::newRow("minute 61") << "alwa_20150101_126100.avi" << 0 << unknown;
    QTest::newRow("second 61") << "alwa_20150101_120061.avi" << 0 << unknown;
    // "-1" reads as a negative month and is rejected.
    QTest::newRow("negative month") << "alwa_2015-101_120000.avi" << 0 << unknown;
    // Fields are read like atoi: leading blanks and a sign are allowed,
    // reading stops at the first non-digit, and the separator is never looked at.
    QTest::newRow("blank and plus")
        << "alwa_2015 1+1x12 0 0.avi" << 0 << QList<int>{2015, 1, 1, 12, 0, 0};
    // "ab" reads as month 0, below the lower bound, so the time is dropped.
    QTest::newRow("letters read as 0") << "alwa_2015ab01_120000.avi" << 0 << unknown;
}

void TestMedia::nameGrammar()
{
    QFETCH(QString, name);
    QFETCH(int, division);
    QFETCH(QList<int>, time);

    // The directory part plays no role in the parse; only the file name is read.
    const ORVMediaPtr media = ORVMedia::mediaWithPath("/card/AlwaysMovie/" + name);
    QCOMPARE(media->mediaDivision(), division);
    // Gathered in the same order as the time column.
    const QList<int> actual{media->year(), media->month(),  media->day(),
                            media->hour(), media->minute(), media->second()};
    QCOMPARE(actual, time);
    QCOMPARE(media->isAlwaysMedia(), division == 0);
    QCOMPARE(media->isMotionMedia(), division == 1);
    QCOMPARE(media->isEventMedia(), division == 2);
}

void TestMedia::splitsThePath()
{
    const ORVMedia media("/card/AlwaysMovie/alwa_20150101_120000_F.AVI");
    QCOMPARE(media.path(), "/card/AlwaysMovie/alwa_20150101_120000_F.AVI");
    QCOMPARE(media.dir(), "/card/AlwaysMovie");
    QCOMPARE(media.mediaName(), "alwa_20150101_120000_F");
    QCOMPARE(media.extension(), "AVI");
    QCOMPARE(media.fileName(), "alwa_20150101_120000_F.AVI");

    // Without an extension the file name gets a trailing dot; a leading dot
    // is a hidden name, not an extension.
    QCOMPARE(ORVMedia("/card/alwa_20150101_120000").fileName(), "alwa_20150101_120000.");
    // A leading dot makes a hidden name with no extension, as the existing comment above says.
    const ORVMedia hidden("/card/.alwa_2015010_120000");
    QCOMPARE(hidden.mediaName(), ".alwa_2015010_120000");
    QCOMPARE(hidden.extension(), QString());
    // A file at the root keeps "/" as its directory.
    QCOMPARE(ORVMedia("/alwa_20150101_120000.avi").dir(), "/");

    // The walk's shortcut gives the same recording as parsing the whole path.
    const ORVMedia walked("/card/AlwaysMovie", "/card/AlwaysMovie/alwa_20150101_120000_F.AVI");
    QCOMPARE(walked.path(), media.path());
    QCOMPARE(walked.fileName(), media.fileName());
    QCOMPARE(walked.dir(), media.dir());
    QCOMPARE(walked.yyyymmddhhmiss(), media.yyyymmddhhmiss());
}

void TestMedia::relativePathIsMadeAbsolute()
{
    // "sub/.." collapses and the relative path is resolved against the current directory.
    const ORVMedia media("sub/../event_20150101_120000.avi");
    QCOMPARE(media.path(), QDir::currentPath() + "/event_20150101_120000.avi");
    QCOMPARE(media.dir(), QDir::currentPath());
    QVERIFY(media.isEventMedia());

    // A new object has nothing set.
    const ORVMedia blank;
    QCOMPARE(blank.year(), 0);
    QCOMPARE(blank.mediaDivision(), 0);
    QCOMPARE(blank.mediaDirection(), int(ORVMedia::Unknown));
}

void TestMedia::sortKey()
{
    // The key is year, month, day, hour, minute and second as 14 digits; an unread time gives all
    // zeros.
    QCOMPARE(ORVMedia("/c/alwa_20150102_030405.avi").yyyymmddhhmiss(), "20150102030405");
    QCOMPARE(ORVMedia("/c/motion_20151301_120000.avi").yyyymmddhhmiss(), "00000000000000");
}

void TestMedia::compareDate_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("earlier second") << "alwa_20150101_115959.avi"
                                    << "alwa_20150101_120000.avi" << -1;
    QTest::newRow("later year") << "alwa_20160101_000000.avi"
                                << "event_20150101_120000.avi" << 1;
    // At equal times the kind decides; these rows fix the exact results: event against always
    // gives −2, and always against motion gives 1.
    QTest::newRow("event before always") << "event_20150101_120000.avi"
                                         << "alwa_20150101_120000_F.avi" << -2;
    QTest::newRow("always after motion") << "alwa_20150101_120000_F.avi"
                                         << "motion_20150101_120000.avi" << 1;
    // Front and rear of one always recording compare equal.
    QTest::newRow("front and rear") << "alwa_20150101_120000_F.avi"
                                    << "alwa_20150101_120000_R.avi" << 0;
    // An unreadable upper-case name has time zero, so it sorts before 1970.
    QTest::newRow("unknown time first") << "ALWA_20150101_120000.avi"
                                        << "alwa_19700101_000000.avi" << -1;
    QTest::newRow("self") << "event_20150101_120000.avi"
                          << "event_20150101_120000.avi" << 0;
}

void TestMedia::compareDate()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // Different directories are used to show that only the file names affect the order.
    QCOMPARE(ORVMedia("/x/" + a).compareDate(ORVMedia("/y/" + b)), order);
}

void TestMedia::mediaDirection_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("direction");

    // 0 is front, 1 rear and 2 neither, read from a "_F.avi" or "_R.avi" ending in any letter
    // case.
    QTest::newRow("front") << "/card/alwa_20150101_120000_F.avi" << 0;
    QTest::newRow("rear") << "/card/alwa_20150101_120000_R.avi" << 1;
    QTest::newRow("rear, any case") << "/card/alwa_20150101_120000_r.AVI" << 1;
    // No timestamp is needed; only the last six characters matter.
    QTest::newRow("front, any case") << "/card/x_f.Avi" << 0;
    QTest::newRow("no channel") << "/card/event_20150101_120000.avi" << 2;
    QTest::newRow("other extension") << "/card/alwa_20150101_120000_F.mp4" << 2;
    QTest::newRow("other channel") << "/card/alwa_20150101_120000_L.avi" << 2;
    QTest::newRow("no underscore") << "/card/alwa_20150101_120000R.avi" << 2;
    QTest::newRow("no dot") << "/card/alwa_20150101_120000_R_avi" << 2;
    // Exactly six characters is enough, while fewer on the next row gives 2.
    QTest::newRow("exactly the suffix") << "_R.avi" << 1;
    QTest::newRow("shorter than 6") << "R.avi" << 2;
    QTest::newRow("empty") << "" << 2;
}

void TestMedia::mediaDirection()
{
    QFETCH(QString, path);
    QFETCH(int, direction);
    QCOMPARE(ORVMedia::mediaDirectionForPath(path), direction);
    // The empty path is checked only through the static function.
    if (!path.isEmpty()) {
        const ORVMedia media(path);
        QCOMPARE(media.mediaDirection(), direction);
        QCOMPARE(media.isFrontMedia(), direction == 0);
        QCOMPARE(media.isRearMedia(), direction == 1);
    }
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since none is needed.
QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
