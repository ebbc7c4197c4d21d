/*
 * Checks the handlers that turn model and neighbour requests into remoting calls. A handler adds a
 * transaction, the transaction manager posts it in a batch to the test gateway, and the scripted
 * reply comes back through a callback or the social network hook. Replies arrive only while the
 * network is pumped, so each test waits for a result before it reads it. The manager, its queue
 * and the hook are static and shared.
 */
#include "Engine/Model/AMFHandler.h"

#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/EngineTransactions.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "Engine/Transactions/TransactionManager.h"
#include "platform/core/ProgrammingError.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/RemotingTestGateway.h"
#include "support/TestWiring.h"

using engine::TransactionManager;
using Json = nlohmann::ordered_json;

namespace {

class RemotingHandlersTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        engine::GlobalEngine::parseFlashVars(Json{{"app_url", gw.appUrl()}});
        TransactionManager::initialize();
    }
    // The hook is static and a test's function captures its locals by reference, so it is taken
    // out before a later test could call it.
    void TearDown() override { engine::SocialNetworkHooks::sendRequest().install(qrxtest::wiringKey(), nullptr); }
    bool waitFor(const std::function<bool()>& cond) { return qrxtest::pumpNetworkUntil(cond, 1000); }
    qrxtest::RemotingTestGateway gw;
};

TEST_F(RemotingHandlersTest, NeighborBarLoadsThroughOneReusedCall) {
    int n = 0;
    // The counter makes the replies differ, which proves that the second load was really fetched
    // and not answered from the first result.
    gw.onCall("UserService.getNeighborBarInfo", [&n](const Json&) {
        return Json{{"errorType", 0}, {"data", {{"load", ++n}}}};
    });
    engine::AMFNeighborHandler h;
    std::vector<Json> results;
    auto cb = [&](const Json& status, const Json& result) {
        EXPECT_EQ(status["error"], 0);
        results.push_back(result);
    };
    h.loadNeighborMetadata("ignored", cb);
    ASSERT_TRUE(waitFor([&] { return results.size() == 1; }));
    h.loadNeighborMetadata("ignored", cb);
    ASSERT_TRUE(waitFor([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<Json>{{{"load", 1}}, {{"load", 2}}}));
    // The first argument of the load is not sent: the call carries no parameters.
    EXPECT_TRUE(gw.batches()[0].calls[0]["params"].empty());
    EXPECT_THROW(h.acceptNeighborRequest({"1"}, cb), platform::ProgrammingError);
}

TEST_F(RemotingHandlersTest, NeighborRequestSendsTheReferenceAndHandsTheIdsToTheSocialNetwork) {
    gw.onCall("CommonService.neighborRequest", [](const Json&) {
        return Json{{"errorType", 0}, {"data", {{"outgoingSendKey", "k1"}, {"ts", 99}}}};
    });
    std::vector<Json> sent;
    engine::SocialNetworkHooks::sendRequest().install(
        qrxtest::wiringKey(), [&](const std::vector<std::string>& ids, const std::string& type, const std::string&,
                                  const std::string&, const Json& data) {
            sent.push_back(Json{{"ids", ids}, {"type", type}, {"data", data}});
        });
    // The handler is a temporary that is gone at the end of this statement, before the reply is
    // pumped in, so the rest of the work must not depend on it.
    engine::AMFNeighborHandler().sendNeighborRequest({"5", "6"}, "bar");
    ASSERT_TRUE(waitFor([&] { return sent.size() == 1; }));
    // The gateway gets just the reference; the ids go to the hook, together with the key and time
    // from the reply.
    EXPECT_EQ(gw.batches()[0].calls[0]["params"], Json::array({"bar"}));
    EXPECT_EQ(sent[0], Json::parse(R"({"ids": ["5", "6"], "type": "409002", "data": {"sendkey": "k1", "ts": 99}})"));
}

TEST_F(RemotingHandlersTest, FriendWorldCallsBackOnceAndSavesGoOutAsSingleChanges) {
    // Echoes the first parameter, so the result shows that the requested id reached the call.
    gw.onCall("WorldService.loadWorld", [](const Json& call) {
        return Json{{"errorType", 0}, {"data", {{"world", call["params"][0]}}}};
    });
    engine::AMFHandler h;
    std::vector<Json> worlds;
    h.fetchFriendBlobs("42", {"user"}, [&](const Json& w) { worlds.push_back(w); });
    ASSERT_TRUE(waitFor([&] { return worlds.size() == 1; }));
    EXPECT_EQ(worlds[0], Json({{"world", "42"}}));

    // The same world-load object added twice calls back only the first time.
    int calls = 0;
    auto load = std::make_shared<engine::TWorldLoad>("7", [&](const Json&) { ++calls; });
    TransactionManager::addTransaction(load, true);
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    TransactionManager::addTransaction(load, true);
    // Waiting for the third batch alone would be too early, since its reply could still be under
    // way and a second callback would be missed. The batches so far are the friend's world and the
    // two sends of this object.
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 3 && TransactionManager::callsInFlight() == 0; }));
    EXPECT_EQ(calls, 1);

    // Whole-blob saves do nothing on this path; a single change is batched normally.
    bool saved = false;
    // The callback must stay silent and nothing may be queued, which the queue length of 1 below
    // confirms: it counts the single change alone.
    h.saveBlobs({{"0", {"user"}}}, [&](bool, const std::string&, int) { saved = true; });
    Json attrs = Json::array({{{"id", 1}, {"direction", 2}}});
    h.saveSingleChange("rotateObject", attrs, Json(), nullptr);
    attrs[0]["direction"] = 9;  // later changes do not reach the call
    // The change waits in the queue until a flush, unlike the world loads, which went out at once.
    EXPECT_EQ(TransactionManager::transactionQueueLength(), 1);
    TransactionManager::sendAllTransactions(false);
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 4; }));
    EXPECT_EQ(gw.batches()[3].calls[0]["functionName"], "ModelService.syncModel");
    // The null at the end is the empty third argument of the save.
    EXPECT_EQ(gw.batches()[3].calls[0]["params"],
              Json::parse(R"(["rotateObject", [{"id": 1, "direction": 2}], null])"));
    EXPECT_FALSE(saved);
}

}  // namespace
