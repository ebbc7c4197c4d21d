// An early lookup of a service must not decide which class the process runs
// with: the first real install wins even after getInstance() was asked.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Config.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Transactions/TransactionManager.h"
#include "support/ProcessReset.h"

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
