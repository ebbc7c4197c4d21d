// The extra-time offers at time-up on their shipped art, shown the way the
// time-up component shows them and pressed on the stage: what each kind
// shows, the two seconds without buttons, one spend however often Buy is
// pressed, the seconds told after the slide, and a short purchase first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Popups/PopupsFixture.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"
#include "support/DialogPhone.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"
#include "support/TestWiring.h"

namespace {

using qrx::BuyTimeDialog_iOS_iPhone;
using qrx::ExtraTimeOffer;

struct BuyTimeOfferTest : popuptest::PopupsFixture {
    BuyTimeOfferTest() {
        // The phone's registry and scheduler, as the running phone game has them.
        qrx::Global::uiManager = std::make_shared<qrx::UIManager_iOS_iPhone>();
        if (!qrx::PopupManager::hasInstance())
            qrx::PopupManager::setInstance([] { return std::make_shared<qrx::PopupManager_iOS_iPhone>(); });
        qrx::ExtraTimeOffers::install(qrxtest::wiringKey(), std::make_shared<qrx::BuyTimeOffers_iOS_iPhone>());
        record().setKeyValue("cash", 20);
    }
    ~BuyTimeOfferTest() override {
        qrx::ExtraTimeOffers::install(qrxtest::wiringKey(), nullptr);
        qrx::Global::uiManager = nullptr;
    }

    /// Shows `o` through the installed offers; the popup the player sees.
    std::shared_ptr<BuyTimeDialog_iOS_iPhone> show(ExtraTimeOffer o) {
        told.clear();
        counts.clear();
        qrx::ExtraTimeOffers::get().oldShowDialog(o, [this](int s) { told.push_back(s); });
        EXPECT_TRUE(qrx::ExtraTimeOffers::get().isDialogDisplayed(o.dialogName)) << o.dialogName;
        return std::dynamic_pointer_cast<BuyTimeDialog_iOS_iPhone>(
            qrx::UIManager::getInstance().getSingleDialog(o.className));
    }
    static ExtraTimeOffer offer(const std::string& kind, int ordinal = 1) {
        ExtraTimeOffer o;
        o.dialogName = kind;
        o.className = kind == ExtraTimeOffer::PASS_LAST ? "BuyTimeToPassLast_iOS_iPhone" : kind;
        o.roundScore = 1200;
        o.weeklyBest = 1200;
        o.superKalithDepth = 7;
        o.currentDepth = 12;
        o.friendRecord = {"friend-7", "ann", 1000};
        o.seconds = 10;
        o.price = 5;
        o.ordinal = ordinal;
        return o;
    }
    static std::string text(const std::shared_ptr<platform::TextField>& t) { return t ? t->text() : "<none>"; }

    std::vector<int> told;
};

TEST_F(BuyTimeOfferTest, EachKindShowsItsDataAndNoButtonsForTwoSeconds) {
    struct Case {
        std::string kind;
        const char* phylum;
        std::function<void(qrx::BuyTimeDialog_iOS_iPhone&)> check;
    } cases[] = {
        {ExtraTimeOffer::PASS_LAST, "high_score",
         [this](BuyTimeDialog_iOS_iPhone& d) {
             auto& p = dynamic_cast<qrx::BuyTimeToPassLast_iOS_iPhone&>(d);
             EXPECT_EQ(text(p.myScoreTxt), "1,200");
             EXPECT_EQ(text(p.lastScoreTxt), "1,200");
             EXPECT_EQ(text(p.myNameTxt), localizer->t("Dialogs", "UI_Dialog_LeaderBoard_Anonymous_Displayed_Name"));
         }},
        {ExtraTimeOffer::PASS_FRIEND, "pass_friend",
         [](BuyTimeDialog_iOS_iPhone& d) {
             auto& p = dynamic_cast<qrx::BuyTimeToPassFriend_iOS_iPhone&>(d);
             EXPECT_EQ(text(p.friendNameTxt), "ann");
             EXPECT_EQ(text(p.friendScoreTxt), "1,000");
             EXPECT_EQ(text(p.myNameTxt), "Me") << "logged out";
             EXPECT_NE(text(p.tipTxt).find("ann"), std::string::npos) << text(p.tipTxt);
             EXPECT_EQ(p.friendQid(), "friend-7");
         }},
        {ExtraTimeOffer::COLLECT_SUPER_KALITH, "super_kalith",
         [](BuyTimeDialog_iOS_iPhone& d) {
             auto& p = dynamic_cast<qrx::BuyTimeToCollectSuperKalith_iOS_iPhone&>(d);
             // 7 rows: raised to 8, two on: 10 rows, (10 - 4) x 10, in the HUD's unit.
             EXPECT_EQ(text(p.kalithDepth), "60 ft");
             EXPECT_EQ(text(p.myDepth), "80 ft");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto d = show(offer(c.kind));
        ASSERT_TRUE(d && d->buyButton && d->close_Btn && d->timeTxt && d->tipTxt);
        EXPECT_EQ(d->dialogName(), c.kind);
        EXPECT_EQ(text(d->timeTxt), "+10");
        EXPECT_EQ(text(d->unitTxt), "s");
        EXPECT_EQ(d->buyButton->text(), "5");
        EXPECT_NE(text(d->titleTxt), "title");
        EXPECT_EQ(text(d->tipTxt).find('{'), std::string::npos) << text(d->tipTxt);
        c.check(*d);
        EXPECT_EQ(counts, std::vector<std::string>{std::string("extra_time/first_extra/") + c.phylum + "/appear"});
        // For two seconds neither button is there to press.
        run(1900);
        EXPECT_FALSE(d->buyButton->visible());
        EXPECT_FALSE(d->close_Btn->visible());
        qrxtest::pressOn(*d->buyButton);
        qrxtest::pressOn(*d->close_Btn);
        run(50);
        EXPECT_DOUBLE_EQ(player().cash(), 20);
        EXPECT_NE(d->parent(), nullptr) << "still up";
        run(200);
        EXPECT_TRUE(d->buyButton->visible());
        EXPECT_TRUE(d->close_Btn->visible());
        ASSERT_TRUE(qrxtest::pressOn(*d->close_Btn));
        run(600);
        EXPECT_EQ(told, std::vector<int>{0});
        EXPECT_EQ(d->parent(), nullptr);
    }
    // 7 and 8 rows are both shown as 10 rows down; the target is always even.
    for (auto [rows, target] : {std::pair{7, 10}, {8, 10}, {1, 4}, {2, 4}})
        EXPECT_EQ(qrx::BuyTimeToCollectSuperKalith_iOS_iPhone::targetDepth(rows), target) << rows;
}

// Presses on Buy and close while the popup slides out are the same answer:
// one spend, one callback with the seconds, and only once it has slid away.
TEST_F(BuyTimeOfferTest, TwoPressesSpendOnceAndTheSecondsComeAfterTheSlide) {
    auto d = show(offer(ExtraTimeOffer::PASS_FRIEND, 2));
    ASSERT_TRUE(d);
    run(2100);
    ASSERT_TRUE(qrxtest::pressOn(*d->buyButton));
    EXPECT_DOUBLE_EQ(player().cash(), 15);
    qrxtest::pressOn(*d->buyButton);
    run(100);
    qrxtest::pressOn(*d->buyButton);
    qrxtest::pressOn(*d->close_Btn);
    EXPECT_DOUBLE_EQ(player().cash(), 15) << "one spend";
    run(300);
    EXPECT_TRUE(told.empty()) << "not before the slide has ended";
    run(300);
    EXPECT_EQ(told, std::vector<int>{10});
    EXPECT_EQ(d->secondsBought(), 10);
    EXPECT_EQ(counts, (std::vector<std::string>{"extra_time/second_extra/pass_friend/appear",
                                                "extra_time/second_extra/pass_friend/accept"}));
    // The next showing starts afresh.
    d = show(offer(ExtraTimeOffer::PASS_FRIEND, 3));
    EXPECT_EQ(d->secondsBought(), 0);
    run(2100);
    ASSERT_TRUE(qrxtest::pressOn(*d->buyButton));
    run(600);
    EXPECT_EQ(told, std::vector<int>{10});
    EXPECT_DOUBLE_EQ(player().cash(), 10);
    EXPECT_EQ(counts.back(), "extra_time/third_extra/pass_friend/accept");
}

// Too little cash: the covering pack on the phone's prompt first; once
// bought, Buy goes on and spends, counted as one press.
TEST_F(BuyTimeOfferTest, ShortCashBuysThePackThenSpends) {
    qrxtest::DialogPhone device;
    std::function<void(bool)> pending;
    std::vector<std::string> bought;
    qrx::DirectPurchaseManager::Store store;
    store.packs = [](bool) { return std::vector<qrx::DirectPurchaseManager::Pack>{{"cash_1", 1}, {"cash_10", 10}}; };
    store.buy = [&](const qrx::DirectPurchaseManager::Pack& p, std::function<void(bool)> done) {
        bought.push_back(p.productId);
        pending = done;
    };
    qrx::DirectPurchaseManager::getInstance().setStore(store);
    record().setKeyValue("cash", 3);
    auto d = show(offer(ExtraTimeOffer::COLLECT_SUPER_KALITH));
    ASSERT_TRUE(d);
    run(2100);
    // Declined prompt: the popup stays with both buttons.
    ASSERT_TRUE(qrxtest::pressOn(*d->buyButton));
    ASSERT_TRUE(qrx::NativeDialog::current());
    qrx::NativeDialog::answer(false);
    EXPECT_NE(d->parent(), nullptr);
    EXPECT_TRUE(d->buyButton->visible());
    EXPECT_DOUBLE_EQ(player().cash(), 3);
    // Accepted: 2 missing, the 10 pack is the smallest above.
    ASSERT_TRUE(qrxtest::pressOn(*d->buyButton));
    ASSERT_TRUE(qrx::NativeDialog::current());
    qrx::NativeDialog::answer(true);
    ASSERT_TRUE(pending);
    EXPECT_EQ(bought, std::vector<std::string>{"cash_10"});
    player().addCash(10, "qbill|pay");
    pending(true);
    EXPECT_DOUBLE_EQ(player().cash(), 8);
    run(600);
    EXPECT_EQ(told, std::vector<int>{10});
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "extra_time/first_extra/super_kalith/accept"), 2)
        << "one per press, none for the retry";
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "extra_time/first_extra/super_kalith/decline"), 0);
}

}  // namespace
