#pragma once
// Starts the executable as a new process and times it to its first board
// frame (header only, for the benchmarks that time launches from outside).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace qrxbench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A data folder beside the benchmark binary (the build's disk), removed at the end.
struct DataFolder {
    DataFolder() {
        if (const char* d = std::getenv("QRX_BENCH_DATA_DIR"); d && *d)
            path = fs::path(d);
        else
            path = fs::read_symlink("/proc/self/exe").parent_path();
        path /= "boot-process-" + std::to_string(::getpid());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

struct Launch {
    bool ok = false;
    double toBoardMs = 0;  ///< wall, from the spawn to the board line
    double toExitMs = 0;   ///< wall, from the spawn to the exit
    double processorMs = 0;
    unsigned long long syncs = 0;
    std::string error;
};

/// Starts the executable on `data` and reads its output up to the board line.
inline Launch launch(const fs::path& data) {
    Launch out;
    int pipeFd[2];
    if (::pipe2(pipeFd, O_CLOEXEC) != 0) {
        out.error = "no pipe";
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QRX_DATA_DIR=", 0) != 0 && std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("QRX_DATA_DIR=" + data.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A few frames past the board (drawn at about frame 392), so the held
    // writes land the frame after it as in a played launch.
    // QRX_BENCH_EXE: another build of the executable, to time two side by side.
    const char* other = std::getenv("QRX_BENCH_EXE");
    std::string exe = other && *other ? other : QRX_QUARRIX_EXE;
    std::string headless = "--headless", frames = "--frames", count = "400";
    char* argv[] = {exe.data(), headless.data(), frames.data(), count.data(), nullptr};
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (rc != 0) {
        ::close(pipeFd[0]);
        out.error = "cannot start " + exe;
        return out;
    }
    std::string text;
    char buf[512];
    bool board = false;
    for (;;) {
        const ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (!board && text.find("board drawn at frame") != std::string::npos && text.find('\n') != std::string::npos) {
            out.toBoardMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            board = true;
        }
    }
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const auto at = text.find("board drawn at frame");
    long long frame = 0;
    if (!board || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str() + at, "board drawn at frame %lld: %lf ms processor, %llu storage syncs", &frame,
                    &out.processorMs, &out.syncs) != 3) {
        out.error = "no board drawn: " + text;
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace qrxbench
