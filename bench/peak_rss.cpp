// peak_rss REPORT PROGRAM [ARG...]: runs the program, with its output thrown
// away, and writes its peak resident memory in bytes to REPORT.
//
// The kernel carries the peak resident set of the process that calls exec
// over into the new program, so a program spawned straight from a benchmark
// reports at least the benchmark's own size. This small launcher, with no
// libraries of its own, keeps that floor near one megabyte.
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ) != 0)
        return 1;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::FILE *report = std::fopen(argv[1], "w");
    if (!report)
        return 1;
    std::fprintf(report, "%lld\n", static_cast<long long>(usage.ru_maxrss) * 1024);
    return std::fclose(report) == 0 ? 0 : 1;
}
