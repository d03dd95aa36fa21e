#pragma once

#include "export/ClipEncoder.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

// One export: the clip of a clock-time range of a folder's recordings with its
// sidecars (.gpx, .csv and a .sha256 list) of the same base name. Every file
// is written under a temporary name beside its target and renamed only when
// all are complete, so a cancelled or failed export leaves no partial file.
class ClipExporter
{
public:
    struct Request
    {
        QString folder;
        std::int64_t startUs = 0; // recorder clock, see ClipPlan
        std::int64_t endUs = 0;
        ClipEncoder::Settings encoder;
        QString outputPath;
        bool overwrite = false; // false: an existing clip or sidecar stops the export
        bool mileDisplay = false;
    };
    struct Result
    {
        QString error;
        bool cancelled = false;
        QStringList files;        // what was written: clip, gpx, csv, sha256
        std::int64_t startUs = 0; // the part of the range the recordings covered
        std::int64_t endUs = 0;
        explicit operator bool() const { return error.isEmpty() && !cancelled; }
    };
    using Progress = std::function<void(double)>;

    // Runs on the calling thread; progress is called there too.
    static Result run(const Request &request, const Progress &progress,
                      const std::atomic_bool *cancel);

    // The sidecars of a clip: base.gpx, base.csv, base.sha256.
    static QStringList sidecarPaths(const QString &outputPath);

    // A recording's length as the export reads it; -1 when unreadable.
    static std::int64_t durationUs(const QString &path);
};
