#include "Game/Models/UserBlobMerge.h"
#include "PlayerFixture.h"
#include "config/Defines.h"

namespace {

using platform::Bytes;
using playertest::Json;
using qrx::PlayerEvent;
using qrx::UserBlobMerge;

/// A server copy in the stored format, changed by `patch` (a merge patch).
Json serverCopy(const Json& patch) {
    Json s = Json::parse(R"({
      "is_new": false,
      "player": {"keyGameData": {"gold": 800, "cash": 10, "gold_paid_left": 0, "cash_paid_left": 0,
                                 "xp": 100, "level": 2, "energy": 25, "maxScore": 0, "maxDepth": 3},
                 "energyMax": 25, "flags": {"firstsyn": false},
                 "usableGameItems": {"collectables": {"treasure1": 3}}, "options": {}, "achievementData": {}}
    })");
    s.merge_patch(patch);
    return s;
}

struct MergeTest : playertest::PlayerFixture {
    MergeTest() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        record().setGold(1200);
        record().setXp(120);
        listen({PlayerEvent::SYNC_SUCCESS, PlayerEvent::SYNC_RETURN, PlayerEvent::HUD_DATA_CHANGED});
    }
    /// Runs the merge; returns the uploaded copy (null when nothing is uploaded).
    Json merge(const Json& server, bool signedIn = true) { return mergeText(server.dump(), signedIn); }
    Json mergeText(const std::string& server, bool signedIn = true) {
        local = platform::toBytes("{}");
        Bytes srv = platform::toBytes(server);
        UserBlobMerge::compare_blob(signedIn, "user", local, srv, &files());
        if (srv.empty()) return Json();
        return Json::parse(platform::toString(srv));
    }
    double serverKey(const Json& up, const char* k) { return up["player"]["keyGameData"][k].get<double>(); }
    int counter(const std::string& n) { return files().getFileInt(n); }
    Bytes local;
};

TEST_F(MergeTest, SignedInFirstAndLaterSynchronisations) {
    struct Case {
        const char* name;
        Json serverPatch;
        int goldCounter;
        double gold;  // both sides after
        bool firstSync;
    };
    const Case cases[] = {
        {"first: larger wins", Json::parse(R"({"player": {"flags": {"firstsyn": null}}})"), -300, 1200, true},
        {"first: flags null", Json::parse(R"({"player": {"flags": null}})"), 0, 1200, true},
        {"later: server plus counter", Json::object(), -300, 500, false},
        {"later: never below 0", Json::object(), -900, 0, false},
    };
    for (const auto& c : cases) {
        record().setGold(1200);
        for (const char* n : UserBlobMerge::COUNTERS) files().removeFile(std::string("bak.") + n);
        files().setFileInt("gold", c.goldCounter);
        Json patch = c.serverPatch;
        const Json up = merge(serverCopy(patch));
        ASSERT_FALSE(up.is_null()) << c.name;
        EXPECT_EQ(serverKey(up, "gold"), c.gold) << c.name;
        EXPECT_EQ(up["player"]["gold"], c.gold) << c.name;  // the top-level copy follows
        EXPECT_EQ(player().gold(), c.gold) << c.name;
        EXPECT_EQ(up["player"]["flags"]["firstsyn"], false) << c.name;
        // The counters wait under their backup names for the upload's answer.
        EXPECT_EQ(counter("gold"), 0) << c.name;
        EXPECT_EQ(counter("bak.gold"), c.goldCounter) << c.name;
        EXPECT_EQ(events.back(), PlayerEvent::SYNC_SUCCESS) << c.name;
        (void)c.firstSync;
    }
}

TEST_F(MergeTest, ExperienceLevelTreasureAndIsNew) {
    record().setXp(5000);
    player().collections.addCollection("treasure1", 2);  // counter "emerald" 2
    qrx::Player::blob()->setIsNew(true);
    const Json up = merge(serverCopy(Json::parse(R"({"player": {"keyGameData": {"xp": 4000}}})")));
    EXPECT_EQ(serverKey(up, "xp"), 5000);
    EXPECT_EQ(player().xp(), 5000);
    EXPECT_EQ(serverKey(up, "level"), 5);
    EXPECT_EQ(player().level(), 5);
    EXPECT_EQ(up["player"]["usableGameItems"]["collectables"]["treasure1"], 5);  // 3 + 2
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 5);
    EXPECT_EQ(up["is_new"], false);
    EXPECT_FALSE(qrx::Player::blob()->is_new);
    EXPECT_NE(std::find(events.begin(), events.end(), PlayerEvent::HUD_DATA_CHANGED), events.end());
    // The local bytes hold the merged record.
    EXPECT_EQ(Json::parse(platform::toString(local))["player"]["keyGameData"]["xp"], 5000);
}

TEST_F(MergeTest, AdministratorsChangeWinsUnlessFalse) {
    files().setFileInt("gold", 50);
    files().setFileInt("bak.cash", 3);
    Json up = merge(serverCopy(Json::parse(R"({"player": {"flags": {"admin_modified": 0}}})")));
    EXPECT_EQ(player().gold(), 800);
    EXPECT_FALSE(up["player"]["flags"].contains("admin_modified"));
    EXPECT_EQ(counter("gold"), 0);
    EXPECT_FALSE(files().getFileValue("bak.cash"));
    EXPECT_EQ(player().level(), qrx::Player::getLevelByXP(100));

    record().setGold(1200);
    files().setFileInt("gold", 50);
    up = merge(serverCopy(Json::parse(R"({"player": {"flags": {"admin_modified": false}}})")));
    EXPECT_EQ(serverKey(up, "gold"), 850);  // a later synchronisation
    EXPECT_EQ(up["player"]["flags"]["admin_modified"], false);
}

TEST_F(MergeTest, OptionsAndAchievementsMergeKeyByKey) {
    Json o = record().options;
    o["mobile_isPayer"] = true;
    o["mobile_pn_lang"] = "en";
    o["musicDisabled"] = true;
    record().setOptions(o);
    record().setAchievementData(Json::parse(R"({"g&a": {"progress": 3}, "g&b": {"collected": true}})"));
    const Json up = merge(serverCopy(Json::parse(R"({"player": {
        "options": {"mobile_isPayer": false, "mobile_pn_lang": "de", "musicDisabled": false,
                    "mobile_pn_devices": {"k": {"type": "Android"}}},
        "achievementData": {"g&a": {"progress": 5, "collected": true}, "g&c": {"progress": 2}}}})")));
    const Json& so = up["player"]["options"];
    EXPECT_EQ(so["mobile_isPayer"], true);
    EXPECT_EQ(player().getOption("mobile_isPayer"), true);
    EXPECT_EQ(so["mobile_pn_lang"], "en");
    EXPECT_EQ(player().getStringOption("mobile_pn_lang"), "en");
    EXPECT_EQ(so["musicDisabled"], false);
    EXPECT_TRUE(player().musicDisabled());
    // A "mobile" key only the server holds, without a rule, keeps its value on both sides.
    EXPECT_EQ(so["mobile_pn_devices"], (Json{{"k", {{"type", "Android"}}}}));
    EXPECT_EQ(player().getObjectOption("mobile_pn_devices"), so["mobile_pn_devices"]);
    const Json want = Json::parse(R"({"g&a": {"progress": 5, "collected": true},
        "g&b": {"progress": 0, "collected": true}, "g&c": {"progress": 2, "collected": false}})");
    EXPECT_EQ(nlohmann::json::parse(up["player"]["achievementData"].dump()), nlohmann::json::parse(want.dump()));
    EXPECT_EQ(nlohmann::json::parse(record().achievementData.dump()), nlohmann::json::parse(want.dump()));
}

TEST_F(MergeTest, UploadCarriesVersionAndStartingEnergyWhenMissing) {
    qrx::Defines::deviceType = "Android";
    Json s = serverCopy(Json::object());
    s["player"].erase("energyMax");
    const Json up = merge(s);
    EXPECT_EQ(up["player"]["energyMax"], qrx::GameConfig::STARTING_ENERGY_MAX);
    EXPECT_EQ(serverKey(up, "energy"), qrx::GameConfig::STARTING_ENERGY);
    EXPECT_EQ(up["player"]["flags"]["mobile_version"],
              std::string(qrx::Defines::isPaid ? "paid" : "free") + "_Android_" + qrx::Defines::appVersion);
}

TEST_F(MergeTest, NoServerCopyOrAnUnreadableOne) {
    struct Case {
        const char* server;
        bool signedIn;
        bool uploads;  // the local record as the server copy
        bool firstsyn;
    };
    const Case cases[] = {
        {"null", true, true, true},
        {"", true, false, false},
        {"not json", true, false, false},
        {"[1, 2]", true, false, false},
        {R"({"is_new": true})", true, false, false},
        {"null", false, true, false},
        {"not json", false, true, false},
        {R"({"player": 5})", false, true, false},
    };
    for (const auto& c : cases) {
        events.clear();
        files().setFileInt("gold", 7);
        files().removeFile("bak.gold");
        const Json up = mergeText(c.server, c.signedIn);
        EXPECT_EQ(!up.is_null(), c.uploads) << c.server << " " << c.signedIn;
        EXPECT_NE(std::find(events.begin(), events.end(), PlayerEvent::SYNC_RETURN), events.end()) << c.server;
        if (!c.uploads) continue;
        EXPECT_EQ(serverKey(up, "gold"), player().gold()) << c.server;
        EXPECT_EQ(up["player"]["flags"].contains("firstsyn"), c.firstsyn) << c.server;
        // A whole-copy upload of a signed-in account settles the counters like a merge.
        EXPECT_EQ(counter("gold"), c.signedIn ? 0 : 7) << c.server;
    }
}

TEST_F(MergeTest, AnEarlierBackupIsCountedAgainNotReplaced) {
    // A merge moved 20 aside and the process ended before the upload answered.
    files().setFileInt("bak.gold", 20);
    files().setFileInt("gold", 5);
    const Json up = merge(serverCopy(Json::object()));
    EXPECT_EQ(serverKey(up, "gold"), 825);
    EXPECT_EQ(counter("bak.gold"), 25);
    EXPECT_EQ(counter("gold"), 0);
}

TEST_F(MergeTest, AnonymousPlayerUploadsItsOwnValues) {
    files().setFileInt("gold", 9);
    const Json up = merge(serverCopy(Json::object()), false);
    EXPECT_EQ(serverKey(up, "gold"), 1200);
    EXPECT_EQ(up["player"]["flags"]["firstsyn"], false);  // the server's own flags stay
    EXPECT_EQ(counter("gold"), 9);                        // counters untouched
}

TEST_F(MergeTest, OtherBlobTypesEndEarly) {
    Bytes l = platform::toBytes("a"), s = platform::toBytes("b");
    UserBlobMerge::compare_blob(true, "other", l, s, &files());
    EXPECT_EQ(platform::toString(s), "b");
    EXPECT_EQ(events, std::vector<std::string>{PlayerEvent::SYNC_RETURN});
}

}  // namespace
