#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/BaseGame.h"
#include "Engine/Config.h"
#include "Engine/Constants.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/EasterEggManager.h"
#include "Engine/Managers/InputManager.h"
#include "Engine/Managers/ProcessManager.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Test/TestLogClient.h"
#include "Engine/Transactions/TransactionManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"

using engine::BaseGame;
using engine::GlobalEngine;
using Json = nlohmann::ordered_json;

namespace {
// Points at the running test's list and is null between tests. The recorders check it because they
// can be called when no test is listening.
std::vector<std::string>* g_order = nullptr;

// Handed over to ModelManager as its instance, so the manager owns it and it can't rely on the
// fixture's members.
struct CountingModel : engine::ModelManager {
    void checkFrameUpdate() override {
        if (g_order) g_order->push_back("model");
    }
};
struct Ticked : engine::ITickedObject {
    void onTick(double) override {
        if (g_order) g_order->push_back("tick");
    }
};
// Replaces init with a counter, to show when and how often the base class calls it, and opens the
// protected frame handler to the tests.
class TestRoot : public BaseGame {
public:
    using BaseGame::BaseGame;
    int inits = 0;
    void setUpdate(std::function<void(platform::Event&)> f) { gameUpdateFunction = std::move(f); }

protected:
    void init() override { ++inits; }
};
}  // namespace

class BaseGameTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // Members are built after the ProcessReset base and destroyed before it, so the stage is gone
    // by the time that base is torn down.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(480, 800);
    std::vector<std::string> order;
    void SetUp() override { g_order = &order; }
    void TearDown() override { g_order = nullptr; }
};

TEST_F(BaseGameTest, ConstructionInstallsOptionsAndScheduler) {
    auto opts = std::make_shared<engine::QEngineOptions>();
    opts->tileWidth = 64;
    auto root = std::make_shared<TestRoot>(std::nullopt, opts);
    EXPECT_EQ(GlobalEngine::engineOptions, opts);
    ASSERT_NE(GlobalEngine::initializationManager, nullptr);
    // The width comes from the options changed above; the height was left alone and shows its
    // default.
    EXPECT_EQ(engine::Constants::TILE_WIDTH, 64u);
    EXPECT_EQ(engine::Constants::TILE_HEIGHT, 24u);
    // Without a stage, init hasn't run and no global stage is set: that part waits for addChild.
    EXPECT_EQ(root->inits, 0);
    EXPECT_EQ(GlobalEngine::stage, nullptr);
}

TEST_F(BaseGameTest, OnStageInitialisesEngineThenRunsFrameHandlerFirst) {
    // Installed before the root exists, so that start-up and the frames find this model in place.
    engine::ModelManager::setInstance(std::make_unique<CountingModel>());
    auto root = std::make_shared<TestRoot>();
    // serverTime is given in seconds, while the engine's clock counts in milliseconds.
    root->parameters = Json{{"serverTime", 1700000000}, {"telvikSessionKey", false}};
    // A default-priority stage listener added before the root still runs after it.
    platform::ScopedConnection early =
        stage->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) { order.push_back("stage"); });
    root->setUpdate([&](platform::Event&) { order.push_back("game"); });
    stage->addChild(root);

    EXPECT_EQ(root->inits, 1);
    EXPECT_EQ(GlobalEngine::stage, stage.get());
    EXPECT_NE(GlobalEngine::viewport, nullptr);
    EXPECT_NE(GlobalEngine::iconQueue, nullptr);
    EXPECT_EQ(GlobalEngine::telvikManager, nullptr);  // the key is not a text
    EXPECT_TRUE(engine::TransactionManager::initialized());
    EXPECT_TRUE(GlobalEngine::initializationManager->get("CorvaneInit"));
    EXPECT_TRUE(GlobalEngine::initializationManager->get("ModelInit"));
    EXPECT_TRUE(GlobalEngine::isServerTimeValid());

    Ticked t;
    engine::ProcessManager::instance().addTickedObject(&t);
    stage->frame();
    // Drops what the first frame recorded, so the comparison covers exactly one frame with a known
    // time step.
    order.clear();
    advance(17);
    stage->frame();
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "model", "game", "stage"}));
    EXPECT_EQ(GlobalEngine::currentTime(), 17);
    // 1700000000 seconds become 1700000000000 ms, and the 17 ms that have passed since are added.
    EXPECT_EQ(GlobalEngine::serverTime(), 1700000000.0 * 1000 + 17);
    // The manager was given a plain pointer to a local object, so it has to be taken out before t
    // goes out of scope.
    engine::ProcessManager::instance().removeTickedObject(&t);
}

TEST_F(BaseGameTest, ParametersFromLoaderWhenUnset) {
    // Set before the root joins the stage, where it takes precedence over the constructor's value:
    // BASE_PATH ends up with the loader's address.
    BaseGame::setLoaderParameters(Json{{"app_url", "https://loader/"}});
    auto root = std::make_shared<TestRoot>(Json{{"app_url", "https://ignored/"}});
    stage->addChild(root);
    ASSERT_TRUE(root->parameters.has_value());
    EXPECT_EQ(engine::Config::BASE_PATH, "https://loader/");
}

TEST_F(BaseGameTest, InputHooksAndInputLock) {
    auto root = std::make_shared<TestRoot>();
    stage->addChild(root);
    advance(500);
    // Refreshes the engine's timers after the clock has moved, so the input below is stamped 500,
    // and later 750.
    GlobalEngine::updateTimers();
    stage->injectPointer(platform::PointerPhase::Down, 5, 5);
    stage->injectPointer(platform::PointerPhase::Up, 5, 5);
    EXPECT_EQ(GlobalEngine::lastInputTick, 500);
    advance(250);
    GlobalEngine::updateTimers();
    // One key press is checked for two effects: it counts as input and it switches the hidden mode
    // on.
    stage->injectKey(true, engine::EasterEggManager::KEY_OPEN, '`');
    EXPECT_EQ(GlobalEngine::lastInputTick, 750);
    EXPECT_TRUE(engine::EasterEggManager::instance().easterEggMode());

    // The lock is a counter, so two disables need two enables. It goes 2, 1, 0, and the third
    // enable leaves it at 0 rather than -1, which would swallow the next disable.
    root->disableAllInput();
    root->disableAllInput();
    EXPECT_FALSE(stage->mouseChildren());
    root->enableAllInput();
    root->enableAllInput();
    root->enableAllInput();  // never below 0
    EXPECT_EQ(engine::InputManager::getInstance().lockCount(), 0);
    EXPECT_TRUE(stage->mouseChildren());
}

TEST_F(BaseGameTest, NoHiddenFeatureManagerNoPassing) {
    auto opts = std::make_shared<engine::QEngineOptions>();
    // Clearing the option is enough to disconnect the key. The manager's instance still exists,
    // which is why its mode can be queried below.
    opts->easterEggManager = nullptr;
    auto root = std::make_shared<TestRoot>(std::nullopt, opts);
    stage->addChild(root);
    stage->injectKey(true, engine::EasterEggManager::KEY_OPEN, '`');
    EXPECT_FALSE(engine::EasterEggManager::instance().easterEggMode());
}

// The engine's start-up judges every service address once by the one rule:
// plain http off this machine is refused and named, the rest stays.
TEST_F(BaseGameTest, StartUpRefusesServiceAddressesThatAreNotHttpsOrLoopback) {
    engine::TestLogClient::settings().SERVER_URL = "http://logs.example.com/log.php";
    engine::Config::REMOTING_APP_URL = "https://remote.example.com/app/";
    // One slash: the transport still sends it over plain http, to a host off the loopback list.
    engine::Config::DATA_SERVICE_URL = "http:/127.0.0.2/cv/";
    engine::Config::META_QUERY_URL = "services/";  // relative: the application's own
    auto root = std::make_shared<TestRoot>();
    // Three cases in one set: plain http to another host is refused, plain http to the loopback
    // address stays, and a file address is refused for its scheme.
    root->parameters = Json{{"app_url", "http://evil.example.com/app/"},
                            {"cv_services_url", "http://127.0.0.1:9000/cv/"},
                            {"mqs_url", "file:///etc/passwd"}};
    // Capturing has to start before addChild, because the refusals are printed during that call.
    testing::internal::CaptureStderr();
    stage->addChild(root);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(GlobalEngine::hasFlashVar("app_url"));
    EXPECT_FALSE(GlobalEngine::hasFlashVar("mqs_url"));
    EXPECT_EQ(GlobalEngine::getFlashVar("cv_services_url"), "http://127.0.0.1:9000/cv/");
    // With app_url refused, neither the base path nor the three paths below may hold a trace of
    // it.
    EXPECT_EQ(engine::Config::BASE_PATH, "");
    EXPECT_EQ(engine::Config::SERVICES_GATEWAY_PATH, "");
    EXPECT_EQ(engine::Config::RECORD_STATS_PATH, "");
    EXPECT_EQ(engine::Config::RECORD_ERROR_PATH, "");
    // A refused setting is emptied, not left at its old value, so later code finds no address to
    // use.
    EXPECT_EQ(engine::TestLogClient::settings().SERVER_URL, "");
    EXPECT_EQ(engine::Config::REMOTING_APP_URL, "https://remote.example.com/app/");
    EXPECT_EQ(engine::Config::DATA_SERVICE_URL, "");
    EXPECT_EQ(engine::Config::META_QUERY_URL, "services/");
    // Refused parameters are named by their own key and refused settings by their QRX_ name, so
    // the reader of the message can tell which one to change.
    for (const char* named :
         {"app_url", "mqs_url", "QRX_LOG_SERVER_URL", "QRX_DATA_SERVICE_URL", "host evil.example.com"})
        EXPECT_NE(err.find(named), std::string::npos) << named << "\n" << err;
    EXPECT_NE(err.find("only https"), std::string::npos);
}
