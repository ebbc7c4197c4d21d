// The browser home as `quarrix --edition web` starts it, in a 760 x 600
// window: the side-panel leaderboard with the page's seeded friends, and a
// player's walk over it pressed on the stage.
// With QRX_KEEP_SHOT_DIR set the pictures stay there for a person to look at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game/Classes/Player.h"
#include "Game/Classes/UnattendedRun.h"
#include "Game/Display/LeaderBoard3/LB3Flip.h"
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "Game/Models/PlayerData.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WindowShot.h"

namespace {

using qrxtest::WebChain;
using Json = nlohmann::ordered_json;

Json skippingTutorial() { return Json{{"launchParameters", Json{{"skipFtue", true}}}}; }

class WebHomeWindow : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    }
};

/// The names the weekly rows show now.
std::vector<std::string> shownNames(const qrx::LeaderBoard3& p) {
    std::vector<std::string> out;
    for (int s = 0; s < qrx::LeaderBoard3::SLOT_NUM; ++s)
        if (auto* row = p.boardScore()->row(s); row && row->visible() && row->friendName)
            out.push_back(row->friendName->text());
    return out;
}

// The panel is drawn from its art in the running game: the board base with
// its tabs and buttons, and six weekly rows with the page's seeded friends.
TEST_F(WebHomeWindow, TheSidePanelDrawsTheSeededFriendsOnTheHome) {
    WebChain chain(skippingTutorial(), true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    for (int i = 0; i < 400; ++i) chain.frame();
    auto* p = qrx::LeaderBoard3::getInstance();
    ASSERT_TRUE(p && p->stage()) << "the panel is on the page";
    ASSERT_TRUE(p->boardBase());
    EXPECT_GT(p->boardBase()->numChildren(), 0) << "the board base is drawn from its art";
    ASSERT_TRUE(p->boardBase()->tabKalith && p->boardBase()->btnDown);
    const auto names = shownNames(*p);
    ASSERT_FALSE(names.empty());
    for (int s = 0; s < static_cast<int>(names.size()); ++s) {
        auto* row = p->boardScore()->row(s);
        const auto b = row->getBounds(chain.stage.get());
        EXPECT_GT(b.width, 100) << s;
        EXPECT_GT(b.height, 40) << s;
        // The pictures (here the stand-in face, 64 px) keep to the row's picture square.
        ASSERT_GT(row->head->numChildren(), 0) << s;
        const auto face = row->head->getChildAt(row->head->numChildren() - 1)->getBounds(row);
        EXPECT_LE(face.width, qrx::LBHeadIconMgr::PICTURE_SIZE) << s;
        EXPECT_LE(face.height, qrx::LBHeadIconMgr::PICTURE_SIZE) << s;
    }
    // The page opens at the player (seventh, without a score yet) under the
    // seeded friends who play this week.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Dora Lind", "Fay Okoro", "Hana Vidal", "Jun Park", "Leo Quist", "Ada Quill"}));
    const auto shot = qrxtest::takeShot(*window, "web-home-panel.png");
    ASSERT_TRUE(shot);
}

/// The home reached through the real start-up with the panel slid in.
struct Home {
    explicit Home(const Json& settings = skippingTutorial()) : chain(settings, false) {
        if (!chain.app) return;
        window = qrxtest::hiddenWindow(chain.stage);
        if (!window->ok() || !chain.runUntil([] { return WebChain::homeShown(); }, 1500)) return;
        run(400);
        panel = qrx::LeaderBoard3::getInstance();
    }
    /// Loop turns as the game's run loop makes them: timers, the GPU layer's
    /// frame, then the stage's (clips advance, every frame listener hears it).
    void run(int frames) {
        auto& sched = platform::Scheduler::current();
        for (int i = 0; i < frames; ++i) {
            sched.advance(17);
            sched.drainLater();
            if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
            chain.stage->frame();
            sched.drainLater();
        }
    }
    void press(const platform::DisplayObject& o) {
        qrx::UnattendedRun::tap(*chain.stage, o);
        run(2);
    }
    int slotOf(const std::string& name) const {
        for (int s = 0; s < qrx::LeaderBoard3::SLOT_NUM; ++s)
            if (auto* row = panel->boardScore()->row(s); row && row->visible() && row->friendName->text() == name)
                return s;
        return -1;
    }
    qrxtest::ReturningPlayer returning;
    WebChain chain;
    std::unique_ptr<platform::SdlBackend> window;
    qrx::LeaderBoard3* panel = nullptr;
};

// Up and down page through the week's rows; the kalith tab flips the rows
// over to the kalith totals and back, the send buttons resting meanwhile.
TEST_F(WebHomeWindow, ThePanelPagesAndFlipsToTheKalithTabByPresses) {
    Home home;
    ASSERT_TRUE(home.panel && home.panel->assembled());
    auto& base = *home.panel->boardBase();
    EXPECT_EQ(shownNames(*home.panel).front(), "Dora Lind");
    home.press(*base.btnUp);
    EXPECT_EQ(shownNames(*home.panel).front(), "Bea Hollis");
    home.press(*base.btnUp);  // the first page: nothing above it
    EXPECT_EQ(shownNames(*home.panel).front(), "Bea Hollis");
    home.press(*base.btnDown);
    EXPECT_EQ(shownNames(*home.panel).back(), "Ada Quill");

    home.press(*base.tabKalith);
    EXPECT_TRUE(home.panel->boardFlip()->visible());
    EXPECT_FALSE(home.panel->energyColumn()->visible()) << "no sending during the flip";
    home.run(20);
    const auto mid = qrxtest::takeShot(*home.window, "web-home-flip-mid.png");
    ASSERT_TRUE(mid);
    home.run(200);
    EXPECT_FALSE(home.panel->boardFlip()->visible());
    EXPECT_EQ(home.panel->mode(), qrx::LeaderBoard3::TOTAL_KALITH_COLLECT);
    EXPECT_TRUE(home.panel->boardKalith()->visible());
    EXPECT_FALSE(home.panel->boardScore()->visible());
    EXPECT_TRUE(home.panel->energyColumn()->visible());
    home.press(*base.tabScore);
    home.run(200);
    EXPECT_EQ(home.panel->mode(), qrx::LeaderBoard3::WEEKLY_HIGH_SCORE);
    EXPECT_TRUE(home.panel->boardScore()->visible());
}

// Send energy on a friend's row goes to the page's request dialog, and the
// button rests once it is sent. A friend without a score this week carries
// the cover: its send goes out, and its collect adds 10 coins that fly to the bar.
TEST_F(WebHomeWindow, SendEnergyRestsTheButtonAndTheCoverBonusFliesToTheBar) {
    Json settings = skippingTutorial();
    Json board = qrx::SimulatedHostPage::defaultSettings()["leaderboard"];
    board.push_back(Json{{"qid", "20002"}, {"score", 0}});  // Cal plays, no score yet
    settings["leaderboard"] = board;
    settings["appFriendIds"] = Json::array({"20001", "20002", "20003", "20005", "20007", "20009", "20011"});
    Home home(settings);
    ASSERT_TRUE(home.panel && home.panel->assembled());
    const int dora = home.slotOf("Dora Lind");
    ASSERT_GE(dora, 0);
    auto* energy = home.panel->energyColumn()->button(dora);
    ASSERT_TRUE(energy && energy->visible());
    const auto before = home.chain.page().callsOf("requestSend");
    home.press(*energy);
    home.run(60);
    EXPECT_GT(home.chain.page().callsOf("requestSend"), before);
    EXPECT_FALSE(home.panel->energyColumn()->button(home.slotOf("Dora Lind"))->visible()) << "resting";

    // Cal, below the player: the page down shows him with his cover.
    home.press(*home.panel->boardBase()->btnDown);
    const int cal = home.slotOf("Cal Moreno");
    ASSERT_GE(cal, 0);
    auto* cover = dynamic_cast<qrx::LB3ViralCover*>(home.panel->boardScore()->row(cal)->viral_cover.get());
    ASSERT_TRUE(cover && cover->visible());
    ASSERT_TRUE(cover->btn_send && cover->btn_send->visible());
    const auto shotPrompt = qrxtest::takeShot(*home.window, "web-home-cover.png");
    ASSERT_TRUE(shotPrompt);
    const auto sends = home.chain.page().callsOf("requestSend");
    home.press(*cover->btn_send);
    home.run(30);
    EXPECT_GT(home.chain.page().callsOf("requestSend"), sends);
    ASSERT_TRUE(cover->btn_collect && cover->btn_collect->visible());
    const auto gold = qrx::Player::record()->gold();
    home.press(*cover->btn_collect);
    auto* layer = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get())->flyingObjContainer();
    ASSERT_TRUE(layer);
    EXPECT_GT(layer->numChildren(), 0) << "the coins are on their way";
    home.run(200);
    EXPECT_EQ(qrx::Player::record()->gold(), gold + qrx::LB3ViralCover::BONUS);
}

}  // namespace
