/*
 * Runs UDisks2VolumeSource::relabelVolume against one fake daemon shared by the whole case, which
 * holds two filesystem blocks. Each test reads back the fake's call log through takeCalls, which
 * empties it, so a test sees only the calls it caused.
 */
#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// Relabelling a card through UDisks2, against a fake daemon served on a
// private bus from a thread of its own: the settings window names the card
// "NIVO" this way and must hear of a refusal.

class TestCardRelabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void relabelsTheDevicesFilesystem();
    void reportsRefusalAndMissingDevice();
    void cleanupTestCase();

private:
    std::unique_ptr<FakeUDisks2> m_fake;
    QList<FakeFilesystem *> m_filesystems;
};

void TestCardRelabel::initTestCase()
{
    QVERIFY2(privateSystemBusError().isEmpty(), qPrintable(privateSystemBusError()));
    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2-relabel"));
    // Pointers are kept in the order served, so m_filesystems[0] is sdb1's filesystem.
    for (const QString name : {"sdb1", "sdc1"}) {
        m_fake->addBlock(name, true);
        m_filesystems << m_fake->serveFilesystem(name);
    }
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestCardRelabel::relabelsTheDevicesFilesystem()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.relabelVolume("/dev/sdc1", "NIVO", &error), qPrintable(error));
    QCOMPARE(m_fake->takeCalls(), QStringList{"sdc1 NIVO"});
}

void TestCardRelabel::reportsRefusalAndMissingDevice()
{
    UDisks2VolumeSource source;
    QString error;
    // sdz1 was never added, so this failure comes without any call reaching the fake's log.
    QVERIFY(!source.relabelVolume("/dev/sdz1", "NIVO", &error));
    QVERIFY(error.contains("/dev/sdz1"));
    QVERIFY(m_fake->takeCalls().isEmpty());

    // The refusal is set on the fake's own thread and the test blocks until it is set, so the next
    // relabel is sure to see it; sdb1 keeps refusing afterwards.
    QMetaObject::invokeMethod(
        m_filesystems[0],
        [fs = m_filesystems[0]] { fs->refusal = fakeudisks2::kService + ".Error.NotAuthorized"; },
        Qt::BlockingQueuedConnection);
    QVERIFY(!source.relabelVolume("/dev/sdb1", "NIVO", &error));
    QVERIFY(error.contains("Not authorized"));
    // A refused call is still logged, so the refusal came back from the filesystem and not from
    // the source.
    QCOMPARE(m_fake->takeCalls(), QStringList{"sdb1 NIVO"});
}

void TestCardRelabel::cleanupTestCase()
{
    m_fake.reset();
}

ORV_PRIVATE_BUS_TEST_MAIN(TestCardRelabel)

#include "tst_card_relabel.moc"
