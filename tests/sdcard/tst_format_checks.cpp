/*
 * Tests the format checks that need no device: the cluster size chosen for a volume size, the
 * FAT32 cluster count and the size refusal built on it, and the alert checkBeforeFormatting
 * returns for a list of volumes and an optional selection. The card helper builds the same volume
 * every time, and only its writability and size vary. The table rows pin the thresholds at exact
 * byte counts.
 */
#include "sdcard/FormatChecks.h"

#include <QLocale>
#include <QTest>

#include <optional>

namespace {

// The default size is the same value as the "4 GB card" row.
TKUSBDiskEntity card(bool writable, quint64 size = 3965190144ULL)
{
    return TKUSBDiskEntity("NIVO", QUrl::fromLocalFile("/media/u/NIVO"), "/dev/sdb1", "Card Reader",
                           size, writable, false, "/drive/sdb");
}

} // namespace

class TestFormatChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clusterSize_data();
    void clusterSize();
    void fat32Clusters_data();
    void fat32Clusters();
    void checksBeforeFormatting_data();
    void checksBeforeFormatting();
};

void TestFormatChecks::clusterSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<int>("cluster");

    constexpr quint64 GiB = quint64(1) << 30;
    // The threshold sits at exactly 7 GiB, which is 7516192768 bytes. One byte below it still gets
    // 32 KB clusters, and from that size on, 128 KB.
    QTest::newRow("empty") << quint64(0) << 32;
    QTest::newRow("4 GB card") << quint64(3965190144ULL) << 32;
    QTest::newRow("just below 7 GiB") << 7 * GiB - 1 << 32;
    QTest::newRow("exactly 7 GiB") << 7 * GiB << 128;
    QTest::newRow("8 GB card") << quint64(7948206080ULL) << 128;
    QTest::newRow("256 GB card") << 256 * GiB << 128;
}

void TestFormatChecks::clusterSize()
{
    QFETCH(quint64, bytes);
    QFETCH(int, cluster);
    QCOMPARE(clusterSizeByVolumeSizeInKB(bytes), cluster);
}

void TestFormatChecks::fat32Clusters_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("clusters"); // as mkfs.fat reports them for the recorder's layout
    QTest::addColumn<bool>("refused");

    constexpr quint64 MiB = quint64(1) << 20;
    // Refused is true below 65,525 clusters. The two rows one 512-byte sector apart, 2097855 and
    // 2097856 sectors, land on either side of that limit. The 17 TiB row is refused too, for a
    // count above what FAT32 can hold.
    QTest::newRow("100 KB") << quint64(100000) << quint64(5) << true;
    QTest::newRow("1 MiB") << MiB << quint64(62) << true;
    QTest::newRow("33 MB") << quint64(33000000) << quint64(2012) << true;
    QTest::newRow("1000 MiB") << 1000 * MiB << quint64(63967) << true;
    QTest::newRow("1023 MiB") << 1023 * MiB << quint64(65439) << true;
    QTest::newRow("1024 MiB") << 1024 * MiB << quint64(65503) << true;
    QTest::newRow("one sector short of 65,525 clusters")
        << quint64(2097855) * 512 << quint64(65524) << true;
    QTest::newRow("65,525 clusters") << quint64(2097856) * 512 << quint64(65525) << false;
    QTest::newRow("1030 MiB") << 1030 * MiB << quint64(65886) << false;
    QTest::newRow("17 TiB: more than FAT32 can count")
        << (quint64(17) << 40) << quint64(285177859) << true;
}

void TestFormatChecks::fat32Clusters()
{
    QFETCH(quint64, bytes);
    QFETCH(quint64, clusters);
    QFETCH(bool, refused);
    // The count is computed with the cluster size chosen for the same byte count, so both
    // functions are exercised together.
    QCOMPARE(fat32ClusterCount(bytes, clusterSizeByVolumeSizeInKB(bytes)), clusters);
    const std::optional<QString> problem = cardSizeProblem(bytes);
    QCOMPARE(problem.has_value(), refused);
    if (problem) {
        // The reason names the count, so that the user sees why.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        QVERIFY2(problem->contains(c.toString(clusters) + " clusters"), qPrintable(*problem));
    }
}

void TestFormatChecks::checksBeforeFormatting_data()
{
    QTest::addColumn<int>("volumeCount");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString readOnlyText =
        card(false).displayString() + "\n" + qtTrId("msg.write_protected_disk");
    // An empty title column means no alert is expected, as in the writable row. Otherwise, title
    // and text must both match exactly.
    QTest::newRow("no volume at all") << 0 << false << true << "NIVO"
                                      << "There is no USB drive.";
    QTest::newRow("none selected") << 2 << false << true << "NIVO"
                                   << "Please select USB drive.";
    QTest::newRow("read-only") << 1 << true << false << qtTrId("msg.cannot_format") << readOnlyText;
    QTest::newRow("writable") << 1 << true << true << QString() << QString();
    // The expected text starts with the display string of a card of 1 << 20 bytes, then a newline,
    // then the same reason cardSizeProblem gives for that size.
    QTest::newRow("too small for FAT32")
        << -1 << true << true << qtTrId("msg.cannot_format")
        << "[1.0 MB] NIVO <Card Reader>\n" + *cardSizeProblem(1 << 20);
}

void TestFormatChecks::checksBeforeFormatting()
{
    QFETCH(int, volumeCount);
    QFETCH(bool, selected);
    QFETCH(bool, writable);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // A count of -1: one card of 1 MiB.
    const TKUSBDiskEntity one = volumeCount < 0 ? card(writable, 1 << 20) : card(writable);
    // qAbs turns the -1 row into one copy. The list holds volumeCount copies of the same card.
    const QList<TKUSBDiskEntity> volumes(qAbs(volumeCount), one);
    const std::optional<FormatAlert> alert =
        checkBeforeFormatting(volumes, selected ? std::optional(one) : std::nullopt);
    QCOMPARE(alert.has_value(), !title.isEmpty());
    if (alert) {
        QCOMPARE(alert->title, title);
        QCOMPARE(alert->text, text);
    }
}

QTEST_GUILESS_MAIN(TestFormatChecks)
#include "tst_format_checks.moc"
