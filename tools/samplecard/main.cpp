// orv-samplecard: makes a sample card of the recorder's recordings for trying
// the application and for tests.
#include "SampleCardMaker.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Goes to stdout for --help and to stderr after a command-line error.
void printUsage(QTextStream &to)
{
    to << "usage: orv-samplecard [--seconds N] [--size WxH] [--minimal] OUTDIR\n"
          "  makes AlwaysMovie/, EventMovie/ and MotionMovie/ under OUTDIR with short\n"
          "  recordings (H.264 and PCM in AVI) that carry a plausible drive's telemetry.\n"
          "  --seconds N  length of each recording, 1 to 600 (default 10; 2 with --minimal)\n"
          "  --size WxH   picture size, even numbers from 16 to 3840 (default 1280x720;\n"
          "               320x180 with --minimal)\n"
          "  --minimal    only a front and a rear recording at 320x180, for tests\n";
}

// "WxH" with even sides from 16 to 3840 (the pictures are coded as 4:2:0);
// an empty size otherwise.
QSize parseSize(const QString &text)
{
    // Only a lowercase x separates the sides, so "1280X720" or "1280x720x2" does not give two
    // parts and is rejected.
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2)
        return {};
    bool widthOk = false;
    bool heightOk = false;
    const int width = sides[0].toInt(&widthOk);
    const int height = sides[1].toInt(&heightOk);
    const auto fits = [](bool ok, int side) {
        // For example, 1281x720 fails on the odd width and 8x8 on the minimum.
        return ok && side >= 16 && side <= 3840 && side % 2 == 0;
    };
    return fits(widthOk, width) && fits(heightOk, height) ? QSize(width, height) : QSize();
}

int usage(QTextStream &err, const QString &problem)
{
    // Exit code 2 marks a command-line error, apart from the 1 that make() returns when building
    // fails.
    err << "orv-samplecard: " << problem << "\n";
    printUsage(err);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    SampleCardMaker::Options options;
    // Kept so that --minimal shortens recordings to 2 s only when --seconds was not given, in
    // either order.
    bool secondsGiven = false;
    // Held outside options so that an explicit --size wins over --minimal's 320x180, whatever the
    // argument order.
    QSize size;
    QString outDir;
    // The first argument is the program itself.
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // Help returns at once and ignores any arguments after it.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printUsage(out);
            return 0;
        } else if (arg == QLatin1String("--minimal")) {
            options.minimal = true;
        } else if (arg == QLatin1String("--seconds")) {
            bool ok = false;
            // A trailing --seconds with no value leaves ok false and is reported like a bad
            // number.
            options.seconds = args.isEmpty() ? 0 : args.takeFirst().toInt(&ok);
            if (!ok || options.seconds < 1 || options.seconds > 600)
                return usage(err, QStringLiteral("--seconds needs a whole number from 1 to 600"));
            secondsGiven = true;
        } else if (arg == QLatin1String("--size")) {
            // A trailing --size passes an empty text, which parseSize rejects, giving the same
            // message.
            size = parseSize(args.isEmpty() ? QString() : args.takeFirst());
            if (size.isEmpty())
                return usage(err, QStringLiteral("--size needs WIDTHxHEIGHT, even numbers from "
                                                 "16 to 3840"));
        } else if (arg.startsWith(QLatin1Char('-'))) {
            // Reached for any text starting with '-' that is not a known option, even a lone '-'.
            return usage(err, QStringLiteral("unknown option %1").arg(arg));
        } else if (!outDir.isEmpty()) {
            return usage(err, QStringLiteral("only one OUTDIR, please"));
        } else {
            outDir = arg;
        }
    }
    if (outDir.isEmpty())
        return usage(err, QStringLiteral("OUTDIR is missing"));
    if (options.minimal) {
        options.size = QSize(320, 180);
        if (!secondsGiven)
            options.seconds = 2;
    }
    if (!size.isEmpty())
        options.size = size;
    return SampleCardMaker::make(outDir, options, out, err);
}
