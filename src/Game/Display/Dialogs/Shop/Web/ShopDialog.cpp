/*
 * Runs a store dialog whose tabs sell items for the player's cash. The order is initDisplay,
 * setData, then show: initDisplay builds the tab group, setData picks the opening tab, and
 * fillSlots joins the fixed facts of that tab with its offers from the configuration. A press in a
 * slot comes back through the slot's callback to buy, which spends the cash, grants the goods and
 * closes. m_type names the open tab and steers texts, offers and counters alike, while m_closed
 * turns away presses once closing has begun.
 */
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/buttons/TabGroup.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

namespace {

std::string dlg(const std::string& key, QLocalization::LocMap* map = nullptr) { return QLoc::t("Dialogs", key, map); }

void setText(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

void layoutOf(const std::shared_ptr<platform::DisplayObject>& o) { norvo2::QuiUtil::doLayoutOf(o.get()); }

/// What each tab shows and counts.
struct TabFacts {
    const char* key;
    const char* friendlyName;
    int friendlyCount;
    const char* title;
    const char* bottom;
    const char* addition;
    int iconFrame;
    const char* statsClass;
    const char* askedItem;
};

// Maps a tab key to its facts. A key that matches neither treasure gets the energy row, and the
// rows are static, so the returned reference stays valid after the call.
const TabFacts& factsOf(const std::string& tab) {
    static const TabFacts energy{ShopDialog::BUY_ENERGY,
                                 "energy_friendlyName",
                                 1,
                                 "UI_Dialog_BuyEnergy",
                                 "UI_Dialog_ShopDialog_Ask_Friend_Send_Energy",
                                 "UI_Dialog_ShopDialog_buy_energy",
                                 3,
                                 ShopDialog::CLASS_ENERGY,
                                 GameConfig::GAME_ITEM_ENERGY_3_NAME};
    static const TabFacts green{ShopDialog::BUY_TREASURE_1,
                                "treasure1_friendlyName",
                                2,
                                "UI_Dialog_BuyTreasure_1",
                                "UI_Dialog_ShopDialog_Ask_Friend_Send",
                                "UI_Dialog_ShopDialog_buy_powerUp",
                                2,
                                ShopDialog::CLASS_EMERALD,
                                GameConfig::GAME_ITEM_TREASURE1_NAME};
    static const TabFacts blue{ShopDialog::BUY_TREASURE_2,
                               "treasure2_friendlyName",
                               2,
                               "UI_Dialog_BuyTreasure_2",
                               "UI_Dialog_ShopDialog_Ask_Friend_Send",
                               "UI_Dialog_ShopDialog_buy_powerUp",
                               1,
                               ShopDialog::CLASS_SAPPHIRE,
                               GameConfig::GAME_ITEM_TREASURE2_NAME};
    if (tab == ShopDialog::BUY_TREASURE_1) return green;
    if (tab == ShopDialog::BUY_TREASURE_2) return blue;
    return energy;
}

/// The friendly name in running text: lower case, except where the
/// locale writes nouns capitalised.
std::string inText(std::string name) {
    if (Global::preferredLocale.rfind("de", 0) == 0) return name;
    // Only A to Z are changed: "Energy" becomes "energy", while the bytes of accented letters in
    // UTF-8 fall outside the range and stay as they are.
    for (auto& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string itemWord(const TabFacts& f) {
    QLocalization::LocMap m{{"item", QLoc::tk("Items", f.friendlyName, "", f.friendlyCount)}};
    return inText(QLoc::t("Items", "ItemName", &m));
}

}  // namespace

// -- the sale badge ---------------------------------------------------------------

SaleDiscountContainer::SaleDiscountContainer() {
    declareMember("saleTxt1", saleTxt1);
    norvo2::QuiUtil::setNamedInstances(*this);
    setPercent(0);
}

void SaleDiscountContainer::setPercent(int percent) {
    QLocalization::LocMap m{{"num", QLocalization::LocValue(percent)}};
    setText(saleTxt1, dlg("ShopItem_Discount", &m));
}

// -- one slot ---------------------------------------------------------------------

ShopItem::ShopItem() {
    declareMember("btn", btn);
    declareMember("numTxt", numTxt);
    declareMember("numTxt_EmptyCoatainer", numTxt_EmptyCoatainer);
    declareMember("itemContainer", itemContainer);
    declareMember("discountMC", discountMC);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (btn)
        m_pressConn = btn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) {
            // An empty xml_node tests false, so a press before the first setData does nothing.
            if (m_callBack && m_data) m_callBack(m_data, m_index);
        });
    if (numTxt) DialogUtil::getInstance().formateTextFields({numTxt.get()});
    if (discountMC) discountMC->setVisible(false);
    // Apart from the button, the children are closed to the mouse, so a picture or label lying
    // over the button can't take its press.
    for (int i = 0; i < numChildren(); ++i) {
        auto child = getChildAt(i);
        if (child == btn) continue;
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(child.get())) io->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(child.get())) c->setMouseChildren(false);
    }
}

ShopItem::~ShopItem() = default;

// Refills the slot, also when the player changes tabs. The stored xml_node is only a handle into
// the configuration's document, so that document has to stay loaded while the slot can be pressed.
void ShopItem::setData(int index, const pugi::xml_node& item, Buy callback) {
    m_index = index;
    m_data = item;
    m_callBack = std::move(callback);
    if (btn) btn->setText(MathUtil::number_format(item.attribute("cost").as_int(0)));
    setText(numTxt, MathUtil::number_format(item.attribute("value").as_int(0)));
    // The previous picture is taken off and closed before the new icon is looked at, so pictures
    // don't pile up and an offer without an icon shows none.
    if (m_loader) {
        if (m_loader->parent()) m_loader->parent()->removeChild(m_loader.get());
        m_loader->close();
        m_loader = nullptr;
    }
    // Only a picture inside the package is asked for.
    const std::string icon = IAPManager::allowedIcon(item.attribute("icon").as_string());
    if (!icon.empty() && itemContainer) {
        m_loader = engine::LoadingManager::getInstance().load(Global::getURL(icon));
        if (m_loader) itemContainer->addChild(m_loader);
    }
    // Only the exact text "true" shows the badge; a missing attribute or "1" hides it. The
    // percentage is set separately by fillSlots.
    if (discountMC) discountMC->setVisible(std::string(item.attribute("discount").as_string()) == "true");
    layoutOf(numTxt_EmptyCoatainer);
}

// -- the store --------------------------------------------------------------------

ShopDialog::ShopDialog() {
    declareMember("btnEnergy", btnEnergy);
    declareMember("btnTreasure1", btnTreasure1);
    declareMember("btnTreasure2", btnTreasure2);
    declareMember("item1", item1);
    declareMember("item2", item2);
    declareMember("item3", item3);
    declareMember("brownBack", brownBack);
    declareMember("addition_text", addition_text);
    declareMember("descHCenterTextLayout", descHCenterTextLayout);
    declareMember("bottomText", bottomText);
    declareMember("bottomTextLayOut", bottomTextLayOut);
    declareMember("bottomText_EmptyCoatainer", bottomText_EmptyCoatainer);
    declareMember("askBtn", askBtn);
    declareMember("iconMC", iconMC);
    declareMember("headTitleLayOut", headTitleLayOut);
}

ShopDialog::~ShopDialog() {
    if (m_selectedGroup) m_selectedGroup->destroy();
}

std::string ShopDialog::getTitleString() { return dlg("UI_Dialog_AddEnergy"); }

void ShopDialog::initDisplay() {
    QBaseDialog::initDisplay();
    setText(titleTxt, getTitleString());
    std::vector<std::shared_ptr<norvo2::QSelectableButton>> tabs;
    for (auto& t : {btnEnergy, btnTreasure1, btnTreasure2})
        if (t) tabs.push_back(t);
    m_selectedGroup = std::make_unique<norvo2::TabGroup>(tabs);
    const std::pair<std::shared_ptr<norvo2::QSelectableButton>, const char*> captions[] = {
        {btnEnergy, "energy_friendlyName"},
        {btnTreasure1, "treasure1_friendlyName"},
        {btnTreasure2, "treasure2_friendlyName"}};
    for (const auto& [tab, friendly] : captions) {
        if (!tab) continue;
        QLocalization::LocMap m{{"item", QLoc::tk("Items", friendly, "", 1)}};
        tab->setText(QLoc::t("Items", "ItemName", &m));
        // The listener is registered on the tab itself, so a shared pointer in it would let the
        // tab keep itself alive.
        std::weak_ptr<norvo2::QSelectableButton> weak = tab;
        m_conns += tab->addEventListener(norvo2::QButtonEvent::RELEASE, [this, weak](platform::Event&) {
            if (auto t = weak.lock()) onTab(t);
        });
    }
    if (iconMC) iconMC->stop();
    if (askBtn) {
        askBtn->setText(dlg("UI_Dialog_ShopDialog_Ask_Friend_Btn"));
        m_conns += askBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { ask(); });
    }
    // Only an opener that asks for the blue treasure shows its tab.
    if (btnTreasure2) {
        btnTreasure2->setEnabled(false);
        btnTreasure2->setVisible(false);
    }
}

// Opens the store on a tab, an empty key meaning energy. Call it after initDisplay: without the
// tab group no tab is selected, and only slots and texts are filled.
void ShopDialog::setData(const std::string& source, const std::string& tab) {
    m_source = source;
    m_type = tab.empty() ? BUY_ENERGY : tab;
    std::shared_ptr<norvo2::QSelectableButton> button = m_type == BUY_TREASURE_1   ? btnTreasure1
                                                        : m_type == BUY_TREASURE_2 ? btnTreasure2
                                                                                   : btnEnergy;
    if (button && m_selectedGroup) {
        // initDisplay hid this tab, so it is shown and enabled before being selected. It then
        // stays available while the player moves between tabs.
        if (m_type == BUY_TREASURE_2) {
            button->setVisible(true);
            button->setEnabled(true);
        }
        m_selectedGroup->selectTab(button.get());
        onTab(button);
    }
    fillSlots();
}

void ShopDialog::onTab(const std::shared_ptr<norvo2::QSelectableButton>& tab) {
    if (tab == btnEnergy)
        m_type = BUY_ENERGY;
    else if (tab == btnTreasure1)
        m_type = BUY_TREASURE_1;
    else if (tab == btnTreasure2)
        m_type = BUY_TREASURE_2;
    // Only the selected tab lies in front of the back.
    if (tab && brownBack && brownBack->parent() == this) {
        // Indices are read afresh at each step because every move shifts the neighbours. Say the
        // order is energy 0, back 1, green 2 and energy is pressed: green moves to 1, pushing the
        // back to 2, then energy moves to 2 and the back drops to 1. The result is green 0, back
        // 1, energy 2.
        for (const auto& t : {btnEnergy, btnTreasure1, btnTreasure2})
            if (t && t != tab && t->parent() == this && getChildIndex(t.get()) > getChildIndex(brownBack.get()))
                setChildIndex(t.get(), getChildIndex(brownBack.get()));
        if (tab->parent() == this && getChildIndex(tab.get()) < getChildIndex(brownBack.get()))
            setChildIndex(tab.get(), getChildIndex(brownBack.get()));
    }
    m_currentTab = tab;
    fillSlots();
}

// Refreshes what depends on the open tab. Slots take the first three offers in configuration
// order, so reordering a list also changes which slot number the counters report.
void ShopDialog::fillSlots() {
    const TabFacts& f = factsOf(m_type);
    const auto& lists = GameConfig::getBuyItemsConfig();
    if (auto it = lists.find(m_type); it != lists.end()) {
        const std::shared_ptr<ShopItem> slots[] = {item1, item2, item3};
        // The badge's saving is against the dearest price per unit of the tab.
        auto unitPrice = [](const pugi::xml_node& item) {
            // A value of zero or less yields a price of 0, which avoids the division and can't
            // become the dearest.
            const double value = item.attribute("value").as_double(0);
            return value > 0 ? item.attribute("cost").as_double(0) / value : 0.0;
        };
        // The whole list is searched, so an offer past the third still sets the yardstick without
        // being shown.
        double dearest = 0;
        for (const auto& item : it->second) dearest = std::max(dearest, unitPrice(item));
        for (size_t k = 0; k < 3 && k < it->second.size(); ++k) {
            if (!slots[k]) continue;
            slots[k]->setData(static_cast<int>(k), it->second[k],
                              [this](const pugi::xml_node& item, int index) { buy(item, index); });
            // With offers of 10 cash for 10 and 40 cash for 50, the unit prices are 1.0 and 0.8,
            // so the badges get 0 and 100 * (1 - 0.8 / 1.0) = 20. A dearest price of 0 can't be
            // divided by, so the badge is then left alone.
            if (slots[k]->discountMC && dearest > 0)
                slots[k]->discountMC->setPercent(
                    static_cast<int>(std::lround(100 * (1 - unitPrice(it->second[k]) / dearest))));
        }
    }
    const std::string word = itemWord(f);
    setText(titleTxt, dlg(f.title));
    QLocalization::LocMap bottom{{"itemName", QLocalization::LocValue(word)}};
    setText(bottomText, dlg(f.bottom, &bottom));
    QLocalization::LocMap addition{{"itemName", QLocalization::LocValue(word)}};
    setText(addition_text, dlg(f.addition, &addition));
    if (iconMC) iconMC->gotoAndStop(f.iconFrame);
    for (auto& l : {headTitleLayOut, descHCenterTextLayout, bottomTextLayOut, bottomText_EmptyCoatainer}) layoutOf(l);
}

std::string ShopDialog::tabClass() const { return factsOf(m_type).statsClass; }

// The class level comes from the open tab, so the same action counts under "energy" or "emerald"
// depending on m_type at the time of the call.
void ShopDialog::count(const std::string& family, const std::string& genus) const {
    engine::StatsManager::getInstance().count(COUNTER, KINGDOM, PHYLUM, tabClass(), family, genus);
}

// Turns the amounts 15, 25 and 50 into counter words. An amount newly added to the configuration
// is counted as "unknown" until it is listed here.
std::string ShopDialog::energyOfferWord(int amount) {
    if (amount == 15 || amount == 25 || amount == 50) return "buy_" + std::to_string(amount) + "_energy";
    return "unknown";
}

// Sells one offer. The m_closed test keeps a second press during the closing animation from paying
// twice.
void ShopDialog::buy(const pugi::xml_node& item, int index) {
    if (m_closed) return;
    // Counted before the balance is checked, so this tells presses, not completed sales. Slots
    // count from 1 here: index 0 is "slot1".
    count(FAMILY_PAY, "slot" + std::to_string(index + 1));
    const int cost = item.attribute("cost").as_int(0);
    const std::string type = item.attribute("type").as_string();
    const int amount = item.attribute("value").as_int(0);
    Player* player = Global::player.get();
    if (!player) return;
    if (!player->canAffordCashCost(cost)) {
        // The page's payment frame on its cash tab; the store stays open.
        Global::showAddGoldAndCashDialog(0);
        return;
    }
    const std::string goods = type + "|" + std::to_string(amount);
    player->spendCash(cost, goods, goods + "|shop");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    auto hud = HUD::current();
    if (type == GameConfig::GAME_ITEM_ENERGY_NAME) {
        player->addEnergy(amount, "purchase|cash");
        if (hud) hud->addEnergyAnimation();
        DialogCount::count("dialog", "AddEnergy", energyOfferWord(amount), "", m_source);
    } else if (type == GameConfig::GAME_ITEM_TREASURE1_NAME || type == GameConfig::GAME_ITEM_TREASURE2_NAME) {
        player->collections.addCollection(type, amount, "qbill|free|starter_pack");
        if (hud) hud->addTreasureAnimation(type);
        DialogCount::count("dialog", "BuyTreasure", item.attribute("name").as_string(), "", m_source);
    }
    close();
}

// Closes the store and opens the friend dialog for the tab's item. The request is counted before
// close, so the counters receive "ask" ahead of "close".
void ShopDialog::ask() {
    if (m_closed) return;
    const std::string asked = factsOf(m_type).askedItem;
    count(FAMILY_ASK);
    close();
    if (Global::ui) Global::ui->showFriendDialog(ItemRequest::GAMEITEM_REQUEST, asked, DialogCount::S_HUD);
}

// Queues the dialog and counts the opening at once, even if the popup manager displays it later.
// setData has to come first, since the counter's class is taken from m_type.
void ShopDialog::show() {
    m_closed = false;
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    // The callback may run after the dialog is gone, so it holds a weak pointer and touches this
    // only once the lock has succeeded.
    PopupManager::getInstance().oldDisplayDialog(self, [this, weak] {
        auto d = weak.lock();
        if (!d) return;
        const double h = UI::SIZE_NORMAL.y;
        DialogTween t;
        if (auto to = getDestinationPoint()) {
            t.x = to->x;
            t.y = to->y;
        } else {
            t.x = (UI::SIZE_NORMAL.x - d->width()) / 2;
            t.y = (h - d->height()) / 2;
        }
        t.ease = platform::Ease::cubicOut;
        // Starts at the final x with y one stage height above zero, so the dialog drops straight
        // down. Both branches set t.x, which the dereference relies on.
        DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{*t.x, -h}, 0.5, t);
    });
    if (auto hud = HUD::current()) hud->showHUDTreasurebyExternal();
    count(FAMILY_SHOW);
}

// Later calls return at the first test. The flag is set before the other steps, so buy and ask
// refuse presses from then on, and the children stop taking the mouse while the dialog slides
// away.
void ShopDialog::close() {
    if (m_closed) return;
    m_closed = true;
    setMouseChildren(false);
    if (auto hud = HUD::current()) hud->hideHUDTreasureByExternal();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.y = -UI::SIZE_NORMAL.y;
        t.ease = platform::Ease::cubicOut;
        // The dialog leaves its parent only when the slide has ended; removed earlier, it would
        // vanish at once.
        t.onComplete = [weak] {
            auto o = weak.lock();
            if (o && o->parent()) o->parent()->removeChild(o.get());
        };
        DialogUtil::getInstance().closeDialogWithBack(d, 0.5, t);
    });
    QBaseDialog::close();
    count(FAMILY_CLOSE);
}

// The slots and the badge are registered along with the dialog because the code here never creates
// them itself: it only binds them by member name.
void registerWebShopDialogs(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<ShopDialog>(r, "ShopDialog");
    r.registerClass<ShopItem>("ShopItem");
    r.registerClass<SaleDiscountContainer>("SaleDiscountContainer");
}

}  // namespace qrx
