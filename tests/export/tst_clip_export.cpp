/*
 * Checks clip export from recordings made the way the recorder makes them: picture timing,
 * layouts, the overlay, sidecar files, cleanup after failures, the orv-cli front end and the
 * segment plan. initTestCase encodes two consecutive six-second recordings per channel with
 * ffmpeg, appends telemetry, and decodes every picture into m_front and m_rear keyed by absolute
 * clock time. Each export goes through request() into m_dir/out, is decoded again, and its areas
 * are compared with the matching source pictures by PSNR. plan alone never touches files, since it
 * hands ClipPlan::make its lengths through a lambda.
 */
#include "export/ClipExporter.h"
#include "export/ClipPlan.h"
#include "export/ClipTelemetry.h"
#include "export/LibavInput.h"

#include "AviChunkPatcher.h"
#include "AviTelemetryWriter.h"
#include "CliRun.h"
#include "FfmpegEncoder.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

// Fixture size: 6 s at 30 pictures a second gives 180 pictures per recording and 360 per channel.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kSeconds = 6;
constexpr int kRate = 30;

// Clock times as the recorder's names give them (see ClipPlan).
std::int64_t clockUs(const QString &text)
{
    // The text is read as date and time and rebuilt as UTC, so the local time zone can't move it;
    // the result is in microseconds.
    return QDateTime(QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss").date(),
                     QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss").time(), Qt::UTC)
               .toMSecsSinceEpoch() *
           1000;
}

// The first recording starts here (07:05:03); the second starts kSeconds later, at 07:05:09.
const std::int64_t kFirstStart = clockUs(QStringLiteral("2025-01-09 07:05:03"));
const std::int64_t kSecond = 1000000;

// A picture's luma plane, tightly packed.
struct Luma
{
    // Luma holds one row-major 8-bit plane with stride width; timeUs is relative to the file when
    // decoded and becomes absolute in initTestCase.
    int width = 0;
    int height = 0;
    QByteArray bytes;
    std::int64_t timeUs = 0;
    // x and y must lie inside the plane.
    std::uint8_t at(int x, int y) const { return std::uint8_t(bytes[y * width + x]); }
};

// Returns an empty list when the file can't be opened (open returns an error text, empty on
// success).
QList<Luma> decodePictures(const QString &path)
{
    QList<Luma> pictures;
    LibavInput input;
    if (!input.open(path, true, false).isEmpty())
        return pictures;
    AVFrame *frame = av_frame_alloc();
    LibavInput::Kind kind;
    while (input.next(frame, &kind) == 0) {
        // Plane 0 is taken as 8-bit luma. Rows are copied one at a time because linesize may be
        // wider than width.
        Luma luma{frame->width, frame->height, QByteArray(frame->width * frame->height, 0),
                  input.timeUs(frame, kind)};
        for (int y = 0; y < frame->height; ++y)
            memcpy(luma.bytes.data() + y * frame->width, frame->data[0] + y * frame->linesize[0],
                   size_t(frame->width));
        pictures.append(luma);
        // The frame is reused for the next picture, so its buffers are released each time.
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    return pictures;
}

// Bicubic gray-to-gray resize, used to model the rear picture shrunk into the inset.
Luma scaled(const Luma &source, int width, int height)
{
    Luma out{width, height, QByteArray(width * height, 0), source.timeUs};
    SwsContext *sws = sws_getContext(source.width, source.height, AV_PIX_FMT_GRAY8, width, height,
                                     AV_PIX_FMT_GRAY8, SWS_BICUBIC, nullptr, nullptr, nullptr);
    const std::uint8_t *in[1] = {reinterpret_cast<const std::uint8_t *>(source.bytes.constData())};
    const int inStride[1] = {source.width};
    std::uint8_t *dst[1] = {reinterpret_cast<std::uint8_t *>(out.bytes.data())};
    const int outStride[1] = {width};
    sws_scale(sws, in, inStride, 0, source.height, dst, outStride);
    sws_freeContext(sws);
    return out;
}

// PSNR of the area of `clip` at (x, y) against all of `source`, in dB.
double psnr(const Luma &clip, int x0, int y0, const Luma &source)
{
    double sum = 0;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const double d = double(clip.at(x0 + x, y0 + y)) - double(source.at(x, y));
            sum += d * d;
        }
    }
    const double mse = sum / (double(source.width) * source.height);
    // Identical pictures have MSE 0, where the log has no finite value, so 99 dB stands in for
    // them.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The region (x0, y0, width, height) must lie inside picture.
Luma cropped(const Luma &picture, int x0, int y0, int width, int height)
{
    Luma out{width, height, QByteArray(width * height, 0), picture.timeUs};
    for (int y = 0; y < height; ++y)
        memcpy(out.bytes.data() + y * width,
               picture.bytes.constData() + (y0 + y) * picture.width + x0, size_t(width));
    return out;
}

// Inverse of clockUs, to whole seconds, in the form orv-cli accepts.
QString clockText(std::int64_t us)
{
    return QDateTime::fromMSecsSinceEpoch(us / 1000, Qt::UTC).toString(u"yyyy-MM-dd HH:mm:ss");
}

} // namespace

class TestClipExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_card;
    // Every source picture by channel and clock time, for the comparisons.
    std::map<std::int64_t, Luma> m_front;
    std::map<std::int64_t, Luma> m_rear;

    const Luma &sourceAt(bool rear, std::int64_t clock)
    {
        auto &pictures = rear ? m_rear : m_front;
        // First picture at or after clock minus half a frame period (1/60 s); at clock 1.0 s that
        // is the picture stamped 1.0 s. Past the end it falls back to the last picture, so the map
        // must not be empty.
        auto it = pictures.lower_bound(clock - kSecond / (2 * kRate));
        if (it == pictures.end())
            --it;
        return it->second;
    }

    // Shared request: the output goes under out/, with the fastest x264 preset and a low CRF,
    // which keeps compression loss small enough for the PSNR checks.
    ClipExporter::Request request(const QString &name, std::int64_t start, std::int64_t end,
                                  ClipLayout layout)
    {
        ClipExporter::Request r;
        r.folder = m_card;
        r.startUs = start;
        r.endUs = end;
        r.encoder.layout = layout;
        r.encoder.preset = QStringLiteral("ultrafast");
        r.encoder.crf = 12;
        r.outputPath = QDir(m_dir.path()).filePath(QStringLiteral("out/") + name + ".mp4");
        // Names such as "left/cancelled" need their subfolder to exist before the export writes
        // there.
        QDir().mkpath(QFileInfo(r.outputPath).absolutePath());
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Without ffmpeg no fixture can be made, so the whole class is skipped.
        if (FfmpegEncoder::ffmpegPath().isEmpty())
            QSKIP("the fixtures need ffmpeg");
        m_card = QDir(m_dir.path()).filePath(QStringLiteral("card"));
        QVERIFY(QDir().mkpath(m_card + "/AlwaysMovie"));
        // Two consecutive recordings of each channel, named as the recorder
        // names them, with telemetry appended as the recorder does.
        for (int file = 0; file < 2; ++file) {
            // Recording file starts file·6 s after the first start.
            const QDateTime start = QDateTime::fromMSecsSinceEpoch(
                (kFirstStart + file * kSeconds * kSecond) / 1000, Qt::UTC);
            const avi::TelemetryBuilder drive =
                avi::plausibleDrive(kSeconds, 1000 + file * kSeconds * 1000);
            for (const bool rear : {false, true}) {
                FfmpegEncoder::Job job;
                job.outputPath = QStringLiteral("%1/AlwaysMovie/alwa_%2_%3.avi")
                                     .arg(m_card, start.toString(u"yyyyMMdd_HHmmss"),
                                          rear ? QStringLiteral("R") : QStringLiteral("F"));
                job.size = QSize(kWidth, kHeight);
                job.seconds = kSeconds;
                job.channel = rear ? FfmpegEncoder::Channel::Rear : FfmpegEncoder::Channel::Front;
                job.start = start;
                QCOMPARE(FfmpegEncoder::encode(FfmpegEncoder::ffmpegPath(), job), QString());
                // Appends the telemetry chunk to the encoded AVI; an empty string means success.
                QCOMPARE(AviChunkPatcher::patch(job.outputPath, drive.junkChunk()), QString());
                for (Luma &picture : decodePictures(job.outputPath)) {
                    // Decoded times are relative to the file; adding its start makes them absolute
                    // map keys.
                    picture.timeUs += start.toMSecsSinceEpoch() * 1000;
                    (rear ? m_rear : m_front)[picture.timeUs] = picture;
                }
            }
        }
        // 2 files × 6 s × 30 = 360 front pictures; any missing picture would shift every later
        // sourceAt lookup.
        QCOMPARE(m_front.size(), std::size_t(2 * kSeconds * kRate));
    }

    // Every picture of the clip is the source picture of its instant: the
    // first and the last are the range's ends, and a boundary between two
    // recordings has no missing or doubled picture (each would shift the rest).
    void picturesMatchTheirInstant_data()
    {
        QTest::addColumn<ClipLayout>("layout");
        QTest::addColumn<double>("from"); // seconds after the first recording's start
        QTest::addColumn<double>("to");
        QTest::newRow("front, inside one recording") << ClipLayout::Front << 1.0 << 3.0;
        QTest::newRow("front, over the boundary") << ClipLayout::Front << 4.5 << 7.5;
        QTest::newRow("rear, over the boundary") << ClipLayout::Rear << 5.0 << 7.0;
        QTest::newRow("pip, over the boundary") << ClipLayout::PictureInPicture << 5.0 << 7.0;
        QTest::newRow("side by side") << ClipLayout::SideBySide << 8.0 << 9.0;
        QTest::newRow("from the first picture to the last")
            << ClipLayout::Front << 0.0 << double(2 * kSeconds);
    }
    void picturesMatchTheirInstant()
    {
        QFETCH(ClipLayout, layout);
        QFETCH(double, from);
        QFETCH(double, to);
        // The data gives seconds after the first start; these become absolute clock times.
        const std::int64_t start = kFirstStart + std::int64_t(from * kSecond);
        const std::int64_t end = kFirstStart + std::int64_t(to * kSecond);
        const ClipExporter::Request r = request(QTest::currentDataTag(), start, end, layout);
        // No progress callback and no cancel flag.
        const ClipExporter::Result result = ClipExporter::run(r, {}, nullptr);
        QVERIFY2(result, qPrintable(result.error));

        LibavInput clip;
        QCOMPARE(clip.open(r.outputPath, true, true), QString());
        const double seconds = double(clip.durationUs()) / kSecond;
        // The clip's length must be within one frame period (1/30 s) of the asked range.
        QVERIFY2(std::fabs(seconds - (to - from)) <= 1.0 / kRate,
                 qPrintable(QString::number(seconds)));
        const QList<Luma> pictures = decodePictures(r.outputPath);
        // For example, 4.5 s to 7.5 s must give 3 × 30 = 90 pictures.
        QCOMPARE(pictures.size(), qsizetype(std::lround((to - from) * kRate)));

        // Where each channel is in the clip's picture, and at what size.
        struct Area
        {
            bool rear;
            int x, y, width, height;
            bool scaledSource;
        };
        QList<Area> areas;
        switch (layout) {
        case ClipLayout::Front:
            areas = {{false, 0, 0, kWidth, kHeight, false}};
            break;
        case ClipLayout::Rear:
            areas = {{true, 0, 0, kWidth, kHeight, false}};
            break;
        case ClipLayout::PictureInPicture: {
            const PipGeometry pip = PipGeometry::forWidth(kWidth);
            // Inset height keeps the source aspect and is rounded to an even number: a width of 96
            // would give 96·180/320/2 = 27, so 54 rows.
            const int insetHeight = int(std::lround(pip.width * double(kHeight) / kWidth / 2)) * 2;
            // The main area left of the inset, and the inset itself.
            areas = {{false, 0, 0, kWidth - pip.width - pip.margin - 2, kHeight, false},
                     {true, kWidth - pip.width - pip.margin, kHeight - insetHeight - pip.margin,
                      pip.width, insetHeight, true}};
            break;
        }
        // The rear sits to the right of the front, starting at x = kWidth.
        case ClipLayout::SideBySide:
            areas = {{false, 0, 0, kWidth, kHeight, false},
                     {true, kWidth, 0, kWidth, kHeight, false}};
            break;
        }

        for (qsizetype k = 0; k < pictures.size(); ++k) {
            // Picture k should show the instant start + k/30 s.
            const std::int64_t instant = start + k * kSecond / kRate;
            for (const Area &area : areas) {
                auto expected = [&](std::int64_t at) {
                    const Luma &source = sourceAt(area.rear, at);
                    // The inset is compared with the scaled rear picture; other areas with the
                    // unscaled source's top-left region.
                    return area.scaledSource ? scaled(source, area.width, area.height)
                                             : cropped(source, 0, 0, area.width, area.height);
                };
                const double right = psnr(pictures[k], area.x, area.y, expected(instant));
                QVERIFY2(right > 30, qPrintable(QStringLiteral("picture %1 (%2 channel): %3 dB")
                                                    .arg(k)
                                                    .arg(area.rear ? "rear" : "front")
                                                    .arg(right)));
                // The ends are checked against the neighbouring seconds too:
                // a picture a second off must be clearly worse.
                if (k == 0 || k == pictures.size() - 1) {
                    // Neighbours outside the recorded span are skipped, since sourceAt would
                    // return an end picture there instead.
                    for (const std::int64_t off : {-kSecond, kSecond}) {
                        const std::int64_t other = instant + off;
                        if (other < kFirstStart || other >= kFirstStart + 2 * kSeconds * kSecond)
                            continue;
                        const double wrong = psnr(pictures[k], area.x, area.y, expected(other));
                        // The wrong second must score at least 5 dB below the right one.
                        QVERIFY2(
                            wrong < right - 5,
                            qPrintable(QStringLiteral("picture %1: %2 dB a second off, %3 dB at "
                                                      "its instant")
                                           .arg(k)
                                           .arg(wrong)
                                           .arg(right)));
                    }
                }
            }
        }
    }

    // Where a rear recording is missing, the inset holds the last rear
    // picture (black before the first) and the front stays whole.
    void missingRearHoldsTheInset_data()
    {
        QTest::addColumn<int>("missing"); // which recording's rear channel
        QTest::newRow("the second rear") << 1;
        QTest::newRow("the first rear") << 0;
    }
    void missingRearHoldsTheInset()
    {
        QFETCH(int, missing);
        // Each row gets its own card, so removing a file never touches m_card.
        const QString card = QDir(m_dir.path()).filePath(QStringLiteral("card-%1").arg(missing));
        QVERIFY(QDir().mkpath(card));
        // The two recording start times, 07:05:03 and 07:05:09.
        const QStringList starts{"070503", "070509"};
        for (int file = 0; file < 2; ++file) {
            for (const QString &channel : {QStringLiteral("F"), QStringLiteral("R")}) {
                if (file == missing && channel == u"R")
                    continue;
                const QString name =
                    QStringLiteral("alwa_20250109_%1_%2.avi").arg(starts[file], channel);
                QVERIFY(QFile::copy(m_card + "/AlwaysMovie/" + name, card + "/" + name));
            }
        }
        // 5 s to 7 s crosses the boundary between the two recordings at 6 s.
        const std::int64_t start = kFirstStart + 5 * kSecond;
        ClipExporter::Request r = request(QStringLiteral("held-%1").arg(missing), start,
                                          start + 2 * kSecond, ClipLayout::PictureInPicture);
        r.folder = card;
        const ClipExporter::Result result = ClipExporter::run(r, {}, nullptr);
        QVERIFY2(result, qPrintable(result.error));
        const QList<Luma> pictures = decodePictures(r.outputPath);
        QCOMPARE(pictures.size(), qsizetype(2 * kRate));

        const PipGeometry pip = PipGeometry::forWidth(kWidth);
        const int insetHeight = int(std::lround(pip.width * double(kHeight) / kWidth / 2)) * 2;
        const int x = kWidth - pip.width - pip.margin;
        const int y = kHeight - insetHeight - pip.margin;
        // With the second rear missing, the last picture (about 6.97 s, in the second file) is
        // checked; with the first missing, the first picture (5 s, in the first file).
        const qsizetype k = missing == 1 ? pictures.size() - 1 : 0;
        const std::int64_t instant = start + k * kSecond / kRate;
        // Main area width, as in picturesMatchTheirInstant.
        const int mainWidth = x - 2;
        QVERIFY(psnr(pictures[k], 0, 0,
                     cropped(sourceAt(false, instant), 0, 0, mainWidth, kHeight)) > 30);
        const Luma inset = cropped(pictures[k], x, y, pip.width, insetHeight);
        if (missing == 1) {
            // The first recording's last rear picture.
            const Luma &last = sourceAt(true, kFirstStart + kSeconds * kSecond - kSecond / kRate);
            QVERIFY(psnr(inset, 0, 0, scaled(last, pip.width, insetHeight)) > 30);
        } else {
            double sum = 0;
            for (const char c : inset.bytes)
                sum += std::uint8_t(c);
            // A mean luma below 20 counts as black.
            QVERIFY(sum / double(inset.bytes.size()) < 20);
        }
    }

    // The overlay draws the clock, the speed and the place in a band at the
    // top; the rest of the picture stays the source's.
    void overlayDrawsTheData()
    {
        // One second of clip, 2 s to 3 s into the first recording.
        const std::int64_t start = kFirstStart + 2 * kSecond;
        ClipExporter::Request r =
            request(QStringLiteral("overlay"), start, start + kSecond, ClipLayout::Front);
        r.encoder.overlay = true;
        const ClipExporter::Result result = ClipExporter::run(r, {}, nullptr);
        QVERIFY2(result, qPrintable(result.error));
        const QList<Luma> pictures = decodePictures(r.outputPath);
        QCOMPARE(pictures.size(), qsizetype(kRate));
        const Luma &source = sourceAt(false, start);
        // band = 180/8 = 22 rows. The left half of the top band must differ from the source; rows
        // from 44 down must match it.
        const int band = kHeight / 8;
        QVERIFY(psnr(pictures[0], 0, 0, cropped(source, 0, 0, kWidth / 2, band)) < 20);
        QVERIFY(psnr(pictures[0], 0, 2 * band,
                     cropped(source, 0, 2 * band, kWidth, kHeight - 2 * band)) > 30);

        ClipTelemetry telemetry;
        // A segment that spans the whole first front recording.
        ClipSegment segment{QString(),          QString(),   kFirstStart,
                            kSeconds * kSecond, kFirstStart, kFirstStart + kSeconds * kSecond};
        segment.frontPath = m_card + QStringLiteral("/AlwaysMovie/alwa_20250109_070503_F.avi");
        telemetry.load({segment});
        // 2.5 s after the first start, so the clock text shows 07:05:05.
        const QByteArray text = telemetry.overlayText(start + kSecond / 2, false);
        QVERIFY2(text.startsWith("2025-01-09 07:05:05   ") && text.contains(" Km/h   37.39"),
                 text.constData());
    }

    // The CSV holds the rows of the range with their clock time: ten a
    // second, none doubled or missing at the boundary between the files.
    // The GPX reads in gpsbabel and the checksum list passes sha256sum -c in
    // the clip's folder, sources included, until a byte changes.
    void sidecarsCoverTheRangeAndCheck()
    {
        // 4 s to 7 s crosses the file boundary at 6 s.
        const std::int64_t start = kFirstStart + 4 * kSecond;
        const std::int64_t end = kFirstStart + 7 * kSecond;
        const ClipExporter::Request r =
            request(QStringLiteral("sidecars"), start, end, ClipLayout::Front);
        const ClipExporter::Result result = ClipExporter::run(r, {}, nullptr);
        QVERIFY2(result, qPrintable(result.error));
        const QStringList sidecars = ClipExporter::sidecarPaths(r.outputPath);
        // The clip comes first, then its sidecars; below, index 0 is read as GPX, 1 as CSV and 2
        // as the checksum list.
        QCOMPARE(result.files, QStringList{r.outputPath} + sidecars);

        const QList<QByteArray> rows = readFileBytes(sidecars[1]).trimmed().split('\n');
        QVERIFY(rows.first().startsWith("clock_time,index,position,x,y,z,latitude"));
        // A header plus 3 s × 10 rows.
        QCOMPARE(rows.size(), 1 + 3 * 10);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // Row i should carry start + (i − 1) · 100 ms.
            const QDateTime expected =
                QDateTime::fromMSecsSinceEpoch((start + (i - 1) * kSecond / 10) / 1000, Qt::UTC);
            QCOMPARE(rows[i].split(',').first(),
                     expected.toString(u"yyyy-MM-dd HH:mm:ss.zzz").toLatin1());
        }

        // The GPX check runs only where gpsbabel is installed.
        const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
        if (!gpsbabel.isEmpty()) {
            QProcess babel;
            babel.start(gpsbabel, {"-i", "gpx", "-f", sidecars[0], "-o", "csv", "-F", "-"});
            QVERIFY(babel.waitForFinished(30000));
            QCOMPARE(babel.exitCode(), 0);
            const int points = int(readFileBytes(sidecars[0]).count("<trkpt"));
            QVERIFY(points > 0);
            // gpsbabel's CSV output has one line per track point.
            QCOMPARE(babel.readAllStandardOutput().trimmed().split('\n').size(), points);
        }

        auto check = [&] {
            QProcess sha;
            sha.setWorkingDirectory(QFileInfo(r.outputPath).absolutePath());
            sha.start(QStringLiteral("sha256sum"),
                      {"-c", "--strict", QFileInfo(sidecars[2]).fileName()});
            sha.waitForFinished(30000);
            return std::pair(sha.exitCode(), QString::fromUtf8(sha.readAllStandardOutput()));
        };
        const auto [status, listing] = check();
        QCOMPARE(status, 0);
        // The clip, two sidecars and both channels of both recordings.
        QCOMPARE(listing.count(QStringLiteral(": OK")), 3 + 4);
        QVERIFY(readFileBytes(sidecars[2]).contains("# " + QFile::encodeName(r.outputPath)));

        QFile clip(r.outputPath);
        QVERIFY(clip.open(QIODevice::ReadWrite));
        // Flips one bit in the middle of the clip: the byte is read, then written back with its
        // low bit toggled at the same offset.
        clip.seek(clip.size() / 2);
        char byte = 0;
        clip.getChar(&byte);
        clip.seek(clip.size() / 2);
        clip.putChar(char(byte ^ 1));
        clip.close();
        // sha256sum exits with 1 when a checksum doesn't match.
        QCOMPARE(check().first, 1);
    }

    // A cancelled export, one that fails and one that would replace a file
    // leave nothing behind and nothing changed, temporary files included.
    void nothingIsLeftBehind()
    {
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("out/left"));
        QDir().mkpath(folder);
        ClipExporter::Request r = request(QStringLiteral("left/cancelled"), kFirstStart,
                                          kFirstStart + 10 * kSecond, ClipLayout::SideBySide);
        // The progress callback sets the cancel flag once progress passes 0.3.
        std::atomic_bool cancel{false};
        double reached = 0;
        ClipExporter::Result result = ClipExporter::run(
            r,
            [&](double done) {
                reached = done;
                if (done > 0.3)
                    cancel = true;
            },
            &cancel);
        QVERIFY(result.cancelled);
        // The export stopped well before it finished.
        QVERIFY(reached < 0.9);
        const auto entries = [&] {
            // Hidden is included so temporary dot files would also be found.
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        QCOMPARE(entries(), QStringList());

        // A range a minute before the first recording, which no file covers.
        r = request(QStringLiteral("left/before"), kFirstStart - 60 * kSecond,
                    kFirstStart - 30 * kSecond, ClipLayout::Front);
        result = ClipExporter::run(r, {}, nullptr);
        QVERIFY(!result);
        QVERIFY(result.error.contains(QStringLiteral("no recording")));
        QCOMPARE(entries(), QStringList());

        r = request(QStringLiteral("left/kept"), kFirstStart, kFirstStart + kSecond,
                    ClipLayout::Front);
        // A CSV sidecar placed ahead of time, with content the failed export must keep.
        const QString csv = ClipExporter::sidecarPaths(r.outputPath)[1];
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("mine");
        old.close();
        result = ClipExporter::run(r, {}, nullptr);
        QVERIFY(result.error.contains(QStringLiteral("exists")));
        // Only the earlier file is left; no clip or other sidecar was written.
        QCOMPARE(entries(), QStringList{QStringLiteral("kept.csv")});
        QCOMPARE(readFileBytes(csv), QByteArray("mine"));

        // Not even a forced export replaces a recording it reads.
        const QString source = m_card + QStringLiteral("/AlwaysMovie/alwa_20250109_070503_F.avi");
        const QByteArray before = readFileBytes(source);
        // The output names one of the sources, and even overwrite must not let it be replaced.
        r.outputPath = source;
        r.overwrite = true;
        result = ClipExporter::run(r, {}, nullptr);
        QVERIFY(result.error.contains(QStringLiteral("is a recording of the clip")));
        QCOMPARE(readFileBytes(source), before);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString first = clockText(kFirstStart);
        QTest::newRow("a range with no recording")
            << QStringList{"--start", "2025-01-09 06:00:00", "--end", "2025-01-09 06:01:00"} << 1
            << "no recording covers the range";
        // Usage errors exit with 2, while a range without recordings exits with 1.
        QTest::newRow("an end before the start")
            << QStringList{"--start", first, "--end", "2025-01-09 07:00:00"} << 2
            << "the end must come after the start";
        QTest::newRow("a time in another shape")
            << QStringList{"--start", "2025-01-09T07:05:03", "--end", first} << 2
            << "is not a time";
        QTest::newRow("an unknown layout")
            << QStringList{"--start",  first, "--end", clockText(kFirstStart + kSecond),
                           "--layout", "quad"}
            << 2 << "unknown layout";
        QTest::newRow("picture-in-picture with the overlay")
            << QStringList{"--start",  first, "--end",    clockText(kFirstStart + kSecond),
                           "--layout", "pip", "--overlay"}
            << 0 << "";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The output name comes from the data tag, with spaces replaced by dashes.
        const QString output = QDir(m_dir.path())
                                   .filePath(QStringLiteral("out/cli-%1.mp4"))
                                   .arg(QTest::currentDataTag())
                                   .replace(' ', '-');
        const CliRun run =
            runOrvCli(QStringList{"export"} + args + QStringList{"--output", output, m_card});
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // An output file exists only after a successful run.
        QCOMPARE(QFileInfo::exists(output), status == 0);
        if (status == 0)
            QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts).size(), 4);
    }

    // orv-cli runs its export as orv-cli-export from beside itself; copied
    // alone, it says what is missing instead of exporting nothing quietly.
    void commandLineWithoutTheExportProgram()
    {
        const QString alone = QDir(m_dir.path()).filePath(QStringLiteral("alone/orv-cli"));
        QVERIFY(QDir().mkpath(QFileInfo(alone).path()));
        // ORV_CLI gives the path of the built program; the copy sits alone in its own folder.
        QVERIFY(QFile::copy(qEnvironmentVariable("ORV_CLI"), alone));
        QProcess process;
        process.start(alone, {"export", "--help"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The copy exits with status 1, names the missing program on stderr and writes nothing on
        // stdout.
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().contains("orv-cli-export is not installed"));
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }

    // Which part of which recording covers each instant: consecutive files
    // meet without a gap or an overlap even when one runs over its minute.
    void plan_data()
    {
        // A length of -1 marks a recording that can't be read.
        QTest::addColumn<QStringList>("files"); // "name:seconds long"
        QTest::addColumn<int>("from");          // seconds after 07:00:00
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("spans"); // "file@from-to ..." in seconds after 07:00:00
        const QString a = QStringLiteral("alwa_20250109_070000_F.avi");
        const QString b = QStringLiteral("alwa_20250109_070100_F.avi");
        QTest::newRow("consecutive minutes")
            << QStringList{a + ":60", b + ":60"} << 30 << 90 << QStringLiteral("0@30-60 60@60-90");
        // The first file runs to 61 s, so the second is used only from 61 s on, with no overlap.
        QTest::newRow("a file over its minute")
            << QStringList{a + ":61", b + ":60"} << 50 << 70 << QStringLiteral("0@50-61 60@61-70");
        // From 50 s to 60 s no file covers the range, and no span is made for it.
        QTest::newRow("a gap between files")
            << QStringList{a + ":50", b + ":60"} << 40 << 70 << QStringLiteral("0@40-50 60@60-70");
        QTest::newRow("the range past the files")
            << QStringList{a + ":60"} << 30 << 100 << QStringLiteral("0@30-60");
        // A rear recording alone gives no segment and so no plan.
        QTest::newRow("rear recordings follow, never lead")
            << QStringList{QStringLiteral("alwa_20250109_070000_R.avi:60")} << 0 << 10 << QString();
        QTest::newRow("an unreadable recording") << QStringList{a + ":-1"} << 0 << 10 << QString();
    }
    void plan()
    {
        QFETCH(QStringList, files);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, spans);
        QList<ORVMediaPtr> recordings;
        std::map<QString, std::int64_t> lengths;
        for (const QString &file : files) {
            // These paths are never opened; only their names and the lengths below are used.
            const QString path = QStringLiteral("/card/AlwaysMovie/") + file.section(':', 0, 0);
            recordings.append(ORVMedia::mediaWithPath(path));
            // Length in seconds after the colon, in microseconds; -1 becomes a negative length.
            lengths[path] = file.section(':', 1).toLongLong() * kSecond;
        }
        const std::int64_t origin = clockUs(QStringLiteral("2025-01-09 07:00:00"));
        const ClipPlan::Result plan =
            ClipPlan::make(recordings, origin + from * kSecond, origin + to * kSecond,
                           [&](const QString &path) { return lengths[path]; });
        QStringList got;
        for (const ClipSegment &segment : plan.segments)
            got << QStringLiteral("%1@%2-%3")
                       .arg((segment.fileStartUs - origin) / kSecond)
                       .arg((segment.fromUs - origin) / kSecond)
                       .arg((segment.toUs - origin) / kSecond);
        QCOMPARE(got.join(' '), spans);
        // A plan tests true exactly when it has at least one span.
        QCOMPARE(bool(plan), !spans.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClipExport)
#include "tst_clip_export.moc"
