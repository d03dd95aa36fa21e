/*
 * Writes the seed files for the three fuzz targets. Each target gets a folder under OUTDIR, named
 * after the target, holding one file per seed: seed-0 upward, in list order. A folder or file that
 * can't be made or written stops the run with status 1; a wrong argument count gives 2.
 */
#include "FuzzSeeds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// orv-fuzz-seeds OUTDIR: writes OUTDIR/<target>/seed-N for every fuzz target.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv-fuzz-seeds OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char *target;
        QList<QByteArray> seeds;
    } sets[] = {{"fuzz_nmea_parse", nmeaSeeds()},
                {"fuzz_extract", extractSeeds()},
                {"fuzz_drive_records", driveRecordSeeds()}};
    for (const auto &set : sets) {
        const QString dir = out.filePath(QString::fromLatin1(set.target));
        if (!QDir().mkpath(dir))
            return 1;
        for (qsizetype i = 0; i < set.seeds.size(); ++i) {
            QFile f(QDir(dir).filePath(QStringLiteral("seed-%1").arg(i)));
            // A write shorter than the seed counts as a failure, so a cut seed is not left
            // unnoticed.
            if (!f.open(QIODevice::WriteOnly) || f.write(set.seeds[i]) != set.seeds[i].size())
                return 1;
        }
    }
    return 0;
}
