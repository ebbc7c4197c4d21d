#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Models/UserBlobMerge.h"
#include "PlayerFixture.h"
#include "platform/net/NetworkPump.h"
#include "support/CorvaneTestService.h"

namespace {

using playertest::Json;
using qrx::CorvaneStubInit_mobile;
using qrx::PlayerEvent;
using Fault = qrxtest::CorvaneTestService::Fault;

/// The whole way of a save: device file, token, server copy, the game's
/// merge and the upload with its CAS token, against the loopback service.
struct SyncTest : playertest::PlayerFixture {
    SyncTest() {
        startUp(Json{{"corvane", "1"}, {"cv_services_url", svc.servicesUrl()}, {"mqs_url", svc.mqsUrl()}});
        CorvaneStubInit_mobile::s_tokenRequest = [this](const std::string& id, auto reply) {
            ++tokenRequests;
            if (tokenFails) return reply(false, std::nullopt);
            reply(true, svc.issueToken(id));
        };
        CorvaneStubInit_mobile().execute();
        files().setFileValue("qid", platform::AmfValue::string("p1"));
        qrx::Player::blob()->setIsNew(false);
        listen({PlayerEvent::SYNC_SUCCESS, PlayerEvent::SYNC_FAIL, PlayerEvent::SYNC_BUSY});
    }
    ~SyncTest() override { CorvaneStubInit_mobile::s_tokenRequest = nullptr; }
    /// Runs frames and the network until `cond` holds.
    template <class F>
    bool pumpUntil(F cond) {
        for (int i = 0; i < 600; ++i) {
            frame(16);
            engine::ModelManager::getInstance().checkFrameUpdate();
            if (cond()) return true;
            platform::NetworkPump::getInstance().poll(5);
        }
        return cond();
    }
    Json serverPlayer() { return Json::parse(*svc.blob("p1", "user"))["player"]; }
    bool synced(size_t n) {
        return std::count(events.begin(), events.end(), PlayerEvent::SYNC_SUCCESS) >= static_cast<long>(n);
    }
    bool failedOrSynced(size_t n) { return events.size() >= n; }
    int counter(const std::string& n) { return files().getFileInt(n); }

    qrxtest::CorvaneTestService svc;
    int tokenRequests = 0;
    bool tokenFails = false;
};

TEST_F(SyncTest, CurrencyIsNeitherLostNorCountedTwice) {
    svc.putBlob("p1", "user",
                R"({"is_new": false, "player": {"keyGameData": {"gold": 800, "xp": 10}, "energyMax": 25}})");
    // First synchronisation: the larger balance wins on both sides.
    player().addGold(10);  // 1010 locally
    ASSERT_TRUE(pumpUntil([&] { return synced(1) && !engine::ModelManager::s_blobSavingIsBusy; }));
    EXPECT_EQ(serverPlayer()["keyGameData"]["gold"], 1010);
    EXPECT_EQ(serverPlayer()["flags"]["firstsyn"], false);
    EXPECT_FALSE(files().getFileValue("bak.gold"));  // settled after the good upload
    EXPECT_EQ(tokenRequests, 1);

    // Meanwhile another device spends on the server; a later synchronisation adds our changes.
    Json other = Json::parse(*svc.blob("p1", "user"));
    other["player"]["keyGameData"]["gold"] = 900;
    svc.putBlob("p1", "user", other.dump());
    player().spendGold(100);  // counter "gold" -100
    ASSERT_TRUE(pumpUntil([&] { return synced(2) && !engine::ModelManager::s_blobSavingIsBusy; }));
    EXPECT_EQ(serverPlayer()["keyGameData"]["gold"], 800);
    EXPECT_EQ(player().gold(), 800);
    EXPECT_EQ(counter("gold"), 0);

    // A stale CAS token refuses the upload: the counters come back for the retry.
    svc.inject("user.blob.set", Fault::StaleCas);
    player().addGold(50);
    ASSERT_TRUE(pumpUntil([&] { return synced(3) && !engine::ModelManager::s_blobSavingIsBusy; }));
    EXPECT_EQ(serverPlayer()["keyGameData"]["gold"], 800);
    EXPECT_EQ(counter("gold"), 50);
    EXPECT_FALSE(files().getFileValue("bak.gold"));
    // The retry carries the 50 once.
    player().addGold(1);
    ASSERT_TRUE(pumpUntil([&] { return synced(4) && !engine::ModelManager::s_blobSavingIsBusy; }));
    EXPECT_EQ(serverPlayer()["keyGameData"]["gold"], 851);
    EXPECT_EQ(player().gold(), 851);
    EXPECT_EQ(counter("gold"), 0);
}

TEST_F(SyncTest, AFailedTokenRequestLeavesEverythingLocal) {
    svc.putBlob("p1", "user", R"({"player": {"keyGameData": {"gold": 5}}})");
    tokenFails = true;
    player().addGold(10);
    ASSERT_TRUE(pumpUntil([&] { return failedOrSynced(1); }));
    EXPECT_EQ(events, std::vector<std::string>{PlayerEvent::SYNC_FAIL});
    EXPECT_EQ(counter("gold"), 10);
    EXPECT_EQ(Json::parse(*svc.blob("p1", "user"))["player"]["keyGameData"]["gold"], 5);
}

TEST_F(SyncTest, SaveResultSettlesOrRestoresTheBackups) {
    auto& st = files();
    st.setFileInt("cash", 3);
    st.setFileInt("bak.cash", 10);
    CorvaneStubInit_mobile::corvane_save_cb(st, "user", false);
    EXPECT_EQ(st.getFileInt("cash"), 13);
    EXPECT_FALSE(st.getFileValue("bak.cash"));
    st.setFileInt("gold", 4);
    st.setFileInt("bak.gold", 20);
    CorvaneStubInit_mobile::corvane_save_cb(st, "other", true);
    EXPECT_EQ(st.getFileInt("bak.gold"), 20);
    CorvaneStubInit_mobile::corvane_save_cb(st, "user", true);
    EXPECT_EQ(st.getFileInt("gold"), 4);
    EXPECT_FALSE(st.getFileValue("bak.gold"));
}

TEST_F(SyncTest, WithoutAnyIdTheTokenAnswerIsTheResetFlag) {
    files().removeFile("qid");
    bool answer = true;
    CorvaneStubInit_mobile::fresh_corvanetoken_cb(files(), "", [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    qrx::GameModelManager::reset = true;
    CorvaneStubInit_mobile::fresh_corvanetoken_cb(files(), "", [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(tokenRequests, 0);
    qrx::GameModelManager::reset = false;
}

}  // namespace
