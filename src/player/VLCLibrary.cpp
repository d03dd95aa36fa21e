#include "player/VLCLibrary.h"

#include "common/Logging.h"

#include <vlc/vlc.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <malloc.h>

namespace {

QStringList &extraArguments()
{
    static QStringList arguments;
    return arguments;
}

std::atomic<bool> &created()
{
    static std::atomic<bool> flag{false};
    return flag;
}

// What a decoder of libVLC 3 logs when no sound output would open for it.
constexpr char kNoAudioOutput[] = "failed to create audio output";

// On libVLC's threads: format only what is needed, and hand it on.
void logMessage(void *data, int level, const libvlc_log_t *context, const char *format,
                va_list arguments)
{
    if (!VLCLibrary::wantsText(level))
        return;
    char text[1024];
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    const char *objectType = nullptr;
    const char *header = nullptr;
    uintptr_t id = 0;
    libvlc_log_get_object(context, &objectType, &header, &id);
    static_cast<VLCLibrary *>(data)->noteMessage(level, objectType, text);
}

// ALSA's error handler: where it is given a message, with printf's arguments.
void soundLibraryMessage(const char *file, int line, const char *function, int, const char *format,
                         ...)
{
    if (!lcVlc().isDebugEnabled())
        return;
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCDebug(lcVlc, "ALSA %s:%d (%s): %s", file, line, function, text);
}

using SoundLibraryHandler = void (*)(const char *, int, const char *, int, const char *, ...);

// Every start of a recording allocates its decoder's and picture output's
// frames, a few megabytes each, and every stop frees them. Above the C
// library's mapping threshold each one is a fresh mapping, whose pages the
// kernel clears on first touch: at 1280 × 720 some 8,000 page faults per
// start and stop, a good part of a start's CPU, and with both cameras
// starting together on two cores the wait for their first pictures. Kept in
// the heap (up to glibc's largest threshold, 32 MiB, and trimmed back only
// beyond 64 MiB free), the next start's frames reuse the last one's pages.
void keepFramesInTheHeap()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

} // namespace

VLCLibrary *VLCLibrary::sharedLibrary()
{
    // Never destroyed: players may still be releasing when static objects go.
    static VLCLibrary *library = new VLCLibrary;
    return library;
}

bool VLCLibrary::exists()
{
    return created().load();
}

void VLCLibrary::setArguments(const QStringList &arguments)
{
    extraArguments() = arguments;
}

VLCLibrary::VLCLibrary()
{
    keepFramesInTheHeap();
    // Work libVLC does at every start for features the window never uses:
    // its Lua playlist scripts are each loaded and asked whether they read
    // the file, its subtitle search reads the recording's whole folder
    // (thousands of names on a full card), and the picture output sets its
    // font renderer up again through fontconfig. With two cameras starting
    // together, each one's share of this delays both first pictures.
    QList<QByteArray> owned = {
        "--no-video-title-show",    "--no-snapshot-preview", "--quiet", "--no-lua",
        "--no-sub-autodetect-file", "--text-renderer=tdummy"};
    for (const QString &argument : extraArguments())
        owned.append(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : owned)
        argv.push_back(argument.constData());
    _instance = libvlc_new(int(argv.size()), argv.data());
    created().store(true);
    if (!_instance) {
        qCWarning(lcPlayer, "libVLC could not start: %s", libvlc_errmsg());
        return;
    }
    // libVLC's own errors are routine (a missing sound server, a codec
    // probed and passed over); they are for --verbose, not for every run.
    libvlc_log_set(_instance, &logMessage, this);
}

VLCLibrary::~VLCLibrary()
{
    if (_instance)
        libvlc_release(_instance);
}

bool VLCLibrary::wantsText(int level)
{
    return level == LIBVLC_ERROR || lcVlc().isDebugEnabled();
}

void VLCLibrary::noteMessage(int level, const char *objectType, const char *text)
{
    if (level == LIBVLC_ERROR && objectType && std::strcmp(objectType, "decoder") == 0 &&
        std::strncmp(text, kNoAudioOutput, sizeof kNoAudioOutput - 1) == 0)
        _audioOutputFailed.store(true, std::memory_order_relaxed);
    qCDebug(lcVlc, "%s: %s", objectType ? objectType : "libvlc", text);
}

void VLCLibrary::routeSoundLibraryMessages()
{
    // Only when libVLC has loaded it: the program itself does not link ALSA.
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa)
        return;
    using SetHandler = int (*)(SoundLibraryHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&soundLibraryMessage);
    dlclose(alsa);
}
