// The crafting dialog, pressed on the stage: crafting, the per-treasure sum,
// the craft button's rule, the level lock, buying a treasure for cash, the
// single page of rows and the hand-back to the dialog that opened it.
#include "CraftFixture.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Test/WebDebug.h"

namespace {

struct Craft : crafttest::CraftFixture {};

TEST_F(Craft, SevenHeldOfFiveNeededLeaveTwoAndTheProductGrows) {
    hold(7, 0);
    auto d = open();
    ASSERT_TRUE(d);
    auto r = row("recipe_emerald");
    ASSERT_TRUE(r);
    EXPECT_EQ(cellTexts(*r), std::vector<std::string>{"7/5"});
    EXPECT_EQ(r->numTxt->text(), "0");
    ASSERT_TRUE(r->craftBtn->enabled());
    tapOn(*r->craftBtn);
    EXPECT_EQ(held("treasure1"), 2);
    EXPECT_EQ(owned("super_time_freeze"), 1);
    // The whole dialog follows: this row and the others that take the same treasure.
    EXPECT_EQ(r->numTxt->text(), "1");
    EXPECT_EQ(cellTexts(*r), std::vector<std::string>{"2/5"});
    EXPECT_FALSE(r->craftBtn->enabled());
    EXPECT_EQ(cellTexts(*row("recipe_double")), (std::vector<std::string>{"2/3", "2/3"}));
    tapOn(*r->craftBtn);
    EXPECT_EQ(held("treasure1"), 2) << "a disabled button crafts nothing";
}

// Each entry alone is covered by the count held; crafting takes both, so the
// check has to count their sum.
TEST_F(Craft, ATreasureListedTwiceNeedsTheSum) {
    hold(5, 0);
    auto d = open();
    ASSERT_TRUE(d);
    auto r = row("recipe_double");
    ASSERT_TRUE(r);
    EXPECT_EQ(cellTexts(*r), (std::vector<std::string>{"5/3", "5/3"}));
    EXPECT_FALSE(r->craftBtn->enabled());
    tapOn(*r->craftBtn);
    EXPECT_EQ(held("treasure1"), 5);
    EXPECT_EQ(owned("super_kalith_rush"), 3);

    hold(6, 0);
    d->show();
    run(800);
    ASSERT_TRUE(r->craftBtn->enabled());
    tapOn(*r->craftBtn);
    EXPECT_EQ(held("treasure1"), 0);
    EXPECT_EQ(owned("super_kalith_rush"), 5);
}

TEST_F(Craft, TheCraftButtonWaitsForEveryTreasure) {
    struct Case {
        int treasure1, treasure2;
        bool enabled;
    } cases[] = {{0, 0, false}, {3, 2, false}, {2, 3, false}, {3, 3, true}, {9, 4, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.treasure1) + "+" + std::to_string(k.treasure2));
        hold(k.treasure1, k.treasure2);
        ASSERT_TRUE(open());
        auto r = row("recipe_mixed");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->craftBtn->enabled(), k.enabled);
        EXPECT_EQ(cellTexts(*r),
                  (std::vector<std::string>{std::to_string(k.treasure1) + "/3", std::to_string(k.treasure2) + "/3"}));
    }
}

// Level 4: the mixed recipe's product opens at level 8, the emerald one's at 3.
TEST_F(Craft, BelowTheProductsLevelTheRowIsLockedAndSellsNothing) {
    setLevel(4);
    hold(9, 9);
    ASSERT_TRUE(open());
    auto locked = row("recipe_mixed");
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->mcLocked->visible());
    EXPECT_EQ(locked->lockedTxt->text(), "Unlocks at level 8");
    EXPECT_EQ(locked->powerUpIconHolder->numChildren(), 0);
    EXPECT_FALSE(locked->craftBtn->enabled());
    ASSERT_EQ(cells(*locked).size(), 2u);
    for (auto& c : cells(*locked)) EXPECT_FALSE(c->btn->visible());
    tapOn(*locked->craftBtn);
    EXPECT_EQ(held("treasure1"), 9);

    auto open = row("recipe_emerald");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->mcLocked->visible());
    EXPECT_TRUE(open->craftBtn->enabled());
    for (auto& c : cells(*open)) EXPECT_TRUE(c->btn->visible());
    EXPECT_EQ(open->powerUpTxt->text(), "Super Time Freeze");
}

TEST_F(Craft, APriceButtonBuysOneTreasureForCash) {
    hold(4, 0);
    data().setCash(5);
    std::vector<qrx::EconomyUpdate> spends;
    platform::ScopedConnection conn = player().economyUpdate.add([&](const qrx::EconomyUpdate& u) {
        if (u.currency == "cash") spends.push_back(u);
    });
    int cashEvents = 0;
    platform::ScopedConnection hub = qrx::PlayerManager::getInstance().addEventListener(
        qrx::PlayerEvent::CASH_CHANGED, [&](platform::Event&) { ++cashEvents; });
    ASSERT_TRUE(open());
    auto r = row("recipe_emerald");
    ASSERT_TRUE(r);
    auto cell = cells(*r).at(0);
    EXPECT_EQ(cell->btn->text(), "1");
    EXPECT_FALSE(r->craftBtn->enabled());
    tapOn(*cell->btn);
    EXPECT_EQ(player().cash(), 4);
    EXPECT_EQ(held("treasure1"), 5);
    EXPECT_EQ(cell->txt->text(), "5/5");
    EXPECT_TRUE(r->craftBtn->enabled());
    EXPECT_EQ(cashEvents, 1);
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0].amount, -1);
    EXPECT_EQ(spends[0].goods, "treasure|treasure1");
    EXPECT_EQ(spends[0].source, "treasure|treasure1|craft");

    // Without the cash nothing changes and nothing is asked.
    data().setCash(0);
    const size_t calls = pageCalls.size();
    tapOn(*cell->btn);
    EXPECT_EQ(held("treasure1"), 5);
    EXPECT_EQ(spends.size(), 1u);
    EXPECT_EQ(cashEvents, 1);
    EXPECT_EQ(pageCalls.size(), calls);
}

// Four recipes, one page of three: the fourth is never made and no control pages.
TEST_F(Craft, ThreeRowsOnOnePage) {
    auto d = open();
    ASSERT_TRUE(d);
    auto rows = d->builtRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->recipe(), "recipe_double");
    EXPECT_EQ(rows[1]->recipe(), "recipe_emerald");
    EXPECT_EQ(rows[2]->recipe(), "recipe_mixed");
    ASSERT_EQ(d->collectionlist->m_items.size(), 4u);
    EXPECT_FALSE(d->collectionlist->m_items[3]->item);
    double lastBottom = -1;
    for (auto& r : rows) {
        ASSERT_TRUE(r->stage());
        auto b = r->getBounds(&driver.stage());
        EXPECT_GE(b.y, lastBottom) << r->recipe() << " overlaps the row above";
        EXPECT_LE(b.y + b.height, 600);
        lastBottom = b.y + b.height;
    }
    // The dialog is made once; a second look finds the same one with the same rows.
    EXPECT_EQ(qrx::UI::current()->craftDialog(), d);
    EXPECT_EQ(d->builtRows()[0], rows[0]);
}

TEST_F(Craft, ClosingSlidesOutAndShowsThePreviousDialogOnce) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->x(), (760 - d->width()) / 2, 0.5);
    int shown = 0;
    d->setPreviousDialog([&] { ++shown; });
    tapOn(*d->closeBtn);
    run(200);
    EXPECT_EQ(shown, 0) << "not before the slide has finished";
    run(500);
    EXPECT_FALSE(d->parent());
    EXPECT_EQ(shown, 1);
    open();
    tapOn(*d->closeBtn);
    run(700);
    EXPECT_EQ(shown, 1) << "the previous dialog is forgotten once shown";
}

}  // namespace

namespace {

// The console's way in, through a cell of the super power-up picker: the
// picker steps aside for crafting and is back once crafting has closed.
TEST_F(Craft, FromThePickerAndBackToIt) {
    loadWebArt({"superPowerUpEntrance", "SuperPowerTips"});
    auto* ui = qrx::UI::current();
    ASSERT_TRUE(ui->superPowerUpDialog());
    ASSERT_TRUE(qrx::WebDebug::testCraft());
    run(1000);
    auto picker = ui->superPowerUpDialog();
    auto craft = ui->craftDialog();
    EXPECT_FALSE(picker->stage()) << "the picker has stepped aside";
    ASSERT_TRUE(craft->stage());
    EXPECT_NEAR(craft->x(), (760 - craft->width()) / 2, 0.5);
    tapOn(*craft->closeBtn);
    run(1600);
    EXPECT_FALSE(craft->stage());
    ASSERT_TRUE(picker->stage()) << "the picker is back";
    EXPECT_NEAR(picker->scaleX(), 1, 1e-6);
    EXPECT_NEAR(picker->alpha(), 1, 1e-6);
}

}  // namespace
