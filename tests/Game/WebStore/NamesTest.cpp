// Every name the browser store and extra-time offers ask of the shipped
// content exists there: the parts of their art, the buy-item lists and the
// texts in every locale.
#include <pugixml.hpp>

#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "WebStoreFixture.h"
#include "config/GameConfig.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace {

// Builds the store and extra-time dialogs from the shipped art and looks up the lists and texts
// they ask for, so a missing name fails here and not in front of a player. One test creates each
// dialog by its class name and checks that its parts were bound; the other reads the buy-item
// lists and the text file of each locale. Most checks use EXPECT, so one run names all the gaps,
// while ASSERT guards what is dereferenced next.
class WebStoreNames : public webstoretest::WebStoreTest {};

// Callers assert the result before they touch its members.
template <class T>
std::shared_ptr<T> build(const std::string& cls) {
    return platform::ArtLibrary::getInstance().createAs<T>(cls);
}

/// The text of the first field named `name` under `o`, "<none>" without one.
std::string textNamed(const platform::DisplayObject& o, const std::string& name) {
    // Searches depth first in child order. Only children are compared, never the starting object
    // itself, and an object that cannot hold children ends the branch.
    auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o);
    if (!c) return "<none>";
    for (const auto& child : c->children()) {
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(child); t && t->name() == name) return t->text();
        if (auto found = textNamed(*child, name); found != "<none>") return found;
    }
    // A marker instead of an empty string keeps a missing field apart from a field whose text is
    // empty.
    return "<none>";
}

}  // namespace

TEST_F(WebStoreNames, TheDialogsBindEveryPartTheyUse) {
    for (const char* cls : {qrx::BuyTimeToCollectSuperKalith::DIALOG_NAME, qrx::BuyTimeToPassFriend::DIALOG_NAME}) {
        SCOPED_TRACE(cls);
        auto d = build<qrx::BuyTimeWebDialog>(cls);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->dialogName(), cls);
        // The parts have different types; copying them into pointers to the common base lets one
        // loop check them all.
        for (const auto& o : std::vector<std::shared_ptr<platform::DisplayObject>>{
                 d->okBtn, d->descTxt, d->descTxt2, d->headerHCenterLayout, d->descTxt_EmptyContainer,
                 d->desc2EmptyContainer, d->titleTxt, d->closeBtn})
            EXPECT_TRUE(o);
        // Checked a second time with ASSERT, because the loop above only records a null and the
        // next line dereferences the button.
        ASSERT_TRUE(d->okBtn);
        EXPECT_EQ(textNamed(*d->okBtn, qrx::BuyTimeWebDialog::LABEL_L), "Buy");
    }
    // Built again as its own class to reach the parts that the shared base dialog does not have.
    auto gem = build<qrx::BuyTimeToCollectSuperKalith>("BuyTimeToCollectSuperKalith");
    ASSERT_TRUE(gem);
    EXPECT_TRUE(gem->kalithDepth && gem->myDepth && gem->mcMyPicture);
    auto pass = build<qrx::BuyTimeToPassFriend>("BuyTimeToPassFriend");
    ASSERT_TRUE(pass);
    for (const auto& o : std::vector<std::shared_ptr<platform::DisplayObject>>{
             pass->myBonusTxt, pass->myScoreTxt, pass->friendScoreTxt, pass->friendNameTxt, pass->myBonusLayout,
             pass->myScoreLayout, pass->friendScoreLayout, pass->friendNameLayout, pass->mineItem, pass->friendItem})
        EXPECT_TRUE(o);
    // The pointer is tested before its picture, as the loop above goes on after a missing
    // friendItem.
    EXPECT_TRUE(pass->friendItem && pass->friendItem->mcPicture);

    auto shop = build<qrx::ShopDialog>("ShopDialog");
    ASSERT_TRUE(shop);
    for (const auto& o : std::vector<std::shared_ptr<platform::DisplayObject>>{
             shop->btnEnergy, shop->btnTreasure1, shop->btnTreasure2, shop->item1, shop->item2, shop->item3,
             shop->brownBack, shop->addition_text, shop->descHCenterTextLayout, shop->bottomText,
             shop->bottomTextLayOut, shop->bottomText_EmptyCoatainer, shop->askBtn, shop->iconMC, shop->headTitleLayOut,
             shop->titleTxt, shop->closeBtn})
        EXPECT_TRUE(o);
    ASSERT_TRUE(shop->iconMC);
    EXPECT_EQ(shop->iconMC->totalFrames(), 3);
    // Each of the three slots is asserted first; a null slot would otherwise crash on the reads of
    // its inner parts.
    for (const auto& slot : {shop->item1, shop->item2, shop->item3}) {
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->btn && slot->numTxt && slot->numTxt_EmptyCoatainer && slot->itemContainer &&
                    slot->discountMC && slot->discountMC->saleTxt1);
    }
}

TEST_F(WebStoreNames, TheListsAndTextsExist) {
    const auto& lists = qrx::GameConfig::getBuyItemsConfig();
    for (const char* list :
         {qrx::ShopDialog::BUY_ENERGY, qrx::ShopDialog::BUY_TREASURE_1, qrx::ShopDialog::BUY_TREASURE_2}) {
        // Stops here on a missing list, since at() below would throw for it.
        ASSERT_TRUE(lists.count(list)) << list;
        // The three attributes must be present; their values are not examined.
        for (const auto& item : lists.at(list))
            for (const char* a : {"type", "value", "cost"}) EXPECT_TRUE(item.attribute(a)) << list << " " << a;
    }
    // Pairs of package and key. 18 dialog texts and 4 item texts over 13 locales make 286 lookups.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* k :
         {"BuyFor", "UI_Dialog_BuyTimeDialog_Desc2", "UI_Dialog_BuyTimeToPassFriend_Bonus",
          "UI_Dialog_BuyTimeToPassFriend_Title", "UI_Dialog_BuyTimeToPassFriend_Desc",
          "UI_Dialog_BuyTimeToCollectSuperKalith_Title", "UI_Dialog_BuyTimeToCollectSuperKalith_Desc",
          "UI_Dialog_BuyTimeToCollectSuperKalith_Depth", "UI_Dialog_AddEnergy", "UI_Dialog_BuyEnergy",
          "UI_Dialog_BuyTreasure_1", "UI_Dialog_BuyTreasure_2", "UI_Dialog_ShopDialog_Ask_Friend_Send_Energy",
          "UI_Dialog_ShopDialog_Ask_Friend_Send", "UI_Dialog_ShopDialog_buy_energy", "UI_Dialog_ShopDialog_buy_powerUp",
          "UI_Dialog_ShopDialog_Ask_Friend_Btn", "ShopItem_Discount"})
        keys.emplace_back("Dialogs", k);
    for (const char* k : {"ItemName", "energy_friendlyName", "treasure1_friendlyName", "treasure2_friendlyName"})
        keys.emplace_back("Items", k);
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        pugi::xml_document doc;
        // A locale file that is missing or does not parse ends the test, so later locales are not
        // looked at.
        ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml").c_str())) << locale;
        // Each pair becomes a path such as //pkg[@name='Items']/string[@key='ItemName']. The names
        // sit between single quotes, so they must not contain one. A match proves that the entry
        // exists, not that it has any text.
        for (const auto& [pkg, key] : keys)
            EXPECT_TRUE(doc.select_node(("//pkg[@name='" + pkg + "']/string[@key='" + key + "']").c_str()))
                << locale << " " << pkg << "." << key;
    }
}
