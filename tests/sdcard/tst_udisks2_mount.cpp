#include "FakeUDisks2.h"
#include "PrivateSystemBus.h"

#include "sdcard/UDisks2VolumeSource.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <memory>

// Unmounting and mounting through UDisks2, against a fake daemon served on a
// private bus from a thread of its own: the source must call the file system
// of the right block device, report the daemon's refusals, and wait for a
// file system that the daemon has not probed yet after a format.

class TestUDisks2Mount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void callsTheDevicesFilesystem();
    void reportsRefusalAndMissingDevice();
    void waitsForAFreshFilesystem();
    void cleanupTestCase();

private:
    std::unique_ptr<FakeUDisks2> m_fake;
    QList<FakeFilesystem *> m_filesystems;
};

void TestUDisks2Mount::initTestCase()
{
    QVERIFY2(privateSystemBusError().isEmpty(), qPrintable(privateSystemBusError()));
    m_fake = std::make_unique<FakeUDisks2>(QStringLiteral("fake-udisks2-mount"));
    m_fake->addBlock("sdb", true);
    m_fake->addBlock("sdc1", true);
    m_fake->addBlock("sdd1", false); // formatted a moment ago: not probed yet
    for (const QString name : {"sdb", "sdc1", "sdd1"})
        m_filesystems << m_fake->serveFilesystem(name);
    const QString error = m_fake->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestUDisks2Mount::callsTheDevicesFilesystem()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.unmountVolume("/dev/sdc1", &error), qPrintable(error));
    QVERIFY2(source.mountVolume("/dev/sdc1", &error), qPrintable(error));
    QVERIFY2(source.unmountVolume("/dev/sdb", &error), qPrintable(error));
    QCOMPARE(m_fake->takeCalls(), (QStringList{"Unmount sdc1", "Mount sdc1", "Unmount sdb"}));
}

void TestUDisks2Mount::reportsRefusalAndMissingDevice()
{
    UDisks2VolumeSource source;
    QString error;
    QVERIFY(!source.unmountVolume("/dev/sdz", &error));
    QVERIFY(error.contains("/dev/sdz"));
    QVERIFY(m_fake->takeCalls().isEmpty());

    QMetaObject::invokeMethod(
        m_filesystems[1],
        [fs = m_filesystems[1]] { fs->refusal = fakeudisks2::kService + ".Error.NotAuthorized"; },
        Qt::BlockingQueuedConnection);
    QVERIFY(!source.mountVolume("/dev/sdc1", &error));
    QVERIFY(error.contains("Not authorized"));
    QCOMPARE(m_fake->takeCalls(), QStringList{"Mount sdc1"});
}

void TestUDisks2Mount::waitsForAFreshFilesystem()
{
    // The daemon finds the new file system a little after the format.
    FakeObjectManager *manager = &m_fake->manager();
    const QString sdd1 = FakeUDisks2::blockPath("sdd1");
    QMetaObject::invokeMethod(
        manager,
        [manager, sdd1] {
            QTimer::singleShot(600, manager, [manager, sdd1] {
                manager->objects[QDBusObjectPath(sdd1)][fakeudisks2::kFilesystem] =
                    QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
            });
        },
        Qt::BlockingQueuedConnection);
    UDisks2VolumeSource source;
    QString error;
    QVERIFY2(source.mountVolume("/dev/sdd1", &error), qPrintable(error));
    QCOMPARE(m_fake->takeCalls(), QStringList{"Mount sdd1"});
}

void TestUDisks2Mount::cleanupTestCase()
{
    m_fake.reset();
}

ORV_PRIVATE_BUS_TEST_MAIN(TestUDisks2Mount)

#include "tst_udisks2_mount.moc"
