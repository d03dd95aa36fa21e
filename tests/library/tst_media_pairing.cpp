#include "library/ORVMediaPairing.h"

#include <QTest>

// Each case is a folder listing, in list order, and for every entry the path
// of its partner ("" for none).
class TestMediaPairing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void partners_data();
    void partners();
};

void TestMediaPairing::partners_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("expected");

    const QString f = "/card/AlwaysMovie/alwa_20150101_120000_F.avi";
    const QString r = "/card/AlwaysMovie/alwa_20150101_120000_R.avi";
    QTest::newRow("front and rear of one second") << QStringList{f, r} << QStringList{r, f};
    QTest::newRow("rear listed first") << QStringList{r, f} << QStringList{f, r};
    QTest::newRow("front without rear")
        << QStringList{f, "/card/AlwaysMovie/alwa_20150101_120001_R.avi"} << QStringList{"", ""};
    QTest::newRow("rear without front") << QStringList{r} << QStringList{""};
    // The recorder writes both channels into one folder, but a copy may not.
    QTest::newRow("other folder") << QStringList{f, "/copy/alwa_20150101_120000_R.avi"}
                                  << QStringList{"/copy/alwa_20150101_120000_R.avi", f};
    QTest::newRow("upper and lower case suffix")
        << QStringList{"/c/alwa_20150101_120000_f.AVI", "/c/alwa_20150101_120000_R.avi"}
        << QStringList{"/c/alwa_20150101_120000_R.avi", "/c/alwa_20150101_120000_f.AVI"};
    // Two kinds of one second are two moments: neither crosses over.
    QTest::newRow("two kinds at the same second")
        << QStringList{"/c/event_20150101_120000.avi", f, "/c/motion_20150101_120000.avi", r}
        << QStringList{"", r, "", f};
    // A list not in date order is paired alike.
    const QString f2 = "/card/AlwaysMovie/alwa_20150101_120001_F.avi";
    const QString r2 = "/card/AlwaysMovie/alwa_20150101_120001_R.avi";
    QTest::newRow("seconds out of order") << QStringList{r2, f, f2, r} << QStringList{f2, r, r2, f};
    QTest::newRow("two fronts, no rear")
        << QStringList{f, "/copy/alwa_20150101_120000_F.avi"} << QStringList{"", ""};
    // Names that say no channel, or another one, pair with nothing.
    QTest::newRow("other directions")
        << QStringList{"/c/alwa_20150101_120000_L.avi", "/c/alwa_20150101_120000_R.avi",
                       "/c/alwa_20150101_120000_FF.avi", "/c/alwa_20150101_120000.avi"}
        << QStringList{"", "", "", ""};
    // Without a valid time there is no moment to share.
    QTest::newRow("no valid time")
        << QStringList{"/c/alwa_20151301_120000_F.avi", "/c/alwa_20151301_120000_R.avi",
                       "/c/abcde_20150101_120000_F.avi", "/c/abcde_20150101_120000_R.avi"}
        << QStringList{"", "", "", ""};
    // A card copied twice into the tree: each front takes the rear of its own
    // folder, whatever the order of the list.
    QTest::newRow("same moment in two folders")
        << QStringList{"/a/alwa_20150101_120000_F.avi", "/b/alwa_20150101_120000_F.avi",
                       "/b/alwa_20150101_120000_R.avi", "/a/alwa_20150101_120000_R.avi"}
        << QStringList{"/a/alwa_20150101_120000_R.avi", "/b/alwa_20150101_120000_R.avi",
                       "/b/alwa_20150101_120000_F.avi", "/a/alwa_20150101_120000_F.avi"};
    QTest::newRow("three of one moment, one left over")
        << QStringList{"/a/alwa_20150101_120000_F.avi", "/b/alwa_20150101_120000_F.avi",
                       "/c/alwa_20150101_120000_R.avi"}
        << QStringList{"/c/alwa_20150101_120000_R.avi", "", "/a/alwa_20150101_120000_F.avi"};
}

void TestMediaPairing::partners()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, expected);
    QList<ORVMediaPtr> medias;
    for (const QString &path : paths)
        medias.append(ORVMedia::mediaWithPath(path));
    const QList<qsizetype> partners = ORVMediaPairing::partnerIndexes(medias);
    QCOMPARE(partners.size(), paths.size());
    QStringList found;
    for (qsizetype i = 0; i < partners.size(); ++i) {
        found.append(partners[i] < 0 ? QString() : paths[partners[i]]);
        // The relation is mutual and agrees with the one-pair rule.
        if (partners[i] >= 0) {
            QCOMPARE(partners[partners[i]], i);
            QVERIFY(ORVMediaPairing::areOneMoment(*medias[i], *medias[partners[i]]));
        }
    }
    QCOMPARE(found, expected);
}

QTEST_APPLESS_MAIN(TestMediaPairing)
#include "tst_media_pairing.moc"
