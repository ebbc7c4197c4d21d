/*
 * Builds one store cell and carries out its purchase. make() parks the data in a static slot, the
 * art library creates the cell through fromArt(), and the constructor fills it as a configured
 * item, an app store pack or a blank. A tap on an item goes to purchase(), which spends cash and
 * credits the goods, or offers to buy the missing cash and then tries again. A tap on a pack
 * passes its product id on. Both report through countBuy(), which asks for the store's entry at
 * that moment.
 */
#include "Game/Display/Dialogs/Shop/ShopListItem.h"

#include <cmath>

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/SpendCurrencyManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// The constructor's arguments on their way through the art library, which is given nothing but the
// symbol's name.
struct Pending {
    ShopListItem::Data data;
    ShopListItem::EntryOf entry;
};
// A single slot shared by all cells and filled only while make() runs, so cells must be made one
// at a time.
Pending& pending() {
    static Pending p;
    return p;
}

// A missing attribute reads as 0, the default of pugixml.
int wholeNumber(const pugi::xml_node& item, const char* name) { return item.attribute(name).as_int(); }

/// What a buy-item type spends and credits; any unknown type is energy.
struct Goods {
    // Names the goods to the collections, the spending records and the counters. purchase() also
    // compares it with "energy" and "treasure1" to choose how to credit and what to say.
    const char* word;
    const char* described;
    // What the direct-purchase dialog is asked for when the cash falls short.
    const char* direct;
};
Goods goodsOf(const std::string& type) {
    if (type == ShopListItem::BUYBTN_Green)
        return {"treasure1", "of emerald purchased", DirectPurchaseManager::PURCHASE_EMERALD};
    if (type == ShopListItem::BUYBTN_Blue)
        return {"treasure2", "of treasure2 purchased", DirectPurchaseManager::PURCHASE_SAPPHIRE};
    return {"energy", "of energy purchased", DirectPurchaseManager::PURCHASE_ENERGY};
}
}  // namespace

// The slot must be filled before the library is called, as fromArt() reads it during that call.
// Emptying it afterwards lets go of the data and of the entry function, which refers to the
// dialog.
std::shared_ptr<ShopListItem> ShopListItem::make(Data data, EntryOf entry) {
    pending() = {std::move(data), std::move(entry)};
    auto cell = platform::ArtLibrary::getInstance().createAs<ShopListItem>(SYMBOL);
    pending() = {};
    return cell;
}

// Copies from the slot and leaves the clearing to make(). With the slot empty it would yield a
// blank cell.
std::shared_ptr<platform::DisplayObject> ShopListItem::fromArt() {
    return std::make_shared<ShopListItem>(pending().data, pending().entry);
}

ShopListItem::ShopListItem(Data data, EntryOf entry) : m_data(std::move(data)), m_entry(std::move(entry)) {
    declareMember("buyBtn", buyBtn);
    declareMember("appBuyBtn", appBuyBtn);
    declareMember("icon", icon);
    declareMember("nameText", nameText);
    declareMember("disText", disText);
    declareMember("nameTxtHCenterLayout", nameTxtHCenterLayout);
    declareMember("disTxtEmptyContainer", disTxtEmptyContainer);
    declareMember("contentContainer", contentContainer);
    declareMember("comingSoonContainer", comingSoonContainer);
    norvo2::QuiUtil::setNamedInstances(*this);
    for (auto* t : {nameText.get(), disText.get()})
        if (t) norvo2::FontLibrary::instance().setTextFormat(*t);
    // Everything optional starts hidden, and the branches below show the one button that fits. A
    // blank cell leaves early and so keeps both buttons hidden.
    if (buyBtn) buyBtn->setVisible(false);
    if (appBuyBtn) appBuyBtn->setVisible(false);
    if (comingSoonContainer) comingSoonContainer->setVisible(false);

    if (std::holds_alternative<std::monostate>(m_data)) {
        if (contentContainer) contentContainer->setVisible(false);
        return;
    }
    if (const auto* item = std::get_if<pugi::xml_node>(&m_data)) {
        const std::string type = item->attribute("type").as_string();
        const int n = wholeNumber(*item, "value");
        // A value of 25 gives "25" and the item's localized name here, and the bare 25 in the
        // second text.
        if (nameText) nameText->setText(std::to_string(n) + " " + QLoc::t("Items", type + "_friendlyName"));
        if (disText) disText->setText(std::to_string(n));
        // Only a picture inside the package is asked for: a missing one is a failed load.
        loadIcon(IAPManager::allowedIcon(item->attribute("icon").as_string()));
        if (buyBtn) {
            buyBtn->setVisible(true);
            // The cost is shown just as the configuration writes it; purchase() reads the same
            // attribute as a whole number.
            buyBtn->setText(item->attribute("cost").as_string());
            buyBtn->setMouseClickFunction([this] { buyItem(); });
        }
    } else {
        // With the blank and the configured item ruled out, a product is the one kind left, so
        // this get cannot throw.
        const auto& p = std::get<IAPProduct>(m_data);
        // Downloaded: only a path inside the package's assets is loaded.
        loadIcon(IAPManager::allowedIcon(p.icon));
        if (nameText) nameText->setText(p.title);
        if (disText) disText->setText(std::to_string(p.quantity));
        if (appBuyBtn) {
            appBuyBtn->setVisible(true);
            appBuyBtn->setText(p.localizedPrice);
            appBuyBtn->setMouseClickFunction([this] { buyPack(); });
        }
    }
    // The layouts follow the texts because they depend on the final words.
    norvo2::QuiUtil::doLayoutOf(nameTxtHCenterLayout.get());
    norvo2::QuiUtil::doLayoutOf(disTxtEmptyContainer.get());
}

// An empty path asks for nothing, and a load that gives no object leaves the icon as the art has
// it.
void ShopListItem::loadIcon(const std::string& path) {
    if (!icon || path.empty()) return;
    if (auto l = engine::LoadingManager::getInstance().load(Global::getURL(path))) icon->addChild(l);
}

// Counts under one of two families, depending on whether the store opened by itself. A green item
// counts as "prompts_in_store", "lack_of_emerald" when prompted and as "store", "emerald"
// otherwise; a prompted pack sends an empty second word.
void ShopListItem::countBuy(const std::string& kind, int64_t value) {
    const bool prompted = m_entry && m_entry() == ShopDialogViralComponent::OPEN_AUTO;
    std::string counter = prompted ? "prompts_in_store" : "store";
    std::string kingdom;
    if (kind == BUYBTN_Energy)
        kingdom = prompted ? "lack_of_energy" : "energy";
    else if (kind == BUYBTN_Green)
        kingdom = prompted ? "lack_of_emerald" : "emerald";
    else if (kind == BUYBTN_Cash)
        kingdom = prompted ? "" : "cash";
    else if (kind == BUYBTN_Coin)
        kingdom = prompted ? "" : "coins";
    else
        return;  // the blue treasure has no word of its own
    const bool logged = FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon;
    // The login history matters only for a player who is logged out, so others send an empty
    // class.
    const std::string cls =
        logged ? "" : (FBConnectionIncentiveManager::instance().hasLoginedFacebook() ? "ever_login" : "never_login");
    TrackManager::getInstance().count(counter, kingdom, logged ? "facebook_user" : "anonymous_user", cls, "buy_package",
                                      "", value);
}

// Counts this first attempt; the retry after the cash dialog passes false, so one tap is counted
// once.
void ShopListItem::buyItem() { purchase(true); }

// Does the whole exchange or none of it: without a configured item and a player it returns before
// anything is spent. It can run twice for one tap, the second time from the cash dialog.
void ShopListItem::purchase(bool counted) {
    const auto* item = std::get_if<pugi::xml_node>(&m_data);
    auto player = Global::player;
    if (!item || !player) return;
    const std::string type = item->attribute("type").as_string();
    // Coins and cash are not sold for cash here, and goodsOf() would take them for energy.
    if (type == BUYBTN_Coin || type == BUYBTN_Cash) return;
    const int n = wholeNumber(*item, "value");
    const int cost = wholeNumber(*item, "cost");
    const Goods g = goodsOf(type);
    const std::string ns = std::to_string(n);
    if (player->canAffordCashCost(cost)) {
        SpendCurrencyManager::spendCurrency("cash", cost, g.word, ns + g.described);
        SpendCurrencyManager::recordGoods("cash", g.word, n, cost);
        player->spendCash(cost, std::string(g.word) + "|" + ns, std::string(g.word) + "|" + ns + "|ftue");
        // Energy is an amount of the player's own, while the treasures are kept as collections
        // under their word.
        if (std::string(g.word) == "energy")
            player->addEnergy(n, "purchase|cash", false);
        else
            player->collections.addCollection(g.word, n);
        TrackManager::getInstance().economy(g.word, n, "", "earn", "cash");
        // Sent after the goods are credited, so listeners that read the player find the new
        // amount.
        PlayerManager::send(std::string(g.word) == "energy" ? PlayerEvent::ENERGY_CHANGED
                                                            : PlayerEvent::TREASURE_CHANGE);
        // The message names the new total and not the amount bought: a player with 10 emeralds who
        // buys 25 reads 35.
        std::string message;
        if (std::string(g.word) == "energy")
            message = QLoc::t("Dialogs", "PopNativePurchaseEnergySuccessMessage",
                              QLocalization::LocMap{{"amount", static_cast<int>(player->energy())}});
        else if (std::string(g.word) == "treasure1")
            message = QLoc::t("Dialogs", "PopNativePurchaseEmeraldSuccessMessage",
                              QLocalization::LocMap{{"amount", player->collections.getCollectableCount(g.word)}});
        NativeDialogManager::getInstance().showOneButtonDialog(QLoc::t("Dialogs", "Congratulations"), message);
    } else {
        // Cash can have a fraction, and rounding it down keeps the shortfall from coming out too
        // small: with 7.9 in hand and a cost of 10, the lack is 3.
        const int lack = cost - static_cast<int>(std::floor(player->cash()));
        // The retry starts from the top, so the balance is checked again before anything is spent.
        // The second function does nothing.
        DirectPurchaseManager::getInstance().showDialog(
            g.direct, lack, [this] { purchase(false); }, [] {});
    }
    // Counts the tap whether or not the player could pay, with the cost as its value. A type other
    // than the two treasures counts as energy, in line with goodsOf().
    if (counted) countBuy(type == BUYBTN_Green || type == BUYBTN_Blue ? type : BUYBTN_Energy, cost);
}

// Does nothing off a device. Without a network the player gets a tip, and neither a purchase nor a
// count follows.
void ShopListItem::buyPack() {
    const auto* p = std::get_if<IAPProduct>(&m_data);
    if (!p || !Defines::IsRunOnDevice) return;
    auto& dialogs = NativeDialogManager::getInstance();
    if (!NetworkInfoManager::getInstance().isReachable()) {
        dialogs.networkTip();
        return;
    }
    BuySuitableProductManager::getInstance().buyProductById(p->productId);
    // Any type but coin counts as a cash pack. The price loses its fraction, so 4.99 is counted as
    // 4.
    countBuy(p->type == IAPTYPE_COIN ? BUYBTN_Coin : BUYBTN_Cash, static_cast<int64_t>(p->price));
}

}  // namespace qrx
