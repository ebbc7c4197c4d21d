#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameChain.h"

namespace qrxtest {

/// What a run of the program printed (stdout and stderr) and its exit code.
struct Ran {
    int status = -1;
    std::string out;
};

/// The built program, run as a user runs it from the shell, on data folder
/// `data`. `env` leads the command: what the run's environment loses or
/// gains (by default no display).
inline Ran runQuarrix(const std::string& args, const std::filesystem::path& data,
                      const std::string& env = "env -u DISPLAY") {
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps/quarrix/quarrix";
    Ran r;
    FILE* p = popen((env + " QRX_PACKAGE_DIR=" + packageDir() + " QRX_DATA_DIR=" + data.string() + " " + exe.string() +
                     " " + args + " 2>&1")
                        .c_str(),
                    "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace qrxtest
