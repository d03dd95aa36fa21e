#include "ListedVolumes.h"

#include "export/CardThresholdsLook.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A record whose X threshold is `x` hundredths of g, written as config.bin in `folder`.
bool writeConfig(const QString &folder, int x)
{
    _FILEDATA record;
    fillDefaultFileData(&record);
    record.gsen_x_threshold = x;
    sealFileData(&record);
    return !writeSettingFile(record, QDir(folder).filePath(QStringLiteral("config.bin")));
}

// Volumes whose listing waits until the test lets it answer.
class HeldVolumes : public ListedVolumes
{
public:
    mutable QSemaphore answer;
    bool listVolumes(QList<VolumeDescription> *list, QString *error) const override
    {
        answer.acquire();
        return ListedVolumes::listVolumes(list, error);
    }
};

} // namespace

class TestCardThresholds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void saveDuringAReadIsReadAgain();
};

void TestCardThresholds::read_data()
{
    QTest::addColumn<int>("cardX");    // 0: no card in a reader; -1: a card without config.bin
    QTest::addColumn<int>("folderX");  // 0: no config.bin in the folder
    QTest::addColumn<bool>("oneUp");   // the folder's config.bin lies one level up
    QTest::addColumn<int>("expected"); // 0: nothing

    QTest::newRow("card wins over the folder") << 100 << 80 << false << 100;
    QTest::newRow("card alone") << 100 << 0 << false << 100;
    QTest::newRow("folder without card") << 0 << 80 << false << 80;
    QTest::newRow("folder of one kind of recording") << 0 << 80 << true << 80;
    QTest::newRow("card without record, folder") << -1 << 80 << false << 80;
    QTest::newRow("neither") << 0 << 0 << false << 0;
}

void TestCardThresholds::read()
{
    QFETCH(int, cardX);
    QFETCH(int, folderX);
    QFETCH(bool, oneUp);
    QFETCH(int, expected);
    QTemporaryDir card;
    QTemporaryDir copy;
    const QString folder = copy.filePath(QStringLiteral("AlwaysMovie"));
    QVERIFY(QDir().mkpath(folder));
    ListedVolumes volumes;
    if (cardX != 0)
        volumes.volumes.append(usbCard(card.path()));
    if (cardX > 0)
        QVERIFY(writeConfig(card.path(), cardX));
    if (folderX > 0)
        QVERIFY(writeConfig(oneUp ? copy.path() : folder, folderX));

    const std::optional<ImpactThresholds> read = CardThresholdsLook::read(volumes, folder);
    QCOMPARE(read.has_value(), expected != 0);
    if (read)
        QCOMPARE(read->x, expected);
}

// A save while the last read still waits on the volume service may not be
// in what that read found: it is read once more, and only that is reported.
void TestCardThresholds::saveDuringAReadIsReadAgain()
{
    QTemporaryDir card;
    HeldVolumes volumes;
    volumes.volumes.append(usbCard(card.path()));
    QVERIFY(writeConfig(card.path(), 60));
    CardThresholdsLook look(volumes);
    QSignalSpy read(&look, &CardThresholdsLook::thresholdsRead);

    look.refresh(QString());
    QVERIFY(look.reading());
    QVERIFY(writeConfig(card.path(), 120));
    look.refresh(QString());
    volumes.answer.release(2);
    QTRY_VERIFY(!look.reading());
    QCOMPARE(read.size(), 1);
    const auto thresholds = read.first().first().value<std::optional<ImpactThresholds>>();
    QVERIFY(thresholds);
    QCOMPARE(thresholds->x, 120);
}

QTEST_GUILESS_MAIN(TestCardThresholds)
#include "tst_card_thresholds.moc"
