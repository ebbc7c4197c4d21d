// The game killed with SIGKILL at chosen moments. The child is the game as
// the executable starts it (the start-up with its held writes, Game.db, the
// rounds the unattended run plays) on its own device folder, with scripted
// earnings and spends through the player besides. Every change of coins or
// cash outside a delta is journaled into the record in the same turn, so the
// record says which changes it holds. After each kill a recovery child
// starts on the same folder and settles; the parent then checks that every
// device file reads, that Game.db passes its integrity check, and that the
// coins and cash equal the start plus the journaled changes plus the deltas
// granted, each once: offline on the device, against the loopback service in
// the service's copy and on the device, with nothing left waiting.
//
// Modes: "play" (offline and loopback), "upgrade" (the first start on a
// folder of an earlier version, with its counter files), "startup" (a kill
// inside the start-up's held writes), "reward" (a reward delta granted while
// the game runs, killed while it is applied), "purchase" (a pack bought,
// killed between the store service's acceptance and the credit: every
// accepted order is credited once).
//
// QRX_KILL_TRIALS sets the trials per mode (a few by default; the long run
// takes 1000), QRX_KILL_ONLY one mode ("play", "play-loopback", ...);
// QRX_KILL_VERBOSE=1 prints each trial that failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserBlobMerge.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "corvane/client/LocalFiles.h"
#include "platform/codec/Bytes.h"
#include "platform/io/File.h"
#include "support/CorvaneTestService.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/StoreService.h"
#include "support/StoreTestService.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr int DELTA_COINS = 50;
// The journal: what the record holds of the changes made outside deltas.
constexpr const char* GOLD_IN = "crash&goldIn";
constexpr const char* GOLD_OUT = "crash&goldOut";
constexpr const char* CASH_IN = "crash&cashIn";
constexpr const char* CASH_OUT = "crash&cashOut";
// What the earlier version's counter files held, and its applied delta.
constexpr int64_t OLD_GOLD = 40, OLD_CASH = 3;
constexpr const char* OLD_APPLIED = "old-delta";
// The pack the purchase mode buys, and the cash it credits.
constexpr const char* PACK = "quarrix.cash.small";
constexpr int64_t PACK_CASH = 12;

std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

corvane::LocalFiles deviceFiles() {
    corvane::LocalFiles files;
    files.set_devicetype("Android");
    return files;
}

// ---- The child.

struct SaveKillChild : ::testing::Test, qrxtest::ProcessReset {};

TEST_F(SaveKillChild, Run) {
    const std::string mode = env("QRX_KILL_MODE");
    if (mode.empty()) GTEST_SKIP() << "runs only as the kill test's child";
    const bool online = !env("QRX_DATA_SERVICE_URL").empty();
    const int out = std::atoi(env("QRX_KILL_FD").c_str());
    auto say = [out](const std::string& s) {
        const std::string l = s + "\n";
        (void)!write(out, l.data(), l.size());
    };
    platform::File::setStorageRoot(env("QRX_KILL_DIR"));
    engine::Config::loadDeveloperSettingsFromEnvironment();
    // A stored user id sends the start-up down the social login (the
    // phone's profile), which stores the profile's own id in its place.
    constexpr const char* PLACEHOLDER = "signed-out";
    if (online && !deviceFiles().getFileValue("qid"))
        deviceFiles().setFileValue("qid", platform::AmfValue::string(PLACEHOLDER));
    qrxtest::ReturningPlayer returning;
    const bool recover = mode == "recover";
    // The recovery presses through the start as a player would and plays at
    // most one round; then it merges and settles.
    qrxtest::GameChain chain(480, 800, std::nullopt, recover ? 1 : 0, qrxtest::packageDir(), true);
    if (!chain) {
        say("error " + chain.error);
        std::_Exit(2);
    }
    // The store's answers come over the network too.
    chain.pollNetwork = online || !env("QRX_APP_URL").empty();
    platform::ScopedConnection journal;
    bool hooked = false;
    auto hook = [&] {
        if (hooked || !qrx::Global::player) return;
        hooked = true;
        auto* p = qrx::Global::player.get();
        journal = p->economyUpdate.add([p](const qrx::EconomyUpdate& u) {
            // Deltas and purchases are counted from the services' side, not here.
            if (u.source == "earn|reward" || u.source.rfind("qbill|pay", 0) == 0) return;
            const auto whole = static_cast<int64_t>(u.amount);
            if (whole == 0 || (u.currency != "coins" && u.currency != "cash")) return;
            const bool coins = u.currency == "coins";
            const char* key = whole > 0 ? (coins ? GOLD_IN : CASH_IN) : (coins ? GOLD_OUT : CASH_OUT);
            p->setAchievementProgress(key, p->getAchievementProgress(key) + static_cast<unsigned>(std::abs(whole)));
        });
    };
    const bool up = chain.runUntil(
        [&] {
            hook();
            return qrx::Global::initComplete && qrx::Global::player;
        },
        3000);
    if (!up) {
        say("error start-up");
        std::_Exit(3);
    }
    if (online) {
        // Signed in (the phone's social profile) before anything is judged.
        auto signedIn = [] {
            auto v = engine::GlobalEngine::corvane ? engine::GlobalEngine::corvane->storage().getFileValue("qid")
                                                   : std::nullopt;
            return v && v->isString() && !v->asString().empty() && v->asString() != PLACEHOLDER;
        };
        if (!chain.runUntilAnswered(signedIn, 60)) {
            say("error not signed in");
            std::_Exit(4);
        }
    }
    if (recover) {
        auto settled = [] {
            const auto l = qrx::SaveLedger::current();
            return l.pending.empty() && l.inFlight.empty() && l.carried.empty() &&
                   !engine::ModelManager::s_blobSavingIsBusy;
        };
        // Online: merged until nothing waits, the deltas fetched and applied.
        const bool store = !env("QRX_APP_URL").empty();
        // Kept purchases sent again and answered (a slow machine answers late).
        if (store) chain.runUntilAnswered([] { return qrx::IAPManager::getInstance().pendingPurchases().empty(); }, 20);
        // Each pass: a save, its merge, the deltas its answer fetches. Done
        // after two passes in a row that end with nothing waiting.
        int quiet = 0;
        for (int pass = 0; pass < (online ? 12 : 1) && quiet < 2; ++pass) {
            qrx::GameModelManager::forceSaveUserBlob();
            if (online)
                chain.runUntilAnswered(settled, 15);
            else
                chain.runUntil([] { return false; }, 30);
            chain.runUntil([] { return false; }, 20);
            quiet = settled() ? quiet + 1 : 0;
        }
        chain.runUntil([] { return false; }, 10);
        // A timed save may start in those frames: its answer settles it.
        if (online) chain.runUntilAnswered(settled, 15);
        say(online && !settled() ? "unsettled" : "done");
        chain.app.reset();
        std::_Exit(0);
    }
    if (mode == "buy") {
        // The products first: a pack not yet known cannot be bought.
        chain.runUntilAnswered([] { return qrx::IAPManager::getInstance().getProductById(PACK) != nullptr; }, 20);
        qrx::BuySuitableProductManager::getInstance().buyProductById(PACK, nullptr, nullptr, nullptr);
        chain.pollNetwork = true;
    }
    say("ready");
    auto& p = *qrx::Global::player;
    for (int k = 1;; ++k) {
        // Small scripted changes between the rounds' own.
        if (k % 28 == 1) p.addGold(11, "earn|game");
        if (k % 28 == 8) p.spendGold(7, "Super|1|PowerUp", "play");
        if (k % 28 == 15) p.addCash(3, "earn|game");
        if (k % 28 == 22) p.spendCash(1, "time|1|Item", "play");
        // Long frames: a round ends within a second or two of real time.
        chain.frame(60);
        if (online || mode == "buy") platform::NetworkPump::getInstance().poll(1);
    }
}

// ---- The parent.

struct Services {
    qrxtest::CorvaneTestService* data = nullptr;
    qrxtest::StoreTestService* store = nullptr;
    std::string deviceSettings;  // the simulated phone's settings file (purchases)
};

pid_t spawn(const std::string& mode, const std::filesystem::path& dir, const Services& s, int fd) {
    const qrxtest::CorvaneTestService* svc = s.data;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QRX_KILL_MODE", mode.c_str(), 1);
        setenv("QRX_KILL_DIR", dir.c_str(), 1);
        setenv("QRX_KILL_FD", std::to_string(fd).c_str(), 1);
        if (svc) {
            setenv("QRX_DATA_SERVICE_URL", svc->servicesUrl().c_str(), 1);
            setenv("QRX_MQS_URL", svc->mqsUrl().c_str(), 1);
            setenv("QRX_TOKEN_SERVICE_URL", svc->tokenUrl().c_str(), 1);
        } else {
            for (const char* v : {"QRX_DATA_SERVICE_URL", "QRX_MQS_URL", "QRX_TOKEN_SERVICE_URL"}) unsetenv(v);
        }
        if (s.store) {
            setenv("QRX_APP_URL", s.store->url().c_str(), 1);
            setenv("QRX_DEVICE_SETTINGS", s.deviceSettings.c_str(), 1);
        } else {
            unsetenv("QRX_APP_URL");
        }
        if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            if (env("QRX_KILL_VERBOSE") != "1") dup2(devnull, STDERR_FILENO);
        }
        execl("/proc/self/exe", "kill-child", "--gtest_filter=SaveKillChild.Run", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

/// Runs a child to its end; what it said.
std::string runChild(const std::string& mode, const std::filesystem::path& dir, const Services& svc) {
    int p[2];
    if (pipe(p) != 0) return {};
    const pid_t pid = spawn(mode, dir, svc, p[1]);
    close(p[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return said;
}

/// Starts a child, waits for `ready` (when asked) and a random time, kills it.
void killChild(const std::string& mode, const std::filesystem::path& dir, const Services& svc, bool waitReady,
               std::chrono::microseconds after, const std::function<void()>& onReady = nullptr) {
    int p[2];
    if (pipe(p) != 0) return;
    const pid_t pid = spawn(mode, dir, svc, p[1]);
    close(p[1]);
    if (waitReady) {
        char c;
        (void)!read(p[0], &c, 1);
        if (onReady) onReady();
    }
    std::this_thread::sleep_for(after);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(p[0]);
}

platform::File dataFolder(const std::filesystem::path& dir) {
    platform::File::setStorageRoot(dir);
    return platform::File::applicationStorageDirectory().resolvePath("data").value();
}

/// Every device file of the data client reads; the user record decodes.
bool deviceFilesRead(const std::filesystem::path& dir, Json& user) {
    platform::File::setStorageRoot(dir);
    bool ok = true;
    auto files = deviceFiles();
    const auto folder = dataFolder(dir);
    if (auto names = folder.getDirectoryListing())
        for (const auto& n : names.value()) {
            if (n.size() <= 8 || n.substr(n.size() - 8) != ".corvane") continue;
            // Names are escaped into file names; the user record is read by its name below.
            if (!folder.resolvePath(n).value().readRecord()) ok = false;
        }
    auto v = files.getFileValue("user");
    user = v && v->isByteArray() ? Json::parse(platform::toString(v->asBytes()), nullptr, false) : Json();
    if (!user.is_object()) ok = false;
    platform::File::setStorageRoot({});
    return ok;
}

/// The user id the device stores (empty: anonymous).
std::string deviceQid(const std::filesystem::path& dir) {
    platform::File::setStorageRoot(dir);
    auto v = deviceFiles().getFileValue("qid");
    platform::File::setStorageRoot({});
    return v && v->isString() ? v->asString() : std::string();
}

/// Game.db is there and passes its integrity check.
bool databaseWhole(const std::filesystem::path& dir) {
    bool found = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.path().filename() != "Game.db") continue;
        found = true;
        sqlite3* db = nullptr;
        std::string result;
        if (sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        if (result != "ok") return false;
    }
    return found;
}

int64_t keyOf(const Json& u, const char* k) {
    const Json v = u.value("player", Json::object()).value("keyGameData", Json::object()).value(k, Json());
    return v.is_number() ? static_cast<int64_t>(v.get<double>()) : INT64_MIN;
}
int64_t journalOf(const Json& u, const char* key) {
    const Json a = u.value("player", Json::object()).value("achievementData", Json::object());
    return a.contains(key) && a[key].is_object() ? a[key].value("progress", int64_t{0}) : 0;
}

struct Figures {
    int trials = 0, corrupt = 0, lost = 0, doubled = 0, uncredited = 0, unsettled = 0, rounds = 0, orders = 0;
};

struct Mode {
    const char* name;
    bool online;
};

/// The old version's files in the data folder: counters and an applied id.
void writeOldFiles(const std::filesystem::path& dir) {
    auto amfString = [](const std::string& s) { return std::string{'\x06', static_cast<char>(s.size() << 1 | 1)} + s; };
    const auto folder = dataFolder(dir);
    const std::pair<const char*, std::string> files[] = {
        {"gold.corvane", amfString(std::to_string(OLD_GOLD))},
        {"cash.corvane", amfString(std::to_string(OLD_CASH))},
        {"deltas.applied.corvane", std::string{'\x09', '\x03', '\x01'} + amfString(OLD_APPLIED)},
    };
    for (const auto& [name, bytes] : files) (void)folder.resolvePath(name).value().write(platform::toBytes(bytes));
    platform::File::setStorageRoot({});
}

Figures runMode(const Mode& m, int trials, std::mt19937& rng) {
    Figures f;
    qrxtest::TempDir base;
    std::unique_ptr<qrxtest::CorvaneTestService> svc;
    if (m.online) {
        svc = std::make_unique<qrxtest::CorvaneTestService>();
        svc->setNewAccountCopy("null");
    }
    const std::string mode = m.name;
    const bool upgrade = mode == "upgrade";
    const bool purchase = mode == "purchase";
    std::unique_ptr<qrxtest::StoreTestService> store;
    qrxtest::TempDir phone;
    Services services{svc.get(), nullptr, (phone.path() / "device.json").string()};
    if (purchase) {
        store = std::make_unique<qrxtest::StoreTestService>(qrx::BaseMobileRequest::appConstant());
        services.store = store.get();
        phone.write(
            "device.json",
            Json{{"billing", {{"keyFile", qrxtest::billingPrivateKeyFile()}, {"outcome", "succeed"}, {"delayMs", 5}}}}
                .dump());
    }
    // A device that has played once: the folder each trial goes on with (an
    // upgrade trial starts on a copy of it, with the old files added).
    bool started = false;
    std::string first;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        // Signed in and saved is enough here; the trials' recoveries settle the rest.
        first = runChild("recover", base.path(), services);
        started = first.find("done") != std::string::npos || first.find("unsettled") != std::string::npos;
    }
    if (!started) {
        ADD_FAILURE() << "the first start did not finish: " << first;
        return f;
    }
    // The user the game signed in as (the simulated phone's profile).
    const std::string qid = deviceQid(base.path());
    if (svc && qid.empty()) {
        ADD_FAILURE() << "the first start signed no user in";
        return f;
    }
    const std::optional<std::string> baseCopy = svc ? svc->blob(qid, "user") : std::nullopt;
    std::map<std::string, int> granted;  // delta id -> coins
    int64_t oldGold = 0, oldCash = 0;
    for (int t = 0; t < trials; ++t, ++f.trials) {
        qrxtest::TempDir fresh;
        std::filesystem::path dir = base.path();
        if (upgrade) {
            dir = fresh.path();
            std::filesystem::copy(
                base.path(), dir,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
            writeOldFiles(dir);
            if (svc && baseCopy) svc->putBlob(qid, "user", *baseCopy);
            granted.clear();
            oldGold = OLD_GOLD;
            oldCash = OLD_CASH;
        }
        if (svc && mode == "play")
            granted[svc->grantDelta(
                qid, "reward",
                R"({"dataClassName":"Game.Models::RewardDeltaBlob","itemName":"coin","itemCount":)" +
                    std::to_string(DELTA_COINS) + "}")] = DELTA_COINS;
        // Where the kill falls: in play, or from the spawn on, inside the start-up.
        if (mode == "play") {
            // Mostly soon after the start; one kill in three late enough for rounds to end.
            const uint32_t window = rng() % 3 == 0 ? 3000000 : 300000;
            killChild("play", dir, services, true, std::chrono::microseconds(rng() % window));
        } else if (mode == "reward") {
            killChild("play", dir, services, true, std::chrono::microseconds(rng() % 150000), [&] {
                granted[svc->grantDelta(
                    qid, "reward",
                    R"({"dataClassName":"Game.Models::RewardDeltaBlob","itemName":"coin","itemCount":)" +
                        std::to_string(DELTA_COINS) + "}")] = DELTA_COINS;
            });
        } else if (purchase) {
            // Between the service's acceptance and the credit.
            const size_t before = store->ledger().accepted().size();
            killChild("buy", dir, services, true, std::chrono::microseconds(rng() % 30000), [&] {
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (store->ledger().accepted().size() == before && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
        } else {
            killChild("play", dir, services, false, std::chrono::microseconds(rng() % 1500000));
        }
        Json user;
        bool corrupt = !deviceFilesRead(dir, user) || !databaseWhole(dir);
        std::string said = runChild("recover", dir, services);
        // A busy machine may end a recovery before the service has answered
        // everything: the next start goes on where it stopped.
        for (int again = 0; again < 2 && said.find("unsettled") != std::string::npos; ++again)
            said = runChild("recover", dir, services);
        if (!deviceFilesRead(dir, user) || !databaseWhole(dir)) corrupt = true;
        if (corrupt || said.find("done") == std::string::npos) {
            if (corrupt) ++f.corrupt;
            if (said.find("unsettled") != std::string::npos) ++f.unsettled;
            if (env("QRX_KILL_VERBOSE") == "1") std::cerr << "[kill] " << mode << " trial " << t << ": " << said;
            if (corrupt) continue;
        }
        // What the record holds, and the deltas the service no longer offers or the device applied.
        int64_t gold = qrx::GameConfig::STARTING_GOLD + journalOf(user, GOLD_IN) - journalOf(user, GOLD_OUT);
        int64_t cash = qrx::GameConfig::STARTING_CASH + journalOf(user, CASH_IN) - journalOf(user, CASH_OUT);
        const qrx::SaveLedger ledger = qrx::SaveLedger::fromJson(user["ledger"]);
        // Every order the store accepted is credited once.
        const int64_t orders = store ? static_cast<int64_t>(store->ledger().accepted().size()) : 0;
        cash += orders * PACK_CASH;
        f.orders = static_cast<int>(orders);
        Json copy;
        if (svc) {
            std::set<std::string> queued;
            for (const auto& d : svc->deltas(qid)) queued.insert(d.value("id", ""));
            for (const auto& [id, coins] : granted)
                if (!queued.count(id) || ledger.hasApplied(id)) gold += coins;
            copy = Json::parse(svc->blob(qid, "user").value_or("null"), nullptr, false);
            // The old counters reach the balance through the merge, once.
            gold += oldGold;
            cash += oldCash;
        }
        auto judge = [&](int64_t g, int64_t c, const char* where) {
            if (purchase && g == gold && c != cash) {
                // Cash off by whole packs: an order credited never or twice.
                if (c < cash) ++f.uncredited;
                if (c > cash) ++f.doubled;
            } else {
                if (g < gold || c < cash) ++f.lost;
                if (g > gold || c > cash) ++f.doubled;
            }
            if ((g != gold || c != cash) && env("QRX_KILL_VERBOSE") == "1") {
                std::cerr << "[kill] " << mode << " trial " << t << " " << where << ": gold " << g << " want " << gold
                          << ", cash " << c << " want " << cash << "; deltas";
                std::set<std::string> queued;
                for (const auto& d : svc ? svc->deltas(qid) : std::vector<Json>{}) queued.insert(d.value("id", ""));
                for (const auto& [id, coins] : granted)
                    std::cerr << " " << id << (queued.count(id) ? " queued" : "")
                              << (ledger.hasApplied(id) ? " applied" : "");
                std::cerr << "\n";
            }
        };
        if (svc) {
            if (!copy.is_object()) {
                ++f.lost;
                if (env("QRX_KILL_VERBOSE") == "1")
                    std::cerr << "[kill] " << mode << " trial " << t << ": no copy on the service; the recovery said "
                              << said << " qid " << deviceQid(dir) << " ledger " << user["ledger"].dump() << "\n";
                continue;
            }
            // Settled: the service's copy and the device hold the same values.
            judge(keyOf(copy, "gold"), keyOf(copy, "cash"), "service");
            if (keyOf(user, "gold") != keyOf(copy, "gold") || keyOf(user, "cash") != keyOf(copy, "cash"))
                judge(keyOf(user, "gold"), keyOf(user, "cash"), "device");
        } else {
            judge(keyOf(user, "gold"), keyOf(user, "cash"), "device");
            // Never merged: the old counters wait, once, beside the changes since.
            if (upgrade && (ledger.pending.get("gold") - (gold - qrx::GameConfig::STARTING_GOLD) != OLD_GOLD ||
                            !ledger.hasApplied(OLD_APPLIED))) {
                ++f.lost;
                if (env("QRX_KILL_VERBOSE") == "1")
                    std::cerr << "[kill] upgrade trial " << t << ": ledger " << user["ledger"].dump() << "\n";
            }
        }
        const Json played =
            user.value("player", Json::object()).value("flags", Json::object()).value("round_played", Json(0));
        if (played.is_number()) f.rounds = std::max(f.rounds, static_cast<int>(played.get<double>()));
    }
    return f;
}

struct KillTest : ::testing::Test, qrxtest::ProcessReset {};

TEST_F(KillTest, KilledAtAnyMomentTheGameLosesAndDoublesNothing) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
    const int trials = env("QRX_KILL_TRIALS").empty() ? 3 : std::atoi(env("QRX_KILL_TRIALS").c_str());
    std::mt19937 rng(20261229);
    const Mode modes[] = {{"play", false},    {"play", true},   {"upgrade", false}, {"upgrade", true},
                          {"startup", false}, {"reward", true}, {"purchase", false}};
    for (const auto& m : modes) {
        const std::string label = std::string(m.name) + (m.online ? "-loopback" : "");
        if (!env("QRX_KILL_ONLY").empty() && env("QRX_KILL_ONLY") != label) continue;
        const Figures f = runMode(m, trials, rng);
        std::cout << "[kill] " << label << " trials=" << f.trials << " corrupt=" << f.corrupt << " lost=" << f.lost
                  << " doubled=" << f.doubled << " uncredited=" << f.uncredited << " unsettled=" << f.unsettled
                  << " (rounds played " << f.rounds << ", orders " << f.orders << ")" << std::endl;
        EXPECT_EQ(f.trials, trials) << label;
        EXPECT_EQ(f.corrupt, 0) << label;
        EXPECT_EQ(f.lost, 0) << label;
        EXPECT_EQ(f.doubled, 0) << label;
        EXPECT_EQ(f.uncredited, 0) << label;
        EXPECT_EQ(f.unsettled, 0) << label;
    }
}

}  // namespace
