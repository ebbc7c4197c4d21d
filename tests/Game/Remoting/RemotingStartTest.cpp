// The remoting back end as the start-up takes it: the back-end action picks
// the remoting handlers without the "corvane" launch parameter, the model
// start-up loads the user's blob through the session start against the
// loopback gateway, and a level-up books its data-service record.
#include <gtest/gtest.h>

#include "Engine/Config.h"
#include "Engine/CrossPromo/CrossPromoManager.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Managers/DataServicesManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/AMFHandler.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Player/PlayerFixture.h"
#include "support/NetworkWait.h"
#include "support/RemotingTestGateway.h"

namespace {

using Json = nlohmann::ordered_json;

// The fixture gives each test its own loopback gateway, with the session start already answered. A
// test decides by the address it passes on whether the game ever reaches it.
struct RemotingStartTest : playertest::PlayerFixture {
    void SetUp() override {
        gw.onCall("CommonService.startSession", [](const Json& call) {
            // The call carries one argument, itself a list of blob names, hence the nested array
            // [["user"]]. This check runs only when a session start arrives.
            EXPECT_EQ(call["params"], Json::array({Json::array({"user"})}));
            // The reply mixes three things that the first test looks for afterwards: a user blob
            // that is not new, a blob of the unknown type "mystery", and one viewable
            // cross-promotion entry.
            return Json{{"errorType", 0},
                        {"errorData", ""},
                        {"data",
                         {{"blobs", {{"user", {{"is_new", false}}}, {"mystery", Json::object()}}},
                          {"crossPromoData",
                           {{"sending",
                             {{"viewable", Json::array({{{"id", "o1"},
                                                         {"state", "NEW"},
                                                         {"start_date", "2020"},
                                                         {"end_date", "2030"},
                                                         {"ui_text", "t"},
                                                         {"ui_title", "T"},
                                                         {"ui_image_url", "i"},
                                                         {"ui_button_text", "b"}}})}}}}}}}};
        });
    }
    qrxtest::RemotingTestGateway gw;
};

TEST_F(RemotingStartTest, WithoutTheDataClientTheSessionStartLoadsTheBlob) {
    // The launch parameters hold only the gateway address. With no "corvane" key among them, the
    // start-up registers the remoting handlers checked below.
    engine::GlobalEngine::parseFlashVars(Json{{"app_url", gw.appUrl()}});
    engine::TransactionManager::initialize();
    startUp(Json{{"app_url", gw.appUrl()}});
    auto& locator = engine::ServiceLocator::getInstance();
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::AMFHandler>(locator.getService<engine::IStorageHandler>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::AMFNeighborHandler>(locator.getService<engine::INeighborHandler>()));
    EXPECT_FALSE(engine::GlobalEngine::corvane);
    EXPECT_FALSE(engine::ModelManager::getInstance().syncFullModel());
    EXPECT_TRUE(engine::TransactionManager::canSendTransactions());

    // The blob comes over the network, so the test has to pump until the answer is in; the limit
    // turns a lost answer into a failure instead of a hang.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return qrx::GameModelManager::loggedInUserBlob() != nullptr; }, 1000));
    auto blob = qrx::GameModelManager::loggedInUserBlob();
    ASSERT_TRUE(blob);
    EXPECT_FALSE(blob->is_new);
    bool reported = false;
    // The unknown blob has to leave an error entry without stopping the user blob beside it from
    // loading.
    for (const auto& e : engine::ErrorManager::getInstance().errors())
        reported |= e.message.find("Received a blob of type [mystery]") != std::string::npos;
    EXPECT_TRUE(reported);
    ASSERT_TRUE(engine::CrossPromoManager::instance().viewable());
    EXPECT_EQ(engine::CrossPromoManager::instance().viewable()->size(), 1u);
    EXPECT_TRUE(engine::FreezeManager::getInstance().freezingUnlocked);

    // The player's level-up books one data-service record.
    qrx::Global::preciousLevel = 1;
    // The experience must be set before the check. From a preciousLevel of 1, 700 points lead to
    // level 5, and the queue holds a single record with 5, not one for each level passed.
    player().setXp(700);
    ASSERT_TRUE(player().checkLevelUp());
    EXPECT_EQ(engine::DataServicesManager::queued(), Json::parse(R"([{"dataFunction": "setLevel", "data": [5]}])"));
}

// Runs the back-end action and the model start-up by hand, in that order, because the model
// start-up fetches through the handlers that the first one registers.
TEST_F(RemotingStartTest, SessionThatCannotStartLetsTheStartUpGoOn) {
    // No gateway address (no "app_url"): the fetch answers at once, empty.
    engine::GlobalEngine::parseFlashVars(Json::object());
    engine::TransactionManager::initialize();
    auto backEnd = std::make_shared<engine::CorvaneInit>();
    backEnd->execute();
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::AMFHandler>(
        engine::ServiceLocator::getInstance().getService<engine::IStorageHandler>()));
    auto models = std::make_shared<qrx::GameModelInit>();
    bool completed = false;
    // The listener is added before execute(), since COMPLETE is expected within that call: the
    // flag is read right after it with no network pumping between.
    auto conn = models->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { completed = true; });
    models->execute();
    EXPECT_TRUE(completed);
    // The gateway is up but its address was never handed over, so zero batches shows that the
    // empty answer was made locally.
    EXPECT_EQ(gw.batchCount(), 0u);
}

// The set is read twice, before and after the setting is given. Without an address it carries
// "corvane"; with one it drops that key and carries "app_url" instead.
TEST_F(RemotingStartTest, BuiltInLaunchSetChoosesTheRemotingBackEndBySetting) {
    EXPECT_EQ(engine::GlobalEngine::builtInDeveloperSet()["corvane"], "1");
    engine::Config::REMOTING_APP_URL = gw.appUrl();
    const Json set = engine::GlobalEngine::builtInDeveloperSet();
    EXPECT_FALSE(set.contains("corvane"));
    EXPECT_EQ(set["app_url"], gw.appUrl());
    engine::GlobalEngine::parseFlashVars(set);
    // The gateway path is the address with a fixed suffix put directly behind it; no separator is
    // added between the two.
    EXPECT_EQ(engine::Config::SERVICES_GATEWAY_PATH, gw.appUrl() + "flashservices/gateway.php");
    EXPECT_FALSE(engine::GlobalEngine::isCorvaneMode());
}

}  // namespace
