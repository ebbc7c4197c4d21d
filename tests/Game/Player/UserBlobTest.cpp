/*
 * Checks the JSON form of the player's record against stored fixtures, and the change list that
 * its setters feed. The format tests load JSON text through unserialize and compare what serialize
 * gives back, through a JSON type that ignores key order. The change test registers a record with
 * the shared ModelManager, changes it, triggers the frame check and reads the reported names from
 * the event. That manager outlives the test, so the record has to be unloaded before it leaves the
 * stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Engine/Model/ModelManager.h"
#include "Game/Models/QuestsBlobData.h"
#include "Game/Models/UserData.h"
#include "support/ProcessReset.h"

namespace {

using Json = nlohmann::ordered_json;
// Readers take keys by name: compare without key order.
using Unordered = nlohmann::json;

// A fixture that cannot be opened leaves the text empty, and parse throws on empty text, so a
// missing file fails the test.
Unordered fixture(const std::string& name) {
    std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/Player/fixtures/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return Unordered::parse(ss.str());
}
Unordered written(const qrx::UserData& u) { return Unordered::parse(u.serialize().dump()); }

struct UserBlobTest : qrxtest::ProcessReset, ::testing::Test {};

TEST_F(UserBlobTest, FreshRecordWritesTheStoredFormat) {
    qrx::UserData u("0", "user");
    EXPECT_EQ(written(u), fixture("user-fresh.json"));
    // Writing again without changes gives the same text.
    EXPECT_EQ(u.serialize().dump(), u.serialize().dump());
}

TEST_F(UserBlobTest, LegacyBlobMovesItsKeyValuesAndDropsUnknownKeys) {
    qrx::UserData u("0", "user");
    u.unserialize(Json::parse(fixture("user-legacy-stored.json").dump()));
    EXPECT_EQ(written(u), fixture("user-legacy-written.json"));
    // What was written reads back to itself.
    qrx::UserData again("0", "user");
    again.unserialize(u.serialize());
    EXPECT_EQ(written(again), fixture("user-legacy-written.json"));
}

TEST_F(UserBlobTest, KeyGameDataWinsOverTopLevelCopies) {
    struct Case {
        const char* stored;
        double gold;
    };
    // An object in keyGameData decides alone: with 99 outside and an empty object inside, gold is
    // NaN, not 99. The outer value counts only in the last row, where there is no object.
    const Case cases[] = {
        {R"({"gold": 99, "keyGameData": {"gold": 10}})", 10},
        {R"({"gold": 99, "keyGameData": {}})", std::nan("")},
        {R"({"gold": 99, "keyGameData": {"gold": null}})", std::nan("")},
        {R"({"gold": 99})", 99},
    };
    for (const auto& c : cases) {
        qrx::PlayerData p("0", "user");
        p.unserialize(Json::parse(c.stored));
        // NaN is unequal to itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(c.gold))
            EXPECT_TRUE(std::isnan(p.gold())) << c.stored;
        else
            EXPECT_EQ(p.gold(), c.gold) << c.stored;
        // Written twice, the top-level copy equals the entry.
        const Json out = Json::parse(p.serialize().dump());
        // The dump writes NaN as null, so a missing gold can compare equal here, where NaN against
        // NaN could not.
        EXPECT_EQ(out["gold"], out["keyGameData"]["gold"]) << c.stored;
    }
}

TEST_F(UserBlobTest, KeyValuesWithoutKeyGameDataUseTheLegacySlot) {
    qrx::PlayerData p("0", "user");
    p.unserialize(Json::parse(R"({"keyGameData": null})"));
    p.setGold(40);  // no object: the legacy slot
    EXPECT_TRUE(p.keyGameData.is_null());
    // The read moves it into a new keyGameData object.
    EXPECT_EQ(p.gold(), 40);
    ASSERT_TRUE(p.keyGameData.is_object());
    EXPECT_EQ(p.keyGameData["gold"], 40.0);
    EXPECT_EQ(p.gold(), 40);
}

TEST_F(UserBlobTest, ChangesAreReportedByClassAndProperty) {
    qrx::UserData u("0", "user");
    // The empty deleter keeps the manager's pointer from deleting a record that lives on the
    // stack.
    engine::ModelManager::getInstance().loadModel(std::shared_ptr<qrx::UserData>(&u, [](qrx::UserData*) {}), "0",
                                                  "user");
    u.player->set("flags", Json{{"a", 1}});
    u.player->setGold(5);
    // Setting the value it already has must still be reported as UserData.sequence.
    u.setSequence(u.sequence);
    u.installometer->setRewardsGranted("k", "v");
    std::vector<std::string> locs;
    auto c =
        engine::ModelManager::getInstance().addEventListener(engine::ModelEvent::FRAME_UPDATE, [&](platform::Event& e) {
            for (const auto& [usr, l] : static_cast<engine::ModelEvent&>(e).changes())
                locs.insert(locs.end(), l.begin(), l.end());
        });
    engine::ModelManager::getInstance().checkFrameUpdate();
    for (const char* want :
         {"PlayerData.flags", "PlayerData.keyGameData", "UserData.sequence", "InstallometerData.rewardsGranted"})
        EXPECT_NE(std::find(locs.begin(), locs.end(), want), locs.end()) << want;
    // Must come while u is alive, or the manager would keep a pointer to a dead stack object.
    engine::ModelManager::getInstance().unloadModel("0", "user");
}

TEST_F(UserBlobTest, QuestWrapperKeepsThreeLists) {
    qrx::QuestsBlobData empty;
    EXPECT_TRUE(empty.isEmpty());
    qrx::QuestsBlobData q(Json::parse(R"({"activeQuests": [{"id": 1}], "completedQuests": []})"));
    EXPECT_FALSE(q.isEmpty());
    // The input has no expiredQuests; the wrapper adds it as an empty list.
    EXPECT_EQ(q.data(), Json::parse(R"({"activeQuests":[{"id":1}],"completedQuests":[],"expiredQuests":[]})"));
}

}  // namespace
