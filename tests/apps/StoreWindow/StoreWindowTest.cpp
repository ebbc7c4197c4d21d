// The game as it starts on the simulated phone and the loopback service:
// the start-up loads the store's products, the store panel opens from the
// bottom bar, a pack bought from its cell on the phone's purchase sheet
// (pressed in the window) arrives as cash, and the removal
// offer is drawn; at both phone sizes. The tabs read each locale's words.
#include <gtest/gtest.h>

#include <chrono>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopListItem.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/PurchaseSheet.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ReturningPlayerWindow.h"
#include "support/ShippedTexts.h"
#include "support/SocialPhone.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

struct StoreWindow : ::testing::Test {
    qrxtest::SocialPhone phone;
};

platform::DisplayObject* partOf(const char* view, const char* name) {
    auto* stage = qrx::Global::stage;
    auto sheet = stage ? stage->getChildByName(view) : nullptr;
    auto* s = sheet ? dynamic_cast<platform::DisplayObjectContainer*>(sheet.get()) : nullptr;
    auto part = s ? s->getChildByName(name) : nullptr;
    return part.get();
}
platform::DisplayObject* sheetPart(const char* name) { return partOf("purchaseSheet", name); }

/// Past the first screen by its later button to the leaderboard, with the
/// bottom bar up and the store's package arrived: the store opens from there.
bool homeWithTheStore(qrxtest::GameChain& chain) {
    if (!qrxtest::pastFirstScreenToBoard(chain, [&chain] {
            chain.frame();
            platform::NetworkPump::getInstance().poll(5);
        }))
        return false;
    return chain.runUntilAnswered([] {
        auto* home = qrxtest::homePage();
        return home && home->hudBelow() && home->hudBelow()->visible() && home->leaderboardShown() &&
               home->leaderBoard()->x() == 0 && home->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD &&
               qrx::UIManager::getInstance().packageArrived(qrx::UIManager_iOS_iPhone::RAD_SHOP_DIALOG_URL);
    });
}

/// The store opened by the bottom bar's shop button, once the bar takes input again.
std::shared_ptr<qrx::ShopDialog_iOS_iPhone> storeFromTheBar(qrxtest::GameChain& chain) {
    auto* home = qrxtest::homePage();
    auto bar = home ? home->hudBelow() : nullptr;
    if (!bar || !qrxtest::pressOn(*bar->shoppingBtn) || !chain.runUntilAnswered([&] { return !bar->locked(); }))
        return nullptr;
    return std::dynamic_pointer_cast<qrx::ShopDialog_iOS_iPhone>(bar->shopPanel());
}

}  // namespace

TEST_F(StoreWindow, APackBoughtOnThePurchaseSheetArrivesAndTheRemovalOfferIsDrawn) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    for (auto [w, h] : {std::pair{480, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        qrxtest::ReturningPlayerWindow game(w, h);  // past the tutorial: the home page and its leaderboard
        ASSERT_TRUE(game.started());
        auto& chain = game.chain;
        auto& window = game.window;
        auto& iap = qrx::IAPManager::getInstance();
        // The start-up alone loads the list.
        ASSERT_TRUE(chain.runUntilAnswered(
            [&] { return qrx::Global::initComplete && iap.loadedProducts && iap.loadedProducts->size() == 6; }));
        ASSERT_TRUE(qrx::Global::player);
        const double cash = qrx::Global::player->cash();
        // Past the first screen by its later button; the store opens from the
        // bottom bar once its package is there; its cash tab shows the packs.
        ASSERT_TRUE(homeWithTheStore(chain));
        auto home = [] { return qrxtest::homePage(); };
        auto bar = home()->hudBelow();
        auto shop = storeFromTheBar(chain);
        ASSERT_NE(shop, nullptr) << "the real store panel is open";
        EXPECT_EQ(shop->dialogHeight(), w == 720 ? 435 : 368);
        ASSERT_TRUE(qrxtest::pressOn(*shop->type3));
        EXPECT_EQ(shop->currentTab(), qrx::ShopDialog_iOS_iPhone::BUY_ENERGY);
        ASSERT_TRUE(qrxtest::pressOn(*shop->type1));
        ASSERT_EQ(shop->currentTab(), qrx::ShopDialog_iOS_iPhone::BUY_CASH);
        auto grid = shop->grid(qrx::ShopDialog_iOS_iPhone::BUY_CASH);
        ASSERT_NE(grid, nullptr);
        for (int i = 0; i < 5; ++i) chain.frame();
        auto tabs = qrxtest::takeShot(*window, "store_tabs_" + size + ".png");
        ASSERT_TRUE(tabs);
        const auto panelBox = shop->getBounds(chain.stage.get());
        EXPECT_GE(panelBox.x, -8);  // the tab ring and the border's stroke
        EXPECT_LE(panelBox.x + panelBox.width, w + 8) << "the panel fits the screen";
        ASSERT_GE(grid->m_items.size(), 2u);
        auto cell = std::dynamic_pointer_cast<qrx::ShopListItem>(grid->m_items[1]->item);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->appBuyBtn && cell->appBuyBtn->visible());
        EXPECT_EQ(cell->nameText->text(), "70 Cash");
        ASSERT_TRUE(qrxtest::pressOn(*cell->appBuyBtn));
        ASSERT_TRUE(chain.runUntilAnswered([] { return sheetPart("buyButton") != nullptr; }));
        for (int i = 0; i < 3; ++i) chain.frame();
        auto shot = qrxtest::takeShot(*window, "purchase_sheet_" + size + ".png");
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->at(w / 2.0, h - 8), 0xFFFFFFu) << "the sheet's face at the bottom";
        const auto shown = qrx::PurchaseSheet::current();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, "70 Cash");
        EXPECT_EQ(shown->price, "$4.99");
        ASSERT_TRUE(qrxtest::pressOn(*sheetPart("buyButton")));
        ASSERT_TRUE(chain.runUntilAnswered([&] { return qrx::Global::player->cash() == cash + 70; }));
        EXPECT_EQ(sheetPart("buyButton"), nullptr);
        EXPECT_EQ(phone.svc.requests("/kalithmobile/").size() >= 2, true);

        // Over the leaderboard, once the popups' package has arrived.
        qrxtest::pressAt(*chain.stage, qrxtest::middleOf(*bar->close_Btn).x, qrxtest::middleOf(*bar->close_Btn).y);
        ASSERT_TRUE(chain.runUntilAnswered([&] {
            return home() && home()->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD &&
                   qrx::Global::uiManager && qrx::Global::uiManager->getSingleDialog("PopupRemoveAd_iOS_iPhone");
        }));
        auto offer = std::dynamic_pointer_cast<qrx::PopupDialog>(
            qrx::Global::uiManager->getSingleDialog("PopupRemoveAd_iOS_iPhone"));
        ASSERT_NE(offer, nullptr);
        offer->setData(qrx::PopupRemoveAd_iOS_iPhone::Data{});
        offer->show();
        for (int i = 0; i < 45; ++i) chain.frame();
        auto popupShot = qrxtest::takeShot(*window, "remove_ad_" + size + ".png");
        ASSERT_TRUE(popupShot);
        const auto box = offer->getBounds(chain.stage.get());
        EXPECT_GT(box.x, 0);
        EXPECT_LT(box.x + box.width, w);
        offer->close();
        for (int i = 0; i < 45; ++i) chain.frame();
    }
}

TEST_F(StoreWindow, ARefusedOrUnansweredPurchaseIsToldOnceAndLeavesTheStoreUsable) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::ReturningPlayerWindow game(480, 800);
    ASSERT_TRUE(game.started());
    auto& chain = game.chain;
    auto& iap = qrx::IAPManager::getInstance();
    ASSERT_TRUE(chain.runUntilAnswered(
        [&] { return qrx::Global::initComplete && iap.loadedProducts && iap.loadedProducts->size() == 6; }));
    ASSERT_TRUE(homeWithTheStore(chain));
    auto home = [] { return qrxtest::homePage(); };
    auto bar = home()->hudBelow();
    // The store from the bottom bar, on its cash tab: the pack of 70.
    auto openPack = [&]() -> std::shared_ptr<qrx::ShopListItem> {
        auto shop = storeFromTheBar(chain);
        if (!shop || !qrxtest::pressOn(*shop->type1)) return nullptr;
        auto grid = shop->grid(qrx::ShopDialog_iOS_iPhone::BUY_CASH);
        if (!grid || grid->m_items.size() < 2) return nullptr;
        auto cell = std::dynamic_pointer_cast<qrx::ShopListItem>(grid->m_items[1]->item);
        return cell && cell->appBuyBtn && cell->appBuyBtn->visible() ? cell : nullptr;
    };
    auto cell = openPack();
    ASSERT_NE(cell, nullptr);
    const double cash = qrx::Global::player->cash();
    auto& billing = vek::SimulatedDeviceSide::billingSide()->mutableSettings()["billing"];
    const auto& view = qrx::LoadingViewManager::getInstance();

    for (const char* outcome : {"refund", "never", "fail"}) {
        SCOPED_TRACE(outcome);
        billing["outcome"] = outcome;
        const bool never = std::string(outcome) == "never";
        const int64_t pressed = platform::Scheduler::current().getTimer();
        ASSERT_TRUE(qrxtest::pressOn(*cell->appBuyBtn));
        ASSERT_TRUE(chain.runUntilAnswered([&] { return iap.purchasing() && view.showing(); }));
        if (never) platform::Scheduler::current().advance(qrx::IAPManager::STORE_ANSWER_TIMEOUT_MS);
        // The wait ends with the store's failure told once: by the store's
        // own answer, or by the bound on it when there is none.
        ASSERT_TRUE(chain.runUntilAnswered([&] { return !iap.purchasing() && qrx::NativeDialog::current(); }));
        if (!never) {
            EXPECT_LT(platform::Scheduler::current().getTimer() - pressed, qrx::IAPManager::STORE_ANSWER_TIMEOUT_MS);
        }
        EXPECT_FALSE(view.showing());
        EXPECT_EQ(qrx::NativeDialog::current()->message, "The purchase could not be completed.");
        ASSERT_NE(partOf("nativeDialog", "okButton"), nullptr);
        ASSERT_TRUE(qrxtest::pressOn(*partOf("nativeDialog", "okButton")));
        ASSERT_TRUE(chain.runUntilAnswered([] { return !qrx::NativeDialog::current(); }));
        for (int i = 0; i < 10; ++i) chain.frame();
        EXPECT_FALSE(qrx::NativeDialog::current()) << "told once";
        EXPECT_EQ(qrx::Global::player->cash(), cash);
    }
    // The store's close closes it.
    ASSERT_TRUE(qrxtest::pressOn(*bar->close_Btn));
    ASSERT_TRUE(chain.runUntilAnswered([&] { return bar->currentPage() == qrx::HUDBelowDialog::PAGE_NONE; }));
    // Opened again, a pack press buys, on the purchase sheet.
    cell = openPack();
    ASSERT_NE(cell, nullptr);
    billing["outcome"] = nullptr;
    ASSERT_TRUE(qrxtest::pressOn(*cell->appBuyBtn));
    ASSERT_TRUE(chain.runUntilAnswered([] { return sheetPart("buyButton") != nullptr; }));
    for (int i = 0; i < 3; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::pressOn(*sheetPart("buyButton")));
    EXPECT_TRUE(chain.runUntilAnswered([&] { return qrx::Global::player->cash() == cash + 70 && !view.showing(); }));
}

namespace {

class StoreTabs : public ::testing::TestWithParam<const char*> {
protected:
    qrxtest::SocialPhone phone;
};

/// Near-white pixels in `box`: the tabs' words are white on coloured faces.
int whitePixels(const qrxtest::Shot& s, const platform::Rectangle& box) {
    int n = 0;
    for (double y = std::max(0.0, box.y); y < std::min<double>(s.height(), box.y + box.height); ++y)
        for (double x = std::max(0.0, box.x); x < std::min<double>(s.width(), box.x + box.width); ++x) {
            const uint32_t c = s.at(x, y);
            n += ((c >> 16) & 0xFF) > 220 && ((c >> 8) & 0xFF) > 220 && (c & 0xFF) > 220;
        }
    return n;
}

}  // namespace

// Each tab reads the word its locale gives elsewhere for what the tab sells,
// drawn whole inside its face, and a press opens that tab.
TEST_P(StoreTabs, ReadTheLocalesWordForWhatEachSells) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const std::string locale = GetParam();
    // A returning player's game in the locale, on a device folder of its own.
    qrxtest::TempDir device;
    platform::File::setStorageRoot(device.path());
    struct Unroot {
        ~Unroot() { platform::File::setStorageRoot({}); }
    } unroot;
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800, locale);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window && window->ok());
    ASSERT_TRUE(homeWithTheStore(chain));
    auto shop = storeFromTheBar(chain);
    ASSERT_NE(shop, nullptr);

    using QLocalization::QLoc;
    using Shop = qrx::ShopDialog_iOS_iPhone;
    const struct {
        platform::DisplayObject* tab;
        std::string word;
        const char* key;  // the tab a press opens ("" for none)
    } tabs[] = {{shop->type1.get(), QLoc::t("Items", "cash"), Shop::BUY_CASH},
                {shop->type2.get(), QLoc::t("Dialogs", "PATxtCoins"), Shop::BUY_GOLD},
                {shop->type3.get(), QLoc::t("Items", "energy_friendlyName"), Shop::BUY_ENERGY},
                {shop->type4.get(), QLoc::t("Items", "treasure1_friendlyName"), Shop::BUY_GREEN},
                {shop->type5.get(), QLoc::t("Items", "treasure2_friendlyName"), ""}};
    for (const auto& t : tabs) {
        ASSERT_NE(t.tab, nullptr);
        if (*t.key) {
            ASSERT_TRUE(qrxtest::pressOn(*t.tab));
            EXPECT_EQ(shop->currentTab(), t.key);
        }
    }
    for (int i = 0; i < 5; ++i) chain.frame();
    auto shot = qrxtest::takeShot(*window, "store_tab_words_" + locale + ".png");
    ASSERT_TRUE(shot);
    for (const auto& t : tabs) {
        auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(t.tab);
        ASSERT_NE(clip, nullptr);
        auto label = clip->findChild<platform::TextField>(Shop::TAB_LABEL);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(t.word.empty());
        EXPECT_EQ(label->text(), t.word);
        EXPECT_LE(label->textWidth(), label->boxWidth() + 0.5) << "'" << label->text() << "' is cut";
        EXPECT_GT(whitePixels(*shot, label->getBounds(chain.stage.get())), 15) << "'" << label->text() << "' drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLocale, StoreTabs, ::testing::ValuesIn(qrxtest::SHIPPED_LOCALES),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
