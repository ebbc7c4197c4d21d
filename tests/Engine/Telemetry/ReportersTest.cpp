// The statistics and error reporters posting their documents to a loopback
// record server on the virtual clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Transactions/TransactionManager.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using engine::Config;
using engine::ErrorManager;
using engine::StatsManager;
using Json = nlohmann::ordered_json;

namespace {

// Runs one loopback server for both record addresses and points Config at it, so what a reporter
// sends can be read back through posted(). The signed parameters set here are the ones the tests
// expect in the documents' signedParams.
struct ReportersTest : ::testing::Test, qrxtest::ProcessReset {
    ReportersTest() {
        srv.reply("POST", "/record_stats.php", 200, "");
        srv.reply("POST", "/record_error.php", 200, "");
        Config::RECORD_STATS_PATH = srv.url("/record_stats.php");
        Config::RECORD_ERROR_PATH = srv.url("/record_error.php");
        engine::TransactionManager::setAdditionalSignedParams(Json{{"qySnid", "1"}});
    }
    /// The documents posted so far to `path`, once `n` have arrived.
    std::vector<Json> posted(const std::string& path, size_t n) {
        // The wait ends as soon as n documents are there. The result is made from everything
        // recorded for the path so far, so it can hold more than n, and documents from earlier
        // steps of a test are counted again.
        qrxtest::pumpNetworkUntil([&] { return count(path) >= n; }, n ? 500 : 5);
        std::vector<Json> out;
        for (const auto& r : srv.requests())
            if (r.path == path) {
                EXPECT_EQ(r.headers.find("Content-Type")->second, "application/json");
                out.push_back(Json::parse(r.body));
            }
        return out;
    }
    size_t count(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : srv.requests()) n += r.path == path;
        return n;
    }
    qrxtest::LoopbackServer srv;
};

}  // namespace

TEST_F(ReportersTest, StatisticsRowsKeepTheirDocumentedOrder) {
    auto& s = StatsManager::getInstance();
    s.count("game");
    s.count("game", "start", "", "powerup");
    s.visit({"a", "b", "c", "d", "e", "f"});
    s.economy(5, "cash", "earn", "install", "", "", "", "free_credit", 0, 5);
    s.goodsPurchase({"cash", "Virtual Currency", 3, "sku1"});
    const auto& b = s.batch();
    ASSERT_EQ(b.size(), 5u);
    // Comparing the dumped text fixes the order of the keys as well, since ordered_json keeps them
    // as inserted. Arguments not given stay in the row as empty strings, which keeps the later
    // columns in place.
    EXPECT_EQ(b[0].dump(), R"({"statfunction":"count","data":["game","","","","","",1]})");
    EXPECT_EQ(b[1]["data"].dump(), R"(["game","start","","powerup","","",1])");
    // visit puts "true" into the fourth place, so the six names given become seven columns.
    EXPECT_EQ(b[2]["data"].dump(), R"(["a","b","c","true","d","e","f"])");
    // The amount is the first argument of economy but the seventh column of the row.
    EXPECT_EQ(b[3]["data"].dump(), R"(["cash","earn","install","","","",5,"free_credit",0,5])");
    ASSERT_EQ(b[4]["data"].size(), 24u);
    // A column without a value is sent as null and not left out, so the ones after it keep their
    // places.
    EXPECT_TRUE(b[4]["data"][13].is_null());
    EXPECT_EQ(b[4]["data"][4], 1);
}

TEST_F(ReportersTest, ExperimentVariantsComeFromTheDigest) {
    // The digest text is the second argument followed by the first, so "c" and "ab" give "abc".
    // The same pair therefore gets the same variant again without anything being stored.
    EXPECT_EQ(StatsManager::variantOf("c", "ab", 3), 2);  // md5("abc") ends in 8e17f72
    // No variants to choose from gives 0, where a remainder by zero would be undefined.
    EXPECT_EQ(StatsManager::variantOf("c", "ab", 0), 0);
    auto& s = StatsManager::getInstance();
    // Unlike variantOf, this also puts a row with the chosen variant into the batch.
    EXPECT_EQ(s.startExperiment("c", "ab", 3), 2);
    EXPECT_EQ(s.batch().back().dump(), R"({"statfunction":"setUserExperimentVariant","data":["c","ab",2]})");
}

TEST_F(ReportersTest, TheBatchIsPostedEveryTenSecondsAndNotWhileDisabled) {
    auto& s = StatsManager::getInstance();
    s.count("a");
    s.count("b");
    advance(StatsManager::REPORT_DELAY);
    auto docs = posted("/record_stats.php", 1);
    // Both rows travel in one document: the tick sends the batch as a whole and then empties it.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["signedParams"], (Json{{"qySnid", "1"}}));
    ASSERT_EQ(docs[0]["stats"].size(), 2u);
    EXPECT_EQ(docs[0]["stats"][1]["data"][0], "b");
    EXPECT_TRUE(s.batch().empty());

    advance(StatsManager::REPORT_DELAY);  // an empty tick sends nothing
    EXPECT_EQ(posted("/record_stats.php", 0).size(), 1u);

    s.disable();
    s.count("c");
    s.count("d");
    advance(StatsManager::REPORT_DELAY);
    // Even a forced send posts nothing while disabled. The rows are still collected, so c and d
    // wait in the batch and go out together on the first tick after enable.
    s.sendStats(true);
    EXPECT_EQ(posted("/record_stats.php", 0).size(), 1u);
    EXPECT_EQ(s.batch().size(), 2u);
    s.enable();
    advance(StatsManager::REPORT_DELAY);
    docs = posted("/record_stats.php", 2);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]["stats"].size(), 2u);

    s.sendStats(true);  // at once, even empty
    docs = posted("/record_stats.php", 3);
    ASSERT_EQ(docs.size(), 3u);
    // A forced send with no rows still posts a document, with an empty array for the rows, whereas
    // the empty tick above sent none.
    EXPECT_EQ(docs[2]["stats"], Json::array());
}

TEST_F(ReportersTest, AReportThatIsNotCleanTextStillGoesAndPostingGoesOn) {
    auto& s = StatsManager::getInstance();
    // The bytes ff and fe never occur in valid UTF-8, and nlohmann's dump throws on such text
    // unless told to replace or ignore it. The sender has to deal with that, or the report would
    // be lost.
    s.count(std::string("bad\xff\xfe"));
    s.sendStats();
    EXPECT_FALSE(s.sending());
    EXPECT_TRUE(s.batch().empty());
    s.count("next");
    s.sendStats();
    // One document for each of the two sends: the odd text neither stops its own report nor blocks
    // the next.
    EXPECT_EQ(posted("/record_stats.php", 2).size(), 2u);
}

TEST_F(ReportersTest, ThePhoneBuildPostsNothingAndKeepsABoundedBatch) {
    Config::IOS_MODE = true;
    auto& s = StatsManager::getInstance();
    // 50 rows more than the batch may hold, and since nothing is posted in this mode, only the cap
    // can keep the batch from growing.
    for (size_t i = 0; i < StatsManager::MAX_BATCH_ROWS + 50; ++i) s.count("c" + std::to_string(i));
    advance(3 * StatsManager::REPORT_DELAY);
    s.sendStats(true);
    EXPECT_EQ(s.batch().size(), StatsManager::MAX_BATCH_ROWS);
    // The highest index is MAX_BATCH_ROWS + 49, so the newest row is kept and room is made by
    // dropping earlier ones.
    EXPECT_EQ(s.batch().back()["data"][0], "c" + std::to_string(StatsManager::MAX_BATCH_ROWS + 49));
    EXPECT_EQ(posted("/record_stats.php", 0).size(), 0u);
}

TEST_F(ReportersTest, ErrorRowsArePostedOnTheTickOrAtOnceInDebugMode) {
    engine::GlobalEngine::registerSecret("k3y-0042");
    ErrorManager::addError("Error loading sound: a.mp3?key=k3y-0042", ErrorManager::ERROR_LOAD_IO_ERROR);
    ErrorManager::addError("engine log", 1, Json{{"trace", "at Foo/bar()[Foo.cpp:3]"}});
    // Outside debug mode the rows wait here for the tick and then go out in one document.
    EXPECT_EQ(ErrorManager::getInstance().pending().size(), 2u);
    advance(ErrorManager::REPORT_DELAY);
    auto docs = posted("/record_error.php", 1);
    ASSERT_EQ(docs.size(), 1u);
    const Json& rows = docs[0]["errors"];
    ASSERT_EQ(rows.size(), 2u);
    // The secret is already masked in what leaves the process; the rest of the message stays as
    // written.
    EXPECT_EQ(rows[0]["message"], "Error loading sound: a.mp3?key=[secret]");
    EXPECT_EQ(rows[0]["type"], 5);
    EXPECT_FALSE(rows[0]["version"].get<std::string>().empty());
    // The place of the report, since the caller gave no trace; no user, no "qid".
    EXPECT_NE(rows[0]["fields"]["trace"].get<std::string>().find("ReportersTest.cpp"), std::string::npos);
    EXPECT_FALSE(rows[0]["fields"].contains("qid"));
    // A trace given by the caller is kept as it is, not replaced by the place of the report.
    EXPECT_EQ(rows[1]["fields"]["trace"], "at Foo/bar()[Foo.cpp:3]");
    EXPECT_EQ(docs[0]["signedParams"], (Json{{"qySnid", "1"}}));
    advance(ErrorManager::REPORT_DELAY);
    EXPECT_EQ(posted("/record_error.php", 0).size(), 1u);

    // From here on a user is known, so the next row carries "qid", which the first rows did
    // without.
    ErrorManager::loggedInUserId().install(qrxtest::wiringKey(), [] { return std::optional<std::string>("1000123"); });
    Config::DEBUG_MODE = true;
    ErrorManager::addError("at once");
    // The clock is not advanced after the last error, so this document can only come from the
    // immediate send of debug mode.
    docs = posted("/record_error.php", 2);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]["errors"].size(), 1u);
    EXPECT_EQ(docs[1]["errors"][0]["fields"]["qid"], "1000123");
    EXPECT_TRUE(ErrorManager::getInstance().pending().empty());
    // Sending empties pending() but not errors(), which still holds the three errors reported in
    // this test.
    EXPECT_EQ(ErrorManager::getInstance().errors().size(), 3u);
}

// The signed parameters go only where the service rule allows, judged when
// the report is posted: a report address set after start-up with one slash
// (the transport sends it over plain http) gets nothing.
TEST_F(ReportersTest, AReportGoesToNoAddressOutsideTheServiceRule) {
    std::string oneSlash = srv.url("/record_error.php");
    // The first double slash is the one after the scheme, so only that one is shortened and the
    // host and path stay as they were.
    oneSlash.replace(oneSlash.find("//"), 2, "/");
    Config::RECORD_ERROR_PATH = oneSlash;
    ErrorManager::addError("refused");
    advance(ErrorManager::REPORT_DELAY);
    // Asking for one document makes the wait run to its limit, which gives an unwanted post time
    // to show up.
    EXPECT_EQ(posted("/record_error.php", 1).size(), 0u) << "waits, and nothing comes";
    Config::RECORD_ERROR_PATH = srv.url("/record_error.php");
    ErrorManager::addError("sent");
    advance(ErrorManager::REPORT_DELAY);
    // One document in total over both ticks: the first left none behind, and the reporter works
    // again once the address is put right.
    EXPECT_EQ(posted("/record_error.php", 1).size(), 1u);
}
