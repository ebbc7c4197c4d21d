// The executable against the loopback data service program, as the README's
// "play against the test service" steps run them: the game asks the service
// for its token, merges and uploads, anonymous and signed in.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

fs::path buildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

/// qrx_corvaned as a child process, its printed lines read as they come.
struct ServiceProcess {
    pid_t pid = -1;
    FILE* out = nullptr;
    std::map<std::string, std::string> settings;
    std::vector<std::string> lines;

    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("QRX_CORVANED_KEY", "cloud-save-test-key", 1);
            const std::string exe = (buildDir() / "tools/corvaned/qrx_corvaned").string();
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out = fdopen(fds[0], "r");
        // The three settings come first, one "NAME=value" a line.
        char buf[4096];
        while (settings.size() < 3 && std::fgets(buf, sizeof buf, out)) {
            std::string line(buf);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            const auto eq = line.find('=');
            if (eq != std::string::npos) settings[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return settings.size() == 3;
    }
    /// Stops it and reads what it printed last (its uploads and copies).
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        char buf[1 << 16];
        while (out && std::fgets(buf, sizeof buf, out)) {
            std::string line(buf);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (out) fclose(out);
        out = nullptr;
        pid = -1;
    }
    ~ServiceProcess() { stop(); }
    int uploads() const {
        int n = 0;
        for (const auto& l : lines)
            if (l.rfind("uploads: ", 0) == 0) n = std::stoi(l.substr(9));
        return n;
    }
    /// The "user" copy of each account.
    std::map<std::string, Json> copies() const {
        std::map<std::string, Json> found;
        for (const auto& l : lines) {
            if (l.rfind("copy ", 0) != 0) continue;
            const auto a = l.find(' ', 5), b = l.find(' ', a + 1);
            found[l.substr(5, a - 5)] = Json::parse(l.substr(b + 1), nullptr, false);
        }
        return found;
    }
};

int runGame(const fs::path& dataDir, const std::map<std::string, std::string>& settings, int frames) {
    std::string cmd = "QRX_DATA_DIR='" + dataDir.string() + "' SDL_AUDIODRIVER=dummy";
    for (const auto& [k, v] : settings) cmd += " " + k + "='" + v + "'";
    cmd += " '" + (buildDir() / "apps/quarrix/quarrix").string() + "' --headless --frames " + std::to_string(frames) +
           " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// The device's user-id file (what a social login leaves): one AMF3 string.
void signIn(const fs::path& dataDir, const std::string& qid) {
    fs::create_directories(dataDir / "app-storage/data");
    std::string out(1, '\x06');
    out += static_cast<char>((qid.size() << 1 | 1) & 0x7f);
    std::ofstream(dataDir / "app-storage/data/qid.corvane", std::ios::binary) << out << qid;
}

// The id in the user-id file (the simulated login may give the device its own).
std::string signedInId(const fs::path& dataDir) {
    std::ifstream in(dataDir / "app-storage/data/qid.corvane", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (raw.size() < 2 || raw[0] != '\x06') return {};
    return raw.substr(2, static_cast<size_t>(static_cast<unsigned char>(raw[1]) >> 1));
}

}  // namespace

TEST(CloudSave, AnonymousAndSignedInPlayersUploadToTheTestService) {
    ASSERT_TRUE(fs::exists(buildDir() / "apps/quarrix/quarrix"));
    ASSERT_TRUE(fs::exists(buildDir() / "tools/corvaned/qrx_corvaned"));
    ServiceProcess svc;
    ASSERT_TRUE(svc.start());
    EXPECT_EQ(svc.settings.count("QRX_TOKEN_SERVICE_URL"), 1u);

    qrxtest::TempDir anonymous, signedIn;
    ASSERT_EQ(runGame(anonymous.path(), svc.settings, 2400), 0);
    signIn(signedIn.path(), "424242");
    ASSERT_EQ(runGame(signedIn.path(), svc.settings, 2400), 0);
    svc.stop();

    EXPECT_GE(svc.uploads(), 2);
    const auto copies = svc.copies();
    ASSERT_EQ(copies.size(), 2u);
    const std::string id = signedInId(signedIn.path());
    ASSERT_EQ(copies.count(id), 1u) << "the signed-in account's first save was not stored";
    for (const auto& [account, copy] : copies) {
        ASSERT_TRUE(copy.is_object()) << account;
        EXPECT_TRUE(copy["player"]["keyGameData"]["gold"].is_number()) << account;
        EXPECT_FALSE(copy.contains("ledger")) << account;  // the device's own state stays home
        // Only the signed-in account's copy is marked as synchronised under a user id.
        EXPECT_EQ(copy["player"]["flags"].contains("firstsyn"), account == id) << account;
    }
}
