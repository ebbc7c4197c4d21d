// Compiled into every test binary: a test that names no data folder of its
// own writes into one of this process's, never into the user's default one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class OwnDataFolder {
public:
    OwnDataFolder() : m_owner(::getpid()) {
        // A test's child program keeps the folder its parent hands it.
        if (std::getenv("QRX_TEST_DATA_SET")) return;
        std::string name = (std::filesystem::temp_directory_path() / "qrx-test-data-XXXXXX").string();
        if (::mkdtemp(name.data())) {
            m_path = name;
            ::setenv("QRX_DATA_DIR", m_path.c_str(), 1);
            ::setenv("QRX_TEST_DATA_SET", "1", 1);
        }
    }
    ~OwnDataFolder() {
        // A forked child leaves the folder to the process that made it.
        if (m_path.empty() || ::getpid() != m_owner) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    pid_t m_owner;
    std::string m_path;
};

const OwnDataFolder folder;

}  // namespace
