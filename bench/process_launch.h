#pragma once
// Starts the executable as a new process and times it to its first board
// frame (header only, for the benchmarks that time launches from outside).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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
    unsigned long long syncs = 0;  ///< of the files and of the database
    int rounds = 0;                ///< rounds started by the exit
    long long boardFrame = 0;
    double toHomeMs = 0;         ///< wall, from the spawn to the home line (0: none seen)
    long long homeFrame = 0;     ///< the frame the home came at
    double peakMb = 0;           ///< the process's peak resident memory
    double exitProcessorMs = 0;  ///< user and system time of the whole run, to its exit
    std::string error;
};

/// What a launch runs and waits for.
struct LaunchPlan {
    int frames = 460;
    /// "web" for the browser edition; empty for the phone's (the default).
    std::string edition;
    /// Whether the run must draw a board (the browser run is timed to its home).
    bool toBoard = true;
    /// More of the environment, NAME=value.
    std::vector<std::string> env;
};

/// Starts the executable on `data` and reads its output up to the board line
/// (then to its exit, after `plan.frames` frames).
inline Launch launch(const fs::path& data, const LaunchPlan& plan) {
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
    env.insert(env.end(), plan.env.begin(), plan.env.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A few frames past a returning player's board (its gems in at about
    // frame 391), so the held writes land the frame after it as in a played launch.
    // QRX_BENCH_EXE: another build of the executable, to time two side by side.
    const char* other = std::getenv("QRX_BENCH_EXE");
    std::string exe = other && *other ? other : QRX_QUARRIX_EXE;
    std::string headless = "--headless", framesArg = "--frames", count = std::to_string(plan.frames);
    std::string editionArg = "--edition", edition = plan.edition;
    std::vector<char*> argv = {exe.data(), headless.data(), framesArg.data(), count.data()};
    if (!edition.empty()) {
        argv.push_back(editionArg.data());
        argv.push_back(edition.data());
    }
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (rc != 0) {
        ::close(pipeFd[0]);
        out.error = "cannot start " + exe;
        return out;
    }
    std::string text;
    char buf[512];
    bool board = false, home = false;
    for (;;) {
        const ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        const auto homeLine = home ? std::string::npos : text.find(" home shown at frame ");
        if (homeLine != std::string::npos && text.find('\n', homeLine) != std::string::npos) {
            out.toHomeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            std::sscanf(text.c_str() + homeLine, " home shown at frame %lld", &out.homeFrame);
            home = true;
        }
        // The board's own line must be whole, not merely some earlier line.
        const auto line = board ? std::string::npos : text.find("board drawn at frame");
        if (line != std::string::npos && text.find('\n', line) != std::string::npos) {
            out.toBoardMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            board = true;
        }
    }
    ::close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    out.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    out.exitProcessorMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!plan.toBoard) {
        out.ok = home && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!out.ok) out.error = "no home shown: " + text;
        return out;
    }
    const auto at = text.find("board drawn at frame");
    if (!board || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str() + at, "board drawn at frame %lld: %lf ms processor, %llu storage syncs",
                    &out.boardFrame, &out.processorMs, &out.syncs) != 3) {
        out.error = "no board drawn: " + text;
        return out;
    }
    if (const auto r = text.find("round(s) started"); r != std::string::npos) {
        const auto comma = text.rfind(", ", r);
        if (comma != std::string::npos) out.rounds = std::atoi(text.c_str() + comma + 2);
    }
    out.ok = true;
    return out;
}

inline Launch launch(const fs::path& data, int frames = 460) {
    LaunchPlan plan;
    plan.frames = frames;
    return launch(data, plan);
}

/// A played-in folder: launches long enough to finish the tutorial's two
/// guided rounds and start a round after them, so the next launch is a
/// returning player's (a launch can end inside the second guided round,
/// whose end records the tutorial as done).
inline bool playIn(const fs::path& played, std::string& error) {
    for (int i = 0; i < 3; ++i) {
        const Launch l = launch(played, 12000);
        if (!l.ok) {
            error = l.error;
            return false;
        }
        if (l.rounds >= 3) return true;
    }
    error = "the tutorial did not end in three long launches";
    return false;
}

}  // namespace qrxbench
