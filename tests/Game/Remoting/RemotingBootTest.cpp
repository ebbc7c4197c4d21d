// The executable's own start-up on the remoting back end: the launch setting
// alone takes it there, and the player's blob comes from the session start.
#include "Engine/Config.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/AMFHandler.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/UserData.h"
#include "platform/net/NetworkPump.h"
#include "shell/BootFixture.h"
#include "support/RemotingTestGateway.h"

namespace {

using Json = nlohmann::ordered_json;

class RemotingBootTest : public qrxtest::BootTest {};

TEST_F(RemotingBootTest, TheLaunchSettingStartsTheGameOnTheRemotingGateway) {
    qrxtest::RemotingTestGateway gw;
    gw.onCall("CommonService.startSession", [](const Json&) {
        return Json{{"errorType", 0}, {"data", {{"blobs", {{"user", {{"is_new", false}}}}}}}};
    });
    engine::Config::REMOTING_APP_URL = gw.appUrl();
    start();
    ASSERT_TRUE(chain->runUntil(
        [] {
            platform::NetworkPump::getInstance().poll(2);
            return qrx::Global::initComplete;
        },
        3000))
        << running();
    EXPECT_FALSE(engine::GlobalEngine::corvane);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::AMFHandler>(
        engine::ServiceLocator::getInstance().getService<engine::IStorageHandler>()));
    ASSERT_GE(gw.batchCount(), 1u);
    const auto first = gw.batches()[0];
    EXPECT_EQ(first.calls[0]["functionName"], "CommonService.startSession");
    EXPECT_TRUE(first.signedParams.contains("flashRevision"));
    auto blob = qrx::GameModelManager::loggedInUserBlob();
    ASSERT_TRUE(blob);
    EXPECT_FALSE(blob->is_new);  // the server's copy, not a fresh one
}

}  // namespace
