// orv-cli list (text and JSON) against find(1) over the same 20,000-file
// card-like tree, both timed as whole processes with their output thrown
// away, in turn in every iteration (aims: text 1.3x, JSON 1.5x); and both over a
// chain of 15,000 nested folders, for their time and peak memory.
#include "ChildProcess.h"
#include "DeepTree.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileCount = 20000;

// AlwaysMovie, EventMovie and MotionMovie like the recorder writes them, plus
// a few files that are not recordings.
QString buildTree(const QTemporaryDir &dir)
{
    const QString root = dir.path() + "/card";
    const char *const folders[] = {"AlwaysMovie", "EventMovie", "MotionMovie", "DrvInfo"};
    for (const char *folder : folders)
        QDir().mkpath(root + '/' + folder);
    for (int i = 0; i < kFileCount; ++i) {
        const int minute = i / 2;
        const QString time =
            QString::asprintf("2015%02d%02d_%02d%02d%02d", 1 + minute / 40000 % 12,
                              1 + minute / 1440 % 28, minute / 60 % 24, minute % 60, i % 60);
        const char *channel = i % 2 ? "_R" : "_F";
        QString path;
        if (i % 50 == 0)
            path = root + QString::asprintf("/DrvInfo/nivo_%05d.drv", i);
        else if (i % 10 == 1)
            path = root + "/EventMovie/event_" + time + ".avi";
        else if (i % 10 == 2)
            path = root + "/MotionMovie/motion_" + time + ".avi";
        else
            path = root + "/AlwaysMovie/alwa_" + time + channel + ".avi";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
    }
    return root;
}

struct Tree
{
    QTemporaryDir dir;
    QString root;
};

const Tree &tree()
{
    static const std::unique_ptr<Tree> t = [] {
        auto made = std::make_unique<Tree>();
        made->root = buildTree(made->dir);
        return made;
    }();
    return *t;
}

void runProcess(benchmark::State &state, const std::vector<std::string> &argv)
{
    for (auto _ : state) {
        if (!ChildProcess::run(argv)) {
            state.SkipWithError("the process failed");
            break;
        }
    }
}

std::vector<std::string> listArgs()
{
    return {ORV_CLI_PATH, "list", tree().root.toStdString()};
}

std::vector<std::string> findArgs()
{
    return {"find", tree().root.toStdString(), "-iname", "*.avi"};
}

void BM_Find(benchmark::State &state)
{
    runProcess(state, findArgs());
}

void BM_OrvCliList(benchmark::State &state)
{
    runProcess(state, listArgs());
}

void BM_OrvCliListJson(benchmark::State &state)
{
    runProcess(state, {ORV_CLI_PATH, "list", "--format", "json", tree().root.toStdString()});
}

// Both programs in turn in every iteration, so that a busy machine weighs on
// both alike.
void BM_ListAgainstFind(benchmark::State &state)
{
    ChildProcess::alternate(state, "list", listArgs(), "find", findArgs());
}

void BM_ListJsonAgainstFind(benchmark::State &state)
{
    std::vector<std::string> args = listArgs();
    args.insert(args.begin() + 2, {"--format", "json"});
    ChildProcess::alternate(state, "list_json", args, "find", findArgs());
}

constexpr int kDepth = 15000;

struct DeepTreeFixture
{
    QTemporaryDir dir{DeepTree::scratchTemplate()};
    bool made = DeepTree::make(
        dir.path(), kDepth,
        {{kDepth / 2, "event_20150101_120000.avi"}, {kDepth, "alwa_20150101_120000_F.avi"}});
    ~DeepTreeFixture() { DeepTree::remove(dir.path()); }
};

const DeepTreeFixture &deepTree()
{
    static const std::unique_ptr<DeepTreeFixture> t = std::make_unique<DeepTreeFixture>();
    return *t;
}

// orv-cli list and find over 15,000 nested folders in turn, as above: time and
// peak resident memory of each.
void BM_DeepTreeAgainstFind(benchmark::State &state)
{
    if (!deepTree().made) {
        state.SkipWithError("cannot make the tree");
        return;
    }
    const std::string root = deepTree().dir.path().toStdString();
    const std::vector<std::string> listStrings = {ORV_CLI_PATH, "list", root};
    const std::vector<std::string> findStrings = {"find", root, "-iname", "*.avi"};
    ChildProcess::alternate(state, "list", listStrings, "find", findStrings);
    state.counters["list_peak_MB"] = double(ChildProcess::peakBytes(listStrings)) / (1024 * 1024);
    state.counters["find_peak_MB"] = double(ChildProcess::peakBytes(findStrings)) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrvCliList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrvCliListJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAgainstFind)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListJsonAgainstFind)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeepTreeAgainstFind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
