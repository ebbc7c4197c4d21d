// An early lookup of a service must not decide which class the process runs
// with: the first real install wins even after getInstance() was asked.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Config.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Transactions/TransactionManager.h"
#include "platform/core/ErrorSink.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

namespace {
class GameModel : public engine::ModelManager {};
}  // namespace

TEST(SingletonRule, AnEarlyLookupDoesNotKeepTheDefaultModelManager) {
    qrxtest::ProcessReset reset;
    engine::ModelManager& early = engine::ModelManager::getInstance();
    EXPECT_FALSE(engine::ModelManager::hasInstance());
    EXPECT_EQ(dynamic_cast<GameModel*>(&early), nullptr);
    EXPECT_EQ(&engine::ModelManager::getInstance(), &early);  // the stand-in answers until an install

    ASSERT_TRUE(engine::ModelManager::setInstance(std::make_unique<GameModel>()));
    EXPECT_TRUE(engine::ModelManager::hasInstance());
    EXPECT_NE(dynamic_cast<GameModel*>(&engine::ModelManager::getInstance()), nullptr);
    // The first install wins; the stand-in handed out earlier stays valid.
    EXPECT_FALSE(engine::ModelManager::setInstance(std::make_unique<engine::ModelManager>()));
    EXPECT_NE(dynamic_cast<GameModel*>(&engine::ModelManager::getInstance()), nullptr);
    early.setSyncToServer(true);
}

// A blob registered and marked dirty on the stand-in would vanish with it:
// the install says so (in tests it fails) instead of dropping it silently.
// A stand-in that was only asked keeps installing quietly (above).
TEST(SingletonRule, AnInstallOverAStandInHoldingBlobsIsReported) {
    qrxtest::ProcessReset reset;
    auto& early = engine::ModelManager::getInstance();
    early.loadObject(nlohmann::ordered_json{{"coins", 700}}, "u1", "user");
    early.addDirtyChange("u1", "user", "coins");
    EXPECT_THROW(engine::ModelManager::setInstance(std::make_unique<GameModel>()), platform::ProgrammingError);

    // Outside tests the install goes on and the loss is reported.
    platform::SingletonPolicy::setFailOnLostState(false);
    std::string reported;
    platform::ErrorSink::handler().install(qrxtest::wiringKey(),
                                           [&](const std::string&, const std::string& m) { reported = m; });
    EXPECT_TRUE(engine::ModelManager::setInstance(std::make_unique<GameModel>()));
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
    platform::SingletonPolicy::setFailOnLostState(true);
    EXPECT_NE(reported.find("ModelManager"), std::string::npos) << reported;
    EXPECT_EQ(engine::ModelManager::getInstance().getBlob("u1", "user"), nullptr);
}

// The debug switch the game turns on at every start leaves the server-call
// back-off alone.
TEST(ServerCallBackOff, IgnoresTheDebugSwitch) {
    qrxtest::ProcessReset reset;
    for (bool debug : {false, true}) {
        engine::Config::DEBUG_MODE = debug;
        EXPECT_EQ(engine::TransactionManager::retryPauseMs(1), 2000);
        EXPECT_EQ(engine::TransactionManager::retryPauseMs(2), 4000);
        EXPECT_EQ(engine::TransactionManager::retryPauseMs(3), 8000);
        EXPECT_EQ(engine::TransactionManager::retryPauseMs(4), 16000);
    }
}
