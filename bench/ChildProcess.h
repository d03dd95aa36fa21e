#pragma once

// Running other programs from a benchmark as whole processes: their time side
// by side with a reference program, and their peak resident memory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace ChildProcess {

// Runs the program with its output and messages thrown away and waits for it;
// false when it did not start or did not exit with status 0. `usage`, when
// given, receives what the kernel counted for it.
inline bool run(const std::vector<std::string> &argv, struct rusage *usage = nullptr)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage ignored = {};
    return started && wait4(pid, &status, 0, usage ? usage : &ignored) == pid &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program and returns its peak resident memory in bytes, or -1 when
// it failed. It is run through the small launcher peak_rss (ORV_PEAK_RSS_PATH),
// since a child spawned from here would start from this process's own peak.
inline long long peakBytes(const std::vector<std::string> &argv)
{
    char report[] = "/tmp/orv-bench-peak-XXXXXX";
    const int fd = mkstemp(report);
    if (fd < 0)
        return -1;
    close(fd);
    std::vector<std::string> wrapped = {ORV_PEAK_RSS_PATH, report};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    long long peak = -1;
    if (run(wrapped)) {
        if (std::FILE *f = std::fopen(report, "r")) {
            if (std::fscanf(f, "%lld", &peak) != 1)
                peak = -1;
            std::fclose(f);
        }
    }
    unlink(report);
    return peak;
}

// Runs the program and the reference in turn in every iteration, so that a
// busy machine weighs on both alike, and sets the counters NAME_ms,
// REFERENCE_ms (each one's mean) and ratio.
inline void alternate(benchmark::State &state, const char *name,
                      const std::vector<std::string> &program, const char *referenceName,
                      const std::vector<std::string> &reference)
{
    std::chrono::duration<double, std::milli> programTime{0};
    std::chrono::duration<double, std::milli> referenceTime{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ran = run(program);
        const auto t1 = std::chrono::steady_clock::now();
        const bool ranReference = run(reference);
        const auto t2 = std::chrono::steady_clock::now();
        if (!ran || !ranReference) {
            state.SkipWithError("a process failed");
            return;
        }
        programTime += t1 - t0;
        referenceTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters[std::string(name) + "_ms"] = programTime.count() / n;
    state.counters[std::string(referenceName) + "_ms"] = referenceTime.count() / n;
    state.counters["ratio"] = programTime.count() / referenceTime.count();
}

} // namespace ChildProcess
