#pragma once
#include <unistd.h>

#include <filesystem>

namespace qrxtest {

/// Where the art tool writes: <build>/generated/assets (tests run from
/// <build>/tests).
inline std::filesystem::path generatedAssetsDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().parent_path() / "generated" / "assets";
}

}  // namespace qrxtest
