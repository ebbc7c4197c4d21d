// Write-behind flushes killed with SIGKILL: a forked child keeps queueing and
// flushing rows into Game.db; the parent kills it at a random moment and
// checks that the file passes PRAGMA integrity_check and opens as it is.
//
// QRX_CRASH_TRIALS sets the number of trials (25 by default); the figures
// are printed at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "Engine/LocalDB/LocalDB.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "platform/io/File.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Runs in the forked child and never returns; the parent's SIGKILL is its only planned end.
[[noreturn]] void childLoop(int readyFd) {
    // fork copies the parent's memory, so the singletons are dropped first and the child opens a
    // database connection of its own.
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    LocalDataManager::INIT();
    auto& m = LocalDataManager::getInstance();
    bool told = false;
    for (int round = 0;; ++round) {
        for (int i = 0; i < 50; ++i) {
            // The ids repeat after 400: rounds 0 to 7 use f0 to f399, and round 8 starts at f0
            // again, so later rounds rewrite rows that exist.
            const std::string q = "f" + std::to_string((round * 50 + i) % 400);
            m.saveScoreByQid(round + i, q);
            m.receiveFacebookUserInfo(q, "u" + q, "Name " + std::to_string(round));
            m.receiveMyFriend(q);
        }
        platform::Scheduler::current().advance(400);  // a few rows one by one
        ORMDelaySaveToDBQueue::getInstance().flush();
        m.saveCoolDownMyst("f1", 1000.0 + round);
        // The parent is told only after one full round, so the kill cannot land before the tables
        // and first rows exist.
        if (!told) {
            (void)!write(readyFd, "r", 1);
            told = true;
        }
    }
}

// Checks the file without the engine. The result starts as the name of the stage reached, so a
// failure to open or prepare is told apart from what SQLite reports.
std::string integrity(const std::filesystem::path& p) {
    sqlite3* db = nullptr;
    std::string out = "unopened";
    // No create flag: a missing file must fail here, as a newly made empty database would pass the
    // check.
    if (sqlite3_open_v2(p.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        out = "unprepared";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            out.clear();
            while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

TEST(LocalDBCrashTest, KilledFlushesLeaveAnIntactDatabase) {
    const char* env = std::getenv("QRX_CRASH_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 25;
    // One directory serves all trials, so each child starts on the file the previous kill left.
    qrxtest::TempDir tmp;
    platform::File::setStorageRoot(tmp.path());
    std::mt19937 rng(12345);
    int intact = 0, reopened = 0;
    long long scoreRowsMin = -1, scoreRowsMax = 0;
    for (int t = 0; t < trials; ++t) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            childLoop(fds[1]);
        }
        // The parent's write end must be closed, or the read below would wait forever if the child
        // died before reporting.
        close(fds[1]);
        char c;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, and its file locks with it, before the file is opened.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string check = integrity(LocalDB::dbPath());
        EXPECT_EQ(check, "ok") << "trial " << t;
        intact += check == "ok";
        // The game's own opening finds it usable: nothing is replaced.
        qrxtest::ProcessReset reset;
        auto& db = LocalDB::getInstance();
        EXPECT_FALSE(db.openedFresh()) << "trial " << t;
        reopened += !db.openedFresh();
        auto r = db.sqlQuery("SELECT count(*) AS n FROM score");
        ASSERT_TRUE(r && r->data);
        const long long n = std::get<int64_t>(r->data->front().at("n"));
        // -1 means that no trial has been counted yet.
        scoreRowsMin = scoreRowsMin < 0 ? n : std::min(scoreRowsMin, n);
        scoreRowsMax = std::max(scoreRowsMax, n);
    }
    platform::File::setStorageRoot({});
    std::printf("local db crash test: %d trials, %d intact, %d reopened as they were, score rows %lld..%lld\n", trials,
                intact, reopened, scoreRowsMin, scoreRowsMax);
}

}  // namespace
