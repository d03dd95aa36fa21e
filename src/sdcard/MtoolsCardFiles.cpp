#include "sdcard/MtoolsCardFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// "::name" is the file `name` at the top of the image given with -i.
QString onImage(const QString &name)
{
    return QStringLiteral("::") + name;
}

} // namespace

MtoolsCardFiles::MtoolsCardFiles(const QString &imageOrDevice) : m_image(imageOrDevice) {}

bool MtoolsCardFiles::run(const QString &program, const QStringList &arguments,
                          QString *errorText) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A card's geometry fields mean nothing to mtools; without this it may
    // refuse a perfectly good FAT32 image.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, QStringList{QStringLiteral("-i"), m_image} + arguments);
    if (!process.waitForStarted(-1)) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(program, process.errorString());
        return false;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (errorText)
        *errorText = QStringLiteral("%1: %2").arg(
            program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return false;
}

bool MtoolsCardFiles::exists(const QString &name) const
{
    return run(QStringLiteral("mdir"), {QStringLiteral("-b"), onImage(name)}, nullptr);
}

bool MtoolsCardFiles::copyOut(const QString &name, const QString &localPath,
                              QString *errorText) const
{
    // -n: overwrite the local file without asking.
    return run(QStringLiteral("mcopy"), {QStringLiteral("-n"), onImage(name), localPath},
               errorText);
}

bool MtoolsCardFiles::writeFile(const QString &name, const QByteArray &data, QString *errorText)
{
    QTemporaryDir staging;
    if (!staging.isValid()) {
        if (errorText)
            *errorText = staging.errorString();
        return false;
    }
    QFile file(QDir(staging.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    file.close();
    // -o: replace a file of that name on the card; -D o does the same for
    // the clash with a long name.
    return run(QStringLiteral("mcopy"),
               {QStringLiteral("-o"), QStringLiteral("-D"), QStringLiteral("o"), file.fileName(),
                onImage(name)},
               errorText);
}

bool MtoolsCardFiles::makeFolder(const QString &name, QString *errorText)
{
    if (run(QStringLiteral("mdir"), {QStringLiteral("-b"), onImage(name) + QLatin1Char('/')},
            nullptr))
        return true;
    return run(QStringLiteral("mmd"), {onImage(name)}, errorText);
}
