#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace qrxtest {

/// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace qrxtest
