/*
 * Decodes a recording's picture and, when asked, its sound through libav, reading the file through
 * its own descriptor and an AVIO context whose read and seek callbacks work on that descriptor.
 * open() must succeed before durationUs(), frameRate(), seek(), next() or timeUs() are used,
 * because they dereference the format context and the video stream index it sets. next() hands out
 * decoded frames one at a time: it first drains the video decoder, then the audio decoder, and
 * only then reads another packet. At end of file it switches both decoders into draining mode.
 * timeUs() puts frames of both streams on one microsecond scale measured from the container's
 * start. The destructor frees whatever open() got to, including after a failed open.
 */
#include "export/LibavInput.h"

#include "common/RegularFile.h"

#include <cerrno>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace {

// Size of the read buffer handed to the AVIO context, 256 KiB.
constexpr int kIoBufferSize = 256 * 1024;

// opaque points at m_fd. The call retries reads cut short by a signal, turns a zero-byte read into
// AVERROR_EOF, and maps any other failure to a negative AVERROR code.
int readPacket(void *opaque, std::uint8_t *buffer, int size)
{
    const int fd = *static_cast<int *>(opaque);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size_t(size));
        if (n > 0)
            return int(n);
        if (n == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

// For AVSEEK_SIZE, finds the file size by seeking to the end and then restores the position.
// Otherwise AVSEEK_FORCE is masked off so whence is a plain SEEK_SET, SEEK_CUR or SEEK_END for
// lseek.
std::int64_t seekFile(void *opaque, std::int64_t offset, int whence)
{
    const int fd = *static_cast<int *>(opaque);
    if (whence & AVSEEK_SIZE) {
        const off_t here = ::lseek(fd, 0, SEEK_CUR);
        const off_t end = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, here, SEEK_SET);
        return end < 0 ? AVERROR(errno) : std::int64_t(end);
    }
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : std::int64_t(at);
}

// Turns a libav error code into readable text for the messages open() returns.
QString libavText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Returns an opened decoder the caller must free, or nullptr with *error set.
AVCodecContext *openDecoder(AVStream *stream, QString *error)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *error =
            QStringLiteral("no decoder for %1").arg(avcodec_get_name(stream->codecpar->codec_id));
        return nullptr;
    }
    AVCodecContext *context = avcodec_alloc_context3(codec);
    if (!context) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    avcodec_parameters_to_context(context, stream->codecpar);
    // Tells the decoder which time base the packet timestamps use.
    context->pkt_timebase = stream->time_base;
    // Both channels are decoded at once on two cores or more; let libavcodec
    // spread each over the machine's threads as the ffmpeg program does.
    context->thread_count = 0;
    // On failure avcodec_free_context resets context to null, so the return below gives nullptr.
    const int status = avcodec_open2(context, codec, nullptr);
    if (status < 0) {
        *error = libavText(status);
        avcodec_free_context(&context);
    }
    return context;
}

} // namespace

// The libav free functions take null pointers, so a partly opened input is released too. The I/O
// buffer is freed through m_io because avio_context_free leaves it alone.
LibavInput::~LibavInput()
{
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    av_packet_free(&m_packet);
    avformat_close_input(&m_format);
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

// Returns an empty string on success, otherwise a message, and in most cases the message starts
// with the path.
QString LibavInput::open(const QString &path, bool withVideo, bool withAudio)
{
    QString error;
    m_fd = RegularFile::openDescriptor(path, &error);
    if (m_fd < 0)
        return error;
    auto *buffer = static_cast<std::uint8_t *>(av_malloc(kIoBufferSize));
    // The callbacks keep &m_fd, so the object must stay at one address while the context is in
    // use.
    m_io = buffer
               ? avio_alloc_context(buffer, kIoBufferSize, 0, &m_fd, readPacket, nullptr, seekFile)
               : nullptr;
    m_format = avformat_alloc_context();
    m_packet = av_packet_alloc();
    if (!m_io || !m_format || !m_packet) {
        // When the context could not be made, no one owns the buffer yet, so it is freed here.
        if (!m_io)
            av_free(buffer);
        return QStringLiteral("%1: out of memory").arg(path);
    }
    m_format->pb = m_io;
    // On failure libav frees the format context and sets m_format to null, so durationUs() then
    // gives 0.
    int status = avformat_open_input(&m_format, nullptr, nullptr, nullptr);
    if (status < 0)
        return QStringLiteral("%1: %2").arg(path, libavText(status));
    status = avformat_find_stream_info(m_format, nullptr);
    if (status < 0)
        return QStringLiteral("%1: %2").arg(path, libavText(status));
    // The video stream is required even when no picture is decoded, since durationUs(),
    // frameRate() and seek() use it.
    m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0)
        return QStringLiteral("%1: no picture").arg(path);
    if (withVideo) {
        m_video = openDecoder(m_format->streams[m_videoIndex], &error);
        if (!m_video)
            return QStringLiteral("%1: %2").arg(path, error);
        m_videoDone = false;
    }
    if (withAudio) {
        // Passing the video index asks for the sound that belongs with that picture.
        m_audioIndex =
            av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, nullptr, 0);
        if (m_audioIndex >= 0) {
            m_audio = openDecoder(m_format->streams[m_audioIndex], &error);
            if (!m_audio)
                return QStringLiteral("%1: %2").arg(path, error);
            m_audioDone = false;
        }
    }
    // Every stream without an open decoder is discarded, including the video stream when only
    // sound is wanted, so av_read_frame returns only packets that get decoded.
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        if ((int(i) != m_videoIndex || !m_video) && int(i) != m_audioIndex)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    }
    return {};
}

// Prefers the video stream's duration rescaled to microseconds, then the container's (already in
// AV_TIME_BASE units), else 0.
std::int64_t LibavInput::durationUs() const
{
    if (!m_format)
        return 0;
    const AVStream *stream = m_format->streams[m_videoIndex];
    if (stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
    return m_format->duration > 0 ? m_format->duration : 0;
}

AVRational LibavInput::frameRate() const
{
    AVStream *stream = m_format->streams[m_videoIndex];
    AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
    // A rate that cannot be guessed falls back to 30 frames a second.
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational{30, 1};
    return rate;
}

void LibavInput::seek(std::int64_t offsetUs)
{
    // Offsets at or before the start leave decoding at the beginning.
    if (offsetUs <= 0)
        return;
    const AVStream *stream = m_format->streams[m_videoIndex];
    const std::int64_t origin = m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
    // The offset counts from the container's start_time; with start_time 0 and a 1/1000 time base,
    // 5,000,000 µs becomes 5000.
    const std::int64_t target = av_rescale_q(offsetUs + origin, AV_TIME_BASE_Q, stream->time_base);
    // A file that cannot seek is decoded from its start instead.
    if (av_seek_frame(m_format, m_videoIndex, target, AVSEEK_FLAG_BACKWARD) >= 0) {
        // AVSEEK_FLAG_BACKWARD lands at or before the target, so frames before it can still come
        // out. Flushing drops frames decoded from before the jump.
        if (m_video)
            avcodec_flush_buffers(m_video);
        if (m_audio)
            avcodec_flush_buffers(m_audio);
    }
}

// A missing or finished decoder reports EAGAIN so that next() moves on. A decoder's EOF is
// recorded in *done and also reported as EAGAIN.
int LibavInput::receive(AVCodecContext *codec, bool *done, AVFrame *frame)
{
    if (!codec || *done)
        return AVERROR(EAGAIN);
    const int status = avcodec_receive_frame(codec, frame);
    if (status == AVERROR_EOF) {
        *done = true;
        return AVERROR(EAGAIN);
    }
    return status;
}

// Returns 0 with *kind set for a frame, a negative libav error from a decoder, or AVERROR_EOF once
// the file has ended and both decoders are drained.
int LibavInput::next(AVFrame *frame, Kind *kind)
{
    for (;;) {
        int status = receive(m_video, &m_videoDone, frame);
        if (status != AVERROR(EAGAIN)) {
            *kind = Kind::Video;
            return status;
        }
        status = receive(m_audio, &m_audioDone, frame);
        if (status != AVERROR(EAGAIN)) {
            *kind = Kind::Audio;
            return status;
        }
        if (m_endOfFile)
            return AVERROR_EOF;
        status = av_read_frame(m_format, m_packet);
        if (status < 0) {
            // A damaged tail ends the recording where it breaks, as players do.
            m_endOfFile = true;
            // A null packet puts the decoder into draining mode, so its buffered frames still come
            // out before AVERROR_EOF.
            if (m_video)
                avcodec_send_packet(m_video, nullptr);
            if (m_audio)
                avcodec_send_packet(m_audio, nullptr);
            continue;
        }
        // Packets of discarded streams get no decoder and are only released.
        AVCodecContext *codec = m_packet->stream_index == m_videoIndex   ? m_video
                                : m_packet->stream_index == m_audioIndex ? m_audio
                                                                         : nullptr;
        if (codec) {
            // A packet the decoder refuses is skipped: one broken picture must
            // not end the export.
            avcodec_send_packet(codec, m_packet);
        }
        // Releasing each packet lets m_packet be reused by the next read.
        av_packet_unref(m_packet);
    }
}

// Prefers best_effort_timestamp, then pts, and gives -1 without either. With pts 90000 in a
// 1/90000 time base and start_time 0, the result is 1,000,000 µs.
std::int64_t LibavInput::timeUs(const AVFrame *frame, Kind kind) const
{
    const AVStream *stream = m_format->streams[kind == Kind::Video ? m_videoIndex : m_audioIndex];
    std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return -1;
    // One origin for both streams, so that sound and picture keep their offset.
    const std::int64_t origin = m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
    return av_rescale_q(pts, stream->time_base, AV_TIME_BASE_Q) - origin;
}
