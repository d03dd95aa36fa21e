#include "sdcard/MtoolsCardFiles.h"

#include "common/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The names mtools sees, relative to its private working folder.
const QString kCardLink = QStringLiteral("card");
const QString kLocalFile = QStringLiteral("file");

// "::name" is the file `name` at the top of the image given with -i. The
// names are the card tools' own (config.bin, AlwaysMovie).
QString onImage(const QString &name)
{
    return QStringLiteral("::") + name;
}

} // namespace

MtoolsCardFiles::MtoolsCardFiles(const QString &imageOrDevice)
    : m_image(imageOrDevice), m_workFolder(std::make_unique<QTemporaryDir>())
{
    if (!m_workFolder->isValid()) {
        m_setupError = m_workFolder->errorString();
        return;
    }
    // An absolute target: the link must not depend on the folder it sits in.
    const QString target = QFileInfo(imageOrDevice).absoluteFilePath();
    if (!QFile::link(target, m_workFolder->filePath(kCardLink)))
        m_setupError = QStringLiteral("cannot make a link to %1 in %2")
                           .arg(imageOrDevice, m_workFolder->path());
}

MtoolsCardFiles::~MtoolsCardFiles() = default;

bool MtoolsCardFiles::run(const QString &program, const QStringList &arguments,
                          QString *errorText) const
{
    if (!m_setupError.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(program, m_setupError);
        return false;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A card's geometry fields mean nothing to mtools; without this it may
    // refuse a perfectly good FAT32 image.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_workFolder->path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, QStringList{QStringLiteral("-i"), kCardLink} + arguments);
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
    const QString staged = m_workFolder->filePath(kLocalFile);
    QFile::remove(staged);
    // -n: overwrite the staged file without asking.
    if (!run(QStringLiteral("mcopy"), {QStringLiteral("-n"), onImage(name), kLocalFile}, errorText))
        return false;
    QFile file(staged);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    const bool read = file.error() == QFileDevice::NoError;
    if (!read && errorText)
        *errorText = file.errorString();
    file.close();
    QFile::remove(staged);
    return read && AtomicFileWriter::writeFile(localPath, data, errorText);
}

bool MtoolsCardFiles::writeFile(const QString &name, const QByteArray &data, QString *errorText)
{
    if (!m_setupError.isEmpty()) {
        if (errorText)
            *errorText = m_setupError;
        return false;
    }
    const QString staged = m_workFolder->filePath(kLocalFile);
    QFile file(staged);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() ||
        !file.flush()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    file.close();
    // -o: replace a file of that name on the card; -D o does the same for
    // the clash with a long name.
    const bool copied = run(QStringLiteral("mcopy"),
                            {QStringLiteral("-o"), QStringLiteral("-D"), QStringLiteral("o"),
                             kLocalFile, onImage(name)},
                            errorText);
    QFile::remove(staged);
    return copied;
}

bool MtoolsCardFiles::makeFolder(const QString &name, QString *errorText)
{
    if (run(QStringLiteral("mdir"), {QStringLiteral("-b"), onImage(name) + QLatin1Char('/')},
            nullptr))
        return true;
    return run(QStringLiteral("mmd"), {onImage(name)}, errorText);
}
