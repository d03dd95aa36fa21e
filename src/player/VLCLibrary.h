#pragma once

#include <QStringList>

struct libvlc_instance_t;

// The one libVLC instance of the process, made on first use.
class VLCLibrary
{
public:
    static VLCLibrary *sharedLibrary();
    // Options for the instance (for instance "--aout=adummy" in tests); only
    // before the first sharedLibrary().
    static void setArguments(const QStringList &arguments);

    // Null when libVLC could not start (no plug-ins found).
    libvlc_instance_t *instance() const { return _instance; }

private:
    VLCLibrary();
    ~VLCLibrary();
    libvlc_instance_t *_instance = nullptr;
};
