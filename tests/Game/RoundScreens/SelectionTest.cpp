#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItemExplain_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectedLock_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelected_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpUnlockTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "ScreensFixture.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"
#include "platform/display/TextField.h"

using qrx::PowerUpSelectionDialog_iOS_iPhone;
using Picks = std::vector<std::string>;

namespace {

class Selection : public screenstest::ScreensTest {
protected:
    Selection() {
        qrx::Defines::Offset_Ratio = 1.5;
        qrx::UI::SIZE_NORMAL = qrx::UI::Size{480, 720};
        dialog = platform::ArtLibrary::getInstance().createAs<PowerUpSelectionDialog_iOS_iPhone>(
            "PowerUpSelectionDialog_iOS_iPhone");
        EXPECT_TRUE(dialog) << "the selection's art did not build";
        if (!dialog) return;
        driver.stage().addChild(dialog);
        // Every power-up open: experience past the last unlock, and plenty of everything.
        record().setXp(1000);
        record().setGold(5000);
        record().setEnergy(25);
        player().collections.addCollection("treasure1", 10);
        player().collections.addCollection("treasure2", 10);
        economy = player().economyUpdate.add([this](const qrx::EconomyUpdate& u) {
            spends.push_back(u.currency + " " + std::to_string(static_cast<int>(u.amount)) + " " + u.goods + " " +
                             u.source);
        });
    }
    void openSlots() { player().setOption(qrx::Defines::HAS_PAID_PW_SLOT, true); }
    void show() {
        dialog->show();
        run(0.3);
    }
    /// A tap on the stage where the object is drawn, as the player's finger.
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    void pick(const std::string& type) {
        auto* item = dialog->itemOf(type);
        ASSERT_NE(item, nullptr) << type;
        tapOn(*item);
    }
    int t1() const { return qrx::Global::player->collections.getCollectableCount("treasure1"); }
    std::shared_ptr<PowerUpSelectionDialog_iOS_iPhone> dialog;
    std::vector<std::string> spends;
    platform::ScopedConnection economy;
};

}  // namespace

// Slots 2 and 3 open for a purchase stored on the device, the paid option,
// or a social login; otherwise the cover, the offer and the pointer show.
TEST_F(Selection, TheSlotLockFollowsPurchaseOptionAndLogin) {
    struct Case {
        const char* what;
        bool stored, option, loggedOn, open;
    };
    const Case cases[] = {{"nothing", false, false, false, false},
                          {"bought on this device", true, false, false, true},
                          {"paid option", false, true, false, true},
                          {"logged on", false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GlobalEngine::corvane->storage().setPersistentFileValue(
            qrx::PowerUpUnlockTipContainer_iOS_iPhone::POWERUP_UNLOCK_SLOT,
            c.stored ? platform::AmfValue::byteArray({1}) : platform::AmfValue::string("no"));
        player().setOption(qrx::Defines::HAS_PAID_PW_SLOT, c.option);
        qrx::FacebookManager::getInstance().LoginState =
            c.loggedOn ? qrx::FacebookManager::LoginState_Logon : qrx::FacebookManager::LoginState_Logout;
        dialog->resetTipStatus();
        EXPECT_EQ(dialog->tipStatus(),
                  c.open ? PowerUpSelectionDialog_iOS_iPhone::TIP_UNLOCK : PowerUpSelectionDialog_iOS_iPhone::TIP_LOCK);
        EXPECT_EQ(dialog->powerUpSelectedLock->visible(), !c.open);
        EXPECT_EQ(dialog->unlockTipContainer->visible(), !c.open);
        EXPECT_EQ(dialog->tipContainer->visible(), c.open);
        EXPECT_EQ(dialog->selectedMark->visible(), !c.open);
    }
}

// Locked slots take one pick; unpicking it lets another in. The cover takes
// the taps meant for slots 2 and 3.
TEST_F(Selection, LockedSlotsTakeOnePick) {
    show();
    ASSERT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_LOCK);
    // A returning player with no picks finds "Super" proposed in slot 1.
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"Super"});
    EXPECT_EQ(dialog->slots()[0]->tileType(), "Super");
    tapOn(*dialog->itemOf("StarFallBomb"));
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"Super"}) << "a second pick while locked";
    tapOn(*dialog->slots()[0]);
    EXPECT_TRUE(dialog->selectedPowerUps().empty());
    EXPECT_TRUE(dialog->slots()[0]->isFree());
    tapOn(*dialog->itemOf("StarFallBomb"));
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"StarFallBomb"});
    EXPECT_EQ(dialog->slots()[0]->tileType(), "StarFallBomb");
    // The preview on the bar: Super's price down at show, back up, StarFall's down.
    EXPECT_EQ(rec->only("barPreview"), (std::vector<std::string>{"barPreview gold|300|down", "barPreview gold|300|add",
                                                                 "barPreview gold|400|down"}));
}

// A third coin pick is tested against the sum of all three coin prices; a
// shortfall shakes the item, then offers the missing coins, and a purchase
// repeats the tap. Treasures are never offered: the bar warns instead.
TEST_F(Selection, CostsAddUpPerCurrency) {
    openSlots();
    record().setGold(1100);  // Super 300 + StarFall 400 fit, FireBall 500 more does not
    show();
    pick("StarFallBomb");
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"Super", "StarFallBomb"}));
    pick("FireBall");
    EXPECT_EQ(dialog->numberOfSelectedPowerUp(), 2) << "nothing picked before the shake ends";
    run(0.3);
    EXPECT_EQ(rec->only("directPurchase"), std::vector<std::string>{"directPurchase power-up|100"});
    EXPECT_EQ(dialog->numberOfSelectedPowerUp(), 2) << "a declined purchase picks nothing";

    rec->purchaseSucceeds = true;
    rec->purchaseGold = 100;
    pick("FireBall");
    run(0.3);
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"Super", "StarFallBomb", "FireBall"}));
    // Three picks: the unpicked unlocked items are greyed without the picked label.
    for (const char* t : {"SplatterBomb", "ScrambleBomb"}) {
        EXPECT_FALSE(dialog->itemOf(t)->canUse()) << t;
        EXPECT_FALSE(dialog->itemOf(t)->pickedShown()) << t;
    }
    EXPECT_TRUE(dialog->itemOf("FireBall")->pickedShown());

    // Treasures: a shortfall of emeralds warns on the bar, no purchase offered.
    tapOn(*dialog->slots()[2]);
    player().collections.spendCollectable("treasure1", t1() - 2);
    rec->calls.clear();
    pick("SplatterBomb");  // costs 3 emeralds
    run(0.3);
    EXPECT_EQ(rec->only("lackOfProperty"), std::vector<std::string>{"lackOfProperty treasure1"});
    EXPECT_TRUE(rec->only("directPurchase").empty());
    EXPECT_EQ(dialog->numberOfSelectedPowerUp(), 2);
}

// Unpicking slot 2 of three and picking another fills slot 2, while the
// picks list has the new type last; Play spends in the documented order
// with the documented reasons and counts the picks in list order.
TEST_F(Selection, PlaySpendsTreasuresThenCoinsThenEnergy) {
    openSlots();
    show();
    pick("StarFallBomb");
    pick("FireBall");
    tapOn(*dialog->slots()[1]);  // StarFall leaves slot 2
    pick("SplatterBomb");
    EXPECT_EQ(dialog->slots()[1]->tileType(), "SplatterBomb");
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"Super", "FireBall", "SplatterBomb"}));

    Picks handed;
    std::vector<std::string> iconsHanded;
    dialog->setCallbacks([&](const Picks& p) { handed = p; }, nullptr, nullptr,
                         [&](const auto& icons) {
                             for (const auto& [t, icon] : icons)
                                 if (icon) iconsHanded.push_back(t);
                         });
    const double gold = player().gold();
    const int emeralds = t1();
    rec->calls.clear();
    spends.clear();
    tapOn(*dialog->playBtn);
    EXPECT_TRUE(handed.empty()) << "the picks go over after the 0.6 s sequence";
    run(0.7);
    EXPECT_EQ(handed, (Picks{"Super", "FireBall", "SplatterBomb"}));
    std::sort(iconsHanded.begin(), iconsHanded.end());
    EXPECT_EQ(iconsHanded, (std::vector<std::string>{"FireBall", "SplatterBomb", "Super"}));
    EXPECT_FALSE(dialog->visible());
    EXPECT_TRUE(dialog->slots()[0]->isFree()) << "the slots empty at close";
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"Super", "FireBall", "SplatterBomb"})) << "the picks stay";

    std::vector<std::string> expected = {
        "count round_start|anonymous|network_connected|Super|FireBall|SplatterBomb|3",
        "economy treasure1|-3||spend|power_up",
        "spendCurrency coins|300|Super",
        "recordGoods coins|Super|1|300",
        "spendCurrency coins|500|FireBall",
        "recordGoods coins|FireBall|1|500",
        "economy energy|-5||spend|play",
    };
    std::vector<std::string> seen;
    for (const auto& c : rec->calls)
        if (c.rfind("count", 0) == 0 || c.rfind("economy", 0) == 0 || c.rfind("spend", 0) == 0 ||
            c.rfind("recordGoods", 0) == 0)
            seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(player().gold(), gold - 800);
    EXPECT_EQ(t1(), emeralds - 3);
    EXPECT_EQ(player().energy(), 20);
    EXPECT_EQ(player().getLastSessionSpentItems(), (nlohmann::ordered_json{{"energy", 5}}));
    // The player's own record of the spends, with their reasons.
    ASSERT_GE(spends.size(), 3u);
    EXPECT_NE(std::find(spends.begin(), spends.end(), "coins -300 Super|1|PowerUp Super|1|powerup_selection"),
              spends.end())
        << ::testing::PrintToString(spends);
}

// A price that can no longer be paid when the spending runs (the coins went
// during the flight) is dropped rather than spent down to 0 and handed over.
TEST_F(Selection, PricesAreCheckedAgainBeforeSpending) {
    openSlots();
    record().setGold(800);
    show();            // proposes Super (300)
    pick("FireBall");  // 500
    ASSERT_EQ(dialog->selectedPowerUps(), (Picks{"Super", "FireBall"}));
    Picks handed;
    std::vector<std::string> iconsHanded;
    dialog->setCallbacks([&](const Picks& p) { handed = p; }, nullptr, nullptr,
                         [&](const auto& icons) {
                             for (const auto& [t, icon] : icons)
                                 if (icon) iconsHanded.push_back(t);
                         });
    spends.clear();
    tapOn(*dialog->playBtn);
    record().setGold(600);
    run(0.7);
    EXPECT_EQ(handed, Picks{"Super"});
    EXPECT_EQ(iconsHanded, std::vector<std::string>{"Super"});
    EXPECT_EQ(player().gold(), 300);
    EXPECT_EQ(
        std::count_if(spends.begin(), spends.end(), [](const std::string& s) { return s.rfind("coins", 0) == 0; }), 1)
        << ::testing::PrintToString(spends);
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"Super"});
}

// Without a round's energy Play shakes, warns on the bar, tells the
// achievement and leaves everything as it was.
TEST_F(Selection, PlayWithoutEnergyStartsNothing) {
    record().setEnergy(4);
    show();
    bool played = false;
    dialog->setCallbacks([&](const Picks&) { played = true; }, nullptr, nullptr, nullptr);
    const double gold = player().gold();
    rec->calls.clear();
    tapOn(*dialog->playBtn);
    EXPECT_EQ(rec->only("checkEnergyExhaust").size(), 1u);
    run(1);
    EXPECT_FALSE(played);
    EXPECT_TRUE(dialog->visible());
    EXPECT_TRUE(dialog->mouseChildren()) << "input stays on";
    EXPECT_EQ(rec->only("lackOfProperty"), std::vector<std::string>{"lackOfProperty energy"});
    EXPECT_TRUE(rec->only("count").empty());
    EXPECT_GE(player().energy(), 4) << "nothing spent (the refill may have added a point)";
    EXPECT_TRUE(player().getLastSessionSpentItems().empty());
    EXPECT_EQ(player().gold(), gold);
}

// Picks kept from the last round: each still affordable with the ones kept
// before it in its currency; while locked, only the first affordable one.
TEST_F(Selection, EarlierPicksStayWhileAffordable) {
    struct Case {
        const char* what;
        bool open;
        double gold;
        Picks expected;
    };
    const Case cases[] = {
        {"open, all affordable", true, 5000, {"StarFallBomb", "Super", "SplatterBomb"}},
        {"open, coins for one", true, 450, {"StarFallBomb", "SplatterBomb"}},
        {"open, coins for the cheaper only", true, 350, {"Super", "SplatterBomb"}},
        {"locked", false, 5000, {"StarFallBomb"}},
        {"locked, first unaffordable", false, 350, {"Super"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player().setOption(qrx::Defines::HAS_PAID_PW_SLOT, true);
        record().setGold(5000);
        // The earlier picks: StarFall, Super, Splatter in that order.
        show();
        for (auto& slot : dialog->slots())
            if (!slot->isFree()) tapOn(*slot);
        ASSERT_TRUE(dialog->selectedPowerUps().empty());
        pick("StarFallBomb");
        pick("Super");
        pick("SplatterBomb");
        ASSERT_EQ(dialog->selectedPowerUps(), (Picks{"StarFallBomb", "Super", "SplatterBomb"}));
        dialog->closeMobileDialog();
        player().setOption(qrx::Defines::HAS_PAID_PW_SLOT, c.open);
        record().setGold(c.gold);
        show();
        EXPECT_EQ(dialog->selectedPowerUps(), c.expected);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->slots()[i]->tileType(), i < c.expected.size() ? c.expected[i] : "") << i;
        dialog->closeMobileDialog();
    }
}

// The offer's login opens the slots at once and counts one "facebook_login";
// later shows while still logged on count nothing more.
TEST_F(Selection, TheOffersLoginIsCountedOnce) {
    rec->loginSucceeds = true;
    show();
    ASSERT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_LOCK);
    tapOn(*dialog->unlockTipContainer->loginButton);
    run(0.1);
    EXPECT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_UNLOCK);
    EXPECT_EQ(rec->only("count facebook_login"),
              std::vector<std::string>{"count facebook_login|power_up|incentived||||1"});
    for (int i = 0; i < 2; ++i) {
        dialog->closeMobileDialog();
        show();
    }
    EXPECT_EQ(rec->only("count facebook_login").size(), 1u);
    EXPECT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_UNLOCK);
}

// Buying the slots with exactly 9 cash needs no purchase, leaves 0 cash and
// is remembered on the device and in the player's options; with less the
// prompt offers the shortfall and a purchase completes the unlock.
TEST_F(Selection, BuyingTheSlots) {
    auto& store = engine::GlobalEngine::corvane->storage();
    EXPECT_FALSE(qrx::PowerUpUnlockTipContainer_iOS_iPhone::haveBought()) << "nothing stored";
    store.setPersistentFileValue(qrx::PowerUpUnlockTipContainer_iOS_iPhone::POWERUP_UNLOCK_SLOT,
                                 platform::AmfValue::boolean(true));
    EXPECT_FALSE(qrx::PowerUpUnlockTipContainer_iOS_iPhone::haveBought()) << "not a byte array";
    store.setPersistentFileValue(qrx::PowerUpUnlockTipContainer_iOS_iPhone::POWERUP_UNLOCK_SLOT,
                                 platform::AmfValue::byteArray({0}));

    record().setCash(9);
    show();
    tapOn(*dialog->unlockTipContainer->buyButton);
    EXPECT_EQ(player().cash(), 0);
    EXPECT_TRUE(rec->only("directPurchase").empty());
    EXPECT_TRUE(qrx::PowerUpUnlockTipContainer_iOS_iPhone::haveBought());
    EXPECT_TRUE(player().getOption(qrx::Defines::HAS_PAID_PW_SLOT));
    EXPECT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_UNLOCK);
    EXPECT_EQ(rec->only("spendCurrency"), std::vector<std::string>{"spendCurrency cash|9|unlock_powerup_slot"});

    // With 4 cash: the prompt for 5, then the purchase completes it.
    store.setPersistentFileValue(qrx::PowerUpUnlockTipContainer_iOS_iPhone::POWERUP_UNLOCK_SLOT,
                                 platform::AmfValue::byteArray({0}));
    player().setOption(qrx::Defines::HAS_PAID_PW_SLOT, false);
    record().setCash(4);
    rec->purchaseSucceeds = true;
    rec->purchaseCash = 5;
    dialog->resetTipStatus();
    dialog->unlockTipContainer->onBuy();
    EXPECT_EQ(rec->only("directPurchase"), std::vector<std::string>{"directPurchase power-up slot|5"});
    EXPECT_EQ(player().cash(), 0);
    EXPECT_EQ(dialog->tipStatus(), PowerUpSelectionDialog_iOS_iPhone::TIP_UNLOCK);
}

// The items' locks: by experience, "unOpen" never, "?" for SplatterBomb;
// a locked item never becomes usable and shows no picked label.
TEST_F(Selection, ItemLocksAndCaptions) {
    record().setXp(25);  // StarFall (20) open; FireBall (90), Splatter (200), Scramble (350) locked
    show();
    struct Case {
        const char* type;
        bool locked;
        const char* caption;
    };
    const Case cases[] = {{"StarFallBomb", false, "400"},
                          {"FireBall", true, "Level 4"},
                          {"SplatterBomb", true, "Level ?"},
                          {"ScrambleBomb", true, "Level 8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* item = dialog->itemOf(c.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isLock(), c.locked);
        EXPECT_EQ(item->powerUpItemLock->visible(), c.locked);
        if (c.locked) {
            EXPECT_EQ(item->powerUpItemExplain->levelTxt->text(), c.caption);
            item->setUseable(true);
            EXPECT_FALSE(item->canUse()) << "a locked item stays unusable";
            EXPECT_FALSE(item->pickedShown());
        } else {
            EXPECT_EQ(item->powerUpItemExplain->expenseTxt->text(), c.caption);
        }
    }
    // A record that is never opened stays locked at any experience.
    qrx::PowerUpValueObject never;
    never.type = "FireBall";
    never.lockType = qrx::PowerUpValueObject::LOCK_NONE;
    never.lockNumber = 0;
    auto* item = dialog->itemOf("FireBall");
    item->setItemData(never);
    record().setXp(100000);
    item->refreshUI();
    EXPECT_TRUE(item->isLock());
}

// The tip area: the same type twice changes nothing, reset shows the default hint.
TEST_F(Selection, TheTipAreaFollowsTheLastPick) {
    openSlots();
    show();
    auto& tip = *dialog->tipContainer;
    EXPECT_EQ(tip.shownType(), "Super") << "the proposed pick's tip";
    tip.tipTitle->setText("changed");
    tip.fillByType("Super");
    EXPECT_EQ(tip.tipTitle->text(), "changed") << "a second fill of the same type does nothing";
    tip.reset();
    EXPECT_EQ(tip.shownType(), "Default");
    EXPECT_TRUE(tip.defaultTextContainer->visible());
    EXPECT_FALSE(tip.titleTextContainer->visible());
}
