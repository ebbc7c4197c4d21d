#pragma once
#include <filesystem>
#include <string>

namespace qrxtest {

/// A fresh folder under the system temp dir, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    /// Writes `bytes` to path()/name, making folders as needed.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    static std::string read(const std::filesystem::path& p);

private:
    std::filesystem::path m_path;
};

}  // namespace qrxtest
