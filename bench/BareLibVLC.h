#pragma once

// libVLC alone, taking the same picture callbacks as the window's player and
// painting nothing: the reference the benchmarks hold the window's player to.
#include "player/VLCLibrary.h"

#include <QString>

#include <vlc/vlc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace barevlc {

struct Sink
{
    std::mutex mutex;
    std::condition_variable shown;
    bool first = false;
    // Pictures displayed since the player was made.
    std::atomic<unsigned long long> pictures{0};
    std::vector<unsigned char> pixels;
    // The media playing, set while the player is stopped; without it the
    // decoder's size is taken as it comes.
    libvlc_media_t *media = nullptr;
};

inline unsigned format(void **opaque, char *chroma, unsigned *width, unsigned *height,
                       unsigned *pitches, unsigned *lines)
{
    auto *sink = static_cast<Sink *>(*opaque);
    // As the window's player does: the visible size, not the decoder's
    // padded one, which libVLC would otherwise set up first and then again.
    if (sink->media) {
        libvlc_media_track_t **tracks = nullptr;
        const unsigned count = libvlc_media_tracks_get(sink->media, &tracks);
        for (unsigned i = 0; i < count; ++i) {
            const libvlc_video_track_t *video =
                tracks[i]->i_type == libvlc_track_video ? tracks[i]->video : nullptr;
            if (video && video->i_width > 0 && video->i_height > 0 && video->i_width <= *width &&
                video->i_height <= *height) {
                *width = video->i_width;
                *height = video->i_height;
                break;
            }
        }
        if (count)
            libvlc_media_tracks_release(tracks, count);
    }
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    sink->pixels.assign(std::size_t(pitches[0]) * lines[0], 0);
    return 1;
}

inline void *lock(void *opaque, void **planes)
{
    planes[0] = static_cast<Sink *>(opaque)->pixels.data();
    return nullptr;
}

inline void display(void *opaque, void *)
{
    auto *sink = static_cast<Sink *>(opaque);
    ++sink->pictures;
    std::lock_guard<std::mutex> guard(sink->mutex);
    if (!sink->first) {
        sink->first = true;
        sink->shown.notify_all();
    }
}

// Sends `player`'s pictures to `sink`.
inline void attach(libvlc_media_player_t *player, Sink *sink)
{
    libvlc_video_set_callbacks(player, lock, nullptr, display, sink);
    libvlc_video_set_format_callbacks(player, format, nullptr);
}

// One player for all runs, as the window keeps one.
struct Player
{
    Player() { attach(player, &sink); }
    ~Player()
    {
        libvlc_media_player_stop(player);
        libvlc_media_player_release(player);
    }
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    // From play to the first picture of `file`, in milliseconds; a negative
    // number when no picture came within 10 s. The file replaces the last
    // one the cheapest way libVLC has: setting the media ends the reading
    // and keeps the picture and sound outputs (libvlc_media_player_stop would
    // tear them down, and the next start would build them again).
    double firstPicture(const QString &file)
    {
        {
            std::lock_guard<std::mutex> guard(sink.mutex);
            sink.first = false;
        }
        libvlc_media_t *media = libvlc_media_new_path(vlc, file.toUtf8().constData());
        libvlc_media_player_set_media(player, media);
        sink.media = media; // the player holds it
        libvlc_media_release(media);
        const auto start = std::chrono::steady_clock::now();
        libvlc_media_player_play(player);
        std::unique_lock<std::mutex> guard(sink.mutex);
        if (!sink.shown.wait_for(guard, std::chrono::seconds(10), [&] { return sink.first; }))
            return -1;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    libvlc_instance_t *vlc = VLCLibrary::sharedLibrary()->instance();
    Sink sink;
    libvlc_media_player_t *player = libvlc_media_player_new(vlc);
};

} // namespace barevlc
