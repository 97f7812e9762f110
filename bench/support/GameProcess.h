#pragma once
// The game as a process of its own, for the benchmarks that time a whole start: the binary
// beside the benchmark's folder, spawned with its output thrown away and waited for.
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// build/bench/bench_NAME -> build/rustmere
inline std::filesystem::path GameBinary() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "rustmere";
}

// Runs the game with these arguments (the binary first) and these environment entries
// ("NAME=VALUE") before the benchmark's own; empty when it exited with status 0, else why not.
inline std::string RunGame(std::vector<std::string> args, std::vector<std::string> env = {}) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return "cannot spawn " + args[0];
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the game did not start cleanly; run it by hand to see why";
    return {};
}

} // namespace bench
