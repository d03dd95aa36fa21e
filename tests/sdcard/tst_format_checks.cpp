#include "sdcard/FormatChecks.h"

#include <QTest>

#include <optional>

namespace {

TKUSBDiskEntity card(bool writable)
{
    return TKUSBDiskEntity("NIVO", QUrl::fromLocalFile("/media/u/NIVO"), "/dev/sdb1", "Card Reader",
                           3965190144ULL, writable, false, "/drive/sdb");
}

} // namespace

class TestFormatChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clusterSize_data();
    void clusterSize();
    void checksBeforeFormatting_data();
    void checksBeforeFormatting();
};

void TestFormatChecks::clusterSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<int>("cluster");

    constexpr quint64 GiB = quint64(1) << 30;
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

void TestFormatChecks::checksBeforeFormatting_data()
{
    QTest::addColumn<int>("volumeCount");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString readOnlyText =
        card(false).displayString() + "\n" + qtTrId("msg.write_protected_disk");
    QTest::newRow("no volume at all") << 0 << false << true << "NIVO"
                                      << "There is no USB drive.";
    QTest::newRow("none selected") << 2 << false << true << "NIVO"
                                   << "Please select USB drive.";
    QTest::newRow("read-only") << 1 << true << false << qtTrId("msg.cannot_format") << readOnlyText;
    QTest::newRow("writable") << 1 << true << true << QString() << QString();
}

void TestFormatChecks::checksBeforeFormatting()
{
    QFETCH(int, volumeCount);
    QFETCH(bool, selected);
    QFETCH(bool, writable);
    QFETCH(QString, title);
    QFETCH(QString, text);

    const QList<TKUSBDiskEntity> volumes(volumeCount, card(writable));
    const std::optional<FormatAlert> alert =
        checkBeforeFormatting(volumes, selected ? std::optional(card(writable)) : std::nullopt);
    QCOMPARE(alert.has_value(), !title.isEmpty());
    if (alert) {
        QCOMPARE(alert->title, title);
        QCOMPARE(alert->text, text);
    }
}

QTEST_GUILESS_MAIN(TestFormatChecks)
#include "tst_format_checks.moc"
