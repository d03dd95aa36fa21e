// orv-samplecard: makes a sample card of the recorder's recordings for trying
// the application and for tests.
#include "SampleCardMaker.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

void printUsage(QTextStream &to)
{
    to << "usage: orv-samplecard [--seconds N] [--minimal] OUTDIR\n"
          "  makes AlwaysMovie/, EventMovie/ and MotionMovie/ under OUTDIR with short\n"
          "  recordings (H.264 and PCM in AVI) that carry a plausible drive's telemetry.\n"
          "  --seconds N  length of each recording, 1 to 600 (default 10; 2 with --minimal)\n"
          "  --minimal    only a front and a rear recording at 320x180, for tests\n";
}

int usage(QTextStream &err, const QString &problem)
{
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
    bool secondsGiven = false;
    QString outDir;
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printUsage(out);
            return 0;
        } else if (arg == QLatin1String("--minimal")) {
            options.minimal = true;
        } else if (arg == QLatin1String("--seconds")) {
            bool ok = false;
            options.seconds = args.isEmpty() ? 0 : args.takeFirst().toInt(&ok);
            if (!ok || options.seconds < 1 || options.seconds > 600)
                return usage(err, QStringLiteral("--seconds needs a whole number from 1 to 600"));
            secondsGiven = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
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
    return SampleCardMaker::make(outDir, options, out, err);
}
