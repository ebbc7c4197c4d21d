/*
 * Checks how game records are queued, joined into one JSON post per one-second tick and sent to a
 * loopback server. Records enter through static calls, wait in a shared queue, and leave when the
 * test advances the clock and pumps the network.
 */
#include "Engine/Managers/DataServicesManager.h"

#include <gtest/gtest.h>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/TransactionManager.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"

using engine::DataServicesManager;
using Json = nlohmann::ordered_json;

namespace {

class DataServicesTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    // The launch parameters give both the base address of the post and the signed parameters in
    // its body, so they are parsed before the manager is initialized.
    void SetUp() override {
        srv.reply("POST", "/app/record_data.json", 200, "{}");
        engine::GlobalEngine::parseFlashVars(Json{{"app_url", srv.url("/app/")}, {"qySnid", "1"}});
        engine::TransactionManager::initialize();
    }
    Json posted(size_t i) { return Json::parse(srv.requests().at(i).body); }
    qrxtest::LoopbackServer srv;
};

// Five calls yield three records: the achievement values 0 and -4 are not positive and leave
// nothing in the queue.
TEST_F(DataServicesTest, RecordsOfOneSecondArePostedTogetherInOrder) {
    DataServicesManager::setLevel(2);
    DataServicesManager::setLevel(3);
    DataServicesManager::setArcadeCompetitionAchievement(0);
    DataServicesManager::setArcadeCompetitionAchievement(-4);
    DataServicesManager::setArcadeCompetitionAchievement(3);
    advance(1000);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return srv.requestCount() == 1; }));
    const auto req = srv.requests()[0];
    EXPECT_EQ(req.headers.find("Content-Type")->second, "application/json");
    const Json body = posted(0);
    EXPECT_EQ(body["signedParams"], Json({{"qySnid", "1"}}));
    EXPECT_EQ(body["data"], Json::parse(R"([
        {"dataFunction": "setLevel", "data": [2]},
        {"dataFunction": "setLevel", "data": [3]},
        {"dataFunction": "setAchievement", "data": ["tarvo_play_challenge_user_points", 3, 1, 80000003]}])"));
    EXPECT_TRUE(DataServicesManager::queued().empty());
    EXPECT_FALSE(DataServicesManager::sending());

    // A tick with nothing queued posts nothing; a later record goes out again.
    advance(1000);
    // The condition never holds, so the pump uses up its whole wait and gives a stray post the
    // chance to show up.
    qrxtest::pumpNetworkUntil([] { return false; }, 10);
    EXPECT_EQ(srv.requestCount(), 1u);
    // The value lies above 2147483647, so it would be damaged if it passed through a signed 32-bit
    // integer.
    DataServicesManager::setAchievement("x", 4000000000u);
    DataServicesManager::setAchievement("bad\xff", 1);  // not UTF-8: the post still goes
    advance(1000);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return srv.requestCount() == 2; }));
    EXPECT_EQ(posted(1)["data"][0]["data"], Json::array({"x", 4000000000u}));
    // The invalid byte arrives as U+FFFD, whose UTF-8 form is these three bytes.
    EXPECT_EQ(posted(1)["data"][1]["data"][0], "bad\xef\xbf\xbd");
    EXPECT_FALSE(DataServicesManager::sending());
}

TEST_F(DataServicesTest, QueueIsCappedAndNothingIsReadFromDiskWithoutAWebBase) {
    engine::Config::BASE_PATH = "records/";  // not an http(s) base: nothing is loaded
    for (int i = 0; i < 600; ++i) DataServicesManager::setLevel(i);
    EXPECT_EQ(DataServicesManager::queued().size(), DataServicesManager::MAX_QUEUED_RECORDS);
    // Of the values 0 to 599, the first 100 were pushed out, which leaves 500 records, 100 to 599.
    EXPECT_EQ(DataServicesManager::queued()[0]["data"][0], 100);  // the oldest went first
    advance(1000);
    // The tick empties the queue even though no request is made, so records do not pile up when
    // there is no usable base.
    EXPECT_TRUE(DataServicesManager::queued().empty());
    EXPECT_FALSE(DataServicesManager::sending());
    qrxtest::pumpNetworkUntil([] { return false; }, 10);
    EXPECT_EQ(srv.requestCount(), 0u);
}

}  // namespace
