// The local database against real SQLite files: schema and migrations, row
// mapping, the write-behind queue, the tables' rules and the local data manager.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/DbSyncs.h"
#include "Engine/LocalDB/LocalDB.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/LocalDB/SnCoolDown.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/LocalDB/SnInfoR.h"
#include "Engine/LocalDB/SnPhoto.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/io/File.h"
#include "support/DevDevice.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A second, independent connection to look at the file as it is on disk.
struct Raw {
    // Creates the file when it is missing, which the tests rely on to lay down an older database
    // before the engine first opens it.
    explicit Raw(const std::filesystem::path& p) { sqlite3_open(p.string().c_str(), &db); }
    ~Raw() { sqlite3_close(db); }
    // A failing ASSERT leaves only this method: the failure is recorded and the calling test runs
    // on.
    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Rows as "a|b|c" lines.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        // A statement that cannot be prepared leaves st null, and the caller gets an empty list. A
        // typing mistake in a query therefore shows up as missing rows.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                // An SQL NULL is written out as the word NULL, which keeps it apart from empty
                // text: a row without str_val reads "WAITED|NULL".
                line += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(line);
        }
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

// Gives each test a storage directory of its own and a virtual clock. Tests act through the
// engine's singletons and then look at the file through Raw, so they see what was really committed
// and not what an object still holds in memory.
class LocalDBTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    LocalDBTest() { platform::File::setStorageRoot(tmp.path()); }
    ~LocalDBTest() override {
        // The singletons go first, while the directory is still there; tmp is destroyed only after
        // this body, when nothing points at it any more.
        platform::ProcessState::resetAll();
        platform::File::setStorageRoot({});
    }
    std::filesystem::path dbFile() const { return LocalDB::dbPath(); }
    // A "restart": every singleton goes, the file stays.
    void restart() {
        platform::ProcessState::resetAll();
        // The reset is followed by a new virtual clock, so the times in a test count from its
        // latest restart.
        clock = platform::Scheduler::installVirtual();
    }
    /// Twelve friends' avatars (p0..p11, 3+i x 2) and a stranger's, written
    /// to the file; then a restart.
    void storeTwelveAvatarsAndRestart() {
        LocalDataManager::INIT();
        auto& m = LocalDataManager::getInstance();
        for (int i = 0; i < 12; ++i) {
            const std::string q = "p" + std::to_string(i);
            m.receiveMyFriend(q);
            // Each avatar gets a width of its own, 3 + i, so a decoded picture can be traced back
            // to its owner.
            m.savePhoto(q, std::make_shared<platform::BitmapData>(3 + i, 2, true, 0x80FF0000));
        }
        // Saved without a receiveMyFriend call, so the photo has a row but no relation leads to
        // it.
        m.savePhoto("stranger", std::make_shared<platform::BitmapData>(4, 4));
        // Rows still in the queue live only in memory and would be lost in the restart.
        ORMDelaySaveToDBQueue::getInstance().flush();
        restart();
    }
    std::vector<std::string> tables() {
        Raw r(dbFile());
        // Ordering by rowid lists the tables as they were created. sqlite_sequence is left out
        // because SQLite makes it by itself for AUTOINCREMENT columns.
        return r.rows("SELECT name FROM sqlite_master WHERE type='table' AND name <> 'sqlite_sequence' ORDER BY rowid");
    }
    qrxtest::TempDir tmp;
};

TEST_F(LocalDBTest, FreshInstallCreatesEveryTableInOrderWithStartupRows) {
    // Asking for the instance is enough: it creates the file, the tables and the rows of a first
    // start.
    LocalDB::getInstance();
    ASSERT_TRUE(std::filesystem::exists(dbFile()));
    EXPECT_EQ(tables(), (std::vector<std::string>{"control_table", "core", "sn_info_friend", "sn_info_r", "score",
                                                  "sn_photo", "sn_cool_down"}));
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT qid, name, str_val, int_val, num_val, ts FROM core"),
              std::vector<std::string>{"APP_SHARE|CUR_USER|LOCAL_DEVICE|0|0|0"});
    // All counters start at 0 except ext_5, which starts at -1.
    EXPECT_EQ(r.rows("SELECT qid, weekly_high_score, kalith_collect, ext_1, ext_2, ext_3, ext_4, ext_5 FROM score"),
              std::vector<std::string>{"LOCAL_DEVICE|0|0|0|0|0|0|-1"});
    EXPECT_EQ(r.rows("SELECT qid, uid, user_name FROM sn_info_friend"), std::vector<std::string>{"LOCAL_DEVICE||Me"});
    EXPECT_EQ(r.rows("SELECT name, str_val, int_val FROM control_table"),
              std::vector<std::string>{"DATA_STRUCT_VERSION|5|5"});
    EXPECT_EQ(r.rows("SELECT sql FROM sqlite_master WHERE name='sn_photo'"),
              std::vector<std::string>{"CREATE TABLE sn_photo (qid TEXT PRIMARY KEY, photo_b64 TEXT NOT NULL)"});
}

// Each case: what the control table holds before the first start, the tables
// then present, and what the start must leave.
// The saves' database and its write-ahead files are their user's alone,
// whatever the umask: SQLite gives its side files the database's mode.
TEST_F(LocalDBTest, TheDatabaseAndItsSideFilesAreItsUsersAlone) {
    // With this umask a new file would normally be readable by others, so a result of 0600 must
    // come from the engine. The umask belongs to the whole process and is put back at once.
    const mode_t old = ::umask(022);
    LocalDB::getInstance();
    ::umask(old);
    const auto mode = [](const std::filesystem::path& p) {
        return static_cast<unsigned>(std::filesystem::status(p).permissions() & std::filesystem::perms::all);
    };
    ASSERT_TRUE(std::filesystem::exists(dbFile()));
    EXPECT_EQ(mode(dbFile()), 0600u);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = dbFile();
        side += suffix;
        // The side files exist only while the write-ahead log is in use, so their mode is checked
        // only when they are there.
        if (std::filesystem::exists(side)) {
            EXPECT_EQ(mode(side), 0600u) << suffix;
        }
    }
    EXPECT_EQ(mode(dbFile().parent_path()), 0700u);
}

// One starting state of the file and what opening it must leave. Without versionRows the control
// table exists but is empty, which stands for version 0.
struct MigrationCase {
    const char* name;
    std::vector<std::pair<int, const char*>> versionRows;  // int_val, str_val
    std::vector<std::string> before;                       // tables made by the older schema
    std::vector<std::string> versionsAfter;
    int curUserRowsAfter;
};

TEST_F(LocalDBTest, MigratesFromEveryStartingVersion) {
    const std::vector<MigrationCase> cases = {
        {"v0", {}, {}, {"5|5"}, 1},
        {"v2", {{2, "2"}}, {"core", "sn_info_friend", "sn_info_r"}, {"5|5"}, 1},
        {"v5", {{5, "5"}}, {"core", "sn_info_friend", "sn_info_r", "score", "sn_photo", "sn_cool_down"}, {"5|5"}, 1},
        {"v7", {{7, "7"}}, {"core"}, {"7|7"}, 1},
        {"two rows", {{3, "3"}, {5, "5"}}, {"core", "sn_info_friend", "sn_info_r", "score"}, {"5|5", "5|5"}, 1},
        // An unreadable version runs every step again: no second current-user row.
        {"unreadable", {{0, "x"}}, {"core", "sn_info_friend", "sn_info_r", "score"}, {"5|5"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the previous case's connection before its file is removed; a connection left open
        // would go on using the deleted file.
        restart();
        std::filesystem::remove(dbFile());
        // The older schema, made by this build's own statements and rows.
        {
            // SQLite creates a missing file but not the directories above it.
            std::filesystem::create_directories(dbFile().parent_path());
            Raw r(dbFile());
            r.exec(
                "CREATE TABLE control_table (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, str_val "
                "TEXT, int_val INTEGER DEFAULT 0)");
            for (const auto& [n, s] : c.versionRows) {
                // Text that is no number stays text even in an INTEGER column, so the version
                // really reads as 'x'. The 0 given in the table is not used for this case.
                const std::string iv = std::string(c.name) == "unreadable" ? "'x'" : std::to_string(n);
                r.exec("INSERT INTO control_table (name, str_val, int_val) VALUES ('DATA_STRUCT_VERSION', '" +
                       std::string(s) + "', " + iv + ")");
            }
            const std::map<std::string, std::string> make = {
                {"core", DbInfoCore().tableCreateSql()},   {"sn_info_friend", SnInfoFriend().tableCreateSql()},
                {"sn_info_r", SnInfoR().tableCreateSql()}, {"score", DbInfoScore().tableCreateSql()},
                {"sn_photo", SnPhoto().tableCreateSql()},  {"sn_cool_down", SnCoolDown().tableCreateSql()}};
            for (const auto& t : c.before) r.exec(make.at(t));
            // "someone" and 42 are markers: a start that rebuilt a table or added its first rows
            // again would lose them or put others beside them.
            if (std::find(c.before.begin(), c.before.end(), "core") != c.before.end())
                r.exec("INSERT INTO core (qid, name, str_val) VALUES ('APP_SHARE', 'CUR_USER', 'someone')");
            if (std::find(c.before.begin(), c.before.end(), "score") != c.before.end())
                r.exec("INSERT INTO score (qid, weekly_high_score) VALUES ('LOCAL_DEVICE', 42)");
        }
        LocalDB::getInstance();
        Raw r(dbFile());
        EXPECT_EQ(r.rows("SELECT str_val, int_val FROM control_table WHERE name='DATA_STRUCT_VERSION'"),
                  c.versionsAfter);
        EXPECT_EQ(r.rows("SELECT count(*) FROM core WHERE name='CUR_USER'"),
                  std::vector<std::string>{std::to_string(c.curUserRowsAfter)});
        // A version above the 5 this build writes is left as it is: no step runs, so none of the
        // other tables appears and the version stays 7.
        if (std::string(c.name) == "v7") {
            EXPECT_EQ(tables(), (std::vector<std::string>{"control_table", "core"}));
            continue;
        }
        // Whatever the starting point, the end is the control table and the six data tables.
        EXPECT_EQ(tables().size(), 7u);
        if (!c.before.empty()) {
            // Existing tables and their rows are left alone.
            EXPECT_EQ(r.rows("SELECT str_val FROM core WHERE name='CUR_USER'"), std::vector<std::string>{"someone"});
        }
        if (std::string(c.name) == "two rows" || std::string(c.name) == "unreadable") {
            EXPECT_EQ(r.rows("SELECT weekly_high_score FROM score"), std::vector<std::string>{"42"});
        }
        // The score table did not exist at version 2, so the start creates it together with its
        // first row, at 0.
        if (std::string(c.name) == "v2") {
            EXPECT_EQ(r.rows("SELECT qid, weekly_high_score FROM score"), std::vector<std::string>{"LOCAL_DEVICE|0"});
        }
    }
    // The next start of the two-row file runs no step.
    restart();
    EXPECT_EQ(LocalDB::getInstance().getDataStructVersion(), 5);
}

TEST_F(LocalDBTest, BadStatementsGiveNothingAndValuesAreBound) {
    auto& db = LocalDB::getInstance();
    // A failed query gives an empty optional and a failed write gives false; neither throws.
    EXPECT_FALSE(db.sqlQuery("SELEC nothing FROM").has_value());
    EXPECT_FALSE(db.sqlExecute("INSERT INTO nowhere VALUES (?)", {int64_t{1}}));
    // A value that looks like SQL stays a value.
    const std::string hostile = "x'); DROP TABLE core; --";
    // The text is bound to the placeholders and never becomes part of the statement. Getting it
    // back unchanged, with all seven tables still present, proves that the DROP did not run.
    ASSERT_TRUE(
        db.sqlExecute("INSERT INTO core (qid, name, str_val) VALUES (?, ?, ?)", {hostile, std::string("k"), hostile}));
    auto r = db.sqlQuery("SELECT str_val FROM core WHERE qid = ?", {hostile});
    ASSERT_TRUE(r && r->data);
    EXPECT_EQ(std::get<std::string>(r->data->front().at("str_val")), hostile);
    EXPECT_EQ(tables().size(), 7u);
}

TEST_F(LocalDBTest, DamagedFileIsReportedOnceAndReplacedByAFreshDatabase) {
    std::filesystem::create_directories(dbFile().parent_path());
    {
        std::ofstream f(dbFile(), std::ios::binary);
        // These bytes lack the header every SQLite file starts with, so the file cannot be read as
        // a database.
        f << std::string(4096, 'Z');
    }
    auto& db = LocalDB::getInstance();
    // Three things together make the replacement: the old file is kept under the .damaged name, a
    // new one gets the full schema, and exactly one error is recorded.
    EXPECT_TRUE(db.openedFresh());
    EXPECT_EQ(db.getDataStructVersion(), 5);
    EXPECT_EQ(ErrorManager::getInstance().errors().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dbFile().string() + ".damaged"));
    EXPECT_EQ(tables().size(), 7u);
}

// A fresh file goes straight to the write-ahead log (its header written
// without a journal file); a file with data made in the default journal mode
// switches as before. Either way the connection syncs at the normal level and
// what was written is there after a restart.
TEST_F(LocalDBTest, FreshAndOlderFilesBothRunInTheWriteAheadLogAtNormalSync) {
    // Opens the database if need be and returns its journal mode and sync level as the engine's
    // own connection has them. The sync level belongs to a connection and is not stored in the
    // file, so asking through Raw would tell nothing about the engine.
    auto settings = [] {
        auto& db = LocalDB::getInstance();
        auto mode = db.sqlQuery("PRAGMA journal_mode");
        auto sync = db.sqlQuery("PRAGMA synchronous");
        EXPECT_TRUE(mode && mode->data && sync && sync->data);
        // ASSERT cannot be used in a lambda that returns a value, so an empty pair is returned and
        // the comparison fails.
        if (!mode || !mode->data || !sync || !sync->data) return std::pair<std::string, int64_t>{};
        return std::pair{std::get<std::string>(mode->data->front().at("journal_mode")),
                         std::get<int64_t>(sync->data->front().at("synchronous"))};
    };
    // For SQLite's synchronous setting 1 means NORMAL.
    const auto normal = std::pair<std::string, int64_t>{"wal", 1};
    EXPECT_EQ(settings(), normal);
    EXPECT_FALSE(std::filesystem::exists(dbFile().string() + "-journal"));
    ASSERT_TRUE(LocalDB::getInstance().sqlExecute("CREATE TABLE kept (v TEXT)"));
    ASSERT_TRUE(LocalDB::getInstance().sqlExecute("INSERT INTO kept VALUES (?)", {std::string("fresh")}));
    // Closes the engine's connection, so the next settings call has to open the existing file
    // again.
    restart();
    EXPECT_EQ(settings(), normal);
    EXPECT_EQ(Raw(dbFile()).rows("SELECT v FROM kept"), std::vector<std::string>{"fresh"});

    // An older file in the rollback journal, with rows.
    restart();
    std::filesystem::remove(dbFile());
    {
        Raw old(dbFile());
        old.exec("PRAGMA journal_mode=DELETE");
        old.exec("CREATE TABLE kept (v TEXT)");
        old.exec("INSERT INTO kept VALUES ('older')");
    }
    // This call is the first opening by the engine, so it switches the older file from the
    // rollback journal to the write-ahead log.
    EXPECT_EQ(settings(), normal);
    // The seven tables of the schema and the test's own one.
    EXPECT_EQ(tables().size(), 8u);
    restart();
    EXPECT_EQ(Raw(dbFile()).rows("SELECT v FROM kept"), std::vector<std::string>{"older"});
}

// Two desktop instances share the file. A write another process holds for a
// moment is waited for; a file another process keeps locked past the wait is
// reported, left as it is (moving it aside would lose its data) and the run
// goes on in memory.
TEST_F(LocalDBTest, AFileAnotherProcessHoldsIsWaitedForAndNeverMovedAside) {
    LocalDB::getInstance().sqlExecute("INSERT INTO core (qid, name, str_val) VALUES ('q1', 'KEPT', 'yes')");
    {
        Raw other(dbFile());
        // Takes the write lock at once, without waiting for a first write, so the engine's insert
        // is sure to meet it.
        other.exec("BEGIN IMMEDIATE");
        // The commit needs a thread of its own: the insert below blocks this one until the lock is
        // released.
        std::thread commit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            other.exec("COMMIT");
        });
        EXPECT_TRUE(LocalDB::getInstance().sqlExecute("INSERT INTO core (qid, name) VALUES ('q1', 'WAITED')"));
        // The thread uses the other connection, so it has to end before that connection is closed.
        commit.join();
    }
    // The engine's connection has to go, so that its next opening happens while the file is
    // locked.
    restart();
    {
        Raw other(dbFile());
        // In the write-ahead log other connections can still read during a write transaction. Only
        // the exclusive locking mode keeps them out altogether, and with it the engine's opening.
        other.exec("PRAGMA locking_mode=EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        auto& db = LocalDB::getInstance();
        // Opening in memory does not count as a fresh database, and writes still succeed there.
        // The one recorded error is what tells this run from a normal one.
        EXPECT_FALSE(db.openedFresh());
        EXPECT_TRUE(db.sqlExecute("INSERT INTO core (qid, name) VALUES ('q1', 'IN_MEMORY')"));
        ASSERT_EQ(ErrorManager::getInstance().errors().size(), 1u);
        EXPECT_NE(ErrorManager::getInstance().errors()[0].message.find("in use by another process"), std::string::npos);
        other.exec("COMMIT");
    }
    EXPECT_FALSE(std::filesystem::exists(dbFile().string() + ".damaged"));
    restart();
    // The row written in memory is absent, while both rows from before the lock are still there.
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT name, str_val FROM core WHERE qid = 'q1' ORDER BY id"),
              (std::vector<std::string>{"KEPT|yes", "WAITED|NULL"}));
}

// A row type with a table definition of its own, for the builders' rules.
class TRow : public BaseOrmObj {
public:
    // Each column is described by three parts: name, type and constraint. The field is public so
    // that a test can damage it.
    ColsDesc cols{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"}, {"name", "TEXT", "NOT NULL"}};
    std::string nameValue = "a";
    std::string tableName() const override { return "t"; }
    using BaseOrmObj::getAllFromDBSql;

protected:
    const ColsDesc& dataColsDesc() const override { return cols; }
    // An insert leaves the id out so that SQLite assigns it; any other mode replaces the row under
    // the id the object carries. The values stand in the order of the placeholders.
    SqlStatement saveToDBSql() const override {
        if (writeMode() == std::string(INSERT)) return {"INSERT INTO t (name) VALUES (?)", {nameValue}};
        return {"INSERT OR REPLACE INTO t (id, name) VALUES (?, ?)", {int64_t{id}, nameValue}};
    }
};

TEST_F(LocalDBTest, StatementBuildersAndTheirDefinitionFaults) {
    TRow t;
    EXPECT_EQ(t.tableCreateSql(),
              "CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL) ");
    EXPECT_EQ(t.getAllFromDBSql(), "SELECT id, name FROM t");
    // After the pop_back this column has only its name left, and a description that is not
    // complete is refused. The message counts columns from 0, so the third one is "col 2".
    t.cols.push_back({"broken", "TEXT"});
    t.cols.back().pop_back();
    try {
        (void)t.tableCreateSql();
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Error generating table create sql , check table defination col 2 !");
    }
    // All three parts are present this time, but an empty name is refused as well.
    t.cols.back() = {"", "TEXT", ""};
    EXPECT_THROW((void)t.tableCreateSql(), platform::ProgrammingError);
    // The base class can be created but has no table: a row type that does not override tableName
    // throws when it is first asked.
    BaseOrmObj base;
    EXPECT_THROW((void)base.tableName(), platform::ProgrammingError);
}

TEST_F(LocalDBTest, ImmediateWritesInsertThenReplaceAndRefuseInvalidIds) {
    // This table is not part of the engine's schema, so the test has to create it first.
    LocalDB::getInstance().sqlExecute(TRow().tableCreateSql());
    auto row = std::make_shared<TRow>();
    row->saveToDB();
    // The insert writes the new key back into the object; the second save depends on it to replace
    // the same row.
    const int first = row->id;
    EXPECT_GT(first, 0);
    row->nameValue = "b";
    row->saveToDB();
    EXPECT_EQ(row->id, first);
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT id, name FROM t"), std::vector<std::string>{std::to_string(first) + "|b"});
    // An id of 0 is neither that of a new object nor a valid key, so the write mode cannot be
    // chosen. The save throws before anything is written, and the count stays at 1.
    row->id = 0;
    try {
        row->saveToDB();
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Error Detecting Db writing mode");
    }
    EXPECT_EQ(r.rows("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
}

TEST_F(LocalDBTest, WriteBehindQueueSpeedsAndCounters) {
    LocalDB::getInstance().sqlExecute(TRow().tableCreateSql());
    // The queue's report lines go to the remote developer log: a listed device here.
    qrxtest::LoopbackServer logServer;
    qrxtest::listDeveloperDevice(logServer);
    auto remoteLines = [&](size_t n) {
        // Requests arrive over a real loopback connection, so the test waits until enough of them
        // are in before reading their text.
        EXPECT_TRUE(qrxtest::pumpNetworkUntil([&] { return logServer.requestCount() >= n; }));
        std::vector<std::string> out;
        for (const auto& req : logServer.requests()) out.push_back(qrxtest::remoteLogText(req));
        return out;
    };
    auto& q = ORMDelaySaveToDBQueue::getInstance();
    Raw r(dbFile());
    // Counts through the second connection, so a row shows up only once it has been committed.
    auto count = [&] { return std::stoi(r.rows("SELECT count(*) FROM t").front()); };

    // Queued twice before a firing: written once, with the latest values.
    auto a = std::make_shared<TRow>();
    a->saveToDBLater();
    a->nameValue = "latest";
    // The queue holds the object and not a copy of its values: a second call adds no entry, and
    // the write takes the name as it is when the timer fires.
    a->saveToDBLater();
    EXPECT_EQ(q.length(), 1u);
    advance(200);
    EXPECT_EQ(r.rows("SELECT name FROM t"), std::vector<std::string>{"latest"});
    EXPECT_FALSE(a->inDelayWritingQueue());

    // High speed: three rows at three firings, 200 ms apart.
    for (int i = 0; i < 3; ++i) std::make_shared<TRow>()->saveToDBLater();
    // One millisecond short of the next firing, so nothing new is written. Each further step of
    // 200 ms then crosses exactly one firing, and the count goes 2, 3, 4.
    advance(199);
    EXPECT_EQ(count(), 1);
    for (int expect = 2; expect <= 4; ++expect) {
        advance(200);
        EXPECT_EQ(count(), expect);
    }
    // The client's start line and both queue-empty lines (1/1, then 4/4); they may arrive in any order.
    const auto lines = remoteLines(3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ORMDelaySaveToDBQueue.onDelaySaveTimer queue empty 4/4"),
              lines.end());

    // Low speed from firing 7: writes at firings 10, 15 and 20.
    q.setWriteSpeedLow();
    // Sets the counter so that the pattern is known: at low speed only firings whose number
    // divides by 5 write a row, which gives 10, 15 and 20.
    q.setFireCounterForTest(7);
    for (int i = 0; i < 3; ++i) std::make_shared<TRow>()->saveToDBLater();
    std::vector<int> writtenAt;
    for (int fire = 8; fire <= 20; ++fire) {
        // Comparing the count before and after each firing finds the ones that wrote; their
        // numbers are read from the queue itself.
        const int before = count();
        advance(200);
        if (count() > before) writtenAt.push_back(q.fireCounter());
    }
    EXPECT_EQ(writtenAt, (std::vector<int>{10, 15, 20}));
    // These settings belong to the whole process, so logging is silenced before the test's log
    // server goes away.
    Config::verboseLogging = false;
    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_NONE;
    GlobalEngine::setDebugOutput(nullptr);
}

// Rows queued while the start-up's files are held wait with them, and the
// database's syncs are counted where a launch's syncs are read.
TEST_F(LocalDBTest, QueuedRowsWaitForTheHeldStartUpWritesAndTheirSyncsAreCounted) {
    LocalDB::getInstance().sqlExecute(TRow().tableCreateSql());
    Raw r(dbFile());
    auto count = [&] { return std::stoi(r.rows("SELECT count(*) FROM t").front()); };
    platform::File::holdWrites();
    // The test keeps no pointer to these rows, so the queue has to keep them alive until they are
    // written.
    for (int i = 0; i < 2; ++i) std::make_shared<TRow>()->saveToDBLater();
    const uint64_t syncs = localDbSyncCount();
    // Long enough for five firings at 200 ms, yet no row is written and no sync is made while the
    // writes are held.
    advance(1000);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(localDbSyncCount(), syncs);
    ASSERT_TRUE(platform::File::commitHeldWrites().ok());
    // Once the held writes are committed, two firings write the two rows.
    advance(400);
    EXPECT_EQ(count(), 2);
    // A write that syncs (whatever the journal's mode) is counted.
    LocalDB::getInstance().sqlExecute("PRAGMA synchronous=FULL");
    const uint64_t before = localDbSyncCount();
    // With the write-ahead log at the normal level a commit need not sync at once; at FULL this
    // single save must, so the counter has to rise.
    std::make_shared<TRow>()->saveToDB();
    EXPECT_GT(localDbSyncCount(), before);
}

TEST_F(LocalDBTest, AFailedQueuedWriteIsReportedAndCanBeQueuedAgain) {
    auto row = std::make_shared<TRow>();  // its table does not exist yet
    row->saveToDBLater();
    advance(200);
    // A failed row leaves the queue too and is not retried at each firing. It still counts as new,
    // so once the table exists it can be queued again and is inserted.
    EXPECT_FALSE(row->inDelayWritingQueue());
    ASSERT_EQ(ErrorManager::getInstance().errors().size(), 1u);
    EXPECT_NE(ErrorManager::getInstance().errors()[0].message.find("Error Insert new orm object"), std::string::npos);
    LocalDB::getInstance().sqlExecute(TRow().tableCreateSql());
    row->saveToDBLater();
    advance(200);
    EXPECT_GT(row->id, 0);
    // A failed replace is reported too.
    LocalDB::getInstance().sqlExecute("DROP TABLE t");
    // The row has its id by now, so this save takes the replace path; it returns false and records
    // the second error.
    EXPECT_FALSE(row->saveToDB());
    EXPECT_EQ(ErrorManager::getInstance().errors().size(), 2u);
}

TEST_F(LocalDBTest, QueueFlushesWhenTheStageIsDeactivated) {
    LocalDataManager::INIT();
    auto stage = std::make_shared<platform::Stage>(480, 800);
    LocalDataManager::getInstance().watchStage(*stage);
    for (int i = 0; i < 20; ++i) LocalDataManager::getInstance().saveScoreByQid(i, "f" + std::to_string(i));
    EXPECT_EQ(ORMDelaySaveToDBQueue::getInstance().length(), 20u);
    // The flush happens within the event: no clock step follows, and the queue is already empty.
    stage->dispatchEvent(platform::Event(platform::Event::DEACTIVATE));
    EXPECT_EQ(ORMDelaySaveToDBQueue::getInstance().length(), 0u);
    Raw r(dbFile());
    // Twenty friends' scores and the LOCAL_DEVICE row of the first start.
    EXPECT_EQ(r.rows("SELECT count(*) FROM score"), std::vector<std::string>{"21"});
}

TEST_F(LocalDBTest, FriendNamesAreEscapedAndFriendListsFollowTheRelations) {
    LocalDB::getInstance();
    const std::string name = "Zoë O'Neil";
    // Escaping works on the UTF-8 bytes: "ë" is two bytes and becomes %C3%AB, the space becomes
    // %20 and the apostrophe %27. The signs in the next check pass through unchanged.
    EXPECT_EQ(SnInfoFriend::escapeName(name), "Zo%C3%AB%20O%27Neil");
    EXPECT_EQ(SnInfoFriend::escapeName("a@b-c_d.e*f+g/h"), "a@b-c_d.e*f+g/h");
    auto f = std::make_shared<SnInfoFriend>();
    f->setInfo("q1", "u1", name);
    f->saveToDB();
    auto g = std::make_shared<SnInfoFriend>();
    g->setInfo("q2", "u2", "Two");
    g->saveToDB();
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT user_name FROM sn_info_friend WHERE qid='q1'"),
              std::vector<std::string>{"Zo%C3%AB%20O%27Neil"});
    // The column holds the escaped form, and the object read from it gives the plain name again.
    // Code that reads the table directly sees the escapes.
    EXPECT_EQ(SnInfoFriend::shared_instance().getSingleFromDB("q1")->user_name(), name);
    // Relations of "me": q1 twice, and a friend with no friend row.
    for (const char* fr : {"q1", "q1", "nobody"}) {
        auto rel = std::make_shared<SnInfoR>();
        rel->update("me", fr, 1000);
        rel->saveToDB();
    }
    auto rel = std::make_shared<SnInfoR>();
    rel->update("other", "q2", 1000);
    rel->saveToDB();
    auto list = SnInfoFriend::shared_instance().getAllFromDB("me");
    // There is one entry for each relation that finds a friend row: q1 counts twice, "nobody" has
    // no row to show, and q2 belongs to another user.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->qid(), "q1");
    EXPECT_EQ(list[0]->user_name(), name);
    EXPECT_TRUE(SnInfoFriend::shared_instance().getAllFromDB("nobody").empty());
    // A new object for a known id replaces its row.
    auto again = std::make_shared<SnInfoFriend>();
    // The object is new and has no row id, yet its qid is known, so the stored row is replaced and
    // the count stays at 1.
    again->setInfo("q1", "u1", "New");
    again->saveToDB();
    EXPECT_EQ(r.rows("SELECT count(*) FROM sn_info_friend WHERE qid='q1'"), std::vector<std::string>{"1"});
    // The relation's own checks.
    SnInfoR bad;
    EXPECT_THROW(bad.update("me", "q1", 0), std::invalid_argument);
    // The time is checked before any field is set, so a refused update leaves the object as it
    // was.
    EXPECT_EQ(bad.qid(), "");
    // The relations were saved with a time of 1000, but objects loaded from the table report 0.
    for (const auto& loaded : SnInfoR::shared_instance().getAllFromDB("me")) EXPECT_EQ(loaded->info_ts(), 0);
}

TEST_F(LocalDBTest, CoolDownStampsShareOneRowAndSurviveARestart) {
    LocalDataManager::INIT();
    auto& m = LocalDataManager::getInstance();
    m.saveCoolDownMyst("f1", 1000);
    m.saveCoolDownMystBonus("f1", 2000);
    m.saveCoolDownMyst("f2", 0);
    Raw r(dbFile());
    // Both stamps of f1 share a row: the bonus goes to cd_ext_1, and info_ts holds the later
    // value, 2000. The clock is not moved between saving and reading, so these rows are written at
    // once and do not wait in the queue.
    EXPECT_EQ(
        r.rows("SELECT qid, f_qid, cd_myst, cd_ext_1, info_ts, hidden, hidden_reason FROM sn_cool_down ORDER BY id"),
        (std::vector<std::string>{"LOCAL_DEVICE|f1|1000|2000|2000||", "LOCAL_DEVICE|f2|0|0|0||"}));
    // 0 is an accepted stamp, as f2 shows; a negative one is refused.
    EXPECT_THROW(m.saveCoolDownMyst("f1", -1), std::invalid_argument);
    const int id = m.getCoolDown("f1")->id;
    restart();
    auto& again = LocalDataManager::getInstance();
    ASSERT_TRUE(again.getCoolDown("f1"));
    // The loaded object must keep its row id, since the next save uses it to replace the row;
    // otherwise a third row would appear.
    EXPECT_EQ(again.getCoolDown("f1")->id, id);
    EXPECT_EQ(again.getCoolDown("f1")->cd_myst_bonus(), 2000);
    again.saveCoolDownMyst("f1", 3000);
    EXPECT_EQ(r.rows("SELECT count(*) FROM sn_cool_down"), std::vector<std::string>{"2"});
}

TEST_F(LocalDBTest, StoredAvatarsDecodeFiveATickAfterARestart) {
    storeTwelveAvatarsAndRestart();
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT count(*) FROM sn_photo"), std::vector<std::string>{"13"});
    auto& again = LocalDataManager::getInstance();
    // Loading only queues the pictures; no decode starts before the first tick.
    EXPECT_FALSE(again.checkPhotoPreparing("p0"));
    EXPECT_EQ(again.getPhotoData("stranger"), nullptr);  // no relation of the current user names it
    // Decodes started (preparing) or finished by each tick.
    auto ready = [&] {
        int n = 0;
        for (int i = 0; i < 12; ++i) {
            const std::string q = "p" + std::to_string(i);
            // Counts a picture as soon as its decode has started, because the result itself may
            // arrive on a later turn.
            n += again.getPhotoData(q) != nullptr || again.checkPhotoPreparing(q);
        }
        return n;
    };
    std::vector<int> perTick;
    for (int t = 0; t < 3; ++t) {
        // Five decodes at most start in each 50 ms tick, so twelve pictures take three ticks: 5,
        // 10 and then the last 2.
        advance(50);
        perTick.push_back(ready());
    }
    EXPECT_EQ(perTick, (std::vector<int>{5, 10, 12}));
    advance(1);  // the last decodes answer on a later turn
    auto bmp = again.getPhotoData("p4");
    ASSERT_TRUE(bmp);
    // For p4 the width is 3 + 4 = 7.
    EXPECT_EQ(bmp->width(), 7);
    // The alpha value 0x80 comes back as well, so storing a picture keeps its transparency.
    EXPECT_EQ(bmp->getPixel32(1, 1), 0x80FF0000u);
    EXPECT_FALSE(again.checkPhotoPreparing("p4"));
}

TEST_F(LocalDBTest, AvatarsQueuedAfterAnIdleSpellDecodeOnTheSameFiftyMsSteps) {
    storeTwelveAvatarsAndRestart();
    auto& m = LocalDataManager::getInstance();  // queues the stored avatars at 0 ms
    advance(170);                               // decoded at 50, 100 and 150; idle since
    // Loading again creates new row objects, separate from the manager's, and queues their
    // pictures at 170 ms.
    auto queued = SnPhoto::shared_instance().getAllFromDB(m.curUserQid());
    ASSERT_EQ(queued.size(), 12u);
    auto started = [&] {
        return std::count_if(queued.begin(), queued.end(),
                             [](const auto& p) { return p->bmp_preparing() || p->bmpData(); });
    };
    std::vector<long> perStep;
    // 170 + 29 is 199 ms, just short of the step at 200. A timer counted anew from the moment of
    // queueing would not start before 220 ms.
    for (int64_t ms : {29, 1, 50, 50}) {
        advance(ms);
        perStep.push_back(started());
    }
    // 199 ms: still waiting; then the steps at 200, 250 and 300 ms.
    EXPECT_EQ(perStep, (std::vector<long>{0, 5, 10, 12}));
}

TEST_F(LocalDBTest, ManagerStartsAsTheDevicePlayerAndKeepsTheLoggedInUser) {
    LocalDataManager::INIT();
    auto& m = LocalDataManager::getInstance();
    EXPECT_EQ(m.curUserQid(), "LOCAL_DEVICE");
    ASSERT_TRUE(m.getSnInfoFriendByQid("LOCAL_DEVICE"));
    EXPECT_EQ(m.getSnInfoFriendByQid("LOCAL_DEVICE")->user_name(), "Me");
    EXPECT_EQ(m.getScore("LOCAL_DEVICE")->weekly_high_score, 0);
    // An empty name gives no object, while a name that has not been stored yet gives a usable one,
    // as the next lines show.
    EXPECT_EQ(m.getCoreDataAppShare(""), nullptr);
    EXPECT_EQ(m.getCoreDataCurUser(""), nullptr);
    auto k = m.getCoreDataCurUser("last_rate_game_time");
    k->updateNumValue(5);
    k->saveToDB();

    // The user's details arrive before the switch, and with them in place the switch records no
    // error.
    m.receiveMyFacebookInfo("u42", "fb42", "Ann");
    m.switchUser("u42");
    EXPECT_EQ(ErrorManager::getInstance().errors().size(), 0u);
    EXPECT_EQ(m.getSnInfoFriendByQid("u42")->user_name(), "Ann");
    // Current-user values are kept per user: u42 begins at 0 although the device player has just
    // stored 5 under the same name.
    EXPECT_EQ(m.getCoreDataCurUser("last_rate_game_time")->num_val(), 0);
    EXPECT_EQ(m.getCoreDataCurUser("last_rate_game_time")->qid(), "u42");
    m.receiveMyFriend("f1");
    // Receiving the same friend twice must leave a single relation row, which is counted below.
    m.receiveMyFriend("f1");
    m.saveScoreByQid(-1, "f1");
    m.saveScoreByQid(0, "f1");
    m.initMyScore();
    m.saveScoreByQid(77, "u42");
    ORMDelaySaveToDBQueue::getInstance().flush();
    // Sets the stored scores back to 0, including the 77 just flushed. The read below follows
    // without another flush, so the reset itself has to reach the file.
    m.resetBufferedScore();
    Raw r(dbFile());
    EXPECT_EQ(r.rows("SELECT count(*) FROM sn_info_r WHERE qid='u42'"), std::vector<std::string>{"1"});
    EXPECT_EQ(r.rows("SELECT DISTINCT weekly_high_score FROM score"), std::vector<std::string>{"0"});

    restart();
    auto& again = LocalDataManager::getInstance();
    // The switch was stored too, so the next start continues as u42 and not as the device player.
    EXPECT_EQ(again.curUserQid(), "u42");
    EXPECT_EQ(again.getQidByFBuid("fb42"), std::nullopt);  // the player's own uid is not a friend's
    again.switchUser("LOCAL_DEVICE");
    // Switching back finds the device player's own value of 5, untouched by the other user's
    // session.
    EXPECT_EQ(again.getCoreDataCurUser("last_rate_game_time")->num_val(), 5);
}

}  // namespace
