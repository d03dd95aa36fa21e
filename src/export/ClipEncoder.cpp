/*
 * Encodes a time range, given as segments of front and optional rear recordings, into one MP4 with
 * H.264 pictures and AAC sound. ClipEncoder::encode builds a Pipeline whose run first sets up the
 * output, the filter graph and the encoders from the first segment, then decodes each segment in
 * turn, and finally flushes everything. Pictures go through videoFrame into buffer sources of the
 * graph that filterGraph describes and are drained into the video encoder; sound goes through
 * audioFrame into a FIFO that encodeAudio cuts into encoder-sized frames. Every picture and sample
 * is placed by its index counted from the range start, so overlaps are dropped and gaps get
 * silence or a held inset. The Pipeline owns all libav objects and frees them in its destructor
 * whichever way the export ends.
 */
#include "export/ClipEncoder.h"

#include "export/LibavInput.h"

#include <QFile>

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

// The metadata key each main picture carries its overlay text under; the drawtext filter in
// filterGraph reads the same key.
const char kOverlayKey[] = "orv.overlay";

// Turns a libav error code into the text used in each error message below.
QString libavText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Deleter for unique_ptr: av_frame_free wants the pointer's address and also drops the frame's
// buffers.
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// Everything one export holds, freed in one place whatever way it ends.
class Pipeline
{
public:
    // Arguments are held by reference; the pipeline lives only inside ClipEncoder::encode, whose
    // arguments outlive it. segments must not be empty, as first() and last() set the range.
    Pipeline(const QList<ClipSegment> &segments, const ClipEncoder::Settings &settings,
             const ClipEncoder::OverlayText &overlayText, const ClipEncoder::Progress &progress,
             const std::atomic_bool *cancel)
        : m_segments(segments), m_settings(settings), m_overlayText(overlayText),
          m_progress(progress), m_cancel(cancel), m_startUs(segments.first().fromUs),
          m_endUs(segments.last().toUs)
    {}
    ~Pipeline();

    ClipEncoder::Result run(const QString &outputPath);

private:
    bool usesInset() const
    {
        return m_settings.layout == ClipLayout::PictureInPicture ||
               m_settings.layout == ClipLayout::SideBySide;
    }
    bool mainIsRear() const { return m_settings.layout == ClipLayout::Rear; }
    // A null cancel pointer means the export cannot be cancelled.
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    QString setUp(const QString &outputPath);
    QString setUpFilters(const AVCodecContext *main, const AVCodecContext *inset);
    QString setUpVideoEncoder();
    QString setUpAudio(const AVCodecContext *decoder);
    QString runSegment(const ClipSegment &segment);
    QString videoFrame(AVFrame *frame, std::int64_t clockUs, const ClipSegment &segment,
                       AVFilterContext *source, std::int64_t *lastIndex, bool main);
    QString audioFrame(AVFrame *frame, std::int64_t clockUs, const ClipSegment &segment);
    QString writeSilence(std::int64_t samples);
    QString holdInset(std::int64_t index);
    QString drainFilters();
    QString encodeAudio(bool flush);
    QString encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame);
    QString finish();

    // The clip index of a clock time: a frame or a sample, rounded to the nearest.
    std::int64_t frameIndex(std::int64_t clockUs) const
    {
        // Example: at 30/1 fps, 1 000 017 µs after the start gives 1 000 017·30/1 000 000 =
        // 30.0005, rounded to index 30.
        return av_rescale_rnd(clockUs - m_startUs, m_frameRate.num,
                              std::int64_t(m_frameRate.den) * 1000000, AV_ROUND_NEAR_INF);
    }
    std::int64_t sampleIndex(std::int64_t clockUs) const
    {
        // Example: at 48 000 Hz, 20 833 µs gives 999.984, rounded to sample 1000.
        return av_rescale_rnd(clockUs - m_startUs, m_sampleRate, 1000000, AV_ROUND_NEAR_INF);
    }

    const QList<ClipSegment> &m_segments;
    const ClipEncoder::Settings &m_settings;
    const ClipEncoder::OverlayText &m_overlayText;
    const ClipEncoder::Progress &m_progress;
    const std::atomic_bool *m_cancel;
    const std::int64_t m_startUs;
    const std::int64_t m_endUs;

    AVRational m_frameRate{30, 1};
    // Half a frame in microseconds, the margin by which a picture near a segment's end is left to
    // the neighbouring segment.
    std::int64_t m_halfFrameUs = 0;
    // The number of frames in the whole range; only indices from 0 below it are written.
    std::int64_t m_totalFrames = 0;
    // The last index sent to each source, -1 before any; a later picture with the same or a
    // smaller index is dropped.
    std::int64_t m_lastMain = -1;
    std::int64_t m_lastInset = -1;
    // The inset has no rear picture to come in this segment; the last one
    // (m_heldInset) stands in, as large as the rear recordings.
    bool m_insetStalled = false;
    FramePtr m_heldInset;
    int m_insetWidth = 0;
    int m_insetHeight = 0;
    AVPixelFormat m_insetFormat = AV_PIX_FMT_YUV420P;
    // The last whole percent reported, so progress is called once per percent rather than once per
    // frame.
    int m_lastPercent = -1;

    AVFilterGraph *m_graph = nullptr;
    AVFilterContext *m_mainSource = nullptr;
    AVFilterContext *m_insetSource = nullptr;
    AVFilterContext *m_sink = nullptr;

    AVFormatContext *m_output = nullptr;
    AVCodecContext *m_videoEncoder = nullptr;
    AVStream *m_videoStream = nullptr;
    AVCodecContext *m_audioEncoder = nullptr;
    AVStream *m_audioStream = nullptr;
    SwrContext *m_resampler = nullptr;
    AVAudioFifo *m_fifo = nullptr;
    int m_sampleRate = 0;
    std::int64_t m_totalSamples = 0;
    std::int64_t m_nextSample = 0; // the next sample the fifo takes
    // Samples handed to the AAC encoder so far, which is the pts of the next audio frame in its
    // 1/sampleRate time base.
    std::int64_t m_encodedSamples = 0;
    bool m_headerWritten = false;

    // Reused for each decoded, filtered and converted frame; setUp fails with out of memory if any
    // of these allocations returned null.
    FramePtr m_frame{av_frame_alloc()};
    FramePtr m_filtered{av_frame_alloc()};
    FramePtr m_converted{av_frame_alloc()};
    AVPacket *m_packet = av_packet_alloc();
};

// Frees whatever setUp got to, however far it came: each free call here takes a null pointer, and
// the output file is closed only if finish has not closed it already.
Pipeline::~Pipeline()
{
    avfilter_graph_free(&m_graph);
    avcodec_free_context(&m_videoEncoder);
    avcodec_free_context(&m_audioEncoder);
    swr_free(&m_resampler);
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
    if (m_output) {
        if (m_output->pb)
            avio_closep(&m_output->pb);
        avformat_free_context(m_output);
    }
    av_packet_free(&m_packet);
}

QString Pipeline::setUpFilters(const AVCodecContext *main, const AVCodecContext *inset)
{
    m_graph = avfilter_graph_alloc();
    if (!m_graph)
        return QStringLiteral("out of memory");
    // The sources' time base is one frame, so a picture's pts is its clip index.
    const AVRational timeBase = av_inv_q(m_frameRate);
    auto makeSource = [&](const AVCodecContext *codec, const char *name, AVFilterContext **source) {
        // The pixel format is passed as its number; a 0 in the aspect ratio (unknown) becomes 1,
        // so the buffer filter gets a usable ratio.
        const QByteArray args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:"
                                               "pixel_aspect=%6/%7")
                                    .arg(codec->width)
                                    .arg(codec->height)
                                    .arg(int(codec->pix_fmt))
                                    .arg(timeBase.num)
                                    .arg(timeBase.den)
                                    .arg(std::max(codec->sample_aspect_ratio.num, 1))
                                    .arg(std::max(codec->sample_aspect_ratio.den, 1))
                                    .toLatin1();
        return avfilter_graph_create_filter(source, avfilter_get_by_name("buffer"), name,
                                            args.constData(), nullptr, m_graph);
    };
    int status = makeSource(main, "main", &m_mainSource);
    // An inset source is made only when an inset codec is given, which setUp does only for
    // picture-in-picture and side by side.
    if (status >= 0 && inset)
        status = makeSource(inset, "inset", &m_insetSource);
    if (status >= 0)
        status = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out",
                                              nullptr, nullptr, m_graph);
    if (status < 0)
        return QStringLiteral("cannot make the picture filters: %1").arg(libavText(status));

    // In libav's parse terms the sources are the description's open outputs named main and inset,
    // and the sink is its open input named out; the labels in filterGraph's text must match these
    // names.
    AVFilterInOut *outputs = nullptr;
    AVFilterInOut *inputs = avfilter_inout_alloc();
    auto addOutput = [&](AVFilterContext *source, const char *name) {
        AVFilterInOut *io = avfilter_inout_alloc();
        io->name = av_strdup(name);
        io->filter_ctx = source;
        io->pad_idx = 0;
        // Prepended, so the entries form the linked list avfilter_graph_parse_ptr expects.
        io->next = outputs;
        outputs = io;
    };
    addOutput(m_mainSource, "main");
    if (m_insetSource)
        addOutput(m_insetSource, "inset");
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    inputs->pad_idx = 0;
    inputs->next = nullptr;
    const QByteArray description =
        ClipEncoder::filterGraph(m_settings.layout, m_settings.overlay, main->width, main->height)
            .toLatin1();
    status = avfilter_graph_parse_ptr(m_graph, description.constData(), &inputs, &outputs, nullptr);
    // Both lists are freed whether parsing succeeded or not; parsing leaves in them only what it
    // did not link.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (status >= 0)
        status = avfilter_graph_config(m_graph, nullptr);
    if (status < 0)
        return QStringLiteral("cannot make the picture filters: %1").arg(libavText(status));
    return {};
}

QString Pipeline::setUpVideoEncoder()
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return QStringLiteral("this FFmpeg has no H.264 encoder (libx264)");
    m_videoEncoder = avcodec_alloc_context3(codec);
    // The encoder takes size and pixel format from the configured sink, so side by side's wider
    // picture and the final yuv420p need no settings of their own.
    m_videoEncoder->width = av_buffersink_get_w(m_sink);
    m_videoEncoder->height = av_buffersink_get_h(m_sink);
    m_videoEncoder->pix_fmt = AVPixelFormat(av_buffersink_get_format(m_sink));
    m_videoEncoder->sample_aspect_ratio = av_buffersink_get_sample_aspect_ratio(m_sink);
    m_videoEncoder->time_base = av_inv_q(m_frameRate);
    m_videoEncoder->framerate = m_frameRate;
    // Zero lets the encoder choose its own thread count.
    m_videoEncoder->thread_count = 0;
    // When the container keeps codec headers itself, the encoder must put them in extradata rather
    // than in the stream.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_videoEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", m_settings.preset.toLatin1().constData(), 0);
    av_dict_set_int(&options, "crf", m_settings.crf, 0);
    const int status = avcodec_open2(m_videoEncoder, codec, &options);
    av_dict_free(&options);
    if (status < 0)
        return QStringLiteral("cannot start the H.264 encoder: %1").arg(libavText(status));
    m_videoStream = avformat_new_stream(m_output, nullptr);
    // Copied only after avcodec_open2, when the encoder's extradata exists.
    avcodec_parameters_from_context(m_videoStream->codecpar, m_videoEncoder);
    m_videoStream->time_base = m_videoEncoder->time_base;
    m_videoStream->avg_frame_rate = m_frameRate;
    return {};
}

QString Pipeline::setUpAudio(const AVCodecContext *decoder)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return QStringLiteral("this FFmpeg has no AAC encoder");
    m_sampleRate = decoder->sample_rate;
    // The range's length in samples; the sound is cut or padded to exactly this.
    m_totalSamples = sampleIndex(m_endUs);
    m_audioEncoder = avcodec_alloc_context3(codec);
    m_audioEncoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_audioEncoder->sample_rate = m_sampleRate;
    // The output keeps the decoder's channel count in its default layout; the resampler converts
    // the sample format only, with the same rate on both sides.
    av_channel_layout_default(&m_audioEncoder->ch_layout, decoder->ch_layout.nb_channels);
    m_audioEncoder->bit_rate = m_settings.audioBitRate;
    m_audioEncoder->time_base = AVRational{1, m_sampleRate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_audioEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(m_audioEncoder, codec, nullptr);
    if (status < 0)
        return QStringLiteral("cannot start the AAC encoder: %1").arg(libavText(status));
    AVChannelLayout inLayout{};
    av_channel_layout_default(&inLayout, decoder->ch_layout.nb_channels);
    status =
        swr_alloc_set_opts2(&m_resampler, &m_audioEncoder->ch_layout, AV_SAMPLE_FMT_FLTP,
                            m_sampleRate, &inLayout, decoder->sample_fmt, m_sampleRate, 0, nullptr);
    if (status >= 0)
        status = swr_init(m_resampler);
    if (status < 0)
        return QStringLiteral("cannot convert the sound: %1").arg(libavText(status));
    // The FIFO grows as it is written; its starting size is one encoder frame, or 1024 samples
    // when the encoder does not fix one.
    m_fifo =
        av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, m_audioEncoder->ch_layout.nb_channels,
                            m_audioEncoder->frame_size > 0 ? m_audioEncoder->frame_size : 1024);
    m_audioStream = avformat_new_stream(m_output, nullptr);
    avcodec_parameters_from_context(m_audioStream->codecpar, m_audioEncoder);
    m_audioStream->time_base = m_audioEncoder->time_base;
    return {};
}

QString Pipeline::setUp(const QString &outputPath)
{
    // Any of the four shared allocations may have failed in the member initialisers.
    if (!m_frame || !m_filtered || !m_converted || !m_packet)
        return QStringLiteral("out of memory");
    // The first recording decides the picture size, the frame rate and the sound.
    const ClipSegment &first = m_segments.first();
    LibavInput front;
    QString error = front.open(first.frontPath, true, true);
    if (!error.isEmpty())
        return error;
    LibavInput rear;
    if (mainIsRear() || usesInset()) {
        // The inset's size comes from the first rear recording of the clip.
        const auto withRear =
            std::find_if(m_segments.begin(), m_segments.end(),
                         [](const ClipSegment &s) { return !s.rearPath.isEmpty(); });
        // A rear or inset layout cannot start without some rear recording to take the inset size
        // from.
        if (withRear == m_segments.end())
            return QStringLiteral("%1 has no rear recording beside it").arg(first.frontPath);
        error = rear.open(withRear->rearPath, true, false);
        if (!error.isEmpty())
            return error;
        if (rear.video()) {
            m_insetWidth = rear.video()->width;
            m_insetHeight = rear.video()->height;
            m_insetFormat = rear.video()->pix_fmt;
        }
    }
    // The main view's recording sets the frame rate of the whole clip.
    m_frameRate = (mainIsRear() ? rear : front).frameRate();
    // Example: at 30/1, 1 000 000·1/60 rounds to 16 667 µs.
    m_halfFrameUs = av_rescale(1000000, m_frameRate.den, 2LL * m_frameRate.num);
    m_totalFrames = frameIndex(m_endUs);

    // The file: prefix keeps libav from reading the path as another protocol; encodeName gives the
    // file system's bytes.
    const QByteArray url = "file:" + QFile::encodeName(outputPath);
    int status = avformat_alloc_output_context2(&m_output, nullptr, "mp4", url.constData());
    if (status < 0)
        return QStringLiteral("cannot make an MP4 file: %1").arg(libavText(status));
    error = setUpFilters(mainIsRear() ? rear.video() : front.video(),
                         usesInset() ? rear.video() : nullptr);
    if (error.isEmpty())
        error = setUpVideoEncoder();
    // A first recording without sound makes a clip without a sound stream, and audioFrame then
    // ignores all sound.
    if (error.isEmpty() && front.audio())
        error = setUpAudio(front.audio());
    if (!error.isEmpty())
        return error;
    // The file is opened only once every stream exists, since the header written next lists them.
    status = avio_open(&m_output->pb, url.constData(), AVIO_FLAG_WRITE);
    if (status < 0)
        return QStringLiteral("cannot write %1: %2").arg(outputPath, libavText(status));
    AVDictionary *options = nullptr;
    // The index goes first, so that a player can start before the whole file is read.
    av_dict_set(&options, "movflags", "+faststart", 0);
    status = avformat_write_header(m_output, &options);
    av_dict_free(&options);
    if (status < 0)
        return QStringLiteral("cannot write %1: %2").arg(outputPath, libavText(status));
    m_headerWritten = true;
    return {};
}

QString Pipeline::encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame)
{
    // A null frame starts a flush; AVERROR_EOF from flushing again is not an error.
    int status = avcodec_send_frame(codec, frame);
    if (status < 0 && status != AVERROR_EOF)
        return QStringLiteral("the encoder failed: %1").arg(libavText(status));
    for (;;) {
        status = avcodec_receive_packet(codec, m_packet);
        // EAGAIN means the encoder wants more input and EOF that a flush is complete; both end
        // this call normally.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return {};
        if (status < 0)
            return QStringLiteral("the encoder failed: %1").arg(libavText(status));
        // The muxer may choose its own stream time base when it writes the header, so timestamps
        // are rescaled from the encoder's.
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        status = av_interleaved_write_frame(m_output, m_packet);
        if (status < 0)
            return QStringLiteral("cannot write the clip: %1").arg(libavText(status));
    }
}

QString Pipeline::drainFilters()
{
    for (;;) {
        const int status = av_buffersink_get_frame(m_sink, m_filtered.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return {};
        if (status < 0)
            return QStringLiteral("the picture filters failed: %1").arg(libavText(status));
        // The picture type is cleared so the encoder places key frames itself.
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const QString error = encode(m_videoEncoder, m_videoStream, m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (!error.isEmpty())
            return error;
    }
}

QString Pipeline::videoFrame(AVFrame *frame, std::int64_t clockUs, const ClipSegment &segment,
                             AVFilterContext *source, std::int64_t *lastIndex, bool main)
{
    // Each instant comes from the one recording that covers it; pictures
    // within half a frame of the span's ends belong to the neighbour.
    if (clockUs + m_halfFrameUs < segment.fromUs || clockUs + m_halfFrameUs >= segment.toUs)
        return {};
    const std::int64_t index = frameIndex(clockUs);
    // Repeats, pictures before the range and pictures past its last frame are dropped; strictly
    // rising indices keep one picture per clip frame and source.
    if (index <= *lastIndex || index < 0 || index >= m_totalFrames)
        return {};
    *lastIndex = index;
    // A missing index leaves a gap in the stream's timestamps rather than shifting later pictures.
    frame->pts = index;
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    if (!main && m_insetSource) {
        // Each real inset picture is kept as the one to repeat if the rear recording stops.
        m_heldInset.reset(av_frame_clone(frame));
    } else if (main && m_insetStalled && m_lastInset < index) {
        // The inset's input must keep pace with the front, or the overlay
        // would queue the front's pictures until the next rear recording.
        const QString error = holdInset(index);
        if (!error.isEmpty())
            return error;
    }
    // The text gets the clock time of the picture's index rather than its decoded time; at 30 fps,
    // index 45 gives the range start plus 1 500 000 µs.
    if (main && m_settings.overlay && m_overlayText)
        av_dict_set(&frame->metadata, kOverlayKey,
                    m_overlayText(m_startUs +
                                  av_rescale(index, 1000000LL * m_frameRate.den, m_frameRate.num))
                        .constData(),
                    0);
    // With flags 0 the source takes over the frame's references and leaves the frame empty for
    // reuse.
    const int status = av_buffersrc_add_frame_flags(source, frame, 0);
    if (status < 0)
        return QStringLiteral("the picture filters failed: %1").arg(libavText(status));
    if (main && m_progress) {
        // Example: with 900 frames, index 8 gives 9·100/900 = 1 percent and index 9 still 1, so
        // only index 8 reports among the two.
        const int percent = int((index + 1) * 100 / std::max<std::int64_t>(m_totalFrames, 1));
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            m_progress(double(index + 1) / double(m_totalFrames));
        }
    }
    return drainFilters();
}

QString Pipeline::holdInset(std::int64_t index)
{
    // Before any real rear picture, a black frame of the first rear recording's size and format
    // stands in.
    if (!m_heldInset) {
        m_heldInset.reset(av_frame_alloc());
        if (!m_heldInset)
            return QStringLiteral("out of memory");
        m_heldInset->width = m_insetWidth;
        m_heldInset->height = m_insetHeight;
        m_heldInset->format = m_insetFormat;
        if (av_frame_get_buffer(m_heldInset.get(), 0) < 0)
            return QStringLiteral("out of memory");
        // av_image_fill_black wants ptrdiff_t line sizes, while the frame keeps them as int.
        std::ptrdiff_t lines[4];
        for (int i = 0; i < 4; ++i)
            lines[i] = m_heldInset->linesize[i];
        // Limited range, where black luma is 16 rather than 0.
        av_image_fill_black(m_heldInset->data, lines, m_insetFormat, AVCOL_RANGE_MPEG, m_insetWidth,
                            m_insetHeight);
    }
    // Each push sends a fresh reference to the held picture, since the source takes over what it
    // is given.
    FramePtr copy(av_frame_clone(m_heldInset.get()));
    if (!copy)
        return QStringLiteral("out of memory");
    copy->pts = index;
    m_lastInset = index;
    const int status = av_buffersrc_add_frame_flags(m_insetSource, copy.get(), 0);
    if (status < 0)
        return QStringLiteral("the picture filters failed: %1").arg(libavText(status));
    return {};
}

QString Pipeline::writeSilence(std::int64_t samples)
{
    while (samples > 0) {
        // Silence goes in chunks of at most 4096 samples, each in a fresh buffer of m_converted.
        const int n = int(std::min<std::int64_t>(samples, 4096));
        m_converted->nb_samples = n;
        m_converted->format = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_copy(&m_converted->ch_layout, &m_audioEncoder->ch_layout);
        if (av_frame_get_buffer(m_converted.get(), 0) < 0)
            return QStringLiteral("out of memory");
        av_samples_set_silence(m_converted->extended_data, 0, n, m_converted->ch_layout.nb_channels,
                               AV_SAMPLE_FMT_FLTP);
        av_audio_fifo_write(m_fifo, reinterpret_cast<void **>(m_converted->extended_data), n);
        av_frame_unref(m_converted.get());
        samples -= n;
        // Silence advances the clip position like real sound, so later sound lands at its own
        // index.
        m_nextSample += n;
    }
    return encodeAudio(false);
}

QString Pipeline::audioFrame(AVFrame *frame, std::int64_t clockUs, const ClipSegment &segment)
{
    // Nothing to do when the first recording had no sound.
    if (!m_audioEncoder)
        return {};
    const std::int64_t first = sampleIndex(clockUs);
    // begin skips samples already written, those before the segment and those before this frame;
    // end stops at the frame's end, the segment's end or the range's end.
    const std::int64_t begin = std::max({first, m_nextSample, sampleIndex(segment.fromUs)});
    // Example: at 48 kHz, a 1024-sample frame starting at index 10 000 while 10 200 have been
    // written gives begin 10 200 and end 11 024, so 200 are skipped and 824 kept.
    const std::int64_t end =
        std::min({first + frame->nb_samples, sampleIndex(segment.toUs), m_totalSamples});
    if (begin >= end)
        return {};
    // A stretch without sound (a short file, a damaged part) stays silent, so
    // that the sound after it keeps its place.
    if (begin > m_nextSample) {
        const QString error = writeSilence(begin - m_nextSample);
        if (!error.isEmpty())
            return error;
    }
    m_converted->nb_samples = frame->nb_samples;
    m_converted->format = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_copy(&m_converted->ch_layout, &m_audioEncoder->ch_layout);
    if (av_frame_get_buffer(m_converted.get(), 0) < 0)
        return QStringLiteral("out of memory");
    // The whole frame is converted first and then cut; skip and take count in converted samples.
    const int converted =
        swr_convert(m_resampler, m_converted->extended_data, frame->nb_samples,
                    const_cast<const std::uint8_t **>(frame->extended_data), frame->nb_samples);
    if (converted < 0) {
        av_frame_unref(m_converted.get());
        return QStringLiteral("cannot convert the sound: %1").arg(libavText(converted));
    }
    // skip is where begin falls within this frame; take is also limited by what the resampler
    // returned.
    const int skip = int(begin - first);
    const int take = int(std::min<std::int64_t>(end - begin, converted - skip));
    if (take > 0) {
        void *planes[AV_NUM_DATA_POINTERS] = {};
        const int channels = m_converted->ch_layout.nb_channels;
        // The sound is planar float, so each channel's plane is advanced by skip floats.
        for (int c = 0; c < channels && c < AV_NUM_DATA_POINTERS; ++c)
            planes[c] = m_converted->extended_data[c] + std::size_t(skip) * sizeof(float);
        av_audio_fifo_write(m_fifo, planes, take);
        m_nextSample += take;
    }
    av_frame_unref(m_converted.get());
    return encodeAudio(false);
}

QString Pipeline::encodeAudio(bool flush)
{
    // The AAC encoder fixes frame_size; 1024 only covers an encoder that does not.
    const int frameSize = m_audioEncoder->frame_size > 0 ? m_audioEncoder->frame_size : 1024;
    // Only full frames go out until the flush, which also sends the last short one.
    while (av_audio_fifo_size(m_fifo) >= frameSize || (flush && av_audio_fifo_size(m_fifo) > 0)) {
        const int n = std::min(frameSize, av_audio_fifo_size(m_fifo));
        FramePtr out(av_frame_alloc());
        out->nb_samples = n;
        out->format = AV_SAMPLE_FMT_FLTP;
        out->sample_rate = m_sampleRate;
        av_channel_layout_copy(&out->ch_layout, &m_audioEncoder->ch_layout);
        if (av_frame_get_buffer(out.get(), 0) < 0)
            return QStringLiteral("out of memory");
        av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(out->extended_data), n);
        // The audio pts counts samples handed over, which runs without gaps because silence fills
        // them.
        out->pts = m_encodedSamples;
        m_encodedSamples += n;
        const QString error = encode(m_audioEncoder, m_audioStream, out.get());
        if (!error.isEmpty())
            return error;
    }
    return {};
}

QString Pipeline::runSegment(const ClipSegment &segment)
{
    LibavInput front;
    LibavInput rear;
    const bool needRear = mainIsRear() || usesInset();
    QString error = front.open(segment.frontPath, !mainIsRear(), true);
    if (!error.isEmpty())
        return error;
    bool rearOpen = false;
    if (needRear) {
        error = segment.rearPath.isEmpty()
                    ? QStringLiteral("%1 has no rear recording beside it").arg(segment.frontPath)
                    : rear.open(segment.rearPath, true, false);
        // Without the rear recording the rear view has nothing to show; an
        // inset holds its last picture (black before the first) instead, so
        // that the front channel of the clip is still whole.
        if (!error.isEmpty() && mainIsRear())
            return error;
        rearOpen = error.isEmpty();
    }
    // An inset segment without its rear recording is stalled from the start, so each main picture
    // pushes a held inset.
    m_insetStalled = usesInset() && !rearOpen;
    // Where the span begins inside its file; both recordings are sought to the same offset from
    // the segment's fileStartUs.
    const std::int64_t offset = segment.fromUs - segment.fileStartUs;
    front.seek(offset);
    if (rearOpen)
        rear.seek(offset);

    FramePtr rearFrame(av_frame_alloc());
    if (!rearFrame)
        return QStringLiteral("out of memory");
    // With the rear as the main view, the front's pictures count as past from the start, so the
    // loop waits only on the front's sound.
    bool rearEnded = !rearOpen;
    bool frontEnded = false;
    bool frontVideoPast = mainIsRear();
    bool frontAudioPast = !front.audio();
    AVFilterContext *rearSource = mainIsRear() ? m_mainSource : m_insetSource;
    std::int64_t *rearLast = mainIsRear() ? &m_lastMain : &m_lastInset;

    // Reads the rear channel until it has a picture at or past the clip
    // index `until` (the overlay needs the next inset picture to place one).
    auto pumpRear = [&](std::int64_t until) -> QString {
        // Stops once the rear's last sent index reaches until, or once the rear has ended.
        while (!rearEnded && *rearLast < until) {
            if (cancelled())
                return {};
            LibavInput::Kind kind;
            const int status = rear.next(rearFrame.get(), &kind);
            if (status < 0) {
                // The rear recording ends before its span: hold its last picture.
                rearEnded = true;
                m_insetStalled = usesInset();
                break;
            }
            const std::int64_t clock = segment.fileStartUs + rear.timeUs(rearFrame.get(), kind);
            // A picture within half a frame of the span's end is the last the rear gives here; it
            // is still passed on, and videoFrame drops it.
            if (clock + m_halfFrameUs >= segment.toUs)
                rearEnded = true;
            const QString e =
                videoFrame(rearFrame.get(), clock, segment, rearSource, rearLast, mainIsRear());
            av_frame_unref(rearFrame.get());
            if (!e.isEmpty())
                return e;
        }
        return {};
    };

    // The front is read until it ends, until both its pictures and its sound are past the span, or
    // until a cancel.
    while (!frontEnded && !(frontVideoPast && frontAudioPast) && !cancelled()) {
        if (mainIsRear()) {
            // The rear pictures lead; the front's sound follows them.
            error = pumpRear(std::max(*rearLast, frameIndex(segment.fromUs)) + 1);
            if (!error.isEmpty())
                return error;
            if (rearEnded)
                frontVideoPast = true;
        }
        LibavInput::Kind kind;
        const int status = front.next(m_frame.get(), &kind);
        if (status < 0) {
            frontEnded = true;
            break;
        }
        const std::int64_t clock = segment.fileStartUs + front.timeUs(m_frame.get(), kind);
        if (kind == LibavInput::Kind::Video) {
            if (clock + m_halfFrameUs >= segment.toUs)
                frontVideoPast = true;
            if (usesInset()) {
                // The inset is read to one index past this front picture, so the overlay has the
                // inset picture after it and can place this one.
                error = pumpRear(frameIndex(clock) + 1);
                if (!error.isEmpty())
                    return error;
            }
            error = videoFrame(m_frame.get(), clock, segment, m_mainSource, &m_lastMain, true);
        } else {
            // Sound is judged past by its start alone; a packet that starts before the end is
            // still cut at it by audioFrame.
            if (clock >= segment.toUs)
                frontAudioPast = true;
            error = audioFrame(m_frame.get(), clock, segment);
        }
        av_frame_unref(m_frame.get());
        if (!error.isEmpty())
            return error;
    }
    if (mainIsRear() && !cancelled())
        return pumpRear(m_totalFrames);
    return {};
}

QString Pipeline::finish()
{
    // A null frame ends each source, so the graph releases the pictures it still holds.
    int status = av_buffersrc_add_frame_flags(m_mainSource, nullptr, 0);
    if (status >= 0 && m_insetSource)
        status = av_buffersrc_add_frame_flags(m_insetSource, nullptr, 0);
    if (status < 0)
        return QStringLiteral("the picture filters failed: %1").arg(libavText(status));
    QString error = drainFilters();
    if (error.isEmpty())
        error = encode(m_videoEncoder, m_videoStream, nullptr);
    if (error.isEmpty() && m_audioEncoder) {
        // Sound to the end of the range, silent where the recordings had none.
        if (m_nextSample < m_totalSamples)
            error = writeSilence(m_totalSamples - m_nextSample);
        // The flush sends the last short frame; the null frame then drains the encoder.
        if (error.isEmpty())
            error = encodeAudio(true);
        if (error.isEmpty())
            error = encode(m_audioEncoder, m_audioStream, nullptr);
    }
    if (!error.isEmpty())
        return error;
    status = av_write_trailer(m_output);
    if (status < 0)
        return QStringLiteral("cannot finish the clip: %1").arg(libavText(status));
    // The close is checked as well, since data still buffered is written only then.
    status = avio_closep(&m_output->pb);
    if (status < 0)
        return QStringLiteral("cannot finish the clip: %1").arg(libavText(status));
    return {};
}

ClipEncoder::Result Pipeline::run(const QString &outputPath)
{
    ClipEncoder::Result result;
    result.error = setUp(outputPath);
    // Segments stop at the first error or at a cancel.
    for (qsizetype i = 0; result.error.isEmpty() && i < m_segments.size() && !cancelled(); ++i)
        result.error = runSegment(m_segments[i]);
    // A cancel is reported as such, even over an error already set, and the file is not finished;
    // the destructor only closes it.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    if (result.error.isEmpty())
        result.error = finish();
    // The last main index plus one, so gaps in the indices are counted as frames.
    result.frames = m_lastMain + 1;
    return result;
}

} // namespace

QString ClipEncoder::filterGraph(ClipLayout layout, bool overlay, int mainWidth, int mainHeight)
{
    QString graph;
    switch (layout) {
    case ClipLayout::Front:
    case ClipLayout::Rear:
        // Front and Rear differ only in which recording feeds main.
        graph = QStringLiteral("[main]null");
        break;
    case ClipLayout::PictureInPicture: {
        // The inset is scaled to pip.width, its height kept in proportion and even (-2), and
        // placed pip.margin in from the bottom-right corner.
        const PipGeometry pip = PipGeometry::forWidth(mainWidth);
        // The inset keeps the last rear picture when the rear recording ends first.
        graph = QStringLiteral("[inset]scale=%1:-2[small];[main][small]overlay=x=W-w-%2:y=H-h-%2:"
                               "eof_action=repeat")
                    .arg(pip.width)
                    .arg(pip.margin);
        break;
    }
    case ClipLayout::SideBySide:
        // The inset is scaled to the main picture's height, its width kept in proportion and even,
        // because hstack needs equal heights.
        graph =
            QStringLiteral("[inset]scale=-2:%1[tall];[main][tall]hstack=inputs=2").arg(mainHeight);
        break;
    }
    if (overlay) {
        // The text of each picture comes with it as metadata, so that it
        // changes with the speed and the place without rebuilding the graph.
        graph += QStringLiteral(",drawtext=font=Sans:fontsize=h/24:fontcolor=white:box=1:"
                                "boxcolor=black@0.6:boxborderw=6:x=h/40:y=h/40:"
                                "text='%{metadata\\:%1}'")
                     .arg(QLatin1String(kOverlayKey));
    }
    // Every layout ends in yuv420p at the out pad, which setUpFilters links to the sink.
    return graph + QStringLiteral(",format=yuv420p[out]");
}

ClipEncoder::Result ClipEncoder::encode(const QList<ClipSegment> &segments,
                                        const Settings &settings, const OverlayText &overlayText,
                                        const QString &outputPath, const Progress &progress,
                                        const std::atomic_bool *cancel)
{
    // An empty list is refused here because Pipeline reads the first and the last segment.
    if (segments.isEmpty())
        return {QStringLiteral("no recording covers the range"), false, 0};
    Pipeline pipeline(segments, settings, overlayText, progress, cancel);
    return pipeline.run(outputPath);
}
