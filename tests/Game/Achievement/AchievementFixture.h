/*
 * Gives a test a player with a loaded achievement configuration and lets it drive the manager, the
 * model and the panel against device files. The constructor puts its error sink, leaderboard and
 * tutorial doubles in place before start-up and loads the configuration last. Tests name a tier by
 * a flat slot number, which the manager turns into a group and tier id. The display tree exists
 * only after withStage(), so that call has to come before steps() or any use of the top layer.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Achievement/AchievementConfig.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/AchievementNotificationManager.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "platform/core/ErrorSink.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

#ifndef QRX_SOURCE_DIR
// Without a path from the build, shippedConfig() looks under the working directory, so the tests
// then have to run from the source root.
#define QRX_SOURCE_DIR "."
#endif

namespace achtest {

/// Three groups of three tiers: awards of each kind, a tier without one and
/// goals of 1 and above.
inline const std::string THREE_GROUPS = R"(<AchievementConfig>
  <AchievementGroup gid="0" name="First" icon="group_0.png">
    <Achievement uid="0" title="Title_Senior_0" description="Description_Senior_0" value="10" award="coin_5" goal="2"/>
    <Achievement uid="1" title="Title_Senior_1" description="Description_Senior_1" value="20" award="cash_2" goal="10"/>
    <Achievement uid="2" title="Title_Senior_2" description="Description_Senior_2" value="30" award="" goal="25"/>
  </AchievementGroup>
  <AchievementGroup gid="1" name="Second" icon="group_1.png">
    <Achievement uid="0" title="Title_Scoring_0" description="Description_Scoring_0" value="10" award="emerald_3" goal="1"/>
    <Achievement uid="1" title="Title_Scoring_1" description="Description_Scoring_1" value="10" award="" goal="1"/>
    <Achievement uid="2" title="Title_Scoring_2" description="Description_Scoring_2" value="20" award="coin_7" goal="1"/>
  </AchievementGroup>
  <AchievementGroup gid="2" name="Third" icon="group_2.png">
    <Achievement uid="0" title="Title_Digger_0" description="Description_Digger_0" value="10" award="" goal="10"/>
    <Achievement uid="1" title="Title_Digger_1" description="Description_Digger_1" value="10" award="" goal="10"/>
    <Achievement uid="2" title="Title_Digger_2" description="Description_Digger_2" value="30" award="cash_5" goal="10"/>
  </AchievementGroup>
</AchievementConfig>)";

// A file that cannot be opened raises no error here; the result is just an empty string.
inline std::string shippedConfig() {
    std::ifstream in(std::string(QRX_SOURCE_DIR) + "/assets/configs/AchievementConfig.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A leaderboard whose week's best the test sets.
struct TestBoard : qrx::LeaderBoardManager {
    double best = 0;
    double myScore() const override { return best; }
};

/// The tutorial's section as the test sets it.
struct TutorialAt : qrx::ScreenServices {
    // The default leaves the tutorial gate open; a test closes it by setting an earlier section.
    int section = SECTION_OVER;
    int tutorialSection() override { return section; }
};

/// A logged-in, established player on real device files with an
/// achievement configuration; the manager is made on first use.
struct AchievementFixture : playertest::PlayerFixture {
    explicit AchievementFixture(const std::string& config = THREE_GROUPS) {
        qrx::Defines::deviceType = "Android";
        // The handler captures this, so the destructor has to replace it before reports is
        // destroyed.
        platform::ErrorSink::handler().install(qrxtest::wiringKey(),
                                               [this](const std::string& where, const std::string& message) {
                                                   reports.push_back(where + ": " + message);
                                               });
        // The raw pointer is taken before ownership moves to the leaderboard singleton, so board
        // is valid only while that instance stays installed.
        auto b = std::make_unique<TestBoard>();
        board = b.get();
        qrx::LeaderBoardManager::setInstance(std::move(b));
        tutorial = std::make_shared<TutorialAt>();
        qrx::ScreenServices::install(qrxtest::wiringKey(), tutorial);
        qrx::wireDialogSource(qrxtest::wiringKey());
        startUp();
        // Gated hooks move nothing for a new player, so the flag is cleared once start-up has run.
        qrx::Player::blob()->setIsNew(false);
        // gtest's ASSERT macros cannot be used in a constructor, so after a failed load the test
        // body still runs.
        EXPECT_TRUE(qrx::AchievementConfig().loadConfigWithText(config).ok());
    }
    ~AchievementFixture() override {
        // The global stage points into driver, a member destroyed after this body, so the globals
        // are cleared first.
        qrx::Global::ui.reset();
        qrx::Global::stage = nullptr;
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
    }
    qrx::AchievementManager& manager() { return qrx::AchievementManager::getInstance(); }
    qrx::AchievementModel& model() { return *qrx::AchievementController::getInstance().model(); }
    // The slot must exist, because the lookup is dereferenced unchecked: with THREE_GROUPS, k runs
    // from 0 to 8.
    qrx::AchievementData& tier(int k) {
        auto s = manager().slot(k);
        return model().group(s->first).tier(s->second);
    }
    void finish(int k) {
        auto s = manager().slot(k);
        model().update(s->first, s->second, tier(k).goal());
    }
    /// The user blob as the device file holds it.
    playertest::Json stored() {
        auto v = files().getFileValue("user");
        if (!v || !v->isByteArray()) return {};
        // With exceptions off, text that does not parse gives a discarded value, which fails the
        // is_object() test in storedEntry().
        return playertest::Json::parse(platform::toString(v->asBytes()), nullptr, false);
    }
    // A missing key gives a null value, since indexing adds it to the local copy only; check
    // is_object() before calling value() on the result.
    playertest::Json storedEntry(const std::string& key) {
        auto u = stored();
        if (!u.is_object()) return {};
        return u["player"]["achievementData"][key];
    }

    /// A stage with the HUD's achievement layer and the top layer, as the
    /// phone scene lays them.
    void withStage() {
        driver = std::make_unique<qrxtest::StageDriver>(480, 800);
        qrx::Global::stage = &driver->stage();
        qrx::Global::ui = std::make_shared<qrx::UI>();
        auto layer = std::make_shared<platform::Sprite>();
        layer->setName(qrx::UI_iOS_iPhone::ACHIEVEMENTLAYER);
        qrx::Global::ui->addChild(layer);
        driver->stage().addChild(qrx::Global::ui);
        top = std::make_shared<platform::Sprite>();
        top->setName(qrx::UI::TOP_LAYER_NAME);
        driver->stage().addChild(top);
    }
    // Work deferred during a frame is drained before the next one starts. driver is null until
    // withStage() has run.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            driver->step();
            platform::Scheduler::current().drainLater();
        }
    }

    TestBoard* board = nullptr;
    std::shared_ptr<TutorialAt> tutorial;
    std::vector<std::string> reports;
    std::unique_ptr<qrxtest::StageDriver> driver;
    std::shared_ptr<platform::Sprite> top;
};

}  // namespace achtest
