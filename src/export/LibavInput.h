#pragma once

#include <QString>

#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

// One recording opened for decoding. The file is opened as a regular file by
// its descriptor and read through our own I/O callbacks, so that a FIFO named
// like a recording cannot block the export and a name with a colon is never
// taken for one of libavformat's protocols.
class LibavInput
{
public:
    enum class Kind
    {
        Video,
        Audio
    };

    LibavInput() = default;
    ~LibavInput();
    LibavInput(const LibavInput &) = delete;
    LibavInput &operator=(const LibavInput &) = delete;

    // Empty on success, else what failed (the path is named). Without video
    // the pictures are only read past, for the length and the seek.
    QString open(const QString &path, bool withVideo, bool withAudio);

    // Microseconds from the first moment to the end; 0 when the file does not say.
    std::int64_t durationUs() const;
    AVCodecContext *video() const { return m_video; }
    AVCodecContext *audio() const { return m_audio; }
    AVRational frameRate() const;

    // Goes to the key frame at or before `offsetUs` from the start; the frames
    // before the offset still come and are the caller's to drop.
    void seek(std::int64_t offsetUs);

    // The next decoded frame and its stream: 0, AVERROR_EOF at the end, or a
    // negative error.
    int next(AVFrame *frame, Kind *kind);

    // The frame's time from the stream's first moment.
    std::int64_t timeUs(const AVFrame *frame, Kind kind) const;

private:
    int receive(AVCodecContext *codec, bool *done, AVFrame *frame);

    int m_fd = -1;
    AVIOContext *m_io = nullptr;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_video = nullptr;
    AVCodecContext *m_audio = nullptr;
    AVPacket *m_packet = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    bool m_endOfFile = false;
    bool m_videoDone = true;
    bool m_audioDone = true;
};
