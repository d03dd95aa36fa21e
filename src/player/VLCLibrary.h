#pragma once

#include <QStringList>

#include <atomic>

struct libvlc_instance_t;

// The one libVLC instance of the process, made on first use: starting libVLC
// reads its plug-ins (60 to 90 ms), which the window leaves to the first play.
// libVLC's messages go to the "orv.vlc" logging category at debug level.
class VLCLibrary
{
public:
    static VLCLibrary *sharedLibrary();
    // True once sharedLibrary() has made the instance.
    static bool exists();
    // Options for the instance (for instance "--aout=adummy" in tests); only
    // before the first sharedLibrary().
    static void setArguments(const QStringList &arguments);

    // Null when libVLC could not start (no plug-ins found).
    libvlc_instance_t *instance() const { return _instance; }

    // True once a decoder of this instance could not open any sound output:
    // libVLC then tries again for every block of sound (about 64 times a
    // second on a machine without a sound device), so players stop asking.
    bool audioOutputFailed() const { return _audioOutputFailed.load(std::memory_order_relaxed); }
    // Called from libVLC's threads with each message it logs.
    void noteMessage(int level, const char *objectType, const char *text);
    // Whether noteMessage needs the text of a message of this level.
    static bool wantsText(int level);
    // ALSA's library writes its errors to standard error itself, nine lines
    // for each try libVLC makes to open a missing device; once libVLC has
    // loaded it (with a player), they go to "orv.vlc" instead.
    static void routeSoundLibraryMessages();

private:
    VLCLibrary();
    ~VLCLibrary();
    libvlc_instance_t *_instance = nullptr;
    std::atomic<bool> _audioOutputFailed{false};
};
