#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The one way the card tools run an outside program. The result is the error
// information of the run: empty on success, otherwise the exit status under
// kErrorNumberKey and what the program wrote to standard error under
// kErrorMessageKey. Behind an interface so that the format sequence can be
// driven by a fake in tests.
class CommandRunner
{
public:
    static inline const QString kErrorNumberKey = QStringLiteral("NSAppleScriptErrorNumber");
    static inline const QString kErrorMessageKey = QStringLiteral("NSAppleScriptErrorMessage");

    virtual ~CommandRunner() = default;

    // Runs `program` with `arguments` (never through a shell, so a device or
    // file name cannot run commands of its own) and returns only once it has
    // finished. With `administrator` the program runs with administrator
    // rights. Blocks: call it off the GUI thread.
    virtual QVariantMap runShellScript(const QString &program, const QStringList &arguments,
                                       bool administrator) = 0;

    static bool failed(const QVariantMap &errorInfo) { return !errorInfo.isEmpty(); }
};
