/*
 * Shows the crafting recipes as rows, with a cell in each row for every treasure the recipe
 * consumes. Recipes, prices and required levels come from GameConfig, while the counts come from
 * the player's collections. Rows and cells are queued as factories and built later by their lists,
 * so each factory carries copies of the values it needs. Buying a treasure or crafting changes the
 * collections and then refreshes the whole dialog, which passes the refresh down through the built
 * rows to their cells.
 */
#include "Game/Display/Dialogs/Craft/CraftDialog.h"

#include <cmath>
#include <pugixml.hpp>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
constexpr const char* STRINGS = "Dialogs";

void removeFromParent(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}

// No player, or a level that is not finite, counts as level 0, so a product that requires level 1
// or more is then locked.
int playerLevel() {
    const double level = Global::player ? Global::player->level() : 0;
    return std::isfinite(level) ? static_cast<int>(level) : 0;
}

// Points into the current player, so it is fetched anew for each use and not kept. It is null when
// there is no player.
Collections* collections() { return Global::player ? &Global::player->collections : nullptr; }

/// The product of a recipe: the name of its first produced item.
std::string productOf(pugi::xml_node recipe) {
    // pugixml answers a missing node or attribute with an empty one, so a recipe without a product
    // gives "" here and no null checks are needed.
    return recipe.child("produce").child("item").attribute("name").as_string();
}

platform::DisplayObjectContainer* overlay() {
    if (Global::gameGpuLayer) return Global::gameGpuLayer->nativeOverlay().get();
    return DialogUtil::dialogLayer();
}
}  // namespace

// -- one consumed treasure ------------------------------------------------------

CraftItem::CraftItem() {
    declareMember("txt", txt);
    declareMember("btn", btn);
    declareMember("iconHolder", iconHolder);
    norvo2::QuiUtil::setNamedInstances(*this);
    setMouseChildren(true);
    if (btn) m_buyConn = btn->addReleaseOnce([this] { buy(); });
}

// Can be called again on the same cell: the old icon is removed first, so pictures don't pile up.
// A treasure missing from the config leaves the icon and price blank, but the count is still
// written.
void CraftItem::buildCell(const std::string& name, int num) {
    m_name = name;
    m_num = num;
    removeFromParent(m_icon);
    m_icon.reset();
    if (btn) btn->setText("");
    if (pugi::xml_node t = GameConfig::getTreasureInfoByName(name)) {
        if (auto pic = EmbeddedArt::getAssetInstance(t.attribute("textureLarge").as_string()); pic && iconHolder) {
            pic->setX(ICON_X);
            pic->setY(ICON_Y);
            pic->setWidth(ICON_SIZE);
            pic->setHeight(ICON_SIZE);
            // The picture is scaled to ICON_SIZE, and smoothing keeps a resized bitmap from
            // looking jagged.
            if (auto* b = dynamic_cast<platform::Bitmap*>(pic.get())) b->setSmoothing(true);
            iconHolder->addChild(pic);
            m_icon = pic;
        }
        if (btn) btn->setText(std::to_string(t.attribute("cash").as_int()));
    }
    refreshData();
}

// Writes owned over needed: 3 in the collection for a recipe that takes 5 reads "3/5". Without a
// player the first number is 0.
void CraftItem::refreshData() {
    auto* c = collections();
    if (txt) txt->setText(std::to_string(c ? c->getCollectableCount(m_name) : 0) + "/" + std::to_string(m_num));
}

// Buys a single piece, whatever number the recipe needs. The price is read again from the config,
// and an unknown treasure or one without a price gives 0, which ends the purchase before any cash
// is spent.
void CraftItem::buy() {
    pugi::xml_node t = GameConfig::getTreasureInfoByName(m_name);
    const int price = t ? t.attribute("cash").as_int() : 0;
    auto* p = Global::player.get();
    if (price <= 0 || !p || !p->canAffordCashCost(price)) return;
    // A reason of its own, so the economy figures tell these buys apart.
    const std::string reason = "treasure|" + m_name;
    p->spendCash(price, reason, reason + "|craft");
    // Listeners run before the piece is added below, so they see the new cash but still the old
    // count.
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    p->collections.addCollection(m_name, 1, "purchase|cash|craft");
    // The whole dialog is refreshed and not just this cell, because other rows may use the same
    // treasure and their craft buttons depend on its count.
    if (Global::ui)
        if (auto& d = UI::current()->craftDialog()) d->refreshData();
}

// -- one recipe -----------------------------------------------------------------

CraftRowItem::CraftRowItem() {
    declareMember("craftBtn", craftBtn);
    declareMember("numTxt", numTxt);
    declareMember("powerUpTxt", powerUpTxt);
    declareMember("powerUpIconHolder", powerUpIconHolder);
    declareMember("mcLocked", mcLocked);
    declareMember("lockedTxt", lockedTxt);
    declareMember("consumeList", consumeList);
    norvo2::QuiUtil::setNamedInstances(*this);
    setMouseChildren(true);
    // The text may sit inside the lock cover instead of being bound to the row, so it is looked up
    // there as well.
    if (!lockedTxt && mcLocked)
        lockedTxt = std::dynamic_pointer_cast<platform::TextField>(mcLocked->getChildByName("lockedTxt"));
    // The cover lies there for show and is not itself a target for the mouse.
    if (mcLocked) mcLocked->setMouseEnabled(false);
    if (craftBtn) {
        craftBtn->setText(QLoc::t(STRINGS, "CRAFT_Button_Text"));
        m_craftConn = craftBtn->addReleaseOnce([this] { craft(); });
    }
    if (consumeList) {
        consumeList->init();
        consumeList->setSize(CONSUME_COLUMNS, 1);
        consumeList->displayHorizontally();
    }
}

// The cover's visibility is the lock state itself, with no separate flag. Hiding or showing
// mcLocked therefore also changes whether the row can craft, and a row without that part counts as
// unlocked.
bool CraftRowItem::locked() const { return mcLocked && mcLocked->visible(); }

void CraftRowItem::buildCell(const std::string& recipe) {
    pugi::xml_node r = recipe.empty() ? pugi::xml_node() : GameConfig::getRecipeInfoByName(recipe);
    if (!r) {
        setVisible(false);
        return;
    }
    m_recipe = recipe;
    setVisible(true);
    // Starts unlocked, because a required level is found only for products that are super
    // power-ups.
    if (mcLocked) mcLocked->setVisible(false);
    m_product = productOf(r);
    if (!m_product.empty()) {
        if (pugi::xml_node s = GameConfig::getSuperPowerUpInfoByName(m_product)) {
            const int required = s.attribute("requiredLevel").as_int();
            // With a required level of 10, a player at level 9 is locked out and one at level 10
            // is not.
            const bool isLocked = playerLevel() < required;
            if (mcLocked) mcLocked->setVisible(isLocked);
            if (!isLocked && powerUpIconHolder) {
                // Empties the holder first, so a rebuilt row shows one icon. A locked row skips
                // this and keeps what the holder already has.
                powerUpIconHolder->removeChildren();
                if (auto icon = EmbeddedArt::getAssetInstance(s.attribute("textureSmall").as_string()))
                    powerUpIconHolder->addChild(icon);
            }
            if (lockedTxt) lockedTxt->setText(QLoc::t(STRINGS, "Dialog_Unlock_Text", {{"level", required}}));
        }
        if (powerUpTxt)
            powerUpTxt->setText(QLoc::t(STRINGS, "CraftingItemName",
                                        {{"craftingItem", QLoc::tk(STRINGS, m_product + "_friendlyName", "", 1)}}));
    }
    if (!consumeList) {
        refreshData();
        return;
    }
    consumeList->clear();
    // Runs after the lock, m_recipe and m_product are set, since it reads all three, and after
    // clear(), so no old cells are visited. The cells queued below write their own counts when
    // they are built.
    refreshData();
    // Taken once for all the cells of this build: a locked row offers no buy buttons.
    const bool priced = !locked();
    for (pugi::xml_node item : r.child("consume").children("item")) {
        const std::string name = item.attribute("name").as_string();
        const int num = item.attribute("num").as_int();
        // The factory may run after this method has returned, so it holds copies of the name,
        // number and flag and not references to the loop's locals.
        consumeList->addItemLazy([name, num, priced]() -> std::shared_ptr<platform::DisplayObject> {
            auto cell = platform::ArtLibrary::getInstance().createAs<CraftItem>("CraftItem");
            if (!cell) return nullptr;
            cell->buildCell(name, num);
            if (cell->btn) cell->btn->setVisible(priced);
            return cell;
        });
    }
}

// Begins with a blank count and a disabled button, so a row without a player stays that way.
// Crafting is then allowed only if the treasures suffice and the row is unlocked.
void CraftRowItem::refreshData() {
    if (numTxt) numTxt->setText("");
    if (craftBtn) craftBtn->setEnabled(false);
    auto* c = collections();
    if (!c) return;
    if (!m_product.empty() && numTxt) numTxt->setText(std::to_string(c->getSuperPowerUpCount(m_product)));
    const bool enough = !m_recipe.empty() && c->isCollectableEnough(m_recipe);
    if (craftBtn) craftBtn->setEnabled(enough && !locked());
    if (consumeList)
        for (auto& o : consumeList->items())
            if (auto* cell = dynamic_cast<CraftItem*>(o.get())) cell->refreshData();
}

// Counts the treasures again at the moment of the press, since the button shows the state of the
// last refresh. The refresh afterwards covers all built rows, as recipes can share treasures.
void CraftRowItem::craft() {
    auto* c = collections();
    if (m_recipe.empty() || !c || !c->isCollectableEnough(m_recipe)) return;
    c->startCraft(m_recipe);
    if (Global::ui)
        if (auto& d = UI::current()->craftDialog()) d->refreshData();
}

// -- the dialog -----------------------------------------------------------------

CraftDialog::CraftDialog() {
    declareMember("collectionlist", collectionlist);
    declareMember("closeBtn", closeBtn);
    norvo2::QuiUtil::setNamedInstances(*this);
    setMouseChildren(true);
    if (closeBtn) m_closeConn = closeBtn->addReleaseOnce([this] { close(); });
    // Without the list the dialog still opens and closes, just with no rows.
    if (!collectionlist) return;
    collectionlist->init();
    collectionlist->setSize(1, ROWS);
    collectionlist->displayVertically();
    collectionlist->clear();
    // No page or scroll buttons: the first three recipes are the ones shown.
    for (const auto& [name, recipe] : GameConfig::getAllRecipes()) {
        // A structured binding can't be captured by a lambda before C++20, and the factory
        // outlives this loop step, so the name is copied.
        const std::string recipeName = name;
        collectionlist->addItemLazy([recipeName]() -> std::shared_ptr<platform::DisplayObject> {
            auto row = platform::ArtLibrary::getInstance().createAs<CraftRowItem>("CraftRowItem");
            if (row) row->buildCell(recipeName);
            return row;
        });
    }
}

// Entries whose row has not been built yet have a null item and are left out. They miss nothing,
// because buildCell reads the current counts when it makes the row.
std::vector<std::shared_ptr<CraftRowItem>> CraftDialog::builtRows() const {
    std::vector<std::shared_ptr<CraftRowItem>> out;
    if (collectionlist)
        for (auto& e : collectionlist->m_items)
            if (auto row = std::dynamic_pointer_cast<CraftRowItem>(e->item)) out.push_back(row);
    return out;
}

void CraftDialog::refreshData() {
    for (auto& row : builtRows()) row->refreshData();
}

// Needs the dialog to be owned by a shared_ptr, as shared_from_this() requires. It can be called
// while the dialog is already on the layer, in which case it just starts the slide again.
void CraftDialog::show() {
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    if (auto* layer = overlay(); layer && parent() != layer) layer->addChild(self);
    // Stops a hide still under way, whose completion would otherwise take the dialog off the
    // screen again.
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    setX(-2 * width());
    setY((UI::SIZE_NORMAL.y - height()) / 2);
    platform::TweenVars v;
    v.delay = SHOW_DELAY;
    v.ease = platform::Ease::cubicOut;
    // Ends centred: a dialog 400 wide on a screen 800 wide starts at x = -800 and stops at (800 -
    // 400) / 2 = 200.
    displaytween::to(self, SLIDE_SECONDS, {{"x", (UI::SIZE_NORMAL.x - width()) / 2}}, v);
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->hide();
    refreshData();
}

// Slides out to the left and removes the dialog only at the end. If show() interrupts the slide,
// m_previous is not called and waits for the next hide that finishes.
void CraftDialog::hide() {
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    std::weak_ptr<platform::DisplayObject> weak = self;
    platform::TweenVars v;
    v.ease = platform::Ease::cubicIn;
    v.onComplete = [this, weak] {
        auto me = weak.lock();
        if (!me) return;
        removeFromParent(me);
        if (auto previous = std::move(m_previous)) {
            // A moved-from std::function has an unspecified state, so the field is cleared
            // explicitly. That happens before the call, so a new m_previous set by the callback is
            // kept.
            m_previous = nullptr;
            previous();
        }
    };
    displaytween::to(self, SLIDE_SECONDS, {{"x", -2 * width()}}, v);
}

// The row and cell names here are the ones the list factories pass to ArtLibrary, so they have to
// change together.
void registerCraftClasses(platform::SymbolRegistry& r) {
    r.registerClass<CraftDialog>("CraftDialog");
    r.registerClass<CraftRowItem>("CraftRowItem");
    r.registerClass<CraftItem>("CraftItem");
}

}  // namespace qrx
