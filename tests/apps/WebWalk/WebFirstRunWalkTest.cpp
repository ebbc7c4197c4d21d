// A new player's first evening with the browser edition, through the real
// start-up on the loopback services (as scripts/play runs it), in a
// 760 x 600 window with the page's dialogs waiting for presses: the guided
// round with its gems drawn, three rounds after it, each hailed as the
// week's best only when it is one, a free gift whose picker shows its items,
// and a week turning over, which clears the week's best. At each step the
// window's pixels are checked beside the state (QRX_KEEP_SHOT_DIR keeps the
// pictures for a person to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/UnattendedRun.h"
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/PlayerData.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WebPlayServices.h"
#include "support/WebSteps.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrx::GemBoxModel;
using qrxtest::WebChain;

/// How far apart two drawn colours are (the sum of the channel gaps).
int gap(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8)
        d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    return d;
}

class WebFirstRunWalk : public ::testing::Test, protected qrxtest::ProcessReset, protected qrxtest::WebPlayServices {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
        startServices();
    }
    void TearDown() override {
        window.reset();
        chain.reset();
        qrx::MathUtil::setRuntimeRandomSource(nullptr);
    }
    void start() {
        qrxtest::seedRoundDraws();
        Json s = playSettings();
        s["dialogs"] = "window";
        chain = std::make_unique<WebChain>(s, true);
        chain->pollNetwork = true;
        ASSERT_TRUE(chain->app) << chain->error;
        window = qrxtest::hiddenWindow(chain->stage);
        ASSERT_TRUE(window->ok()) << window->error();
    }
    /// Frames until `done`, the page's own dialogs (a request, a post)
    /// accepted as they come up, the services given real time to answer.
    template <class F>
    bool until(F done, int seconds = 30) {
        return chain->runUntilAnswered(
            [&] {
                chain->pressPageButton(0);
                return done();
            },
            seconds);
    }
    template <class T>
    std::shared_ptr<T> whenUp(int seconds = 30) {
        std::shared_ptr<T> d;
        if (!until([&] { return (d = webwalk::active<T>()) && d->stage(); }, seconds)) return nullptr;
        for (int i = 0; i < 90; ++i) chain->frame();
        return webwalk::active<T>() == d ? d : nullptr;
    }
    void tap(const platform::DisplayObject& o) { webwalk::tap(*chain, o); }
    qrxtest::Shot shot(const std::string& name) {
        auto s = qrxtest::takeShot(*window, name);
        EXPECT_TRUE(s) << name;
        return s ? *s : qrxtest::Shot{};
    }
    /// Where a tile's centre is drawn on the stage.
    static platform::Point centreOf(const qrx::Tile& t) {
        const double ts = GemBoxModel::TILE_SIZE;
        double x = 0, y = 0;
        t.parent()->localToGlobal(t.col() * ts + ts / 2, t.row() * ts + ts / 2, x, y);
        return {x, y};
    }
    /// Taps playable groups, the deepest first, until `done` or no group is left.
    template <class F>
    bool tapGroupsUntil(F done, int taps = 25) {
        for (int n = 0; n < taps && !done(); ++n) {
            qrx::Tile* pick = nullptr;
            for (const auto& t : GemBoxModel::tiles())
                if (t && t->isGem() && t->isCommonGem() && t->row() < GemBoxModel::ROWS &&
                    (!pick || t->row() > pick->row()) && qrx::FTUEUtil::findClickableMatches(t.get()).size() >= 3)
                    pick = t.get();
            if (!pick) return done();
            const auto at = centreOf(*pick);
            qrx::UnattendedRun::tapAt(*chain->stage, at.x, at.y);
            chain->runUntil([] { return !GemBoxModel::hasMovers() && !GemBoxModel::inRegenerating(); }, 120);
            for (int i = 0; i < 10; ++i) chain->frame();
        }
        return done();
    }
    /// The player's row on the side panel's weekly tab; null when not shown.
    static qrx::LeaderBoard3ItemA* myRow() {
        auto* panel = qrx::LeaderBoard3::getInstance();
        qrx::LeaderBoard3ItemA* mine = nullptr;
        if (!panel || !panel->boardScore()) return mine;
        for (int s = 0; s < qrx::LeaderBoard3::SLOT_NUM && !mine; ++s)
            if (auto* row = panel->boardScore()->row(s);
                row && row->visible() && row->circleSelf && row->circleSelf->visible())
                mine = row;
        return mine;
    }
    /// The week's best the player's row shows: its score, or "" under the no-score prompt.
    static std::string myRowScore() {
        auto* row = myRow();
        if (!row || !row->scoreText || !row->scoreText->visible()) return "";
        return row->scoreText->text();
    }
    /// The bar's coin figure is the player's.
    void expectBarFollowsTheCoins(const std::string& when) {
        auto hud = qrx::HUD::current();
        ASSERT_TRUE(hud && hud->goldTxt) << when;
        EXPECT_EQ(hud->goldTxt->text(), qrx::MathUtil::number_format(static_cast<int>(qrx::Player::record()->gold())))
            << when;
    }

    struct Round {
        int total = 0;
        std::set<std::string> moments;  ///< the combo's steps
    };
    /// Play on the home, Play on the selection, taps until the score dialog;
    /// its tally and the combo after it, each step shared through the page,
    /// back to the home's Play. A short round runs its clock down early.
    Round playRound(bool shortRound, const std::string& name) {
        Round r;
        platform::DisplayObject* play = nullptr;
        EXPECT_TRUE(until([&] { return (play = WebChain::homePlay()) && play->visible() && play->stage(); }))
            << name << ": Play is back on the home";
        if (!play) return r;
        for (int i = 0; i < 60; ++i) chain->frame();
        tap(*play);
        auto selection = chain->shownSelection();
        EXPECT_TRUE(selection && selection->playBtn) << name;
        if (!selection || !selection->playBtn) return r;
        tap(*selection->playBtn);
        // The reminder of the picks left out: Play without.
        std::shared_ptr<qrx::CustomMessageDialog> remind;
        if (until([&] { return (remind = WebChain::shownDialog<qrx::CustomMessageDialog>()) != nullptr; }, 2)) {
            for (int i = 0; i < 60; ++i) chain->frame();
            if (remind->playWithOutBtn) tap(*remind->playWithOutBtn);
        }
        auto& score = qrx::ScoreDialog::M_CURRENT_SHOWN_INSTANCE();
        int frames = 0;
        // Its end goes through the hurrah of the power-ups left on the board.
        for (; frames < 60000 && !(score && score->IsShowed()); ++frames) {
            chain->frame();
            if (frames % 6) continue;
            if (auto offer = WebChain::shownDialog<qrx::BuyTimeWebDialog>(); offer && offer->closeBtn) {
                qrx::UnattendedRun::tap(*chain->stage, *offer->closeBtn);
                continue;
            }
            if (qrx::Global::gameBoard->GameState() != qrx::GameBoard::GAME_STARTED || qrx::GemBoxState::inInitializing)
                continue;
            // The clock runs down early: a short round after 200 frames of taps, a long one after 1500.
            if (frames > (shortRound ? 200 : 1500) && GemBoxModel::timeLeft > 1) GemBoxModel::timeLeft = 1;
            if (GemBoxModel::timeLeft <= 0) continue;  // time up: the board settles
            if (const auto* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain->stage, *t);
        }
        EXPECT_TRUE(score && score->IsShowed())
            << name << ": the round ended in the score dialog; state " << qrx::Global::gameBoard->GameState()
            << ", dialog " << engine::PopupQueueManager::getInstance().getActiveDialogName() << ", "
            << (score ? "an instance" : "no instance") << ", time left " << GemBoxModel::timeLeft << " busy "
            << qrx::GemBoxState::inBusy() << " drill " << GemBoxModel::ifNeedDrilldown() << " wait "
            << qrx::GemBoxState::inWaitingForDrilldown << qrx::GemBoxState::inDrilldown
            << qrx::GemBoxState::inFriendAiguill << qrx::GemBoxState::inFireball << qrx::GemBoxState::inStarfall
            << qrx::GemBoxState::inRushMode << qrx::GemBoxState::inRushModeExploding
            << qrx::GemBoxState::inSuperKalithCollectting << qrx::GemBoxState::inHurrah << qrx::GemBoxState::inGameOver
            << " movers " << GemBoxModel::hasMovers() << " regen " << GemBoxModel::inRegenerating() << " "
            << (engine::PopupQueueManager::getInstance().getActiveDialog()
                    ? typeid(*engine::PopupQueueManager::getInstance().getActiveDialog()).name()
                    : "");
        if (!(score && score->IsShowed())) shot("web-walk-stalled.png");
        if (!score) return r;
        r.total = score->basicScore() + score->bonusScore();
        EXPECT_TRUE(until([&] { return score->finished(); })) << name << ": the score dialog tallies and finishes";
        std::shared_ptr<qrx::ViralComboDialog> combo;
        if (until([&] { return (combo = WebChain::shownDialog<qrx::ViralComboDialog>()) != nullptr; }, 8)) {
            for (int guard = 0; guard < 8 && WebChain::shownDialog<qrx::ViralComboDialog>() == combo; ++guard) {
                for (int i = 0; i < 40; ++i) chain->frame();
                r.moments.insert(combo->currentType());
                if (!combo->shareBtn) break;
                tap(*combo->shareBtn);
                until(
                    [&] {
                        return WebChain::shownDialog<qrx::ViralComboDialog>() != combo ||
                               combo->currentType() != *r.moments.rbegin();
                    },
                    5);
            }
        }
        return r;
    }

    std::unique_ptr<WebChain> chain;
    std::unique_ptr<platform::SdlBackend> window;
};

}  // namespace

TEST_F(WebFirstRunWalk, TheGuidedRoundThreeRoundsAGiftAndAWeekTurningOver) {
    start();
    ASSERT_TRUE(until([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }));
    ASSERT_TRUE(qrx::GameModelManager::userIsNew());

    // ---- The guided round: its board is drawn, gems in their colours.
    auto welcome = whenUp<qrx::WelcomeDialog>();
    ASSERT_TRUE(welcome && welcome->btn);
    tap(*welcome->btn);
    ASSERT_TRUE(until([] { return GemBoxModel::clickable(); }));
    for (int i = 0; i < 240; ++i) chain->frame();  // the hint rings come up after 3 s
    const auto guided = shot("web-guided-round.png");
    const qrx::Tile* hinted = nullptr;
    std::vector<qrx::Tile*> group;
    for (const auto& t : GemBoxModel::tiles())
        if (!hinted && t && t->isGem() && t->isCommonGem() && t->row() < GemBoxModel::ROWS)
            if (auto m = qrx::FTUEUtil::findClickableMatches(t.get()); m.size() >= 3) {
                hinted = t.get();
                for (const auto& g : m) group.push_back(&*g);
            }
    ASSERT_TRUE(hinted) << "the guided round offers a group";
    const qrx::Tile* other = nullptr;
    for (const auto& t : GemBoxModel::tiles())
        if (!other && t && t->isGem() && t->isCommonGem() && t->row() < GemBoxModel::ROWS &&
            t->type() != hinted->type())
            other = t.get();
    ASSERT_TRUE(other);
    const auto a = centreOf(*group[0]), b = centreOf(*group[1]), c = centreOf(*other);
    EXPECT_LT(gap(guided.at(a.x, a.y), guided.at(b.x, b.y)), 60) << "two gems of one colour draw alike";
    EXPECT_GT(gap(guided.at(a.x, a.y), guided.at(c.x, c.y)), 60)
        << "gems of two colours draw apart: the grid is drawn under the tips";
    // The side panel waits for the home: it covers nothing of the round.
    auto* panel = qrx::LeaderBoard3::getInstance();
    EXPECT_TRUE(!panel || !panel->stage() || !panel->visible()) << "no side panel over the guided round";

    // The lessons, the round, the wall, the share, the level and the energy offer.
    ASSERT_TRUE(tapGroupsUntil([] { return webwalk::active<qrx::ClearDirtToDigDownDialog>() != nullptr; }));
    auto dirt = whenUp<qrx::ClearDirtToDigDownDialog>();
    ASSERT_TRUE(dirt && dirt->btn);
    tap(*dirt->btn);
    ASSERT_TRUE(tapGroupsUntil([] { return webwalk::active<qrx::CollectKalithDialog>() != nullptr; }));
    auto collect = whenUp<qrx::CollectKalithDialog>();
    ASSERT_TRUE(collect && collect->btn);
    tap(*collect->btn);
    for (int frames = 0; frames < 6000 && !webwalk::active<qrx::MFSWallDialog>(); ++frames) {
        chain->frame();
        if (frames % 6 == 0 && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED &&
            !qrx::GemBoxState::inInitializing)
            if (const auto* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain->stage, *t);
    }
    auto wall = whenUp<qrx::MFSWallDialog>();
    ASSERT_TRUE(wall && wall->okBtn) << "the wall after the guided round";
    tap(*wall->okBtn);
    auto share = whenUp<qrx::FtueShare>();
    ASSERT_TRUE(share && share->shareBtn);
    tap(*share->shareBtn);
    ASSERT_TRUE(whenUp<qrx::LevelUpDialog>());
    ASSERT_TRUE(until([] { return !webwalk::active<qrx::LevelUpDialog>(); }));
    auto offer = whenUp<qrx::OutOfEnergyDialog>();
    ASSERT_TRUE(offer && offer->okBtn);
    tap(*offer->okBtn);
    ASSERT_TRUE(until([] { return WebChain::homeShown(); }));
    EXPECT_FALSE(qrx::GameModelManager::userIsNew());
    chain->settleLanding();
    expectBarFollowsTheCoins("on the home after the tutorial");

    // ---- Three rounds: a full one, a short one, a full one. Only a round
    // above the week's best so far is hailed as one.
    auto* record = qrx::Player::record();
    record->setEnergy(100);
    double best = std::max(0.0, qrx::DAPI::getLeaderboardScoreByQid(
                                    engine::GlobalEngine::socialNetwork->getLoggedInUserId().value_or("")));
    const bool kinds[] = {false, true, false};
    for (int n = 0; n < 3; ++n) {
        const std::string name = "round " + std::to_string(n + 1);
        const auto r = playRound(kinds[n], name);
        ASSERT_GT(r.total, 0) << name;
        EXPECT_EQ(r.moments.count("NEW_HIGH_SCORE") > 0, r.total > best)
            << name << ": " << r.total << " against the best " << best;
        best = std::max(best, static_cast<double>(r.total));
        ASSERT_TRUE(until([] {
            auto* p = WebChain::homePlay();
            return p && p->visible();
        })) << name
            << ": back to Play";
        for (int i = 0; i < 120; ++i) chain->frame();
        expectBarFollowsTheCoins(name);
        EXPECT_EQ(record->maxScore(), best) << name;
        EXPECT_EQ(myRowScore(), qrx::MathUtil::number_format(static_cast<int>(best))) << name << ": the player's row";
        shot("web-walk-home-" + std::to_string(n + 1) + ".png");
    }

    // The panel's Play draws its caption in its middle: the white of the
    // letters across the button's middle row is centred on it.
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    const auto face = play->getBounds(chain->stage.get());
    const auto homeShot = shot("web-walk-play.png");
    double left = -1, right = -1;
    for (double y = face.y + face.height * 0.35; y < face.y + face.height * 0.65; y += 2)
        for (double x = face.x + 2; x < face.x + face.width - 2; ++x)
            if (const uint32_t p = homeShot.at(x, y);
                (p >> 16 & 0xFF) > 230 && (p >> 8 & 0xFF) > 230 && (p & 0xFF) > 230) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    ASSERT_GE(left, 0) << "Play's caption is drawn";
    EXPECT_NEAR((left + right) / 2, face.x + face.width / 2, 8) << "Play's caption is centred";

    // ---- A free gift: the picker shows its items' pictures; Send goes to the page.
    auto* home = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get());
    ASSERT_TRUE(home);
    auto gifts = home->getChildByName(qrx::McHome_Web::GIFTS);
    ASSERT_TRUE(gifts && gifts->visible());
    tap(*gifts);
    auto picker = whenUp<qrx::SendGiftDialog>();
    ASSERT_TRUE(picker && picker->gift1 && picker->gift1->sendBtn);
    ASSERT_TRUE(until([&] { return picker->gift1->itemImage && picker->gift1->itemImage->numChildren() > 0; }, 10))
        << "the gift's picture arrives";
    for (int i = 0; i < 10; ++i) chain->frame();
    const auto pickerShot = shot("web-walk-picker.png");
    const auto icon = picker->gift1->itemImage->getChildAt(0)->getBounds(chain->stage.get());
    ASSERT_GT(icon.width, 8);
    const auto panelAt = picker->gift1->getBounds(chain->stage.get());
    EXPECT_GT(gap(pickerShot.at(icon.x + icon.width / 2, icon.y + icon.height / 2),
                  pickerShot.at(panelAt.x + 2, panelAt.y + panelAt.height / 2)),
              60)
        << "the picture is drawn over the slot";
    const auto sends = chain->page().callsOf("requestSend");
    tap(*picker->gift1->sendBtn);
    auto selector = whenUp<qrx::MFSDialog>();
    ASSERT_TRUE(selector);
    ASSERT_TRUE(until([&] { return selector->friendListLoaded() && !selector->candidateIds().empty(); }));
    auto items = selector->list->displayedItems();
    ASSERT_FALSE(items.empty());
    auto row = std::dynamic_pointer_cast<qrx::MFSListItem>(items.front());
    ASSERT_TRUE(row && row->checkBox && selector->btn_ok);
    tap(*row->checkBox);
    tap(*selector->btn_ok);
    EXPECT_TRUE(until([&] { return chain->page().callsOf("requestSend") > sends && !selector->sentIds().empty(); }))
        << "the gift went through the page";
    ASSERT_TRUE(selector->closeBtn);
    tap(*selector->closeBtn);
    ASSERT_TRUE(until([] { return !webwalk::active<qrx::MFSDialog>(); }));

    // ---- The week turns over: the page resets its table and the week's best
    // is 0 again, so the next round, however short, is the new week's best.
    // The run loop's own turns: the stage's frame reaches every listener, the
    // side panel's countdown, which watches the week's end, among them.
    auto turn = [this] {
        auto& sched = platform::Scheduler::current();
        platform::NetworkPump::getInstance().poll(2);
        sched.advance(17);
        sched.drainLater();
        chain->stage->frame();
        sched.drainLater();
    };
    for (int i = 0; i < 30; ++i) turn();
    const double weekEnd = qrx::DAPI::getLeaderboardResetTime() * 1000;
    advance(static_cast<int64_t>(weekEnd - engine::GlobalEngine::serverTime()) + 60000);
    for (int i = 0; i < 600 && qrx::Player::record()->maxScore() != 0; ++i) turn();
    ASSERT_EQ(qrx::Player::record()->maxScore(), 0) << "the week's best is reset";
    EXPECT_EQ(record->maxScoreValidation.value_or(""), "0");
    EXPECT_EQ(myRowScore(), "") << "the player's row waits for the new week's first round";
    const auto fresh = playRound(true, "the new week's round");
    ASSERT_GT(fresh.total, 0);
    EXPECT_LT(fresh.total, best) << "a lower score than last week's best";
    EXPECT_TRUE(fresh.moments.count("NEW_HIGH_SCORE")) << "is still the new week's best";
    EXPECT_EQ(record->maxScore(), fresh.total);
}
