// A new player's first evening with the browser edition, through the real
// start-up on the loopback services (as scripts/play runs it), in a
// 760 x 600 window with the page's dialogs waiting for presses: the guided
// round with its gems drawn, three rounds after it, each hailed as the
// week's best only when it is one and each score dialog's rewards flying to
// the bar's icons, a free gift whose picker shows its items, a cover's coins
// collected, and a week turning over, which clears the week's best; in
// English and in Japanese. At each step the window's pixels are checked
// beside the state (QRX_KEEP_SHOT_DIR keeps the pictures for a person to
// look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Models/PlayerData.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/GuidedLessons.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WebPlayServices.h"
#include "support/WebSteps.h"
#include "support/WebWindowTest.h"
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

class FirstRunWalk : public qrxtest::WebWindowTest<>, protected qrxtest::WebPlayServices {
protected:
    void SetUp() override {
        WebWindowTest::SetUp();
        if (!IsSkipped()) startServices();
    }
    /// `locale`: the executable's --locale ("" for the page's own).
    void start(const std::string& locale = "") {
        qrxtest::seedRoundDraws();
        shotPrefix = locale.empty() ? "" : locale + "-";
        Json s = playSettings();
        s["dialogs"] = "window";
        chain = std::make_unique<WebChain>(s, true, std::filesystem::path{}, locale);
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
        auto s = qrxtest::takeShot(*window, shotPrefix + name);
        EXPECT_TRUE(s) << name;
        return s ? *s : qrxtest::Shot{};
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

    /// From the guided round's first lesson after the welcome to the home:
    /// the lessons, the round, the wall, the share, the level-up when the
    /// round reached a level, and the energy offer. With `xp` the player's
    /// experience is set once the last lesson closes, the clock runs down
    /// soon after and the round adds no gems. Keeps the level-up dialog's
    /// drawn level in `levelShown`.
    void guidedRoundToTheOffer(std::optional<double> xp = std::nullopt) {
        ASSERT_TRUE(webwalk::takeTheLessons(*chain));
        if (xp) qrx::Global::player->setXp(*xp);
        coinsBeforeTheRoundEnd = qrx::Player::record()->gold();
        for (int frames = 0; frames < 6000 && !webwalk::active<qrx::MFSWallDialog>(); ++frames) {
            chain->frame();
            // With `xp` the experience is all the round ends with: its gems count none.
            if (xp && frames > 60) GemBoxModel::kalithGemNumber = 0;
            if (frames % 6 || qrx::Global::gameBoard->GameState() != qrx::GameBoard::GAME_STARTED ||
                qrx::GemBoxState::inInitializing)
                continue;
            if (xp && frames > 60 && GemBoxModel::timeLeft > 1) GemBoxModel::timeLeft = 1;
            if (const auto* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain->stage, *t);
        }
        auto wall = whenUp<qrx::MFSWallDialog>();
        ASSERT_TRUE(wall && wall->okBtn) << "the wall after the guided round";
        tap(*wall->okBtn);
        auto share = whenUp<qrx::FtueShare>();
        ASSERT_TRUE(share && share->shareBtn);
        tap(*share->shareBtn);
        // The level-up, when there is one, comes before the offer.
        std::shared_ptr<qrx::OutOfEnergyDialog> offer;
        ASSERT_TRUE(until([&] {
            if (auto l = webwalk::active<qrx::LevelUpDialog>();
                l && l->stage() && l->levelMC && l->levelMC->itemValueTxt && l->levelMC->itemValueTxt->stage()) {
                levelShown = l->levelMC->itemValueTxt->text();
            }
            return (offer = webwalk::active<qrx::OutOfEnergyDialog>()) && offer->stage();
        })) << "the energy offer ends the guided round";
        for (int i = 0; i < 90; ++i) chain->frame();
        ASSERT_TRUE(offer->okBtn);
        tap(*offer->okBtn);
        ASSERT_TRUE(until([] { return WebChain::homeShown(); }));
    }

    std::string shotPrefix;  ///< before each picture's name: the locale walked
    double coinsBeforeTheRoundEnd = 0;
    std::string levelShown;  ///< the level the tutorial's level-up drew; "" when none showed

    /// Every landed copy ended on a drawn icon of the bar, and the coins flew.
    template <class Flights>
    void expectFlightsEndOnTheBarsIcons(const Flights& flights, const std::string& when) {
        auto hud = qrx::HUD::current();
        ASSERT_TRUE(hud) << when;
        std::vector<platform::Rectangle> icons;
        for (const char* kind :
             {qrx::HUD::GOLD_ICON, qrx::HUD::XP_ICON, qrx::HUD::TREASURE1_ICON, qrx::HUD::TREASURE2_ICON})
            if (auto icon = hud->getDisplayObjct(kind); icon && drawn(*icon))
                icons.push_back(icon->getBounds(chain->stage.get()));
        int landed = 0;
        for (const auto& [raw, seen] : flights) {
            const auto copy = seen.first.lock();
            if (copy && copy->parent()) continue;  // not a flight: it stays
            ++landed;
            const auto& at = seen.second;
            // The last frame seen is one frame short of the end: a few pixels.
            const bool onIcon = std::any_of(icons.begin(), icons.end(), [&](const platform::Rectangle& b) {
                return b.width > 4 && b.height > 4 && at.x >= b.x - 10 && at.x <= b.x + b.width + 10 &&
                       at.y >= b.y - 10 && at.y <= b.y + b.height + 10;
            });
            EXPECT_TRUE(onIcon) << when << ": a reward ends at " << at.x << "," << at.y << ", on no drawn icon";
        }
        EXPECT_GE(landed, 4) << when << ": the coins fly to the bar";
        ASSERT_TRUE(hud->goldIcon && drawn(*hud->goldIcon)) << when << ": the bar's coin icon is drawn";
    }
    /// On the stage, in a shown chain of parents, with a size.
    static bool drawn(const platform::DisplayObject& o) {
        if (!o.stage() || !o.visible() || o.alpha() <= 0 || o.width() <= 0 || o.height() <= 0) return false;
        for (auto* p = o.parent(); p; p = p->parent())
            if (!p->visible() || p->alpha() <= 0) return false;
        return true;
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
        // The copies the tally flies to the bar leave from the stage's top
        // when they land: each is last seen where its flight ended.
        auto* top = qrx::Global::stage;
        std::set<const platform::DisplayObject*> before;
        for (int i = 0; i < top->numChildren(); ++i) before.insert(top->getChildAt(i).get());
        std::map<const platform::DisplayObject*, std::pair<std::weak_ptr<platform::DisplayObject>, platform::Point>>
            flights;
        EXPECT_TRUE(until([&] {
            for (int i = 0; i < top->numChildren(); ++i)
                if (auto c = top->getChildAt(i); !before.count(c.get()))
                    flights[c.get()] = {c, platform::Point{c->x(), c->y()}};
            return score->finished();
        })) << name
            << ": the score dialog tallies and finishes";
        if (!score->finished()) shot("web-walk-stalled.png");
        EXPECT_EQ(score->scoreTxt->text(), qrx::MathUtil::number_format(r.total)) << name << ": the tally's total";
        expectFlightsEndOnTheBarsIcons(flights, name);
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
};

class WebFirstRunWalk : public FirstRunWalk, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(WebFirstRunWalk, TheGuidedRoundThreeRoundsAGiftAndAWeekTurningOver) {
    start(GetParam());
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
    const auto a = webwalk::centreOf(*group[0]), b = webwalk::centreOf(*group[1]), c = webwalk::centreOf(*other);
    EXPECT_LT(gap(guided.at(a.x, a.y), guided.at(b.x, b.y)), 60) << "two gems of one colour draw alike";
    EXPECT_GT(gap(guided.at(a.x, a.y), guided.at(c.x, c.y)), 60)
        << "gems of two colours draw apart: the grid is drawn under the tips";
    // The side panel waits for the home: it covers nothing of the round.
    auto* panel = qrx::LeaderBoard3::getInstance();
    EXPECT_TRUE(!panel || !panel->stage() || !panel->visible()) << "no side panel over the guided round";

    // The lessons, the round, the wall, the share, the level and the energy offer.
    ASSERT_NO_FATAL_FAILURE(guidedRoundToTheOffer());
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

    // ---- A friend who plays without a score: the cover's send, then its
    // collect, whose coins the bar shows at once.
    qrx::LB3ViralCover* cover = nullptr;
    if (auto* lb = qrx::LeaderBoard3::getInstance(); lb && lb->boardScore())
        for (int s = 0; s < qrx::LeaderBoard3::SLOT_NUM && !cover; ++s)
            if (auto* r = lb->boardScore()->row(s); r && r->visible())
                if (auto* v = dynamic_cast<qrx::LB3ViralCover*>(r->viral_cover.get());
                    v && drawn(*v) && v->btn_send && v->btn_send->visible())
                    cover = v;
    ASSERT_TRUE(cover) << "a friend's cover on the weekly tab";
    const auto coverSends = chain->page().callsOf("requestSend");
    tap(*cover->btn_send);
    ASSERT_TRUE(until([&] {
        return chain->page().callsOf("requestSend") > coverSends && cover->btn_collect && cover->btn_collect->visible();
    })) << "the cover's send went through the page";
    for (int i = 0; i < 30; ++i) chain->frame();
    const double coins = record->gold();
    tap(*cover->btn_collect);
    for (int i = 0; i < 30; ++i) chain->frame();
    EXPECT_EQ(record->gold(), coins + qrx::LB3ViralCover::BONUS);
    auto hud = qrx::HUD::current();
    ASSERT_TRUE(hud && hud->goldTxt);
    EXPECT_EQ(hud->goldTxt->text(), qrx::MathUtil::number_format(static_cast<int>(coins) + qrx::LB3ViralCover::BONUS))
        << "the bar shows the cover's coins";

    // ---- Below its cap the energy's timer runs beside its count, not over it.
    record->setEnergy(1);
    qrx::PlayerManager::send(qrx::PlayerEvent::HUD_DATA_CHANGED);
    ASSERT_TRUE(until([&] { return hud->timeTxt && drawn(*hud->timeTxt) && !hud->timeTxt->text().empty(); }, 5))
        << "the energy timer shows";
    ASSERT_TRUE(hud->energyTxt && drawn(*hud->energyTxt));
    const auto timer = hud->timeTxt->getBounds(chain->stage.get());
    const auto count = hud->energyTxt->getBounds(chain->stage.get());
    EXPECT_TRUE(timer.y >= count.y + count.height || timer.y + timer.height <= count.y ||
                timer.x >= count.x + count.width || timer.x + timer.width <= count.x)
        << "timer " << timer.x << "," << timer.y << " " << timer.width << "x" << timer.height << " over the count "
        << count.x << "," << count.y << " " << count.width << "x" << count.height;
    record->setEnergy(100);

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

INSTANTIATE_TEST_SUITE_P(Locales, WebFirstRunWalk, ::testing::Values("en_US", "ja_JP"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The guided round's level-up announces the level the round reached and pays
// its awards once; a round short of level 2 announces none and pays nothing.
struct GuidedLevel {
    const char* name;
    double xp;          ///< the player's experience at the round's end
    const char* shown;  ///< the level drawn on the level-up; "" for none
    int awards;         ///< the coins the level pays
};

class WebGuidedLevelUp : public FirstRunWalk, public ::testing::WithParamInterface<GuidedLevel> {};

TEST_P(WebGuidedLevelUp, AnnouncesOnlyALevelReachedAndPaysItOnce) {
    const auto& c = GetParam();
    start();
    ASSERT_TRUE(until([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }));
    auto welcome = whenUp<qrx::WelcomeDialog>();
    ASSERT_TRUE(welcome && welcome->btn);
    tap(*welcome->btn);
    ASSERT_TRUE(until([] { return GemBoxModel::clickable(); }));
    ASSERT_NO_FATAL_FAILURE(guidedRoundToTheOffer(c.xp));
    EXPECT_EQ(levelShown, c.shown);
    EXPECT_EQ(qrx::Player::record()->level(), *c.shown ? std::atoi(c.shown) : 1);
    const auto& round = qrx::RoundRewards::lastGrant();
    EXPECT_EQ(qrx::Player::record()->gold(), coinsBeforeTheRoundEnd + round.coins + c.awards)
        << "the round's coins and the level's awards, once";
    chain->settleLanding();
    expectBarFollowsTheCoins("after the guided round");
}

INSTANTIATE_TEST_SUITE_P(Cases, WebGuidedLevelUp,
                         ::testing::Values(GuidedLevel{"ShortOfLevel2", 19, "", 0},
                                           GuidedLevel{"ReachesLevel2", 25, "2", 140}),
                         [](const ::testing::TestParamInfo<GuidedLevel>& p) { return std::string(p.param.name); });
