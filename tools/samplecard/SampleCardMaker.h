#pragma once

#include "FfmpegEncoder.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QTextStream>

// Makes the folders and recordings that the recorder leaves on its card, each
// recording carrying its part of one plausible drive as telemetry.
class SampleCardMaker
{
public:
    struct Recording
    {
        QString relativePath; // e.g. "AlwaysMovie/alwa_20250109_070503_F.avi"
        FfmpegEncoder::Channel channel = FfmpegEncoder::Channel::Front;
        int moment = 0; // recordings of one moment share their telemetry
    };

    struct Options
    {
        int seconds = 10;
        QSize size{1280, 720};
        bool minimal = false; // two short small recordings, for tests
    };

    static const QStringList &folders();

    // The recordings of a card, in recording order. The recorder's list only
    // takes names of 20 to 22 characters, so event and motion recordings
    // carry no channel suffix (they would be 23 and 24 long).
    static QList<Recording> plan(const Options &options);

    // Returns 0 on success; reports progress to `out` and failures to `err`.
    static int make(const QString &outDir, const Options &options, QTextStream &out,
                    QTextStream &err);
};
