// The browser edition's social side as a player meets it, through the real
// start-up on the loopback social service (its data service and the game
// server) with the page's dialogs waiting for presses: gifts, invitations
// and item requests through the page's request dialog, the
// friends cooled down or freed, the prize bar paying for gifts friends
// accepted, and the mystery-gift selector rolled on landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Models/PlayerData.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"
#include "support/CorvaneTestService.h"
#include "support/ProcessReset.h"
#include "support/SocialTestService.h"
#include "support/WebChain.h"
#include "support/WebPlayServices.h"
#include "support/WebRoutes.h"
#include "support/WebSteps.h"

namespace {

using Json = nlohmann::ordered_json;
using qrxtest::WebChain;

class WebSocialWalk : public ::testing::Test, protected qrxtest::ProcessReset, protected qrxtest::WebPlayServices {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        startServices();
    }
    void TearDown() override {
        chain.reset();
        qrx::MathUtil::setRuntimeRandomSource(nullptr);
    }
    /// A returning player's start on the settings scripts/play writes, the
    /// page's dialogs waiting for presses; on to the home page. `draw` holds
    /// the roll tables' draw (low: the landing rolls nothing).
    void start(double draw = 0.05) {
        qrx::MathUtil::setRuntimeRandomSource([draw] { return draw; });
        Json s = playSettings();
        s["launchParameters"]["skipFtue"] = true;
        s["dialogs"] = "window";
        chain = std::make_unique<WebChain>(s);
        chain->pollNetwork = true;
        ASSERT_TRUE(chain->app) << chain->error;
        ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown() && qrx::Global::player; }, 3000));
        ASSERT_TRUE(webwalk::takeTheDayBonus(*chain));
        for (int i = 0; i < 60; ++i) chain->frame();
    }
    template <class T>
    static std::shared_ptr<T> active() {
        return webwalk::active<T>();
    }
    template <class T>
    std::shared_ptr<T> whenUp(int limit = 900) {
        return webwalk::whenUp<T>(*chain, limit);
    }
    void tap(const platform::DisplayObject& o) { webwalk::tap(*chain, o); }
    /// Presses one of the home page's own buttons.
    bool pressHome(const char* name) {
        auto* home = dynamic_cast<platform::DisplayObjectContainer*>(qrx::Global::ui->homePage().get());
        auto b = home ? home->getChildByName(name) : nullptr;
        if (!b || !b->visible()) return false;
        tap(*b);
        return true;
    }
    bool pressOnPage(const std::string& button) { return webwalk::pressOnPage(*chain, button); }
    /// The selector the picker's first gift opens, its friends loaded.
    std::shared_ptr<qrx::MFSDialog> giftSelectorFromTheHome() {
        if (!pressHome(qrx::McHome_Web::GIFTS)) return nullptr;
        auto picker = whenUp<qrx::SendGiftDialog>();
        if (!picker || !picker->gift1 || !picker->gift1->sendBtn) return nullptr;
        tap(*picker->gift1->sendBtn);
        return loadedSelector();
    }
    std::shared_ptr<qrx::MFSDialog> loadedSelector() {
        auto d = whenUp<qrx::MFSDialog>();
        if (!d || !chain->runUntil([&] { return d->friendListLoaded() && !d->candidateIds().empty(); }, 900))
            return nullptr;
        return d;
    }
    /// Ticks the first `n` friends the list shows; their ids.
    std::vector<std::string> tick(qrx::MFSDialog& d, size_t n) {
        std::vector<std::string> ids;
        for (size_t i = 0; i < n; ++i) {
            auto items = d.list->displayedItems();
            if (items.empty()) break;
            auto row = std::dynamic_pointer_cast<qrx::MFSListItem>(items.front());
            if (!row) break;
            ids.push_back(row->data().uid);
            tap(*row->checkBox);
        }
        return ids;
    }
    double flag(const std::string& name) const {
        const auto f = qrx::Global::player->getFlag(name);
        return f.is_number() ? f.get<double>() : 0;
    }
    /// Grants the player one accepted gift at the data service, as the
    /// service does when a friend takes one.
    void acceptedGift() {
        svc->dataService()->grantDelta(
            routes.seed().me.qid, "reward",
            Json{{"dataClassName", "Game.Models::RewardDeltaBlob"}, {"itemName", "gift_meter"}, {"itemCount", 1}}
                .dump());
    }

    std::unique_ptr<WebChain> chain;
};

}  // namespace

// Gifts on the home page: the picker, its first gift's Send, three friends
// ticked in the selector and Send; the page's request dialog takes them on
// its Send. The three are cooled down and the selector leaves them out the
// next time it opens.
TEST_F(WebSocialWalk, AGiftToChosenFriendsGoesThroughThePageAndCoolsThemDown) {
    start();
    auto d = giftSelectorFromTheHome();
    ASSERT_TRUE(d);
    const auto chosen = tick(*d, 3);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(d->chosenIds().size(), 3u);
    ASSERT_TRUE(d->btn_ok && d->btn_ok->enabled());
    tap(*d->btn_ok);
    ASSERT_TRUE(chain->runUntil([&] { return chain->page().openDialog() == "request"; }, 600))
        << "the send key came and the page was asked";
    for (const auto& uid : chosen)
        EXPECT_GT(flag(qrx::MFSManager::TIME_LIMIT_FLAG_PREFIX_0 + uid), 0) << uid << " stamped while sending";
    ASSERT_TRUE(pressOnPage("pageButton0"));
    ASSERT_TRUE(chain->runUntil([&] { return d->sentIds().size() == 3; }, 600));
    const auto& sent = chain->page().calls();
    const auto request = std::find_if(sent.begin(), sent.end(), [](const auto& c) { return c.name == "requestSend"; });
    ASSERT_NE(request, sent.end());
    EXPECT_EQ(request->args[0], Json(chosen));
    EXPECT_EQ(request->args[1], qrx::GiftRequest::GIFT_REQUEST);
    for (const auto& uid : chosen)
        EXPECT_FALSE(
            qrx::Global::mfsManager->isFriendEligibleForRequest(uid, qrx::MFSManager::TIME_LIMIT_FLAG_PREFIX_0))
            << uid;
    ASSERT_TRUE(d->closeBtn);
    tap(*d->closeBtn);
    ASSERT_TRUE(chain->runUntil([] { return !active<qrx::MFSDialog>(); }, 600));

    auto again = giftSelectorFromTheHome();
    ASSERT_TRUE(again);
    for (const auto& uid : chosen) {
        const auto ids = again->candidateIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), uid), 0) << uid << " is cooling down";
    }
}

// Invite on the home page: two friends ticked and Send, then Cancel on the
// page's dialog. The cancel frees them: no cooldown, still offered.
TEST_F(WebSocialWalk, AnInvitationCancelledOnThePageFreesTheFriends) {
    start();
    ASSERT_TRUE(pressHome(qrx::McHome_Web::INVITE));
    auto d = loadedSelector();
    ASSERT_TRUE(d);
    const std::string prefix = d->cooldownPrefix();
    const auto chosen = tick(*d, 2);
    ASSERT_EQ(chosen.size(), 2u);
    tap(*d->btn_ok);
    ASSERT_TRUE(chain->runUntil([&] { return chain->page().openDialog() == "request"; }, 600));
    for (const auto& uid : chosen) EXPECT_GT(flag(prefix + uid), 0) << uid;
    ASSERT_TRUE(pressOnPage("pageButton1"));
    ASSERT_TRUE(chain->runUntil([&] { return flag(prefix + chosen[0]) == 0; }, 600));
    for (const auto& uid : chosen) {
        EXPECT_EQ(flag(prefix + uid), 0) << uid;
        EXPECT_TRUE(qrx::Global::mfsManager->isFriendEligibleForRequest(uid, prefix));
    }
    EXPECT_TRUE(d->sentIds().empty());
}

// The store's Ask for energy (the store opened as the HUD's treasure
// drop-down opens it): the selector of an item request, two friends and
// Send; the page's dialog takes it, and the two are cooled down for asks.
TEST_F(WebSocialWalk, AnItemRequestFromTheStoreGoesThroughThePage) {
    start();
    qrx::UI::showShopDialog("hud", qrx::ShopDialog::BUY_ENERGY);
    auto store = whenUp<qrx::ShopDialog>();
    ASSERT_TRUE(store && store->askBtn);
    tap(*store->askBtn);
    auto d = loadedSelector();
    ASSERT_TRUE(d);
    const std::string prefix = d->cooldownPrefix();
    const auto chosen = tick(*d, 2);
    ASSERT_EQ(chosen.size(), 2u);
    tap(*d->btn_ok);
    ASSERT_TRUE(chain->runUntil([&] { return chain->page().openDialog() == "request"; }, 600));
    ASSERT_TRUE(pressOnPage("pageButton0"));
    ASSERT_TRUE(chain->runUntil([&] { return d->sentIds().size() == 2; }, 600));
    const auto& calls = chain->page().calls();
    const auto request =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "requestSend"; });
    ASSERT_NE(request, calls.end());
    EXPECT_EQ(request->args[1], qrx::ItemRequest::GAMEITEM_REQUEST);
    EXPECT_EQ(request->args[0], Json(chosen));
    for (const auto& uid : chosen)
        EXPECT_FALSE(qrx::Global::mfsManager->isFriendEligibleForRequest(uid, prefix)) << uid;
}

// The landing's day bonus shares by default: its OK composes the story at
// the game server and opens the page's feed dialog, whose Post the start
// pressed (the landing is passed in start()).
TEST_F(WebSocialWalk, TheDayBonusSharePostsThroughThePagesFeedDialog) {
    start();
    ASSERT_EQ(chain->page().callsOf("determinePermission"), 1u);
    ASSERT_FALSE(routes.feedCalls().empty());
    EXPECT_NE(routes.feedCalls().at(0).dump().find("daily_bonus"), std::string::npos) << routes.feedCalls().at(0);
    EXPECT_EQ(chain->page().openDialog(), "") << "posted and closed";
}

// Six gifts friends accepted wait at the data service; the start collects
// them with the page's token, and the gift selector's prize bar pays the
// shipped tiers they reach (coins at 3, energy at 6, not cash at 10) once,
// before its run.
TEST_F(WebSocialWalk, ThePrizeBarPaysForGiftsFriendsAccepted) {
    for (int i = 0; i < 6; ++i) acceptedGift();
    start();
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::player->numOfGiftAcceptedByFriend() == 6; }, 900))
        << "the accepted gifts came from the data service";
    EXPECT_TRUE(svc->dataService()->deltas(routes.seed().me.qid).empty());
    qrx::Player::record()->setEnergy(10);  // room below the full bar for the energy tier
    const double gold = qrx::Global::player->gold(), energy = qrx::Global::player->energy(),
                 cash = qrx::Global::player->cash();
    auto d = std::dynamic_pointer_cast<qrx::MFSWithPrizeDialog>(giftSelectorFromTheHome());
    ASSERT_TRUE(d) << "the gift selector carries the prize bar";
    EXPECT_EQ(qrx::Global::player->gold(), gold + 200);
    EXPECT_EQ(qrx::Global::player->energy(), energy + 5);
    EXPECT_EQ(qrx::Global::player->cash(), cash);
    EXPECT_EQ(qrx::Global::player->oldNumOfGiftAcceptedByFriend(), 6);
    ASSERT_TRUE(chain->runUntil([&] { return !d->prizeAnimationPlaying(); }, 400));
    EXPECT_NEAR(d->barWidth(), d->endWidth(), 0.01);
    tap(*d->closeBtn);
    ASSERT_TRUE(chain->runUntil([] { return !active<qrx::MFSDialog>(); }, 600));
    auto again = std::dynamic_pointer_cast<qrx::MFSWithPrizeDialog>(giftSelectorFromTheHome());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->prizeAnimationPlaying());
    EXPECT_EQ(qrx::Global::player->gold(), gold + 200) << "paid once";
}

// A returning player's landing rolls the mystery gift (the roll's draw held
// high): once the page's inbox has closed, the mystery-gift selector comes
// up on the home page by itself.
TEST_F(WebSocialWalk, ALandingRollBringsTheMysteryGiftSelector) {
    start(0.95);
    auto d = loadedSelector();
    ASSERT_TRUE(d) << "no selector rolled on landing";
    EXPECT_EQ(chain->page().callsOf("displayInbox"), 1u);
    EXPECT_EQ(d->counterKind(), "mystery_gift");
}
