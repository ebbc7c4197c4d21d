#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <string>

#include <sqlite3.h>

#include "Game/Classes/DAPI.h"
#include "platform/io/File.h"
#include "platform/time/Clock.h"
#include "support/RunQuarrix.h"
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

// The user blob's device file (a record of two slots, read as the game
// reads it): a byte array holding the JSON text.
Json storedUser(const fs::path& dataDir) {
    platform::File::setStorageRoot(dataDir);
    const auto bytes = platform::File::applicationStorageDirectory().resolvePath("data/user.corvane")->readRecord();
    platform::File::setStorageRoot({});
    const std::string raw = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    // The AMF 3 byte-array marker, then the length's variable-length bytes
    // (one of which may read as "{"), then the text.
    size_t at = 1;
    while (at < raw.size() && at < 4 && (static_cast<unsigned char>(raw[at]) & 0x80)) ++at;
    ++at;
    if (raw.empty() || raw[0] != '\x0c' || at >= raw.size()) return Json();
    return Json::parse(raw.substr(at), nullptr, false);
}

double key(const Json& u, const char* k) { return u["player"]["keyGameData"][k].get<double>(); }

// Writes the user blob's device file back as a file written whole (as before
// records): one AMF3 byte array holding the JSON text.
void storeUser(const fs::path& dataDir, const Json& user) {
    const std::string text = user.dump();
    std::string out(1, '\x0c');
    uint32_t u29 = static_cast<uint32_t>(text.size()) << 1 | 1;
    if (u29 >= 0x200000) out += static_cast<char>(0x80 | (u29 >> 21 & 0x7f));
    if (u29 >= 0x4000) out += static_cast<char>(0x80 | (u29 >> 14 & 0x7f));
    if (u29 >= 0x80) out += static_cast<char>(0x80 | (u29 >> 7 & 0x7f));
    out += static_cast<char>(u29 & 0x7f);
    std::ofstream(dataDir / "app-storage/data/user.corvane", std::ios::binary | std::ios::trunc) << out << text;
}

// The device user's weekly best in the local database, -1 without a row.
int weeklyBest(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    int best = -1;
    if (sqlite3_open_v2((dataDir / "app-storage/Game.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT weekly_high_score FROM score WHERE qid = 'LOCAL_DEVICE'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            best = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return best;
}

TEST(Restart, TheSecondLaunchContinuesFromTheFirstsBalances) {
    ASSERT_TRUE(fs::exists(exe()));
    qrxtest::TempDir dir;
    // The first launch plays the tutorial's two guided rounds through to its end.
    ASSERT_EQ(run(dir.path(), 15000), 0);
    const Json first = storedUser(dir.path());
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["is_new"], false);

    ASSERT_EQ(run(dir.path(), 6000), 0);
    const Json second = storedUser(dir.path());
    ASSERT_TRUE(second.is_object());
    // The second launch read the first's record instead of starting again:
    // no tutorial, and its rounds spent their energy through the player.
    EXPECT_EQ(second["is_new"], false);
    EXPECT_LT(key(second, "energy"), key(first, "energy"));
    EXPECT_EQ(second["player"]["sessionSpendItems"]["energy"], 5);
    // Coins and cash: rounds earn and Play spends, so they may go either way,
    // but every change since the first start is in the record's counters
    // (no service: never merged), so each balance is the start plus them.
    auto counted = [](const Json& u, const char* name) {
        return u["ledger"]["pending"].value(name, 0.0) + u["ledger"]["inFlight"].value(name, 0.0);
    };
    EXPECT_EQ(key(second, "gold") - key(first, "gold"), counted(second, "gold") - counted(first, "gold"));
    EXPECT_EQ(key(second, "cash") - key(first, "cash"), counted(second, "cash") - counted(first, "cash"));
    EXPECT_NE(counted(second, "gold"), 0);
    EXPECT_GE(key(second, "xp"), key(first, "xp"));
    EXPECT_GT(second["player"]["flags"].value("round_played", 0), first["player"]["flags"].value("round_played", 0));
}

// The virtual clock's time a headless run left in its data folder, in ms.
long long keptClock(const fs::path& dataDir) {
    std::ifstream in(dataDir / ".headless-clock");
    long long ms = -1;
    in >> ms;
    return ms;
}

int shippedRegenerationSeconds() {
    pugi::xml_document doc;
    if (!doc.load_file((std::string(QRX_ASSETS_DIR) + "/configs/Config.xml").c_str())) return -1;
    const auto p = doc.select_node("//Property[@key='EnergyRegenerationSeconds']").node();
    return p ? p.attribute("value").as_int(-1) : -1;
}

// A relaunch goes on from the first run's clock: its saved times never lie
// in the new clock's future, so no energy comes from the clock running back.
TEST(Restart, AHeadlessRelaunchStartsItsClockWhereTheLastRunEndedAndReachesItsRound) {
    ASSERT_TRUE(fs::exists(exe()));
    const int regen = shippedRegenerationSeconds();
    ASSERT_GT(regen, 0);
    qrxtest::TempDir dir;
    const long long epoch = platform::VirtualClock().epochMs();
    // Long enough for the tutorial's rounds; the second run is shorter, so
    // a clock started at the fixed epoch again would end before the first's.
    constexpr int firstFrames = 15000, secondFrames = 3000;
    const auto first = qrxtest::runQuarrix("--headless --frames " + std::to_string(firstFrames), dir.path());
    ASSERT_EQ(first.status, 0) << first.out;
    const long long end1 = keptClock(dir.path());
    ASSERT_GT(end1, epoch);
    const double frameMs = static_cast<double>(end1 - epoch) / firstFrames;
    const Json before = storedUser(dir.path());
    ASSERT_TRUE(before.is_object());

    const auto second = qrxtest::runQuarrix("--headless --frames " + std::to_string(secondFrames), dir.path());
    ASSERT_EQ(second.status, 0) << second.out;
    const long long end2 = keptClock(dir.path());
    // Started no earlier than the first run's end, then ran its frames.
    EXPECT_GE(static_cast<double>(end2) - secondFrames * frameMs, static_cast<double>(end1) - 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(second.out, m, std::regex("first board frame (-?\\d+), (\\d+) round"))) << second.out;
    EXPECT_GT(std::stoll(m[1].str()), 0) << "the relaunch drew its board";
    EXPECT_GE(std::stoi(m[2].str()), 1);

    const Json after = storedUser(dir.path());
    ASSERT_TRUE(after.is_object());
    const double check1 = before["player"]["lastEnergyCheck"].get<double>();
    const double check2 = after["player"]["lastEnergyCheck"].get<double>();
    // Within a tick's rounding: a clock started at the fixed epoch again would
    // put it back by the whole first run.
    EXPECT_GE(check2, check1 - 1) << std::fixed << check2 << " after " << check1;
    EXPECT_LE(check2, static_cast<double>(end2) / 1000);
    // What the relaunch regained is what whole intervals since the stored
    // check give, and nothing more.
    const double spent = after["player"]["sessionSpendItems"].value("energy", 0.0);
    const double gained = key(after, "energy") + spent - key(before, "energy");
    const double intervals = std::max(0.0, std::floor((static_cast<double>(end2) / 1000 - check1) / regen));
    EXPECT_LE(gained, intervals) << "spent " << spent;
}

TEST(Restart, TheWeeksBestScoreIsKeptAndAnEditedOneIsNot) {
    ASSERT_TRUE(fs::exists(exe()));
    // A best of this week in the record (as a merge from another device
    // leaves it): its check text holds, so the board takes it and keeps it.
    qrxtest::TempDir dir;
    ASSERT_EQ(run(dir.path(), 600), 0);
    Json user = storedUser(dir.path());
    ASSERT_TRUE(user.is_object());
    auto withBest = [&](double best, double checked) {
        user["player"]["keyGameData"]["maxScore"] = best;
        user["player"]["maxScore"] = best;
        user["player"]["maxScoreValidation"] = qrx::DAPI::encryptDataBy3DES(checked);
        storeUser(dir.path(), user);
    };
    withBest(4321, 4321);
    ASSERT_EQ(run(dir.path(), 600), 0);
    EXPECT_EQ(weeklyBest(dir.path()), 4321);
    ASSERT_EQ(run(dir.path(), 600), 0);
    EXPECT_EQ(weeklyBest(dir.path()), 4321);
    EXPECT_EQ(key(storedUser(dir.path()), "maxScore"), 4321);

    // An edited best whose check text no longer matches stays out of the board.
    user = storedUser(dir.path());
    withBest(99999, 4321);
    ASSERT_EQ(run(dir.path(), 600), 0);
    EXPECT_EQ(weeklyBest(dir.path()), 4321);
}

}  // namespace

// An install an older build left: its folders and files readable by every
// user of the machine, and its saved game damaged. The next launch makes the
// tree private, keeps the damaged file aside where no save reaches it and
// plays on with a new one.
TEST(Restart, AnOlderInstallIsMadePrivateAndItsDamagedSaveKeptAside) {
    ASSERT_TRUE(fs::exists(exe()));
    qrxtest::TempDir dir;
    ASSERT_EQ(run(dir.path(), 600), 0);
    const fs::path storage = dir.path() / "app-storage";
    ASSERT_TRUE(fs::exists(storage / "data/user.corvane"));
    const std::string garbage = "this is no saved game";
    std::ofstream(storage / "data/user.corvane", std::ios::binary | std::ios::trunc) << garbage;
    const auto readable = fs::perms::group_read | fs::perms::others_read;
    fs::permissions(storage, fs::perms::group_exec | fs::perms::others_exec | readable, fs::perm_options::add);
    for (const auto& e : fs::recursive_directory_iterator(storage)) {
        if (e.is_symlink()) continue;
        fs::permissions(e.path(),
                        e.is_directory() ? readable | fs::perms::group_exec | fs::perms::others_exec : readable,
                        fs::perm_options::add);
    }

    ASSERT_EQ(run(dir.path(), 600), 0);
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(storage).permissions() & others, fs::perms::none);
    for (const auto& e : fs::recursive_directory_iterator(storage))
        if (!e.is_symlink()) {
            EXPECT_EQ(e.status().permissions() & others, fs::perms::none) << e.path();
        }
    std::ifstream kept(storage / "data/user.unreadable.corvane", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    EXPECT_TRUE(storedUser(dir.path()).is_object());
}
