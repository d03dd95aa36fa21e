#pragma once

#include "export/ClipLayout.h"
#include "export/ClipPlan.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

// Decodes a clip's recordings, lays the channels out, draws the overlay and
// encodes H.264 and AAC into an MP4 file, all with FFmpeg's libraries. The
// clip's picture k is the source picture nearest to the range's start plus k
// frames, taken from the one recording that covers that instant.
class ClipEncoder
{
public:
    struct Settings
    {
        ClipLayout layout = ClipLayout::Front;
        bool overlay = false;
        // libx264's; the benchmark runs the ffmpeg program with the same ones.
        QString preset = QStringLiteral("veryfast");
        int crf = 23;
        int audioBitRate = 96000;
    };
    struct Result
    {
        QString error;
        bool cancelled = false;
        std::int64_t frames = 0;
        explicit operator bool() const { return error.isEmpty() && !cancelled; }
    };
    // The overlay's text at a clock time.
    using OverlayText = std::function<QByteArray(std::int64_t clockUs)>;
    // Done part from 0 to 1, called on the encoding thread.
    using Progress = std::function<void(double)>;

    // The clip covers [first segment's from, last segment's to). The file at
    // outputPath is written in place: the caller gives a temporary name.
    static Result encode(const QList<ClipSegment> &segments, const Settings &settings,
                         const OverlayText &overlayText, const QString &outputPath,
                         const Progress &progress, const std::atomic_bool *cancel);

    // The filter graph of a layout, from the inputs "main" and "inset" to "out".
    static QString filterGraph(ClipLayout layout, bool overlay, int mainWidth, int mainHeight);
};
