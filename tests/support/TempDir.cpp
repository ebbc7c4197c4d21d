/*
 * Makes a uniquely named folder for one test and deletes it with the object, with helpers that
 * write and read whole files as raw bytes.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace qrxtest {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("qrx-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another draw and is never shared.
        if (std::filesystem::create_directory(p)) {
            m_path = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
    auto p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    return p;
}

std::string TempDir::read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace qrxtest
