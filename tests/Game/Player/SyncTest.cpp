#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Model/DeltaBlobHandler.h"
#include "Engine/Model/INeighborHandler.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/GameDeltaBlobHandler.h"
#include "Game/Models/UserBlobMerge.h"
#include "PlayerFixture.h"
#include "platform/core/Connection.h"
#include "platform/net/NetworkPump.h"
#include "support/CorvaneTestService.h"
#include "support/TestWiring.h"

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
        CorvaneStubInit_mobile::tokenRequest().install(qrxtest::wiringKey(), [this](const std::string& id, auto reply) {
            ++tokenRequests;
            if (tokenFails) return reply(false, std::nullopt);
            reply(true, svc.issueToken(id));
        });
        CorvaneStubInit_mobile().execute();
        files().setFileValue("qid", platform::AmfValue::string("p1"));
        qrx::Player::blob()->setIsNew(false);
        listen({PlayerEvent::SYNC_SUCCESS, PlayerEvent::SYNC_FAIL, PlayerEvent::SYNC_BUSY});
    }
    ~SyncTest() override { CorvaneStubInit_mobile::tokenRequest().install(qrxtest::wiringKey(), nullptr); }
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
    EXPECT_EQ(inFlight("gold"), 0);  // settled after the good upload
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

    // A stale CAS token refuses the upload: its changes stay in flight, and
    // the next merge counts them again because the service lacks the stamp.
    svc.inject("user.blob.set", Fault::StaleCas);
    player().addGold(50);
    ASSERT_TRUE(pumpUntil([&] { return synced(3) && !engine::ModelManager::s_blobSavingIsBusy; }));
    EXPECT_EQ(serverPlayer()["keyGameData"]["gold"], 800);
    EXPECT_EQ(inFlight("gold"), 50);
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

TEST_F(SyncTest, SaveResultSettlesOnlyALandedUpload) {
    setCounters({{"cash", 3}}, {{"cash", 10}}, "dev.4");
    // A failed upload may still have landed: the next merge decides by its stamp.
    CorvaneStubInit_mobile::corvane_save_cb(files(), "user", false);
    EXPECT_EQ(counter("cash"), 3);
    EXPECT_EQ(inFlight("cash"), 10);
    CorvaneStubInit_mobile::corvane_save_cb(files(), "other", true);
    EXPECT_EQ(inFlight("cash"), 10);
    CorvaneStubInit_mobile::corvane_save_cb(files(), "user", true);
    EXPECT_EQ(counter("cash"), 3);
    EXPECT_EQ(inFlight("cash"), 0);
    EXPECT_TRUE(qrx::SaveLedger::current().inFlightRevision.empty());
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

// ---- Deltas from the service, through the game's handler.

/// A neighbour handler that answers as told.
struct ScriptedNeighbors : engine::INeighborHandler {
    int code = 0;
    int calls = 0;
    std::vector<std::string> accepted;
    void loadNeighborMetadata(const std::string&, Callback) override {}
    void sendNeighborRequest(const std::vector<std::string>&, const std::string&) override {}
    void acceptNeighborRequest(const std::vector<std::string>& ids, Callback cb) override {
        ++calls;
        accepted = ids;
        cb(Json{{"error", code}}, Json());
    }
};

struct DeltaSyncTest : SyncTest {
    DeltaSyncTest() {
        engine::DeltaBlobHandler::setInstance(std::make_unique<qrx::GameDeltaBlobHandler>());
        svc.putBlob("p1", "user",
                    R"({"is_new": false, "player": {"keyGameData": {"gold": 1000}, "energyMax": 25,
                        "flags": {"firstsyn": false}}})");
    }
    void fetch() {
        bool done = false;
        // Scoped: the listener writes into this frame, so it must not outlive it.
        platform::ScopedConnection c = qrx::GameCorvaneManager::getInstance().addEventListener(
            engine::CorvaneEvent::GET_USER_DELTAS, [&](platform::Event&) { done = true; });
        qrx::GameCorvaneManager::getInstance().processDeltaBlobs();
        ASSERT_TRUE(pumpUntil([&] { return done; }));
    }
    /// Lets the saves, uploads and deletions that follow a pass finish.
    void settle() {
        pumpUntil([] { return false; });
    }
    Json deviceRecord() {
        auto v = files().getFileValue("user");
        return v && v->isByteArray() ? Json::parse(platform::toString(v->asBytes())) : Json();
    }
};

TEST_F(DeltaSyncTest, ADeltaIsGrantedOnceWhenItsDeletionIsLost) {
    const double before = player().gold();
    const auto id = svc.grantDelta(
        "p1", "reward", R"({"dataClassName":"Game.Models::RewardDeltaBlob","itemName":"coin","itemCount":50})");
    svc.inject("user.blob.deleteDeltas", Fault::Http500Json);
    fetch();
    settle();
    EXPECT_EQ(player().gold(), before + 50);
    ASSERT_EQ(svc.deltas("p1").size(), 1u);  // the deletion was lost
    // The grant and the delta's id reached the device file in one write.
    const Json kept = deviceRecord();
    EXPECT_EQ(kept["player"]["keyGameData"]["gold"], before + 50);
    EXPECT_TRUE(qrx::SaveLedger::fromJson(kept["ledger"]).hasApplied(id));
    // A new process fetches it again: nothing is granted, and it is deleted now.
    qrx::GameCorvaneManager::resetInstance();
    fetch();
    settle();
    EXPECT_EQ(player().gold(), before + 50);
    EXPECT_TRUE(svc.deltas("p1").empty());
    // Another device learns the id from the service's copy.
    EXPECT_NE(Json::parse(*svc.blob("p1", "user"))[qrx::UserBlobMerge::APPLIED_KEY].dump().find(id), std::string::npos);
}

TEST_F(DeltaSyncTest, NeighbourDeltasWaitForTheAccept) {
    auto n = std::make_shared<ScriptedNeighbors>();
    engine::ServiceLocator::getInstance().setService<engine::INeighborHandler>(n);
    svc.grantDelta("p1", "neighbor", R"({"dataClassName":"Game.Models::NeighborDeltaBlob","friendQid":"f1"})");
    n->code = 5;
    fetch();
    settle();
    EXPECT_EQ(n->accepted, std::vector<std::string>{"f1"});
    EXPECT_EQ(svc.deltas("p1").size(), 1u);  // a failed accept deletes nothing
    // ... and is tried again with the next fetch, which deletes it.
    n->code = 0;
    fetch();
    settle();
    EXPECT_EQ(n->calls, 2);
    EXPECT_TRUE(svc.deltas("p1").empty());
}

TEST_F(DeltaSyncTest, CountsOutsideTheCeilingAreRefusedAndCounted) {
    qrx::GameConfig::DELTA_COUNT_CEILING = 1000;
    const double before = player().gold();
    auto grant = [&](const char* cls, const std::string& body) {
        return svc.grantDelta("p1", "x", std::string(R"({"dataClassName":"Game.Models::)") + cls + "\"," + body + "}");
    };
    grant("PurchaseDeltaBlob", R"("itemId":"R02","quantity":-500)");
    grant("PurchaseDeltaBlob", R"("itemId":"R01","quantity":2000000)");
    grant("RewardDeltaBlob", R"("itemName":"coin","itemCount":0)");
    grant("RewardDeltaBlob", R"("itemName":"coin","itemCount":1000)");
    fetch();
    const auto rows = engine::StatsManager::getInstance().rows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.phylum == "refused_count"; }), 3);
    settle();
    EXPECT_EQ(player().gold(), before + 1000);
    EXPECT_EQ(svc.deltas("p1").size(), 3u);  // left queued, unapplied
    // Later starts fetch them again: passed by, not counted again.
    for (int start = 0; start < 2; ++start) {
        qrx::GameCorvaneManager::resetInstance();
        engine::StatsManager::getInstance().sendStats(true);  // the batch so far goes
        fetch();
        const auto later = engine::StatsManager::getInstance().rows();
        EXPECT_EQ(std::count_if(later.begin(), later.end(), [](const auto& r) { return r.phylum == "refused_count"; }),
                  0);
        settle();
    }
    EXPECT_EQ(player().gold(), before + 1000);
}

// A purchase pass that cannot apply (no player yet, or another pass under
// way) leaves its deltas queued: the next fetch must hand them on again.
TEST_F(DeltaSyncTest, APurchaseHeldBackComesWithTheNextFetch) {
    const double before = player().gold();
    svc.grantDelta("p1", "purchase",
                   R"({"dataClassName":"Game.Models::PurchaseDeltaBlob","itemId":"R02","quantity":40})");
    auto kept = qrx::Global::player;
    qrx::Global::player.reset();
    fetch();
    qrx::Global::player = kept;
    EXPECT_EQ(player().gold(), before);
    EXPECT_EQ(svc.deltas("p1").size(), 1u);
    // The next fetch (after a save, or this one) applies it.
    fetch();
    settle();
    EXPECT_EQ(player().gold(), before + 40);
    EXPECT_TRUE(svc.deltas("p1").empty());
}

}  // namespace
