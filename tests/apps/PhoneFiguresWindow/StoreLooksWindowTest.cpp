// The store panel as the player sees it at the three screen sizes, in a
// hidden window against the loopback service: every offer's cell shows its
// picture, the green tab sells emeralds, the strip under the item tabs draws
// one of its parts at a time, and once the ads are removed no strip offers
// the removal again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopListItem.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/PlayerManager.h"
#include "config/Global.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ReturningPlayerWindow.h"
#include "support/SocialPhone.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

struct Size {
    int w, h;
};

// As a fixture member the phone is built before the test body starts the game and outlives it.
struct StoreLooks : ::testing::TestWithParam<Size> {
    qrxtest::SocialPhone phone;
};

using Shop = qrx::ShopDialog_iOS_iPhone;

/// Drawn: on the stage with itself and every parent visible.
bool drawn(const platform::DisplayObject* o) {
    // Null or off the stage counts as not drawn. The loop then climbs to the root, because an
    // object's own visible flag stays true under a hidden parent.
    if (!o || !o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

bool overlap(const platform::Rectangle& a, const platform::Rectangle& b) {
    // The comparisons are strict, so touching edges do not count: a box from 0 to 10 and one
    // starting at 10 do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Collects the cells of a tab that carry an offer. A tab without a grid gives an empty list, which
// callers have to tell apart from a list that passes.
std::vector<std::shared_ptr<qrx::ShopListItem>> cellsOf(Shop& shop, const std::string& tab) {
    std::vector<std::shared_ptr<qrx::ShopListItem>> out;
    auto grid = shop.grid(tab);
    if (!grid) return out;
    // Items that are not shop cells, and cells whose data is still the empty alternative, are
    // skipped.
    for (auto& i : grid->m_items)
        if (auto c = std::dynamic_pointer_cast<qrx::ShopListItem>(i->item))
            if (!std::holds_alternative<std::monostate>(c->data())) out.push_back(c);
    return out;
}

/// Every cell of the tab has its picture loaded, and the shot shows more than
/// the cell's plain face where it lies.
void expectPictures(const std::vector<std::shared_ptr<qrx::ShopListItem>>& cells, const qrxtest::Shot& shot,
                    const platform::Stage& stage, const std::string& where) {
    // Without this check an empty tab would pass, since the loop would have nothing to test.
    ASSERT_FALSE(cells.empty()) << where;
    for (size_t k = 0; k < cells.size(); ++k) {
        auto& icon = *cells[k]->icon;
        ASSERT_GT(icon.numChildren(), 0) << where << " cell " << k << " has no picture";
        const auto box = icon.getBounds(&stage);
        EXPECT_GT(box.width, 20) << where << " cell " << k;
        // Samples every second pixel both ways and needs at least four distinct colours. A box 60
        // wide starting at x 100 is read at 100, 102 and so on up to 158.
        std::set<uint32_t> colours;
        for (int x = static_cast<int>(box.x); x < box.x + box.width; x += 2)
            for (int y = static_cast<int>(box.y); y < box.y + box.height; y += 2) colours.insert(shot.at(x, y));
        EXPECT_GT(colours.size(), 3u) << where << " cell " << k << ": the picture draws";
    }
}

// Names each instance by its size, such as "480x800", which keeps to the letters and digits that
// gtest allows in a test name.
std::string sizeName(const ::testing::TestParamInfo<Size>& i) {
    return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
}

}  // namespace

// One visit to the store, in which each step builds on the one before: packs, energy, green, then
// the purchase and a second look at the strip. The order matters, because the purchase changes
// what the strip shows from then on.
TEST_P(StoreLooks, CellsShowPicturesAndTheStripOnePartAtATime) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    qrxtest::ReturningPlayerWindow game(w, h);
    ASSERT_TRUE(game.started());
    auto& chain = game.chain;
    auto& window = game.window;
    auto& iap = qrx::IAPManager::getInstance();
    // The store is opened only after start-up has finished and all six products are loaded, so
    // that the tabs have their offers.
    ASSERT_TRUE(chain.runUntilAnswered(
        [&] { return qrx::Global::initComplete && iap.loadedProducts && iap.loadedProducts->size() == 6; }));
    // The step passed in polls the network along with each frame, so answers from the service can
    // come in on the way to the board.
    ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain, [&chain] {
        chain.frame();
        platform::NetworkPump::getInstance().poll(5);
    }));
    // Looks the page up anew on each call, and the wait below tests it for null before using it.
    auto home = [] { return qrxtest::homePage(); };
    // The bar must be visible, the leaderboard at rest at x 0 and the shop's art package present
    // before the button is pressed.
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        return home() && home()->hudBelow() && home()->hudBelow()->visible() && home()->leaderboardShown() &&
               home()->leaderBoard()->x() == 0 &&
               qrx::UIManager::getInstance().packageArrived(qrx::UIManager_iOS_iPhone::RAD_SHOP_DIALOG_URL);
    }));
    auto bar = home()->hudBelow();
    ASSERT_TRUE(qrxtest::pressOn(*bar->shoppingBtn));
    // The bar is locked while the panel opens, so the panel is fetched only after the lock is
    // gone.
    ASSERT_TRUE(chain.runUntilAnswered([&] { return !bar->locked(); }));
    auto shop = std::dynamic_pointer_cast<Shop>(bar->shopPanel());
    ASSERT_TRUE(shop);
    auto picturesIn = [&](const std::string& tab) {
        return chain.runUntilAnswered([&] {
            // The cells are collected again on each pass, as they may not exist yet. The empty
            // check is needed because all_of is true for an empty list.
            const auto cells = cellsOf(*shop, tab);
            return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](auto& c) {
                return c->icon->numChildren() > 0 && c->icon->width() > 0;
            });
        });
    };

    // The pack tab: the packs' pictures.
    ASSERT_EQ(shop->currentTab(), Shop::BUY_CASH);
    ASSERT_TRUE(picturesIn(Shop::BUY_CASH)) << "the packs' pictures never arrived";
    auto packs = qrxtest::takeShot(*window, "store_packs_" + tag + ".png");
    ASSERT_TRUE(packs);
    expectPictures(cellsOf(*shop, Shop::BUY_CASH), *packs, *chain.stage, "cash");

    // The energy tab of a player who never logged in: the login incentive alone.
    ASSERT_TRUE(qrxtest::pressOn(*shop->type3));
    ASSERT_TRUE(picturesIn(Shop::BUY_ENERGY));
    auto energy = qrxtest::takeShot(*window, "store_energy_" + tag + ".png");
    ASSERT_TRUE(energy);
    expectPictures(cellsOf(*shop, Shop::BUY_ENERGY), *energy, *chain.stage, "energy");
    // This pointer is used for both the energy and the green tab. After a pack tab has dropped the
    // strip, the code below asks the shop for it again.
    auto strip = shop->strip();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(drawn(strip->loginBtn.get()));
    EXPECT_TRUE(drawn(strip->tipContainer.get()));
    EXPECT_FALSE(drawn(strip->removeAdContainer.get())) << "the offer lies under the login";
    EXPECT_FALSE(
        overlap(strip->loginBtn->getBounds(chain.stage.get()), strip->disPlayTip->getBounds(chain.stage.get())));

    // The green tab on an Android phone with ads: the offer alone; its cells sell emeralds.
    ASSERT_TRUE(qrxtest::pressOn(*shop->type4));
    ASSERT_TRUE(picturesIn(Shop::BUY_GREEN));
    // Both names are checked, so a cell that mentions the blue gem beside the green one fails too.
    for (auto& c : cellsOf(*shop, Shop::BUY_GREEN)) {
        EXPECT_NE(c->nameText->text().find("Emerald"), std::string::npos) << c->nameText->text();
        EXPECT_EQ(c->nameText->text().find("Sapphire"), std::string::npos) << c->nameText->text();
    }
    EXPECT_TRUE(drawn(strip->removeAdContainer.get()));
    EXPECT_FALSE(drawn(strip->tipContainer.get())) << "the tip lies over the offer's texts";
    EXPECT_FALSE(drawn(strip->loginBtn.get()));
    ASSERT_TRUE(qrxtest::takeShot(*window, "store_green_" + tag + ".png"));

    // The removal bought from the strip: no strip offers it again, a fresh one neither.
    auto& player = *qrx::Global::player;
    // The balance is set to a known 50 and announced by the event. The wait for 40 below then
    // shows that the purchase took its 10.
    player.setCash(50);
    qrx::PlayerManager::send(qrx::PlayerEvent::CASH_CHANGED);
    ASSERT_TRUE(qrxtest::pressOn(*strip->buyButton));
    ASSERT_TRUE(chain.runUntilAnswered([&] { return player.cash() == 40; }));
    // Presses button 0 on each native dialog left open. The loop runs over a copy of the list,
    // since a press may change the list itself.
    if (auto side = vek::SimulatedDeviceSide::dialogSide())
        for (const auto& d : std::vector(side->openDialogs())) side->press(d.id, 0);
    // A few frames let the purchase reach the strip before it is checked.
    for (int i = 0; i < 5; ++i) chain.frame();
    EXPECT_FALSE(drawn(strip->removeAdContainer.get()));
    ASSERT_TRUE(qrxtest::pressOn(*shop->type1));  // a pack tab drops the strip
    // The green tab comes last, so the tip checked after the loop is the green tab's. Before the
    // purchase that tip was hidden there in favour of the offer.
    for (const auto* tab : {shop->type3.get(), shop->type4.get()}) {
        ASSERT_TRUE(qrxtest::pressOn(*tab));
        ASSERT_TRUE(shop->strip());
        EXPECT_FALSE(drawn(shop->strip()->removeAdContainer.get())) << shop->currentTab();
        EXPECT_FALSE(drawn(shop->strip()->buyButton.get())) << shop->currentTab();
    }
    EXPECT_TRUE(drawn(shop->strip()->tipContainer.get())) << "the tip to buy more";
    ASSERT_TRUE(qrxtest::takeShot(*window, "store_removed_" + tag + ".png"));
}

// Each size is a test of its own with a fresh phone and game, so the removal bought in one does
// not carry over through them to the next.
INSTANTIATE_TEST_SUITE_P(ThreeSizes, StoreLooks, ::testing::Values(Size{480, 800}, Size{540, 960}, Size{720, 1280}),
                         sizeName);
