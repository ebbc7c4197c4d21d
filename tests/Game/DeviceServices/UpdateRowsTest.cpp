/*
 * Checks how the update check's values move from the data client's files into the local SQLite
 * database, and how odd numbers are stored there. A test writes files under their earlier names or
 * sets numbers through M::rows(), then reads the result back through the same rows or straight
 * from the database file. restart() drops the state in memory but keeps the temporary folder,
 * which tells stored values from remembered ones.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/LocalDB/LocalDB.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "corvane/client/Corvane.h"
#include "nlohmann/json.hpp"
#include "platform/io/AmfValue.h"
#include "platform/io/File.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using M = qrx::AppUpgradeManager;
using platform::AmfValue;

namespace {

// The update check's rows on a real device folder: the data client's files
// of an earlier build and the local database's SQLite file.
struct UpdateRowsTest : ::testing::Test, qrxtest::ProcessReset {
    // The storage root must point to the temporary folder before the client starts, or its files
    // would land elsewhere.
    UpdateRowsTest() {
        platform::File::setStorageRoot(dir.path());
        startClient();
    }
    // The state in memory goes first, while the folder is still the storage root. The dir member
    // is destroyed only after this body has run.
    ~UpdateRowsTest() override {
        platform::ProcessState::resetAll();
        platform::File::setStorageRoot({});
    }
    void startClient() {
        engine::GlobalEngine::parseFlashVars(nlohmann::json{{"corvane", "1"}});
        engine::CorvaneInit().execute();
    }
    /// Everything in memory goes; the files stay.
    void restart() {
        // The same start as in the constructor, on the folder that is already set. Fetch M::rows()
        // again afterwards instead of using a reference from before the reset.
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        startClient();
    }
    corvane::IStorage& files() { return engine::GlobalEngine::corvane->storage(); }
    // The file name joins the table, the owner and the key, which dbRows() finds as separate
    // parts: table core, qid APP_SHARE, and the key as name.
    static std::string file(const char* key) { return std::string("core_APP_SHARE_") + key; }
    /// The APP_SHARE rows of the update check as "name|str|int|num", from the file on disk.
    std::vector<std::string> dbRows() {
        // Uses a connection of its own, so it sees what has really reached the file.
        sqlite3* db = nullptr;
        sqlite3_open(engine::LocalDB::dbPath().string().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name, str_val, int_val, num_val FROM core WHERE qid = 'APP_SHARE' AND name LIKE "
                           "'app_upgrade_%' ORDER BY name",
                           -1, &st, nullptr);
        std::vector<std::string> out;
        // If the query cannot be prepared, st stays null, the loop is skipped and the list comes
        // back empty.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < 4; ++c) {
                const auto* t = sqlite3_column_text(st, c);
                // SQLite returns numbers as text here too, and a null pointer for NULL. The text
                // is valid only until the next step, so it is copied at once.
                line += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(line);
        }
        // The statement has to be finalised first, because SQLite refuses to close a connection
        // that still has one open.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    qrxtest::TempDir dir;
};

}  // namespace

TEST_F(UpdateRowsTest, ValuesInTheEarlierFilesMoveIntoTheDatabaseOnce) {
    files().setPersistentFileValue(file(M::K_VERSION), AmfValue::string("v1.2.0"));
    files().setPersistentFileValue(file(M::K_LAST_PROMPT_NUM), AmfValue::number(3));
    files().setPersistentFileValue(file(M::K_REMAIN), AmfValue::number(2));
    files().setPersistentFileValue(file(M::K_COOL_DOWN), AmfValue::number(600000));
    files().setPersistentFileValue(file(M::K_LAST_PROMPT_TIME), AmfValue::number(1.7e12));
    files().setPersistentFileValue(file(M::K_LINK), AmfValue::string("https://store.example.com/q"));
    files().setPersistentFileValue(file(M::K_TITLE), AmfValue::string("New"));
    files().setPersistentFileValue(file(M::K_LOCALE), AmfValue::string("en_US"));
    // The body was never stored; a value of the wrong kind is not taken.
    files().setPersistentFileValue(file(M::K_BODY), AmfValue::number(5));

    // The files are all in place before this first use of the rows, which carries their values
    // over.
    auto& r = M::rows();
    EXPECT_EQ(r.text(M::K_VERSION), "v1.2.0");
    EXPECT_EQ(r.number(M::K_REMAIN), 2);
    EXPECT_EQ(r.number(M::K_LAST_PROMPT_TIME), 1.7e12);
    EXPECT_EQ(r.text(M::K_BODY), "");
    // A value fills one of the three columns and leaves the others at "" or 0. The counts are in
    // int_val, the cool-down and the time in num_val. The body has no row at all.
    EXPECT_EQ(dbRows(), (std::vector<std::string>{
                            "app_upgrade_last_prompt_num||3|0",
                            "app_upgrade_last_prompt_time||0|1700000000000",
                            "app_upgrade_latest_version|v1.2.0|0|0",
                            "app_upgrade_link|https://store.example.com/q|0|0",
                            "app_upgrade_locale|en_US|0|0",
                            "app_upgrade_prompt_cool_down||0|600000",
                            "app_upgrade_prompt_num_remain||2|0",
                            "app_upgrade_title|New|0|0",
                        }));
    for (const char* k : {M::K_VERSION, M::K_REMAIN, M::K_LAST_PROMPT_TIME, M::K_LOCALE})
        EXPECT_FALSE(files().getPersistentFileValue(file(k))) << k << " is moved, not copied";

    // Later writes go to the database only, and survive a restart; nothing
    // moves a second time.
    r.setNumber(M::K_REMAIN, 1);
    restart();
    EXPECT_EQ(M::rows().number(M::K_REMAIN), 1);
    EXPECT_EQ(M::rows().text(M::K_VERSION), "v1.2.0");
    EXPECT_EQ(M::rows().number(M::K_COOL_DOWN), 600000);
}

TEST_F(UpdateRowsTest, NumbersThatDoNotFitAreStoredSafely) {
    struct Case {
        const char* key;
        double value;
        double stored;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The count keys hold 32-bit integers: 1e12 is cut to 2147483647, and -4 fits and stays. NaN
    // and the infinities become 0 for both kinds of key, so -inf does not turn into the smallest
    // integer.
    const std::vector<Case> cases = {
        {M::K_REMAIN, std::nan(""), 0},  {M::K_REMAIN, 1e12, std::numeric_limits<int32_t>::max()},
        {M::K_LAST_PROMPT_NUM, -inf, 0}, {M::K_REMAIN, -4, -4},
        {M::K_COOL_DOWN, inf, 0},        {M::K_LAST_PROMPT_TIME, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        M::rows().setNumber(c.key, c.value);
        // Forces the next read to come from the database, not from a value still in memory.
        restart();
        EXPECT_EQ(M::rows().number(c.key), c.stored);
    }
    // The same through the carry-over of a file.
    files().setPersistentFileValue(file(M::K_REMAIN), AmfValue::number(std::nan("")));
    restart();
    EXPECT_EQ(M::rows().number(M::K_REMAIN), 0);
}
