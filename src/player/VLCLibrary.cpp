#include "player/VLCLibrary.h"

#include "common/Logging.h"

#include <vlc/vlc.h>

#include <vector>

namespace {
QStringList &extraArguments()
{
    static QStringList arguments;
    return arguments;
}
} // namespace

VLCLibrary *VLCLibrary::sharedLibrary()
{
    // Never destroyed: players may still be releasing when static objects go.
    static VLCLibrary *library = new VLCLibrary;
    return library;
}

void VLCLibrary::setArguments(const QStringList &arguments)
{
    extraArguments() = arguments;
}

VLCLibrary::VLCLibrary()
{
    QList<QByteArray> owned = {"--no-video-title-show", "--no-snapshot-preview", "--quiet"};
    for (const QString &argument : extraArguments())
        owned.append(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : owned)
        argv.push_back(argument.constData());
    _instance = libvlc_new(int(argv.size()), argv.data());
    if (!_instance)
        qCWarning(lcPlayer, "libVLC could not start: %s", libvlc_errmsg());
}

VLCLibrary::~VLCLibrary()
{
    if (_instance)
        libvlc_release(_instance);
}
