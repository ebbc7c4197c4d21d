// A new player of the browser edition, headless on the virtual clock: the
// first-run tutorial pressed on the stage step by step, from the guided round
// through the wall, the share, the level-up and the energy offer to the home
// page; "skipFtue" skips it; a restart before its end starts it over, and a
// restart after it lands on the home page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/GameModelManager.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Singleton.h"
#include "support/GuidedLessons.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/WebChain.h"
#include "support/WebGameServerDouble.h"

namespace {

using Json = nlohmann::ordered_json;
using qrx::GemBoxModel;
using qrxtest::WebChain;

/// The page's launch set pointed at the game server double; `extra` adds to it.
Json pageFor(qrxtest::WebGameServerDouble& server, Json extra = Json::object()) {
    Json p = {{"sn_callback_url", server.snCallbackUrl()}, {"app_url", server.appUrl()}};
    for (auto& [k, v] : server.routes().seed().signedParams.items()) p[k] = v;
    for (auto& [k, v] : extra.items()) p[k] = v;
    return Json{{"launchParameters", p}};
}

class WebTutorial : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
    void start(Json settings) {
        chain.reset();
        chain = std::make_unique<WebChain>(settings, false, device.path());
        chain->pollNetwork = true;
        ASSERT_TRUE(chain->app) << chain->error;
    }
    /// The same device started again, as a reload of the page does.
    void restart(Json settings) {
        chain.reset();
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        start(std::move(settings));
    }
    template <class T>
    static std::shared_ptr<T> active() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? std::dynamic_pointer_cast<T>(d->getDisplayObject()) : nullptr;
    }
    /// Waits for a dialog of kind T to come up and settle, then presses `button` of it.
    template <class T, class M>
    bool press(M button, int limit = 600) {
        std::shared_ptr<T> d;
        if (!chain->runUntil([&] { return (d = active<T>()) && d->stage() && (*d).*button; }, limit)) return false;
        for (int i = 0; i < 70; ++i) chain->frame();  // its slide in
        qrx::UnattendedRun::tap(*chain->stage, *((*d).*button));
        for (int i = 0; i < 5; ++i) chain->frame();
        return true;
    }
    static bool tutorialRunning() { return qrx::Global::guide && qrx::Global::guide->isSequenceActive("WebTutorial"); }

    qrxtest::WebGameServerDouble server;
    qrxtest::TempDir device;
    std::unique_ptr<WebChain> chain;
};

TEST_F(WebTutorial, ANewPlayerGoesThroughEveryStepToTheHomeAndARestartLandsThere) {
    start(pageFor(server));
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }, 3000));
    EXPECT_TRUE(qrx::GameModelManager::userIsNew());
    EXPECT_TRUE(tutorialRunning());
    EXPECT_FALSE(WebChain::homeShown()) << "the guided round comes first";
    // The guided round: the welcome, a match, the dirt lesson, dirt broken, the collect lesson.
    ASSERT_TRUE(press<qrx::WelcomeDialog>(&qrx::WelcomeDialog::btn, 1500));
    ASSERT_TRUE(chain->runUntil([] { return GemBoxModel::clickable(); }, 120));
    ASSERT_TRUE(webwalk::takeTheLessons(*chain));
    EXPECT_EQ(qrx::Global::gameBoard->GameState(), qrx::GameBoard::GAME_STARTED);
    // The round plays out; then the friends wall, whose invitation goes through the page.
    ASSERT_TRUE(press<qrx::MFSWallDialog>(&qrx::MFSWallDialog::okBtn, 5000)) << "the wall after the round";
    ASSERT_TRUE(chain->runUntil([] { return !active<qrx::MFSWallDialog>(); }, 600)) << "sent, the wall closes";
    EXPECT_EQ(chain->page().callsOf("requestSend"), 1u);
    EXPECT_FALSE(WebChain::homeShown());
    // The share posts the end-of-tutorial story; the energy offer sells 25 energy for 10 cash.
    ASSERT_TRUE(press<qrx::FtueShare>(&qrx::FtueShare::shareBtn));
    // The level-up when the round reached level 2: its reward closes it by
    // itself, or its Share does.
    if (qrx::Global::player->level() >= 2) {
        std::shared_ptr<qrx::LevelUpDialog> levelUp;
        ASSERT_TRUE(chain->runUntil([&] { return (levelUp = active<qrx::LevelUpDialog>()) != nullptr; }, 600));
        EXPECT_EQ(levelUp->level(), static_cast<int>(qrx::Global::player->level()));
        for (int i = 0; i < 180; ++i) chain->frame();
        if (active<qrx::LevelUpDialog>() && levelUp->share_btn && levelUp->share_btn->stage() &&
            levelUp->share_btn->visible())
            qrx::UnattendedRun::tap(*chain->stage, *levelUp->share_btn);
        ASSERT_TRUE(chain->runUntil([] { return !active<qrx::LevelUpDialog>(); }, 900));
    }
    const double cash = qrx::Global::player->cash(), energy = qrx::Global::player->energy();
    ASSERT_TRUE(press<qrx::OutOfEnergyDialog>(&qrx::OutOfEnergyDialog::okBtn));
    EXPECT_EQ(qrx::Global::player->cash(), cash - qrx::OutOfEnergyDialog::PRICE);
    EXPECT_EQ(qrx::Global::player->energy(), energy + qrx::OutOfEnergyDialog::ENERGY);
    ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown(); }, 600));
    EXPECT_TRUE(dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get()));
    EXPECT_FALSE(qrx::GameModelManager::userIsNew());
    EXPECT_FALSE(tutorialRunning());
    ASSERT_TRUE(chain->runUntil([&] { return !server.routes().feedCalls().empty(); }, 600));
    EXPECT_NE(server.routes().feedCalls().at(0).dump().find("ftue_over"), std::string::npos)
        << server.routes().feedCalls().at(0).dump();
    for (int i = 0; i < 120; ++i) chain->frame();  // the 0 ms save and its write

    restart(pageFor(server));
    ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown(); }, 3000));
    EXPECT_FALSE(qrx::GameModelManager::userIsNew());
    EXPECT_FALSE(tutorialRunning());
    EXPECT_FALSE(active<qrx::WelcomeDialog>());
}

TEST_F(WebTutorial, SkipFtueLandsANewPlayerOnTheHomeWithoutTheTutorial) {
    start(pageFor(server, {{"skipFtue", true}}));
    ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown(); }, 3000));
    EXPECT_FALSE(qrx::GameModelManager::userIsNew());
    EXPECT_FALSE(tutorialRunning());
    EXPECT_NE(qrx::Global::gameBoard->GameState(), qrx::GameBoard::GAME_STARTED);
}

TEST_F(WebTutorial, ARestartBeforeTheEndStartsTheTutorialOver) {
    start(pageFor(server));
    ASSERT_TRUE(press<qrx::WelcomeDialog>(&qrx::WelcomeDialog::btn, 4500));
    ASSERT_TRUE(webwalk::tapGroupsUntil(*chain, [] { return active<qrx::ClearDirtToDigDownDialog>() != nullptr; }));
    for (int i = 0; i < 120; ++i) chain->frame();

    // Only the tutorial's end clears the new-player mark: the script runs from its start.
    restart(pageFor(server));
    ASSERT_TRUE(chain->runUntil([] { return active<qrx::WelcomeDialog>() != nullptr; }, 4500));
    EXPECT_TRUE(qrx::GameModelManager::userIsNew());
    EXPECT_TRUE(tutorialRunning());
    EXPECT_FALSE(WebChain::homeShown());
}

}  // namespace
