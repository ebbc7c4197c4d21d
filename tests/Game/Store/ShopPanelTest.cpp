// The phone store panel on a real player, the shipped store art and texts,
// the simulated phone (billing, alerts, telemetry) and the loopback store
// service: pressed on the stage where a player would.
#include <gtest/gtest.h>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopListItem.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/FastLocalizer.h"
#include "StoreFixture.h"
#include "config/GameConfig.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"
#include "support/DialogScreen.h"
#include "support/StagePress.h"
#include "vek/AirVek.h"

using qrx::ShopDialog_iOS_iPhone;
using qrx::ShopDialogViralComponent;
using qrx::ShopListItem;
using storetest::json;

namespace {

/// Buy-item lists of `n` items each: energy i costs i + 1 cash and gives 5 (i + 1).
std::string itemList(const char* name, const char* type, int n) {
    std::string s = std::string("<Property name=\"") + name + "\">";
    for (int i = 0; i < n; ++i)
        s += std::string("<Property type=\"") + type + "\" value=\"" + std::to_string(5 * (i + 1)) + "\" cost=\"" +
             std::to_string(i + 1) + "\" icon=\"images/store/x.png\"/>";
    return s + "</Property>";
}

// Cash packs come first, then coins, with amounts that grow by step: packs(3, 2) gives 10, 20 and
// 30 cash, then 1000 and 2000 coins. Prices stay the same within a type; these packs serve to fill
// grids, not to test amounts.
std::vector<qrxtest::StoreProduct> packs(int cash, int coin) {
    std::vector<qrxtest::StoreProduct> out;
    for (int i = 0; i < cash; ++i)
        out.push_back({"quarrix.cash.p" + std::to_string(i), "assets/images/shop/cash_1.png", "0.99", "cash",
                       std::to_string(10 * (i + 1)) + " Cash", 10 * (i + 1)});
    for (int i = 0; i < coin; ++i)
        out.push_back({"quarrix.coin.p" + std::to_string(i), "assets/images/shop/coin_1.png", "1.99", "coin",
                       std::to_string(1000 * (i + 1)) + " Coins", 1000 * (i + 1)});
    return out;
}

// run is built from svc and dir and so is declared after them. It also owns the stage that start()
// publishes through a global pointer.
struct ShopPanelTest : playertest::PlayerFixture {
    qrxtest::TempDir dir;
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    storetest::StoreBoot run{svc, dir.path()};
    std::shared_ptr<QLocalization::FastLocalizer> en;

    /// The player with `energyItems` energy and 2 green items in the configuration,
    /// the phone answering alerts with its first button, the store art.
    void start(int energyItems = 2, json billing = json::object()) {
        // The player comes first: the configuration, the store and the managers below are set up
        // on top of a running game.
        startUp(json{{"corvane", "1"}, {"app_url", svc.url()}});
        const std::string buy =
            "<BasicConfig name=\"buyItemConfigs\">" + itemList("buyEnergyConfigs", "energy", energyItems) +
            itemList("buyGreenConfigs", "treasure1", 2) + itemList("buyBlueConfigs", "treasure2", 2) +
            itemList("buyCoinItems", "coin", 1) + "</BasicConfig>";
        std::string text = playertest::CONFIG;
        // rfind finds the last closing tag, that of the root element, so the buy lists become its
        // last child and the rest of the configuration stays as it is.
        text.insert(text.rfind("</"), buy);
        ASSERT_TRUE(qrx::GameConfig().loadConfigWithText(text).ok());
        run.attach(billing, json{{"dialogButton", 0}});
        // The same simulated phone serves this extension as well, so the counts sent through it
        // end up in run.side->calls(), where counts() reads them.
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, run.side);
        ASSERT_TRUE(qrx::NativeServices::startKit());
        qrx::TrackManager::getInstance().init("24");
        // The result is dropped on purpose: the call makes sure that the manager exists before any
        // purchase.
        qrx::BuySuitableProductManager::getInstance();
        // A raw pointer to a stage owned by run; the destructor takes it back.
        norvo2::RadStage::stage = run.stage.get();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrxtest::loadDialogArt({"ShareButton", "ShopDialog"});
        en = qrxtest::installEnglish();
        qrx::Defines::Offset_Ratio = 1.5;
    }
    // The body runs before the members are destroyed, so the global stage pointer and the
    // localizer are cleared while what they point to still exists. Left set, they would dangle
    // into the next test.
    ~ShopPanelTest() override {
        QLocalization::QLoc::setInstance(nullptr);
        norvo2::RadStage::stage = nullptr;
    }
    /// The panel as the bottom bar opens it: visible, shown, on the stage.
    std::shared_ptr<ShopDialog_iOS_iPhone> open(const char* cls = "ShopDialog_iOS_iPhone") {
        // Both panel classes are handled through the same type; only the art differs by name. A
        // missing class gives null, which is returned, so each caller has to check the result
        // before using it.
        auto p = platform::ArtLibrary::getInstance().createAs<ShopDialog_iOS_iPhone>(cls);
        EXPECT_NE(p, nullptr);
        if (!p) return p;
        p->setVisible(true);
        p->show();
        run.stage->addChild(p);
        return p;
    }
    // Starts no load itself: it only pumps until one already under way has set the list, so the
    // panel must have been opened first.
    bool loadProducts() {
        return run.pump([] { return qrx::IAPManager::getInstance().loadedProducts.has_value(); });
    }
    /// The made cells of a tab's grid.
    static std::vector<std::shared_ptr<ShopListItem>> cells(ShopDialog_iOS_iPhone& p, const std::string& key) {
        // Includes cells that hold no item; filled() tells the two apart. A tab whose grid is not
        // made yet gives an empty vector.
        std::vector<std::shared_ptr<ShopListItem>> out;
        auto g = p.grid(key);
        if (!g) return out;
        for (auto& i : g->m_items)
            if (auto c = std::dynamic_pointer_cast<ShopListItem>(i->item)) out.push_back(c);
        return out;
    }
    static int filled(const std::vector<std::shared_ptr<ShopListItem>>& cs) {
        int n = 0;
        // A cell without an item holds monostate; each comparison adds 0 or 1.
        for (auto& c : cs) n += !std::holds_alternative<std::monostate>(c->data());
        return n;
    }
    /// The counts sent to the phone, as "counter/kingdom/phylum/class/family/genus/value".
    std::vector<std::string> counts() const {
        std::vector<std::string> out;
        for (const auto& c : run.side->calls()) {
            // Other calls to the phone, and counts without their second argument, are passed over.
            if (c.function != "track_count" || c.args.size() < 2) continue;
            // An argument may be a JSON string or another JSON value; dump() on a string would add
            // quotes and spoil the path.
            auto text = [](const nlohmann::ordered_json& a) { return a.is_string() ? a.get<std::string>() : a.dump(); };
            // The false turns exceptions off: text that does not parse gives a value that is no
            // object and is skipped on the next line.
            json g = json::parse(text(c.args[1]), nullptr, false);
            if (!g.is_object()) continue;
            std::string s = text(c.args[0]);
            // A missing key adds an empty part, which is where the double slashes come from.
            // Counter "store" with keys energy, anonymous_user, never_login, buy_package and no
            // fifth key, value 2, becomes
            // "store/energy/anonymous_user/never_login/buy_package//2".
            for (int i = 1; i <= 5; ++i) s += "/" + g.value("key" + std::to_string(i), std::string());
            s += "/" + std::to_string(g.value("value", 0));
            out.push_back(s);
        }
        return out;
    }
    size_t countOf(const std::string& prefix) const {
        size_t n = 0;
        // Compares the beginning only, so a path may be cut short at any point. A value at the end
        // is a prefix as well: "//1" would also match a count of 12.
        for (const auto& c : counts()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Expected texts come from the same table the panel reads, so a changed wording does not break
    // a test.
    std::string t(const std::string& key) { return en->t("Dialogs", key); }
};

}  // namespace

TEST_F(ShopPanelTest, ShippedArtAndTextsCoverEveryNameThePanelItsCellsAndStripUse) {
    start();
    for (const char* cls : {"ShopDialog_iOS_iPhone", "ShopDialog_IPhone5"}) {
        SCOPED_TRACE(cls);
        auto p = open(cls);
        ASSERT_NE(p, nullptr);
        // Cast to void pointers so that parts of different types fit in one list. A null one means
        // that the art has no part of that name.
        for (const void* part :
             {(const void*)p->titleTxt.get(), (const void*)p->titleContainer.get(), (const void*)p->type1.get(),
              (const void*)p->type2.get(), (const void*)p->type3.get(), (const void*)p->type4.get(),
              (const void*)p->type5.get(), (const void*)p->selectedBack.get(), (const void*)p->SpeList.get(),
              (const void*)p->warningTextContainer.get(), (const void*)p->warningText.get(),
              (const void*)p->scrollBar.get()})
            EXPECT_NE(part, nullptr);
        EXPECT_EQ(p->titleTxt->text(), t("ShopTitle"));
        EXPECT_FALSE(p->scrollBar->visible());
        // Cells and strip are looked at only after this call, which fills the tab.
        p->displayPannel(ShopDialog_iOS_iPhone::BUY_ENERGY, "manual");
        auto c = cells(*p, ShopDialog_iOS_iPhone::BUY_ENERGY);
        ASSERT_FALSE(c.empty());
        for (const void* part :
             {(const void*)c[0]->buyBtn.get(), (const void*)c[0]->appBuyBtn.get(), (const void*)c[0]->icon.get(),
              (const void*)c[0]->nameText.get(), (const void*)c[0]->disText.get(),
              (const void*)c[0]->contentContainer.get(), (const void*)c[0]->comingSoonContainer.get()})
            EXPECT_NE(part, nullptr);
        // The first energy item gives 5 * (0 + 1) = 5, so its name starts with "5 "; the size
        // check below demands that a name follows.
        EXPECT_EQ(c[0]->nameText->text().rfind("5 ", 0), 0u);
        EXPECT_GT(c[0]->nameText->text().size(), 2u) << "the item's friendly name";
        EXPECT_EQ(c[0]->buyBtn->text(), "1");
        // An item paid for in cash uses buyBtn; appBuyBtn is for packs sold by the phone's store.
        EXPECT_FALSE(c[0]->appBuyBtn->visible());
        auto s = p->strip();
        ASSERT_NE(s, nullptr);
        for (const void* part :
             {(const void*)s->socialContainer.get(), (const void*)s->askItemContainer.get(),
              (const void*)s->loginBtn.get(), (const void*)s->tipContainer.get(), (const void*)s->disPlayTip.get(),
              (const void*)s->removeAdContainer.get(), (const void*)s->buyButton.get(), (const void*)s->adTxt.get(),
              (const void*)s->onlyTxt.get(), (const void*)s->costTxt.get()})
            EXPECT_NE(part, nullptr);
        // Taken off the stage so that the next panel class opens on its own.
        run.stage->removeChild(p.get());
    }
    // Looked up directly, because many of these texts appear only after a purchase, a login or a
    // failure that this test does not go through.
    for (const char* key :
         {"ShopTitle", "ConnectingServer", "CannotConnectServer", "Congratulations",
          "PopNativePurchaseEnergySuccessMessage", "PopNativePurchaseEmeraldSuccessMessage", "PopNativeNoNetworkTitle",
          "PopNativeNoNetworkMessage", "LoginFB", "LoginFBGetEnergy", "BuyToGetMoreEnergy", "BuyToGetMoreEmerald",
          "LoginFBSuccessOnShop_1", "LoginFBSuccessOnShop_2", "Logging", "UI_Dialog_RemoveAd_Tip_Ad",
          "UI_Dialog_RemoveAd_Tip_Only", "UI_Dialog_RemoveAd_Tip_Cost", "UI_Dialog_RemoveAd_Btn_RemoveNow"})
        EXPECT_TRUE(QLocalization::QLoc::exists("Dialogs", key)) << key;
    for (const char* key : {"energy_friendlyName", "treasure1_friendlyName", "treasure2_friendlyName"})
        EXPECT_TRUE(QLocalization::QLoc::exists("Items", key)) << key;
}

// Rows and filled cells of each grid; cells past the shown ones are never made.
struct Shape {
    const char* cls;
    int cashPacks, coinPacks, energyItems;
    // The expected results for the inputs above. The coin grid has no row field because its rows
    // are the same in each case.
    int cashRows, cashFilled, coinFilled, energyRows, energyFilled;
};

// Joins the fixture with gtest's parameter interface, so that TEST_P bodies can use start(),
// open() and the cell helpers.
class ShopGridShapes : public ShopPanelTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ShopGridShapes, FollowThePacksTheItemsAndTheScreen) {
    const Shape r = GetParam();
    // Set before the panel opens, so that the load it waits for already gets these packs.
    svc.setProducts(packs(r.cashPacks, r.coinPacks));
    start(r.energyItems);
    auto p = open(r.cls);
    ASSERT_NE(p, nullptr);
    // The pack grids exist only once the list has arrived; until then grid() gives null.
    ASSERT_TRUE(run.pump([&] { return p->grid(ShopDialog_iOS_iPhone::BUY_CASH) != nullptr; }));
    for (const char* key :
         {ShopDialog_iOS_iPhone::BUY_CASH, ShopDialog_iOS_iPhone::BUY_GOLD, ShopDialog_iOS_iPhone::BUY_ENERGY}) {
        p->displayPannel(key, "manual");
        // Whichever grid is shown carries the same child name, so finding this tab's grid under it
        // proves that the previous one was replaced.
        EXPECT_EQ(p->SpeList->getChildByName(ShopDialog_iOS_iPhone::GRID_NAME), p->grid(key)) << key;
    }
    EXPECT_EQ(p->grid(ShopDialog_iOS_iPhone::BUY_CASH)->elementsHeight(), r.cashRows);
    // Two cells a row, and no more than three rows made at first. 3 packs need 2 rows and make 4
    // cells, 3 of them filled; 7 packs need 4 rows, but only 6 of the 8 cells are made, all
    // filled.
    EXPECT_EQ(cells(*p, ShopDialog_iOS_iPhone::BUY_CASH).size(), static_cast<size_t>(std::min(2 * r.cashRows, 6)));
    EXPECT_EQ(filled(cells(*p, ShopDialog_iOS_iPhone::BUY_CASH)), r.cashFilled);
    // Three rows whether there are 2 coin packs or none; the cells without a pack stay empty.
    EXPECT_EQ(p->grid(ShopDialog_iOS_iPhone::BUY_GOLD)->elementsHeight(), 3);
    EXPECT_EQ(cells(*p, ShopDialog_iOS_iPhone::BUY_GOLD).size(), 6u);
    EXPECT_EQ(filled(cells(*p, ShopDialog_iOS_iPhone::BUY_GOLD)), r.coinFilled);
    // Here the rows follow the panel, not the items: 2 on the shorter one and 3 on the taller one.
    // With 5 items on the shorter panel 4 are shown, with 3 items one cell stays empty, and 7
    // items on the taller one fill its 6 cells.
    EXPECT_EQ(p->grid(ShopDialog_iOS_iPhone::BUY_ENERGY)->elementsHeight(), r.energyRows);
    EXPECT_EQ(cells(*p, ShopDialog_iOS_iPhone::BUY_ENERGY).size(), static_cast<size_t>(2 * r.energyRows));
    EXPECT_EQ(filled(cells(*p, ShopDialog_iOS_iPhone::BUY_ENERGY)), r.energyFilled);
    EXPECT_EQ(p->dialogHeight(), std::string(r.cls) == "ShopDialog_IPhone5" ? 435 : 368);
}

// The cases cover packs that fit, more packs than cells made at first together with no coin packs
// at all, and the taller panel.
INSTANTIATE_TEST_SUITE_P(Store, ShopGridShapes,
                         ::testing::Values(Shape{"ShopDialog_iOS_iPhone", 3, 2, 5, 2, 3, 2, 2, 4},
                                           Shape{"ShopDialog_iOS_iPhone", 7, 0, 3, 4, 6, 0, 2, 3},
                                           Shape{"ShopDialog_IPhone5", 3, 2, 7, 2, 3, 2, 3, 6}));

TEST_F(ShopPanelTest, APackTabWithoutProductsWaitsTenSecondsThenSaysItCannotConnect) {
    svc.setList(qrxtest::StoreTestService::List::NotFound);
    start();
    auto p = open();
    ASSERT_NE(p, nullptr);
    // Lets the load fail before the tab is opened, so that the wait below is the panel's own and
    // not the request's.
    run.settle(20);
    // The cash tab: connecting, then after 10 s the failure.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_CASH, "manual");
    EXPECT_TRUE(p->warningTextContainer->visible());
    EXPECT_EQ(p->warningText->text(), t("ConnectingServer"));
    EXPECT_FALSE(p->SpeList->visible());
    // 9900 ms is just short of the 10 s and the 200 ms after it go just past, so the two checks
    // pin the change between 9.9 s and 10.1 s.
    platform::Scheduler::current().advance(9900);
    // Work put off until later must run too before the text is read.
    platform::Scheduler::current().drainLater();
    EXPECT_EQ(p->warningText->text(), t("ConnectingServer"));
    platform::Scheduler::current().advance(200);
    platform::Scheduler::current().drainLater();
    EXPECT_EQ(p->warningText->text(), t("CannotConnectServer"));
    // Left for the energy tab within the 10 s: its items show and stay.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_GOLD, "manual");
    // Leaves the coin tab while its 10 s wait is still running.
    ASSERT_TRUE(qrxtest::pressOn(*p->type3));
    EXPECT_EQ(p->currentTab(), ShopDialog_iOS_iPhone::BUY_ENERGY);
    // Goes past the moment when the coin tab's wait would have ended; it must not put the warning
    // over the energy items.
    platform::Scheduler::current().advance(10100);
    platform::Scheduler::current().drainLater();
    EXPECT_FALSE(p->warningTextContainer->visible());
    EXPECT_TRUE(p->SpeList->visible());
    EXPECT_EQ(p->SpeList->getChildByName(ShopDialog_iOS_iPhone::GRID_NAME), p->grid(ShopDialog_iOS_iPhone::BUY_ENERGY));
}

TEST_F(ShopPanelTest, TheListArrivingWhileTheCashTabIsOpenShowsThePacksAndCountsOneMoreView) {
    start();
    // Built by hand instead of with open(), because show() has to come after the cash tab is
    // already displayed and waiting.
    auto p = platform::ArtLibrary::getInstance().createAs<ShopDialog_iOS_iPhone>("ShopDialog_iOS_iPhone");
    ASSERT_NE(p, nullptr);
    p->setVisible(true);
    run.stage->addChild(p);
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_CASH, "manual");
    EXPECT_TRUE(p->warningTextContainer->visible());
    // The view counts even though no packs are there yet.
    EXPECT_EQ(countOf("store/cash/anonymous_user//view"), 1u);
    p->show();
    // The grid appears without another displayPannel() from the test: the open tab fills itself
    // when the list arrives.
    ASSERT_TRUE(run.pump([&] { return p->grid(ShopDialog_iOS_iPhone::BUY_CASH) != nullptr; }));
    EXPECT_FALSE(p->warningTextContainer->visible());
    EXPECT_TRUE(p->SpeList->visible());
    EXPECT_EQ(filled(cells(*p, ShopDialog_iOS_iPhone::BUY_CASH)), 3);
    // Filling the open tab displays it again, and that counts as a second view.
    EXPECT_EQ(countOf("store/cash/anonymous_user//view"), 2u);
}

// Views count by entry: "auto" stores leave them to the strip, tab taps count as the player's own.
TEST_F(ShopPanelTest, TelemetryFollowsTheEntryOfThePanel) {
    start();
    auto p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(run.pump([&] { return p->grid(ShopDialog_iOS_iPhone::BUY_GOLD) != nullptr; }));
    // The entry "auto" makes the panel count under prompts_in_store instead of store.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_ENERGY, "auto");
    EXPECT_EQ(countOf("store/energy/"), 0u);
    EXPECT_EQ(countOf("prompts_in_store/lack_of_energy/anonymous_user/ever_login/view"), 0u)
        << "never logged in: the login incentive counts no view";
    ASSERT_TRUE(qrxtest::pressOn(*p->type4));
    EXPECT_EQ(p->currentTab(), ShopDialog_iOS_iPhone::BUY_GREEN);
    // The tap changes how this view is counted but not the entry the panel remembers, which the
    // purchase further down still uses.
    EXPECT_EQ(p->entryName(), "auto");
    EXPECT_EQ(countOf("store/emerald/anonymous_user//view"), 1u);
    EXPECT_EQ(countOf("prompts_in_store/lack_of_emerald/"), 0u) << "a tap is the player's own opening";
    // A green purchase counts with the panel's entry, still "auto".
    player().addCash(10);
    auto green = cells(*p, ShopDialog_iOS_iPhone::BUY_GREEN);
    ASSERT_FALSE(green.empty());
    // The first green item costs 1, which is the value at the end of the count checked next.
    ASSERT_TRUE(qrxtest::pressOn(*green[0]->buyBtn));
    EXPECT_EQ(countOf("prompts_in_store/lack_of_emerald/anonymous_user/never_login/buy_package//1"), 1u);
    // The blue tab's clip answers no tap; the blue tab counts no view.
    ASSERT_TRUE(qrxtest::pressOn(*p->type5));
    // The press found the clip, yet the tab is unchanged; the blue tab opens only through
    // displayPannel() below.
    EXPECT_EQ(p->currentTab(), ShopDialog_iOS_iPhone::BUY_GREEN);
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_BLUE, "manual");
    EXPECT_EQ(p->currentTab(), ShopDialog_iOS_iPhone::BUY_BLUE);
    EXPECT_FALSE(p->strip()->visible());
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_GOLD, "manual");
    EXPECT_EQ(countOf("store/coins/anonymous_user//view"), 1u);
    EXPECT_EQ(p->strip(), nullptr) << "a pack tab destroys the strip";
}

TEST_F(ShopPanelTest, ACellBuysForCashOrThroughTheCoveringPackAndTheStoreSellsPacks) {
    start();
    auto p = open();
    ASSERT_NE(p, nullptr);
    // The covering pack needed further down is chosen from the loaded list, so that list must be
    // there before the first press.
    ASSERT_TRUE(loadProducts());
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_ENERGY, "manual");
    auto energy = cells(*p, ShopDialog_iOS_iPhone::BUY_ENERGY);
    // Only 2 energy items are configured, but the grid makes its 4 cells all the same; indexes 0
    // and 1 are the filled ones.
    ASSERT_EQ(energy.size(), 4u);
    // Cash exactly the cost (2): bought directly, the alert gives the new total.
    const double cash0 = player().cash();
    // Emptied first, so that the balance is exactly 2 whatever the player started with.
    player().spendCash(cash0);
    player().addCash(2);
    const double energy0 = player().energy();
    ASSERT_TRUE(qrxtest::pressOn(*energy[1]->buyBtn));
    EXPECT_EQ(player().cash(), 0);
    // The second item gives 5 * 2 = 10 energy for its cost of 2.
    EXPECT_EQ(player().energy(), energy0 + 10);
    EXPECT_EQ(countOf("store/energy/anonymous_user/never_login/buy_package//2"), 1u);
    // No cash for a cost of 1: the covering pack (12) is bought on the phone, then the item.
    ASSERT_TRUE(qrxtest::pressOn(*energy[0]->buyBtn));
    // 10 from the first purchase and 5 from this one. One press leads through the alert, answered
    // with its first button, the pack's purchase and the credit, and then buys the item.
    ASSERT_TRUE(run.pump([&] { return player().energy() == energy0 + 15; }, 1200));
    // The lack is 1 and the smallest larger pack holds 12; the item then takes its 1, leaving 11.
    EXPECT_EQ(player().cash(), 12 - 1);
    EXPECT_EQ(countOf("store/energy/anonymous_user/never_login/buy_package//1"), 1u) << "the repeat counts nothing";
    // A pack bought from its cell arrives as cash.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_CASH, "manual");
    auto cash = cells(*p, ShopDialog_iOS_iPhone::BUY_CASH);
    ASSERT_FALSE(cash.empty());
    EXPECT_EQ(cash[1]->appBuyBtn->visible(), true);
    // Read again here, because the covering pack has changed the balance since cash0.
    const double before = player().cash();
    ASSERT_TRUE(qrxtest::pressOn(*cash[1]->appBuyBtn));
    // The cash arrives only after the store and the service have answered, so the balance is
    // pumped for instead of being checked right after the press.
    ASSERT_TRUE(run.pump([&] { return player().cash() == before + 70; }, 1200));
    EXPECT_EQ(countOf("store/cash/anonymous_user/never_login/buy_package//4"), 1u);
}

TEST_F(ShopPanelTest, ADownloadedIconOutsideThePackageIsNeverLoaded) {
    // This list has bad icons on its first two packs and a good one on the third.
    svc.setList(qrxtest::StoreTestService::List::DotDotIcon);
    start();
    auto p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(run.pump([&] { return p->grid(ShopDialog_iOS_iPhone::BUY_CASH) != nullptr; }));
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_CASH, "manual");
    auto cash = cells(*p, ShopDialog_iOS_iPhone::BUY_CASH);
    ASSERT_GE(cash.size(), 3u);
    // The cell is there and the pack can still be offered; only the place for its picture stays
    // empty.
    EXPECT_EQ(cash[0]->icon->numChildren(), 0) << "a path climbing out";
    EXPECT_EQ(cash[1]->icon->numChildren(), 0) << "an address elsewhere";
    // The good icon shows that pictures do load here, so the two zeros above come from the paths.
    EXPECT_EQ(cash[2]->icon->numChildren(), 1);
}

// The strip's part by platform, payment and login, and its counts.
TEST_F(ShopPanelTest, TheStripShowsTheLoginTheTipOrTheRemovalOffer) {
    start();
    auto p = open();
    ASSERT_NE(p, nullptr);
    // Android, ads not removed: the offer on the green tab, counted at each opening.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_GREEN, "manual");
    // Kept for the whole test: the strip stays the same object while the panel moves between the
    // green and energy tabs, and only what it shows changes.
    auto s = p->strip();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->removeAdContainer->visible());
    EXPECT_FALSE(s->socialContainer->visible());
    // The cost is filled into the text when it is shown, so the expected text needs the same
    // value.
    EXPECT_EQ(s->costTxt->text(), en->t("Dialogs", "UI_Dialog_RemoveAd_Tip_Cost", QLocalization::LocMap{{"cost", 10}}));
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_GREEN, "manual");
    // Displaying the tab that is already open counts again: two calls, two views.
    EXPECT_EQ(countOf("remove_ad/store/view"), 2u);
    // Never logged in, energy tab: the login incentive.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_ENERGY, "manual");
    // On the energy tab the login goes before the removal offer, although the ads are still not
    // removed.
    EXPECT_TRUE(s->loginBtn->visible());
    EXPECT_EQ(s->disPlayTip->text(), t("LoginFBGetEnergy"));
    // Unchanged, since the offer was not what the energy tab showed.
    EXPECT_EQ(countOf("remove_ad/store/view"), 2u);
    // Paid for the removal: the tip to buy more.
    player().setOption(qrx::Defines::ANDROID_HAS_PAID, true);
    // With "auto" the view is counted under the prompt for lacking emeralds; its login part is
    // empty here, which gives the double slash.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_GREEN, "auto");
    EXPECT_FALSE(s->removeAdContainer->visible());
    EXPECT_TRUE(s->socialContainer->visible());
    // The same container holds the login button and the tip, so the button has to be hidden when
    // only the tip is meant.
    EXPECT_FALSE(s->loginBtn->visible());
    EXPECT_EQ(s->disPlayTip->text(), t("BuyToGetMoreEmerald"));
    EXPECT_EQ(countOf("prompts_in_store/lack_of_emerald/anonymous_user//view"), 1u);
    // The login button's tap counts by entry; a failed login clears the flags.
    p->displayPannel(ShopDialog_iOS_iPhone::BUY_ENERGY, "auto");
    auto& fb = qrx::FacebookManager::getInstance();
    ASSERT_TRUE(qrxtest::pressOn(*s->loginBtn));
    // Remembers that this login began on the strip; the counting of its result depends on it.
    EXPECT_TRUE(s->loginTriggered());
    EXPECT_EQ(s->loginBtn->text(), t("Logging"));
    EXPECT_EQ(countOf("prompts_in_store/lack_of_energy/anonymous_user/never_login/login_fb"), 1u);
    // Called by hand in place of the platform's answer. It must also give the button its first
    // text back, so that the player can try again.
    fb.loginFailed();
    EXPECT_FALSE(s->loginTriggered());
    EXPECT_EQ(s->loginBtn->text(), t("LoginFB"));
    fb.login();  // elsewhere in the game
    fb.loginSucceeded("24:1", "Ann");
    // The strip still thanks the player for a login it did not start, because it listens to the
    // shared manager and not only to its own button.
    EXPECT_EQ(s->disPlayTip->text(), t("LoginFBSuccessOnShop_1"));
    EXPECT_EQ(countOf("facebook_login/"), 0u) << "a login started elsewhere counts nothing here";
}
