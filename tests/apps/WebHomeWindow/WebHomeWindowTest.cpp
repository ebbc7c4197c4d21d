// The browser home as `quarrix --edition web` starts it, in a 760 x 600
// window: the side-panel leaderboard with the page's seeded friends, and a
// player's walk over it pressed on the stage.
// With QRX_KEEP_SHOT_DIR set the pictures stay there for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <chrono>
#include <thread>
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/LeaderBoard3/InviteGiftBar.h"
#include "Game/Display/LeaderBoard3/LB3Flip.h"
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/LoopbackServer.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WebRoutes.h"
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
    // The registry's first set brought the panel's package.
    const auto& failed = qrx::UIManager::getInstance().failedPackages();
    EXPECT_EQ(std::count(failed.begin(), failed.end(), qrx::UIManager::LEADBOARD3_URL), 0);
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
    explicit Home(const Json& settings = skippingTutorial(), bool network = false) : chain(settings, false) {
        chain.pollNetwork = network;
        if (!chain.app) return;
        window = qrxtest::hiddenWindow(chain.stage);
        if (!window->ok() || !chain.runUntil([] { return WebChain::homeShown(); }, 1500)) return;
        // Past the landing's popups (the day's bonus, a rolled selector).
        WebChain::seedDraws();
        chain.settleLanding();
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
            if (chain.pollNetwork) platform::NetworkPump::getInstance().poll(2);
        }
    }
    /// Turns until `done` holds, giving the game server real time to answer.
    template <class F>
    bool runUntil(F done, int turns = 600) {
        for (int i = 0; i < turns && !done(); ++i) {
            run(1);
            if (chain.pollNetwork) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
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
    // The game server that hands out the send keys knows the page's player and friends.
    const Json page = qrx::SimulatedHostPage::defaultSettings();
    std::set<std::string> plays{"20002"};  // Cal plays, without a score yet
    for (const auto& id : page["appFriendIds"]) plays.insert(id.get<std::string>());
    qrxtest::WebRoutes::Seed seed = qrxtest::WebRoutes::defaultSeed(0);
    auto userOf = [&](const Json& r) {
        const std::string qid = r["qid"].get<std::string>();
        return qrxtest::WebUser{qid, r["name"].get<std::string>(), r["first_name"].get<std::string>(),
                                r["sex"].get<std::string>(), plays.count(qid) > 0};
    };
    seed.me = userOf(page["player"]);
    for (const auto& f : page["friends"]) seed.friends.push_back(userOf(f));
    seed.signedParams["qyUid"] = seed.me.qid;
    qrxtest::WebRoutes routes(seed);
    qrxtest::LoopbackServer server;  // after its routes, so it stops first
    routes.install(server);
    Json settings = skippingTutorial();
    for (auto& [k, v] : routes.seed().signedParams.items()) settings["launchParameters"][k] = v;
    settings["launchParameters"]["sn_callback_url"] = server.url("/sn/");
    Json board = page["leaderboard"];
    board.push_back(Json{{"qid", "20002"}, {"score", 0}});
    settings["leaderboard"] = board;
    Home home(settings, true);
    ASSERT_TRUE(home.panel && home.panel->assembled());
    const int fay = home.slotOf("Fay Okoro");
    ASSERT_GE(fay, 0) << testing::PrintToString(shownNames(*home.panel));
    auto* energy = home.panel->energyColumn()->button(fay);
    ASSERT_TRUE(energy && energy->visible());
    // The friend selector comes up with Fay chosen; its Send goes to the page.
    home.press(*energy);
    std::shared_ptr<qrx::MFSDialog> selector;
    ASSERT_TRUE(home.runUntil([&] {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        selector = d ? std::dynamic_pointer_cast<qrx::MFSDialog>(d->getDisplayObject()) : nullptr;
        return selector && selector->btn_ok && selector->btn_ok->stage();
    }));
    home.run(60);  // slid in
    const auto before = home.chain.page().callsOf("requestSend");
    home.press(*selector->btn_ok);
    ASSERT_TRUE(home.runUntil([&] { return home.chain.page().callsOf("requestSend") > before; }));
    ASSERT_TRUE(selector->closeBtn);
    home.press(*selector->closeBtn);
    ASSERT_TRUE(home.runUntil([&] { return !selector->stage(); }));
    EXPECT_FALSE(home.panel->energyColumn()->button(home.slotOf("Fay Okoro"))->visible()) << "resting";

    // Cal, below the player on the opening page, with his cover.
    const int cal = home.slotOf("Cal Moreno");
    ASSERT_GE(cal, 0);
    auto* cover = dynamic_cast<qrx::LB3ViralCover*>(home.panel->boardScore()->row(cal)->viral_cover.get());
    ASSERT_TRUE(cover && cover->visible());
    ASSERT_TRUE(cover->btn_send && cover->btn_send->visible());
    const auto shotPrompt = qrxtest::takeShot(*home.window, "web-home-cover.png");
    ASSERT_TRUE(shotPrompt);
    const auto sends = home.chain.page().callsOf("requestSend");
    home.press(*cover->btn_send);
    EXPECT_TRUE(home.runUntil([&] { return home.chain.page().callsOf("requestSend") > sends; }));
    ASSERT_TRUE(cover->btn_collect && cover->btn_collect->visible());
    const auto gold = qrx::Player::record()->gold();
    home.press(*cover->btn_collect);
    auto* layer = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get())->flyingObjContainer();
    ASSERT_TRUE(layer);
    EXPECT_GT(layer->numChildren(), 0) << "the coins are on their way";
    home.run(200);
    EXPECT_EQ(qrx::Player::record()->gold(), gold + qrx::LB3ViralCover::BONUS);
    // The bar follows the grant at once, not at the next round.
    auto hud = qrx::HUD::current();
    ASSERT_TRUE(hud && hud->goldTxt);
    EXPECT_EQ(hud->goldTxt->text(), qrx::MathUtil::number_format(static_cast<int>(gold) + qrx::LB3ViralCover::BONUS));
}

// The foot bar turns from the invitation to the gift every 5 s; the aspiration
// panel is up with its Play. Play opens the selection with the friends-in-dirt
// bar beside it; Play there starts the round, and the bar's helpers are the
// friends the round's dirt hides.
TEST_F(WebHomeWindow, TheFootBarTurnsAndPlayTakesTheFriendsInDirtIntoTheRound) {
    Home home;
    qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;  // the shipped configuration switches it off
    ASSERT_TRUE(home.panel && home.panel->assembled());
    auto& base = *home.panel->boardBase();
    ASSERT_TRUE(base.currentBar());
    const std::string first = base.currentBar()->getState();
    home.run(5000 / 17 + 2);
    ASSERT_TRUE(base.currentBar());
    EXPECT_NE(base.currentBar()->getState(), first);

    auto aspiration = qrx::UIManager::getInstance().getSingleDialogAs<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(aspiration && aspiration->stage() && aspiration->visible());
    EXPECT_NEAR(aspiration->x(), qrx::AspirationDialog::SHOW_X, 0.5);
    const auto panelShot = qrxtest::takeShot(*home.window, "web-home-aspiration.png");
    ASSERT_TRUE(panelShot);

    // A player of level 4 with coins and a round's energy, past the no-pick reminder.
    qrx::Global::player->setXp(100);
    qrx::Global::player->checkLevelUp();
    auto* record = qrx::Player::record();
    record->setGold(1000);
    record->setEnergy(qrx::Global::player->energyMax() + qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
    qrx::Global::player->setFlag(qrx::PowerUpSelectionDialog::PLAYER_PLAY_TIME,
                                 qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX);
    auto* home_ = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get());
    ASSERT_TRUE(home_ && home_->playTarget());
    home.press(*home_->playTarget());
    std::shared_ptr<qrx::PowerUpSelectionDialog> selection;
    ASSERT_TRUE(home.runUntil([&] {
        selection =
            qrx::UIManager::getInstance().getSingleDialogAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
        return selection && selection->filled() && selection->stage() && selection->playBtn;
    }));
    home.run(60);
    auto bar = qrx::UIManager::getInstance().getSingleDialogAs<qrx::SocialFIDBar>("SocialFIDBar");
    ASSERT_TRUE(bar && bar->stage() && bar->visible());
    ASSERT_TRUE(bar->descTxt1);
    EXPECT_LE(bar->descTxt1->textWidth(), bar->descTxt1->width()) << "the title keeps to its line";
    const auto helpers = bar->getFriendUidsCanHelp();
    ASSERT_FALSE(helpers.empty());
    const auto selectionShot = qrxtest::takeShot(*home.window, "web-home-selection-fid.png");
    ASSERT_TRUE(selectionShot);

    home.press(*selection->playBtn);
    ASSERT_TRUE(home.runUntil([] { return qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }));
    home.run(120);
    // The round holds the bar's helpers: each one a dirt tile took, the rest
    // waiting for the friend tiles of the rows still to come.
    std::set<std::string> hidden;
    for (int c = 0; c < qrx::GemBoxModel::COLS; ++c)
        for (int r = 0; r < qrx::GemBoxModel::ROWS; ++r)
            if (auto* dirt = dynamic_cast<qrx::Dirt*>(qrx::GemBoxModel::getTile(c, r));
                dirt && dirt->hiddenType() == qrx::TileType::FRIEND)
                hidden.insert(dirt->data());
    std::set<std::string> accounted(hidden);
    for (const auto& id : qrx::GemBoxModel::friendUidsWillHelp) accounted.insert(id);
    EXPECT_EQ(accounted, std::set<std::string>(helpers.begin(), helpers.end()));
}

/// The one-line texts of fixed fields keep to their fields (button labels
/// size themselves).
void expectTextsFit(const platform::DisplayObjectContainer& root, const std::string& where) {
    for (int i = 0; i < root.numChildren(); ++i) {
        auto c = root.getChildAt(i);
        if (!c->visible()) continue;
        if (auto* t = dynamic_cast<platform::TextField*>(c.get()); t && !t->text().empty() && !t->wordWrap() &&
                                                                   t->autoSize() == platform::TextFieldAutoSize::NONE &&
                                                                   t->name() != "label") {
            EXPECT_LE(t->textWidth(), t->width() + 1) << where << ": \"" << t->text() << "\" (" << t->name() << ")";
        }
        if (auto* k = dynamic_cast<platform::DisplayObjectContainer*>(c.get())) expectTextsFit(*k, where);
    }
}

/// Every caption of a button stays inside the button's drawn width.
void expectCaptionsInside(const platform::DisplayObject& button, const std::string& where) {
    const double right = button.getBounds(&button).width;
    std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
        for (int i = 0; i < c.numChildren(); ++i) {
            auto k = c.getChildAt(i);
            if (auto* t = dynamic_cast<platform::TextField*>(k.get()); t && !t->text().empty()) {
                const auto at = t->localToGlobal({t->textWidth(), 0});
                const auto end = button.globalToLocal(at);
                EXPECT_LE(end.x, right + 0.5) << where << ": \"" << t->text() << "\"";
            }
            if (auto* kc = dynamic_cast<platform::DisplayObjectContainer*>(k.get())) walk(*kc);
        }
    };
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&button)) walk(*c);
}

class WebHomeLooks : public WebHomeWindow, public ::testing::WithParamInterface<const char*> {};

// The home, a flip at its midpoint, the cover prompt and the aspiration panel
// in each locale, kept for a person to look at; the panel's one-line texts fit.
TEST_P(WebHomeLooks, TheHomeTheFlipTheCoverAndTheAspirationPanel) {
    const std::string locale = GetParam();
    Json settings = skippingTutorial();
    settings["launchParameters"]["preferredLocale"] = locale;
    settings["launchParameters"]["localization_url"] = locale + ".xml";
    Json board = qrx::SimulatedHostPage::defaultSettings()["leaderboard"];
    board.push_back(Json{{"qid", "20002"}, {"score", 0}});
    settings["leaderboard"] = board;
    settings["appFriendIds"] = Json::array({"20001", "20002", "20003", "20005", "20007", "20009", "20011"});
    Home home(settings);
    ASSERT_TRUE(home.panel && home.panel->assembled());
    ASSERT_TRUE(qrxtest::takeShot(*home.window, "web-home-" + locale + ".png"));
    expectTextsFit(*home.panel, "panel");
    expectCaptionsInside(*home.panel->energyColumn()->button(0), "send energy");
    expectCaptionsInside(*home.panel->mystColumn()->button(0), "send gift");
    auto aspiration = qrx::UIManager::getInstance().getSingleDialogAs<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(aspiration && aspiration->visible());
    expectTextsFit(*aspiration, "aspiration panel");
    const int cal = home.slotOf("Cal Moreno");
    ASSERT_GE(cal, 0);
    auto* cover = dynamic_cast<qrx::LB3ViralCover*>(home.panel->boardScore()->row(cal)->viral_cover.get());
    ASSERT_TRUE(cover && cover->visible());
    expectTextsFit(*cover, "cover");
    home.press(*home.panel->boardBase()->tabKalith);
    home.run(20);
    ASSERT_TRUE(home.panel->boardFlip()->visible());
    ASSERT_TRUE(qrxtest::takeShot(*home.window, "web-home-flip-" + locale + ".png"));
    home.run(200);
    ASSERT_TRUE(qrxtest::takeShot(*home.window, "web-home-kalith-" + locale + ".png"));
    expectTextsFit(*home.panel, "kalith tab");
}

INSTANTIATE_TEST_SUITE_P(Locales, WebHomeLooks, ::testing::Values("en_US", "ja_JP"));

}  // namespace
