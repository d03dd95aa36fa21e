// orv-cli list against find(1) over the same 20,000-file card-like tree, both
// timed as whole processes with their output thrown away.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
            state.SkipWithError("cannot start the process");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_OrvCliList(benchmark::State &state)
{
    runProcess(state, {ORV_CLI_PATH, "list", tree().root.toStdString()});
}

void BM_OrvCliListJson(benchmark::State &state)
{
    runProcess(state, {ORV_CLI_PATH, "list", "--format", "json", tree().root.toStdString()});
}

void BM_Find(benchmark::State &state)
{
    runProcess(state, {"find", tree().root.toStdString(), "-iname", "*.avi"});
}

} // namespace

BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrvCliList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrvCliListJson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
