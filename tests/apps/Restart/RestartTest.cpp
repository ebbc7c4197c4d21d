#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path exe() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps/quarrix/quarrix"; }

int run(const fs::path& dataDir, int frames) {
    const std::string cmd = "QRX_DATA_DIR='" + dataDir.string() + "' SDL_AUDIODRIVER=dummy '" + exe().string() +
                            "' --headless --frames " + std::to_string(frames) + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// The user blob's device file: a byte array holding the JSON text.
Json storedUser(const fs::path& dataDir) {
    std::ifstream in(dataDir / "app-storage/data/user.corvane", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string raw = ss.str();
    const auto a = raw.find('{'), b = raw.rfind('}');
    if (a == std::string::npos || b == std::string::npos) return Json();
    return Json::parse(raw.substr(a, b - a + 1), nullptr, false);
}

double key(const Json& u, const char* k) { return u["player"]["keyGameData"][k].get<double>(); }

TEST(Restart, TheSecondLaunchContinuesFromTheFirstsBalances) {
    ASSERT_TRUE(fs::exists(exe()));
    qrxtest::TempDir dir;
    ASSERT_EQ(run(dir.path(), 6000), 0);
    const Json first = storedUser(dir.path());
    ASSERT_TRUE(first.is_object());
    // Rounds spent their energy through the player; the first one ended the new-player state.
    EXPECT_LT(key(first, "energy"), 25);
    EXPECT_EQ(first["is_new"], false);
    EXPECT_EQ(first["player"]["sessionSpendItems"]["energy"], 5);

    ASSERT_EQ(run(dir.path(), 6000), 0);
    const Json second = storedUser(dir.path());
    ASSERT_TRUE(second.is_object());
    // The second launch read the first's record instead of starting again.
    EXPECT_LT(key(second, "energy"), key(first, "energy"));
    // Coins: each finished round adds its base coins, and Play buys the power-up
    // the selection proposes while it is affordable, so they may go either way.
    EXPECT_GE(key(second, "xp"), key(first, "xp"));
    EXPECT_GT(second["player"]["flags"].value("round_played", 0), first["player"]["flags"].value("round_played", 0));
}

}  // namespace
