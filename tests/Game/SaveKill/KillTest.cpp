// The game's own save chain killed with SIGKILL at random moments. The child
// is the real chain: the player, the model manager, the merge, the data
// client's storage callbacks and the delta handler, earning and spending
// coins and cash through the player while reward deltas arrive from the
// loopback service. After each kill a second child starts on the same files
// and finishes a clean merge; the parent then checks that every device file
// decodes, that the blob and its counters agree and that every change counts
// exactly once.
//
// QRX_KILL_TRIALS sets the number of trials per mode (a few by default; the
// long run uses 1000), QRX_KILL_ONLY one mode; the figures are printed at
// the end of each mode (QRX_KILL_VERBOSE=1 prints each trial that moved).
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "Engine/Config.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Managers/PlayerProfile.h"
#include "Game/Models/UserBlobMerge.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "corvane/client/LocalFiles.h"
#include "platform/net/NetworkPump.h"
#include "support/CorvaneTestService.h"

namespace {

using playertest::Json;
constexpr const char* QID = "p1";
constexpr const char* OPS = "crash&ops";
constexpr int DELTA_COINS = 50;

std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

// The scripted changes: op k of the whole run, coins and cash both ways.
int64_t goldOf(int k) { return k % 4 == 1 ? 11 : k % 4 == 0 ? -7 : 0; }
int64_t cashOf(int k) { return k % 4 == 2 ? 3 : k % 4 == 3 ? -1 : 0; }

// ---- The child.

struct KillChild : playertest::PlayerFixture {
    void run() {
        const bool online = !env("QRX_KILL_URL").empty();
        platform::File::setStorageRoot(env("QRX_KILL_DIR"));
        const int out = std::atoi(env("QRX_KILL_FD").c_str());
        auto say = [out](const std::string& s) {
            const std::string l = s + "\n";
            (void)!write(out, l.data(), l.size());
        };
        qrx::Defines::deviceType = "Android";
        qrx::PlayerProfile::install();
        engine::Config::TOKEN_SERVICE_URL = env("QRX_KILL_TOKEN");
        Json launch{{"corvane", "1"}};
        if (online) {
            launch["cv_services_url"] = env("QRX_KILL_URL");
            launch["mqs_url"] = env("QRX_KILL_MQS");
        }
        engine::GlobalEngine::parseFlashVars(launch);
        corvaneInit = std::make_shared<engine::CorvaneInit>();
        corvaneInit->execute();
        qrx::CorvaneStubInit_mobile().execute();
        files().setFileValue("qid", platform::AmfValue::string(QID));
        modelInit = std::make_shared<qrx::GameModelInit>();
        modelInit->execute();
        platform::Scheduler::current().drainLater();
        auto pump = [this](int n) {
            for (int i = 0; i < n; ++i) {
                frame(16);
                engine::ModelManager::getInstance().checkFrameUpdate();
                platform::NetworkPump::getInstance().poll(1);
            }
        };
        if (qrx::Player::blob()->is_new) {
            // The first round ends the new-player state (a new player's record is reset at every start).
            qrx::Player::blob()->setIsNew(false);
            player().triggerSave();
            pump(5);
        }
        if (env("QRX_KILL_MODE") == "recover") {
            for (int i = 0; i < 3; ++i) {
                qrx::GameModelManager::forceSaveUserBlob();
                pump(online ? 250 : 5);
            }
            std::_Exit(0);
        }
        say("ready");
        for (int k = static_cast<int>(player().getAchievementProgress(OPS)) + 1;; ++k) {
            // The change and its number go into the record in one turn, so into one save.
            player().setAchievementProgress(OPS, static_cast<unsigned>(k));
            if (goldOf(k) > 0) player().addGold(static_cast<double>(goldOf(k)), "earn|game");
            if (goldOf(k) < 0) player().spendGold(static_cast<double>(-goldOf(k)), "Super|1|PowerUp", "play");
            if (cashOf(k) > 0) player().addCash(static_cast<double>(cashOf(k)), "earn|game");
            if (cashOf(k) < 0) player().spendCash(static_cast<double>(-cashOf(k)), "time|1|Item", "play");
            pump(1 + k % 3);
        }
    }
};

TEST_F(KillChild, Run) {
    if (env("QRX_KILL_MODE").empty()) GTEST_SKIP() << "runs only as the kill test's child";
    run();
}

// ---- The parent.

pid_t spawn(const std::string& mode, const std::string& dir, const qrxtest::CorvaneTestService* svc, int fd) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QRX_KILL_MODE", mode.c_str(), 1);
        setenv("QRX_KILL_DIR", dir.c_str(), 1);
        setenv("QRX_KILL_URL", svc ? svc->servicesUrl().c_str() : "", 1);
        setenv("QRX_KILL_MQS", svc ? svc->mqsUrl().c_str() : "", 1);
        setenv("QRX_KILL_TOKEN", svc ? svc->tokenUrl().c_str() : "", 1);
        setenv("QRX_KILL_FD", std::to_string(fd).c_str(), 1);
        if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) dup2(devnull, STDOUT_FILENO);
        execl("/proc/self/exe", "kill-child", "--gtest_filter=KillChild.Run", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

struct Figures {
    int trials = 0, corrupt = 0, lost = 0, doubled = 0, disagree = 0, backwards = 0;
    int ops = 0, deltas = 0;
};

Json deviceUser(const std::string& dir, bool& corrupt) {
    platform::File::setStorageRoot(dir);
    corvane::LocalFiles files;
    files.set_devicetype("Android");
    auto v = files.getFileValue("user");
    platform::File::setStorageRoot({});
    if (!v) return Json();
    Json j = v->isByteArray() ? Json::parse(platform::toString(v->asBytes()), nullptr, false) : Json();
    if (!j.is_object()) corrupt = true;
    return j;
}

bool databaseWhole(const std::string& dir) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.path().filename() != "Game.db") continue;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
        sqlite3_stmt* st = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (result != "ok") return false;
    }
    return true;
}

double keyOf(Json& u, const char* k) {
    Json v = u["player"]["keyGameData"][k];
    return v.is_number() ? v.get<double>() : -1;
}

Figures runTrials(int trials, bool online, std::mt19937& rng) {
    Figures f;
    qrxtest::TempDir dir;
    std::unique_ptr<qrxtest::CorvaneTestService> svc;
    if (online) {
        svc = std::make_unique<qrxtest::CorvaneTestService>();
        svc->setNewAccountCopy("null");
    }
    std::map<std::string, int> granted;  // delta id -> coins
    unsigned lastServiceOps = 0;
    for (int t = 0; t < trials; ++t, ++f.trials) {
        if (svc)
            granted[svc->grantDelta(
                QID, "reward",
                R"({"dataClassName":"Game.Models::RewardDeltaBlob","itemName":"coin","itemCount":)" +
                    std::to_string(DELTA_COINS) + "}")] = DELTA_COINS;
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t child = spawn("play", dir.path().string(), svc.get(), fds[1]);
        close(fds[1]);
        char c;
        (void)!read(fds[0], &c, 1);  // "ready"
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (online ? 250000 : 150000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        bool corrupt = false;
        deviceUser(dir.path().string(), corrupt);
        if (!databaseWhole(dir.path().string())) corrupt = true;

        const pid_t rec = spawn("recover", dir.path().string(), svc.get(), STDERR_FILENO);
        waitpid(rec, &status, 0);
        Json user = deviceUser(dir.path().string(), corrupt);
        if (corrupt || !user.is_object()) {
            ++f.corrupt;
            continue;
        }
        const qrx::SaveLedger ledger = qrx::SaveLedger::fromJson(user["ledger"]);
        const int n = user["player"]["achievementData"][OPS].value("progress", 0);
        f.ops = n;
        int64_t gold = qrx::GameConfig::STARTING_GOLD, cash = qrx::GameConfig::STARTING_CASH, moved = 0;
        for (int k = 1; k <= n; ++k) {
            gold += goldOf(k);
            cash += cashOf(k);
        }
        if (svc) {
            std::set<std::string> queued;
            for (const auto& d : svc->deltas(QID)) queued.insert(d.value("id", ""));
            for (const auto& [id, coins] : granted)
                if (!queued.count(id) || ledger.hasApplied(id)) moved += coins;
            gold += moved;
            f.deltas = static_cast<int>(moved / DELTA_COINS);
            Json copy = Json::parse(svc->blob(QID, "user").value_or("null"), nullptr, false);
            if (!copy.is_object()) {
                ++f.lost;
                continue;
            }
            const double sg = keyOf(copy, "gold"), sc = keyOf(copy, "cash");
            // Every change is in the service's copy or still waiting on the
            // device (pending, or in flight under a stamp the copy lacks),
            // exactly once.
            std::set<std::string> landed;
            for (const auto& r : copy.value(qrx::UserBlobMerge::REVISIONS_KEY, Json::array()))
                if (r.is_string()) landed.insert(r.get<std::string>());
            qrx::CounterSet waiting = ledger.pending, own = ledger.inFlight;
            for (const auto& p : ledger.carried) {
                for (size_t i = 0; i < own.v.size(); ++i) own.v[i] -= p.counters.v[i];
                if (!landed.count(p.revision)) waiting.addAll(p.counters);
            }
            if (!landed.count(ledger.inFlightRevision)) waiting.addAll(own);
            const double wg = sg + static_cast<double>(waiting.get("gold")),
                         wc = sc + static_cast<double>(waiting.get("cash"));
            if (wg < static_cast<double>(gold) || wc < static_cast<double>(cash)) ++f.lost;
            if (wg > static_cast<double>(gold) || wc > static_cast<double>(cash)) ++f.doubled;
            if ((wg != static_cast<double>(gold) || wc != static_cast<double>(cash)) && env("QRX_KILL_VERBOSE") == "1")
                std::cerr << "[kill] trial " << t << " service+waiting gold " << wg << " want " << gold << " cash "
                          << wc << " want " << cash << " changes " << n << " deltas " << moved / DELTA_COINS
                          << " device " << user["ledger"].dump() << "\n";
            // The device holds the service's values plus what waits.
            if (keyOf(user, "gold") != wg || keyOf(user, "cash") != wc) ++f.disagree;
            const unsigned ops = copy["player"]["achievementData"][OPS].value("progress", 0u);
            if (ops < lastServiceOps) ++f.backwards;
            lastServiceOps = ops;
        } else {
            const double dg = keyOf(user, "gold"), dc = keyOf(user, "cash");
            if (dg < gold || dc < cash) ++f.lost;
            if (dg > gold || dc > cash) ++f.doubled;
            // Never merged: the counters hold every change since the start.
            if (ledger.pending.get("gold") + ledger.inFlight.get("gold") != gold - qrx::GameConfig::STARTING_GOLD ||
                ledger.pending.get("cash") + ledger.inFlight.get("cash") != cash - qrx::GameConfig::STARTING_CASH)
                ++f.disagree;
        }
    }
    return f;
}

struct KillTest : playertest::PlayerFixture {};

TEST_F(KillTest, KilledPlayLosesAndDoublesNoCoin) {
    const int trials = env("QRX_KILL_TRIALS").empty() ? 12 : std::atoi(env("QRX_KILL_TRIALS").c_str());
    std::mt19937 rng(20261228);
    for (bool online : {false, true}) {
        // QRX_KILL_ONLY=offline or =loopback runs one of the two.
        if (!env("QRX_KILL_ONLY").empty() && env("QRX_KILL_ONLY") != (online ? "loopback" : "offline")) continue;
        const Figures f = runTrials(trials, online, rng);
        std::cout << "[kill] " << (online ? "loopback" : "offline") << " trials=" << f.trials
                  << " corrupt=" << f.corrupt << " lost=" << f.lost << " doubled=" << f.doubled
                  << " disagree=" << f.disagree << " backwards=" << f.backwards << " (changes " << f.ops
                  << ", deltas applied " << f.deltas << ")" << std::endl;
        EXPECT_EQ(f.trials, trials);
        EXPECT_EQ(f.corrupt, 0);
        EXPECT_EQ(f.lost, 0);
        EXPECT_EQ(f.doubled, 0);
        EXPECT_EQ(f.disagree, 0);
        EXPECT_EQ(f.backwards, 0);
    }
}

}  // namespace
