#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/ScoreBar_Web.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Models/UserData.h"
#include "WebRoundFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "shell/GameClassFactory_Web.h"

using qrx::ScoreBar_Web;

namespace {
class ScoreBarWeb : public webroundtest::WebRoundTest {
protected:
    ~ScoreBarWeb() override {
        qrx::Global::uiManager.reset();
        qrx::GameClassFactory::resetInstance();
    }
    /// The HUD base with the browser's class table and dialog registry.
    static std::shared_ptr<qrx::UI> browserHud() {
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Web>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        qrx::Global::uiManager = std::make_shared<qrx::UIManager>();
        return std::make_shared<qrx::UI>();
    }
};
}  // namespace

// A gold pickup slides the coin panel out, writes the figure when it is
// fully down, shows it and slides it back behind the front.
TEST_F(ScoreBarWeb, TheCoinPanelSlidesOutWritesOnArrivalAndReturns) {
    auto bar = std::make_shared<ScoreBar_Web>();
    bar->updateGoldTxt("120");
    run(0.2);
    EXPECT_GT(bar->coinPanel()->y(), ScoreBar_Web::SCOREBAR_HIDE_POSITION);
    EXPECT_LT(bar->coinPanel()->y(), ScoreBar_Web::SCOREBAR_SHOW_POSITION);
    EXPECT_EQ(bar->coinText()->text(), "0");
    run(1.0);
    EXPECT_DOUBLE_EQ(bar->coinPanel()->y(), ScoreBar_Web::SCOREBAR_SHOW_POSITION);
    EXPECT_EQ(bar->coinText()->text(), "120");
    EXPECT_EQ(bar->goldText(), "120");
    run(5);
    EXPECT_DOUBLE_EQ(bar->coinPanel()->y(), ScoreBar_Web::SCOREBAR_HIDE_POSITION);
}

// The multiplier badge comes with the first notice and stays; the score text
// moves aside for it and is centred again by the reset. Small scripts get 28.
TEST_F(ScoreBarWeb, TheMultiplierBadgeAndTheScoreText) {
    auto bar = std::make_shared<ScoreBar_Web>();
    const double centred = bar->scoreTextX();
    EXPECT_FALSE(bar->badge());
    bar->hideScoreMultiplerNotification();
    EXPECT_DOUBLE_EQ(bar->scoreTextX(), centred);
    bar->updateScoreTxt("1,250");
    EXPECT_EQ(bar->scoreText(), "1,250");
    qrx::ScoreBar& asBar = *bar;
    asBar.showScoreMultiplerNotification(100, 200, "2X_icon");
    ASSERT_TRUE(bar->badge());
    const auto badge = bar->badge();
    EXPECT_DOUBLE_EQ(bar->scoreTextX(), ScoreBar_Web::SCOREBAR_TEXT_MUL_POSITION);
    run(1.1);
    asBar.showScoreMultiplerNotification(100, 200, "3X_icon");
    EXPECT_EQ(bar->badge(), badge);
    bar->hideScoreMultiplerNotification();
    EXPECT_FALSE(bar->badge()->visible());
    EXPECT_DOUBLE_EQ(bar->scoreTextX(), centred);
    EXPECT_EQ(bar->lastingParticles(), 0u);
    EXPECT_DOUBLE_EQ(bar->scoreTextSize(), 34);
    qrx::Player::blob()->setPreferredLocale("ja_JP");
    EXPECT_DOUBLE_EQ(ScoreBar_Web().scoreTextSize(), 28);
}

// With the browser's class table the HUD controller makes the bar once from
// its "ScoreBar" row and drives it: gold pickups and the multiplier notice.
TEST_F(ScoreBarWeb, TheHudControllerDrivesTheBrowserBar) {
    auto ui = browserHud();
    ASSERT_TRUE(qrx::UI::browserRound());
    const auto bar = ui->webScoreBar();
    ASSERT_TRUE(std::dynamic_pointer_cast<ScoreBar_Web>(bar));
    EXPECT_EQ(ui->webScoreBar(), bar) << "made once";
    ui->initGameStart();
    EXPECT_TRUE(bar->visible());
    bar->updateScoreTxt("12,345");
    ui->updateScoreBarGoldText("40");
    ui->showScoreMultiplerIcon(100, 100, "2X_icon");
    auto web = std::static_pointer_cast<ScoreBar_Web>(bar);
    ASSERT_TRUE(web->badge());
    EXPECT_TRUE(web->badge()->visible());
    run(1.0);
    EXPECT_EQ(bar->goldText(), "40");
}

// The browser HUD base has no round end of its own: a game over on it grants
// nothing and fills no score dialog (the HUD controller's round end does both).
TEST_F(ScoreBarWeb, AGameOverOnTheHudBaseCreditsNothing) {
    auto ui = browserHud();
    // The dialog's art is in the library already: the registry hands it out,
    // so a round end on the base would find a dialog to fill.
    qrx::Global::uiManager->RAD_DIALOG_CLASSES_MAP.erase("ScoreDialog");
    ASSERT_TRUE(qrx::UIManager::getInstance().getSingleDialogAs<qrx::ScoreDialog>("ScoreDialog"));
    const double gold = player().gold(), xp = player().xp();
    qrx::GemBoxModel::setScore(5000);
    qrx::GemBoxModel::setGoldDelta(80);
    qrx::GemBoxModel::kalithGemNumber = 25;
    ui->onGameStateChange(qrx::GameBoard::GAME_OVER);
    run(1.5);
    EXPECT_DOUBLE_EQ(player().gold(), gold);
    EXPECT_DOUBLE_EQ(player().xp(), xp);
    const auto& shown = qrx::ScoreDialog::M_CURRENT_SHOWN_INSTANCE();
    EXPECT_FALSE(shown && shown->IsShowed());
}
