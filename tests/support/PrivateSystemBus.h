#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

// A private dbus-daemon standing in for the system bus of a test process. Make
// it before the application object: QDBusConnection::systemBus() reads
// DBUS_SYSTEM_BUS_ADDRESS once, at its first use. The daemon ends with it.
class PrivateSystemBus
{
public:
    PrivateSystemBus()
    {
        if (FILE *p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r")) {
            char line[512] = {};
            if (fgets(line, sizeof line, p))
                m_address = QByteArray(line).trimmed();
            if (fgets(line, sizeof line, p))
                m_pid = pid_t(QByteArray(line).trimmed().toLong());
            pclose(p);
        }
        if (!m_address.isEmpty() && m_pid > 0)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address);
        else
            m_error = QStringLiteral("could not start a private dbus-daemon (package dbus-daemon)");
    }
    ~PrivateSystemBus()
    {
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
    }
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Empty when the bus is up.
    const QString &error() const { return m_error; }

private:
    QByteArray m_address;
    pid_t m_pid = 0;
    QString m_error;
};

// Empty when the private bus of ORV_PRIVATE_BUS_TEST_MAIN is up, else why not.
inline QString &privateSystemBusError()
{
    static QString error;
    return error;
}

// main() of a test on the private bus. The bus must be the system bus before
// anything in the process first touches the system bus, so it is started
// before the application object; a test checks privateSystemBusError().
#define ORV_PRIVATE_BUS_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        PrivateSystemBus bus;                                                                      \
        privateSystemBusError() = bus.error();                                                     \
        QCoreApplication app(argc, argv);                                                          \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
