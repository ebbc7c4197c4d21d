#include <pugixml.hpp>

#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/ui/UI.h"
#include "WebStoreFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

using qrx::ShopDialog;
using qrx::ShopItem;

namespace {

class Store : public webstoretest::WebStoreTest {
protected:
    std::shared_ptr<ShopDialog> open(const std::string& source, const std::string& tab) {
        qrx::UI::showShopDialog(source, tab);
        auto d = onLayer<ShopDialog>();
        EXPECT_TRUE(d) << "the store did not come up";
        run(0.6);
        return d;
    }
    static std::string text(const std::shared_ptr<platform::TextField>& t) { return t ? t->text() : "<none>"; }
    static std::string caption(const std::shared_ptr<norvo2::QButton>& b) { return b ? b->text() : "<none>"; }
    std::vector<std::string> storeCounts() const { return counts("ui", "dialog", "purchase"); }
    int treasure(const char* name) { return player().collections.getCollectableCount(name); }
};

}  // namespace

// Each opener's tab comes up with its list's offers, title, texts and icon
// frame; a list shorter than three leaves the last slot as the art has it,
// and the blue tab shows only when asked for. A tab press refills the slots.
TEST_F(Store, OpensOnTheAskedTabAndATabPressRefillsTheSlots) {
    struct Case {
        const char* tab;
        const char* type;
        const char* title;
        int iconFrame;
        const char* firstValue;
        bool blueShown;
        const char* shownCount;
    } cases[] = {
        {"", ShopDialog::BUY_ENERGY, "Buy energy", 3, "5", false, "energy|show|"},
        {ShopDialog::BUY_TREASURE_1, ShopDialog::BUY_TREASURE_1, "Buy sapphires", 2, "3", false, "emerald|show|"},
        {ShopDialog::BUY_TREASURE_2, ShopDialog::BUY_TREASURE_2, "Buy emeralds", 1, "3", true, "sapphire|show|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        auto d = open("hud", c.tab);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->type(), c.type);
        EXPECT_EQ(d->source(), "hud");
        EXPECT_EQ(text(d->titleTxt), c.title);
        ASSERT_TRUE(d->iconMC);
        EXPECT_EQ(d->iconMC->currentFrame(), c.iconFrame);
        EXPECT_EQ(text(d->item1->numTxt), c.firstValue);
        EXPECT_TRUE(d->item2->data());
        EXPECT_FALSE(d->item3->data()) << "a list of two fills two slots";
        EXPECT_FALSE(d->item1->discountMC->visible());
        EXPECT_TRUE(d->item2->discountMC->visible());
        EXPECT_EQ(d->btnTreasure2->visible(), c.blueShown);
        EXPECT_NE(text(d->bottomText), "");
        EXPECT_NE(text(d->addition_text), "");
        EXPECT_EQ(storeCounts().back(), c.shownCount);
        tapOn(*d->closeBtn);
        run(0.6);
        EXPECT_EQ(d->parent(), nullptr);
    }
    auto d = open("hud", ShopDialog::BUY_TREASURE_1);
    ASSERT_TRUE(d);
    // Only the open tab is drawn in front of the panel's back.
    auto inFront = [&d](const auto& tab) { return d->getChildIndex(tab.get()) > d->getChildIndex(d->brownBack.get()); };
    EXPECT_TRUE(inFront(d->btnTreasure1));
    EXPECT_FALSE(inFront(d->btnEnergy));
    tapOn(*d->btnEnergy);
    EXPECT_TRUE(inFront(d->btnEnergy));
    EXPECT_FALSE(inFront(d->btnTreasure1));
    EXPECT_FALSE(inFront(d->btnTreasure2));
    EXPECT_EQ(d->type(), ShopDialog::BUY_ENERGY);
    EXPECT_EQ(text(d->titleTxt), "Buy energy");
    EXPECT_EQ(caption(d->item2->btn), "4");
    EXPECT_EQ(text(d->item2->numTxt), "25");
}

// Buying with exactly the cost leaves 0 cash, gives the amount, counts the
// slot before the price check and the offer word after, and closes; short
// of cash the page's payment frame opens on the cash tab and nothing moves.
TEST_F(Store, ABuySpendsGivesAndClosesAndAShortOneOpensThePaymentFrame) {
    record().setCash(3);
    record().setEnergy(10);
    auto d = open("power_up_select", "");
    ASSERT_TRUE(d);
    tapOn(*d->item2->btn);  // 25 energy for 4
    EXPECT_EQ(player().cash(), 3);
    EXPECT_EQ(player().energy(), 10);
    EXPECT_EQ(callsOf("callPaymentFrame"), std::vector<std::string>{R"(callPaymentFrame ["buy-page&show_tab=1"])"});
    EXPECT_EQ(d->parent(), layer.get());

    record().setCash(4);
    tapOn(*d->item2->btn);
    tapOn(*d->item1->btn);  // closing: ignored
    EXPECT_EQ(player().cash(), 0);
    EXPECT_EQ(player().energy(), 35);
    run(0.6);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(storeCounts(),
              (std::vector<std::string>{"energy|show|", "energy|pay|slot2", "energy|pay|slot2", "energy|close|"}));
    EXPECT_EQ(counts("dialog", "AddEnergy", "buy_25_energy"), std::vector<std::string>{"|power_up_select|"});

    // A treasure: its collection grows and its item's name is counted.
    record().setCash(2);
    d = open("hud", ShopDialog::BUY_TREASURE_1);
    ASSERT_TRUE(d);
    const int before = treasure("treasure1");
    tapOn(*d->item1->btn);
    EXPECT_EQ(treasure("treasure1"), before + 3);
    EXPECT_EQ(player().cash(), 0);
    EXPECT_EQ(counts("dialog", "BuyTreasure", "treasure1_3"), std::vector<std::string>{"|hud|"});
}

// Asking friends counts "ask" on the open tab and closes the store.
TEST_F(Store, AskingFriendsClosesTheStore) {
    auto d = open("power_up_select", "");
    ASSERT_TRUE(d);
    tapOn(*d->askBtn);
    run(0.6);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(storeCounts(), (std::vector<std::string>{"energy|show|", "energy|ask|", "energy|close|"}));
}

// The sale badge shows for exactly "true"; the energy offer word names 15,
// 25 and 50 only.
TEST_F(Store, TheBadgeAndTheEnergyOfferWord) {
    auto slot = platform::ArtLibrary::getInstance().createAs<ShopItem>("ShopItem");
    ASSERT_TRUE(slot && slot->discountMC);
    pugi::xml_document doc;
    for (const char* discount : {"true", "TRUE", "1", ""}) {
        auto item = doc.append_child("Property");
        item.append_attribute("value") = "5";
        item.append_attribute("cost") = "1200";
        item.append_attribute("discount") = discount;
        slot->setData(0, item, nullptr);
        EXPECT_EQ(slot->discountMC->visible(), std::string(discount) == "true") << discount;
        EXPECT_EQ(caption(slot->btn), "1,200");
    }
    EXPECT_EQ(ShopDialog::energyOfferWord(15), "buy_15_energy");
    EXPECT_EQ(ShopDialog::energyOfferWord(25), "buy_25_energy");
    EXPECT_EQ(ShopDialog::energyOfferWord(50), "buy_50_energy");
    EXPECT_EQ(ShopDialog::energyOfferWord(20), "unknown");
}
