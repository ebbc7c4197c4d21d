/*
 * Runs the browser power-up selection from slide-in to round start. setData binds up to five
 * records to cells once, and show rebuilds the three top slots from the remembered picks. A click
 * on a cell checks its price and adds a pick, while a click on a slot takes it back. Picking
 * changes just the HUD figures; the player is charged in spendCallback, after onPlay, playGame and
 * the energy flight. m_selectedPowerUps is the shared truth that slots and cell marks follow, and
 * m_playing blocks a second Play, slot clicks and closing while a round is being paid for.
 */
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"

#include <algorithm>
#include <cmath>

#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/Tip/ToolTipManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
const char* GOLD = PowerUpValueObject::MONEY_TYPE_GOLD;
const char* T1 = PowerUpValueObject::MONEY_TYPE_TREATURE1;
const char* T2 = PowerUpValueObject::MONEY_TYPE_TREATURE2;

// Gives null unless both the player object and its record exist, so callers need a single null
// test before they touch money, energy or flags.
Player* player() { return Global::player && Player::record() ? Global::player.get() : nullptr; }

// Experience is cut to a whole number, so 99.9 counts as 99. A missing player or a non-finite
// value counts as 0, because converting NaN or infinity to int is undefined.
int playerXp() {
    auto* p = player();
    const double xp = p ? p->xp() : 0;
    return std::isfinite(xp) ? static_cast<int>(xp) : 0;
}

platform::TweenProp xProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), v};
}
platform::TweenProp yProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), v};
}

// The reset assigns a fresh AskHooks into the same static object, so a reference obtained earlier
// through askHooks() stays valid and simply sees the emptied hooks.
PowerUpSelectionDialog::AskHooks& hooks() {
    static PowerUpSelectionDialog::AskHooks h;
    static const platform::ProcessResetHook reset([] { hooks() = PowerUpSelectionDialog::AskHooks(); });
    return h;
}
}  // namespace

PowerUpSelectionDialog::AskHooks& PowerUpSelectionDialog::askHooks() { return hooks(); }

const std::map<std::string, std::string>& PowerUpSelectionDialog::iconClasses() { return powerUpIconClasses(); }

// Maps a type to its statistics family. An unlisted type gives an empty string, which makes the
// hover handler skip its count, while select and deselect clicks are still counted with an empty
// family.
std::string PowerUpSelectionDialog::familyOf(const std::string& type) {
    static const std::map<std::string, std::string> m = {{"Super", FAMILY_NOVA},
                                                         {"StarFallBomb", FAMILY_STAR},
                                                         {"FireBall", FAMILY_CHERRY},
                                                         {"ScrambleBomb", FAMILY_SHUFFLE},
                                                         {"SplatterBomb", FAMILY_PAINT}};
    auto it = m.find(type);
    return it == m.end() ? std::string() : it->second;
}

PowerUpSelectionDialog::PowerUpSelectionDialog() {
    declareMember("playBtn", playBtn);
    declareMember("item1", item1);
    declareMember("item2", item2);
    declareMember("item3", item3);
    declareMember("powerItem1", powerItem1);
    declareMember("powerItem2", powerItem2);
    declareMember("powerItem3", powerItem3);
    declareMember("powerItem4", powerItem4);
    declareMember("powerItem5", powerItem5);
    declareMember("textSpend", textSpend);
    declareMember("addition_text", addition_text);
    declareMember("titleHeaderLayOut", titleHeaderLayOut);
    declareMember("descLayOut", descLayOut);
}

PowerUpSelectionDialog::~PowerUpSelectionDialog() = default;

std::string PowerUpSelectionDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_PUSelect_Title"); }

// Fills texts, wires Play and the slots, and groups the cells. Missing children are tolerated:
// null slots are left out of m_itemContainer, so later loops dereference its entries without a
// test.
void PowerUpSelectionDialog::initDisplay() {
    QBaseDialog::initDisplay();
    const int energy = GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND;
    if (addition_text)
        addition_text->setText(
            QLoc::t("Dialogs", "UI_Dialog_PUSelect_Info",
                    {{"number", 1}, {"powerup", QLoc::tk("Dialogs", "UI_Dialog_PUSelect_AdditionalPU", "", 1)}}));
    if (playBtn) {
        playBtn->setText(QLoc::t("Dialogs", "UI_Dialog_PUSelect_PlayNow"));
        playBtn->setTextByName("lable2", std::to_string(energy));
        m_conns += playBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { onPlay(); });
    }
    if (textSpend) {
        textSpend->setText(QLoc::t("Dialogs", "UI_Dialog_Flying_Energy",
                                   {{"num", energy}, {"item", QLoc::tk("Items", "energy_friendlyName", "", 1)}}));
        textSpend->setVisible(false);
        // The resting height is kept because spendAndStart floats this text upwards and must put
        // it back before the next attempt.
        m_textSpendY = textSpend->y();
    }
    for (auto* s : {&item1, &item2, &item3}) {
        if (!*s) continue;
        m_itemContainer.push_back(*s);
        PowerUpSelectedOnDialogTop* slot = s->get();
        m_conns += (*s)->addEventListener(platform::MouseEvent::CLICK,
                                          [this, slot](platform::Event&) { onSlotClicked(*slot); });
        m_conns += (*s)->addEventListener(platform::MouseEvent::ROLL_OVER,
                                          [slot](platform::Event&) { slot->setUseHandCursor(!slot->isFree()); });
        ToolTipManager::getInstance().showToolTip(*s, ToolTipManager::DIRECTION_DOWN, 1, ToolTipManager::TOOLTIP_TITLE);
        // Slot tips are registered but stay off until the slide-in of show completes and calls
        // tipsEnabled(true).
        ToolTipManager::getInstance().setTargetTipEnable(*s, false);
    }
    // Grouping goes by position, not by the currency of the record: cells 1 to 3 are refreshed on
    // gold changes, cells 4 and 5 on treasure changes. Null cells are stored here too, so users of
    // these two lists must test each entry.
    for (auto* c : {&powerItem1, &powerItem2, &powerItem3}) m_commonItems.push_back(*c);
    for (auto* c : {&powerItem4, &powerItem5}) m_treasureItems.push_back(*c);
    m_selectedPowerUps.clear();
    layOut(titleHeaderLayOut);
    layOut(descLayOut);
}

// Takes effect once. A later call returns at the m_filled test, so neither its list nor its
// callbacks replace the first ones, and the cell listeners are not added twice.
void PowerUpSelectionDialog::setData(const std::vector<PowerUpValueObject>& list, CloseCallback onClose,
                                     RemoveCallback onRemove, HideCallback onHide) {
    if (m_filled) return;
    m_filled = true;
    m_catalog.setRecords(list);
    const auto& records = m_catalog.records();
    const std::shared_ptr<PowerItem> cells[] = {powerItem1, powerItem2, powerItem3, powerItem4, powerItem5};
    // Records meet cells by index, so the order of the list decides the place on screen. Records
    // past the fifth remain in the catalog but get no cell.
    for (size_t i = 0; i < 5 && i < records.size(); ++i) {
        const auto& cell = cells[i];
        if (!cell) continue;
        const auto& r = records[i];
        cell->setItemIcon(newIcon(r.type));
        cell->setItemData(r);
        cell->refreshUI();
        m_catalog.setCell(r.type, cell.get());
        m_cells.push_back(cell);
        PowerItem* raw = cell.get();
        m_conns +=
            cell->addEventListener(platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onCellClicked(*raw); });
        m_conns += cell->addEventListener(platform::MouseEvent::MOUSE_OVER, [this, raw](platform::Event&) {
            if (auto f = familyOf(raw->getType()); !f.empty()) count(CLASS_CANDIDATE, f, VALUE_HOVER);
        });
    }
    m_closeCallback = std::move(onClose);
    m_removeCallBack = std::move(onRemove);
    m_hideCallback = std::move(onHide);
    if (playBtn) playBtn->setEnabled(true);
}

std::shared_ptr<platform::DisplayObject> PowerUpSelectionDialog::newIcon(const std::string& type) const {
    return m_catalog.newIcon(type);
}

const PowerUpValueObject* PowerUpSelectionDialog::recordOf(const std::string& type) const {
    return m_catalog.recordOf(type);
}

PowerItem* PowerUpSelectionDialog::itemOf(const std::string& type) const { return m_catalog.itemOf(type); }

bool PowerUpSelectionDialog::picked(const std::string& type) const {
    return std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), type) != m_selectedPowerUps.end();
}

// Adds up the prices of the picks in one currency. With picks costing 300 gold, 200 gold and 2 of
// a treasure, the gold total is 500. A type without a record adds nothing.
int PowerUpSelectionDialog::costOf(const Picks& picks, const std::string& currency) const {
    int total = 0;
    for (const auto& t : picks)
        if (const auto* r = recordOf(t); r && r->moneyType == currency) total += r->price;
    return total;
}

// Without a player nothing can be paid for, so the result is empty and callers drop their picks.
PowerUpSelectionDialog::Picks PowerUpSelectionDialog::affordablePicks(const Picks& picks) const {
    auto* p = player();
    return p ? m_catalog.affordable(picks, *p) : Picks{};
}

void PowerUpSelectionDialog::count(const std::string& cls, const std::string& family, const std::string& genus) {
    engine::StatsManager::getInstance().count(COUNTER, KINGDOM, PHYLUM, cls, family, genus);
}

// Changes the displayed figure, not the player's balance: add is false when a pick reserves its
// price and true when a removed pick gives it back. Without a HUD, or for another currency,
// nothing happens.
void PowerUpSelectionDialog::updateHUDManual(const std::string& currency, int amount, bool add) {
    auto hud = HUD::current();
    if (!hud) return;
    if (currency == GOLD)
        hud->changeGoldTextFieldManual(amount, add);
    else if (currency == T1 || currency == T2)
        hud->changeTreasureTextFieldManual(currency, amount, add);
}

// May be called repeatedly on the same dialog. Picks left from the previous round are kept,
// filtered by what the player can pay, and put back into the slots before the dialog slides in.
void PowerUpSelectionDialog::show() {
    count(CLASS_SHOW);
    for (auto& c : m_cells) c->refreshUI();
    m_newlyUnlocked = nullptr;
    if (!Global::unlockPowerUp.empty()) {
        // The unlocked type is consumed here, so its animation plays for one showing. The cell
        // pointer waits in m_newlyUnlocked until the slide-in ends.
        m_newlyUnlocked = itemOf(Global::unlockPowerUp);
        Global::unlockPowerUp.clear();
    }
    bool autoPlay = false;
    // While the StarFallBomb cell is still locked, this setting replaces any remembered picks with
    // the first unlocked cell and schedules Play. If no cell is unlocked the old picks stay, and
    // Play is scheduled all the same.
    if (GameConfig::ENABLE_POWERUP_CUT) {
        if (auto* star = itemOf("StarFallBomb"); star && star->isLock()) {
            for (auto& c : m_cells)
                if (!c->isLock()) {
                    m_selectedPowerUps = {c->getType()};
                    break;
                }
            autoPlay = true;
        }
    }
    // The slots are rebuilt from the picks the player can still pay for, so
    // a dropped pick never keeps a slot (and is never handed over unpaid).
    m_selectedPowerUps = affordablePicks(m_selectedPowerUps);
    for (auto& s : m_itemContainer)
        if (!s->isFree()) {
            s->stopEffect();
            s->removePowerUp();
        }
    for (auto& c : m_cells)
        if (!picked(c->getType())) c->setSelected(false);
    // Iterates over a copy, because selectPowerUpFinally may append to m_selectedPowerUps and
    // growing a vector invalidates its iterators.
    const Picks picks = m_selectedPowerUps;
    for (const auto& t : picks) selectPowerUpFinally(t);
    // Takes the whole cost of the restored picks off the displayed balances in one step per
    // currency, since selectPowerUpFinally does not touch the HUD.
    updateHUDManual(GOLD, costOf(picks, GOLD), false);
    for (const char* t : {T1, T2}) updateHUDManual(t, costOf(picks, t), false);
    refreshUnpicked();
    setToolTipForPowerItem();
    takeInput(true);
    followHub(true);

    // The home page is the preferred parent and the stage the fallback. Adding is skipped when the
    // dialog already sits in that parent.
    platform::DisplayObjectContainer* parent = nullptr;
    if (Global::ui && Global::ui->homePage()) parent = Global::ui->homePage().get();
    if (!parent) parent = Global::stage;
    if (parent && this->parent() != parent)
        parent->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    // The setting decides the side: the dialog enters from the right and rests at x 230, or enters
    // from the left and rests at x 200. A destinationPoint overrides the resting place but not the
    // side.
    const bool right = GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT;
    const platform::Point dest = destinationPoint ? *destinationPoint : platform::Point{right ? 230.0 : 200.0, 108.0};
    setVisible(true);
    setX(right ? UI::SIZE_NORMAL.x : -UI::SIZE_NORMAL.x);
    setY(dest.y);
    platform::DisplayObject* self = this;
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    platform::TweenVars v;
    v.delay = 0.2;
    v.ease = &platform::Ease::cubicOut;
    // Tween and timer callbacks hold a weak pointer, so they neither keep the dialog alive nor run
    // on a destroyed one.
    std::weak_ptr<PowerUpSelectionDialog> weak = std::static_pointer_cast<PowerUpSelectionDialog>(shared_from_this());
    v.onComplete = [weak] {
        auto d = weak.lock();
        if (!d) return;
        if (d->m_newlyUnlocked) d->m_newlyUnlocked->playUnlock();
        d->m_newlyUnlocked = nullptr;
        d->tipsEnabled(true);
    };
    platform::Tween::to(platform::TweenTarget(self), 0.5, {xProp(self, dest.x)}, v);
    // A timer left from an earlier show is dropped first, so two automatic Plays can't be pending
    // together. The new one fires at 1, after the slide-in has ended at 0.7 (delay 0.2 plus 0.5).
    if (m_autoPlay) m_autoPlay->kill();
    m_autoPlay.reset();
    if (autoPlay)
        m_autoPlay = platform::Tween::delayedCall(1, [weak] {
            if (auto d = weak.lock()) {
                d->m_autoPlay.reset();
                d->onPlay();
            }
        });
}

// The order matters: refreshUI sets the cells for the player's experience first, and the limit of
// three picks is applied on top of that result.
void PowerUpSelectionDialog::refreshUnpicked() {
    for (auto& c : m_cells)
        if (!picked(c->getType())) c->refreshUI();
    disableUnpickedWhenFull();
}

// Picked cells are left alone so they keep their selected look. This step can only disable; cells
// come back through refreshUI once a pick is removed.
void PowerUpSelectionDialog::disableUnpickedWhenFull() {
    if (m_selectedPowerUps.size() < 3) return;
    for (auto& c : m_cells)
        if (!picked(c->getType())) c->setUseable(false);
}

// Installs tips up to and including the first record the player's experience doesn't reach. With
// opening levels 0, 10, 40, 80, 100 and experience 50, reach is 3, so the first four cells get a
// tip and the fifth none. If all are open, each cell gets one.
void PowerUpSelectionDialog::setToolTipForPowerItem() {
    auto& tips = ToolTipManager::getInstance();
    tips.disVisibleAllTip();
    const int xp = playerXp();
    size_t reach = m_cells.size();
    const auto& records = m_catalog.records();
    for (size_t i = 0; i < records.size() && i < m_cells.size(); ++i)
        if (records[i].lockNumber > xp) {
            reach = i;
            break;
        }
    const bool found = reach < m_cells.size();
    for (size_t i = 0; i < m_cells.size() && (!found || i <= reach); ++i) {
        tips.showToolTip(m_cells[i], ToolTipManager::DIRECTION_DOWN, 1, ToolTipManager::TOOLTIP_TITLE,
                         ToolTipManager::TOOLTIP_WEIGHT_ARROW);
        tips.setTargetWidthAndHeightAndPosition(m_cells[i], 137, 130);
        // With a locked cell ahead, the tips start switched off and tipsEnabled turns them on
        // after the slide-in.
        if (found) tips.setTargetTipEnable(m_cells[i], false);
    }
}

void PowerUpSelectionDialog::tipsEnabled(bool on) {
    auto& tips = ToolTipManager::getInstance();
    for (auto& s : m_itemContainer) tips.setTargetTipEnable(s, on);
    // Cells past the first locked one may have no tip registered, hence the lookup before
    // switching.
    for (auto& c : m_cells)
        if (tips.record(c.get())) tips.setTargetTipEnable(c, on);
}

// With three picks a click is ignored entirely. Below that it is counted before the lock and
// duplicate tests, so the statistics include clicks on locked and already picked cells.
void PowerUpSelectionDialog::onCellClicked(PowerItem& cell) {
    if (m_selectedPowerUps.size() >= 3) return;
    count(CLASS_CANDIDATE, familyOf(cell.getType()), VALUE_SELECT);
    if (cell.isLock() || picked(cell.getType())) return;
    const auto& r = cell.itemData();
    if (!checkOutThePowerUpCost(r)) return;
    selectPowerUpFinally(r.type);
    updateHUDManual(r.moneyType, r.price, false);
}

// Returns true when the pick can be added at once. Otherwise it asks for help and returns false;
// the pick may still follow later, when the answer reaches buyPowerUp.
bool PowerUpSelectionDialog::checkOutThePowerUpCost(const PowerUpValueObject& r) {
    auto* p = player();
    if (!p) return false;
    // Earlier picks are not charged yet, so their cost must be included. With 300 gold already
    // picked, a 200 gold item is tested as 500; testing 200 alone would let the picks together
    // exceed the balance.
    const int total = costOf(m_selectedPowerUps, r.moneyType) + r.price;
    std::string item, tip;
    int amount = -1;
    if (r.moneyType == GOLD) {
        if (p->canAffordGoldCost(total)) return true;
        item = "coin_50";
        tip = QLoc::t("Dialogs", "AFH_AskCoin");
    } else if (r.moneyType == T1 || r.moneyType == T2) {
        // A negative result is the shortfall: -2 means two pieces are missing, and amount becomes
        // 2. For gold, amount stays at -1.
        const int diff = p->canAffordCollection(total, r.moneyType);
        if (diff >= 0) return true;
        item = r.moneyType;
        amount = -diff;
        tip = QLoc::t("Dialogs", "AFH_ToolTip",
                      {{"amount", amount}, {"itemName", QLoc::tk("Items", r.moneyType + "_friendlyName", "", 2)}});
    } else {
        return true;
    }
    {
        std::weak_ptr<PowerUpSelectionDialog> weak =
            std::static_pointer_cast<PowerUpSelectionDialog>(shared_from_this());
        askHooks().askForHelp(r.type, item, tip, amount, [weak](const std::string& type, int n) {
            if (auto d = weak.lock()) d->buyPowerUp(type, n);
        });
    }
    return false;
}

// Handles the answer to the help request. Gold just opens the purchase dialog and picks nothing.
// Missing treasure is bought at one cash per piece, so an amount of 2 spends 2 cash and adds 2
// pieces.
void PowerUpSelectionDialog::buyPowerUp(const std::string& type, int amount) {
    const auto* r = recordOf(type);
    auto* p = player();
    if (!r || !p) return;
    if (r->moneyType == GOLD) {
        HUD::showAddGoldAndCashDialog()(1);
        return;
    }
    if (r->moneyType != T1 && r->moneyType != T2) return;
    if (amount <= 0 || !p->canAffordCashCost(amount)) {
        HUD::showAddGoldAndCashDialog()(0);
        return;
    }
    const std::string reason = r->moneyType + "|" + std::to_string(amount);
    p->spendCash(amount, reason, reason + "|powerup_selection");
    p->collections.addCollection(r->moneyType, amount, "purchase|cash|ask_for_help");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
    // The request is answered later, so the picks may have changed since. The bought treasure
    // stays with the player even if the pick itself no longer fits or is already there.
    if (m_selectedPowerUps.size() >= 3 || picked(type)) return;
    selectPowerUpFinally(type);
    updateHUDManual(r->moneyType, r->price, false);
}

// Marks the cell, records the pick and fills the first free slot. Each step tolerates repetition:
// a known type is not recorded twice, and a slot already holding it prevents a second icon. Prices
// are not checked here, so callers must do that first.
void PowerUpSelectionDialog::selectPowerUpFinally(const std::string& type) {
    if (auto* cell = itemOf(type)) cell->setSelected(true);
    if (!picked(type)) m_selectedPowerUps.push_back(type);
    const bool held = std::any_of(m_itemContainer.begin(), m_itemContainer.end(),
                                  [&](const auto& s) { return s->tileType() == type; });
    if (!held)
        for (auto& slot : m_itemContainer) {
            if (!slot->isFree()) continue;
            Sounds::play(Sounds::NAME_UI_SELECT_POWER_UP_SOUND);
            slot->addPowerUp(newIcon(type));
            slot->playEffect();
            slot->setTileType(type);
            break;
        }
    disableUnpickedWhenFull();
}

void PowerUpSelectionDialog::onSlotClicked(PowerUpSelectedOnDialogTop& slot) {
    if (m_playing || slot.isFree()) return;
    Sounds::play(Sounds::NAME_UI_DESELECT_POWER_UP_SOUND);
    // A copy is taken because tileType() returns a reference into the slot, which is emptied
    // further down.
    const std::string type = slot.tileType();
    count(CLASS_DESELECTED_YN, familyOf(type));
    // The pick has to leave the list before refreshUnpicked runs; otherwise its cell would still
    // count as picked and keep its selected mark.
    m_selectedPowerUps.erase(std::remove(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), type),
                             m_selectedPowerUps.end());
    removeBigPowerUpOnTop(slot);
    refreshUnpicked();
}

// The price goes back to the HUD while the slot's type can still be looked up; only then is the
// slot emptied.
void PowerUpSelectionDialog::removeBigPowerUpOnTop(PowerUpSelectedOnDialogTop& slot) {
    ToolTipManager::getInstance().disVisibleAllTip();
    if (const auto* r = recordOf(slot.tileType())) updateHUDManual(r->moneyType, r->price, true);
    slot.removePowerUp();
    slot.stopEffect();
}

// Empties the slots but leaves m_selectedPowerUps untouched, which is how the next show can offer
// the same picks again.
void PowerUpSelectionDialog::refreshDialog() {
    for (auto& s : m_itemContainer)
        if (!s->isFree()) {
            s->stopEffect();
            s->removePowerUp();
        }
    ToolTipManager::getInstance().disVisibleAllTip();
}

PowerItem* PowerUpSelectionDialog::getTheUnLockPowerUp() const {
    const auto* r = GameConfig::getUnlockPowerUpObject(playerXp());
    return r ? itemOf(r->type) : nullptr;
}

void PowerUpSelectionDialog::takeInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
    if (playBtn) playBtn->setEnabled(on);
}

void PowerUpSelectionDialog::onPlay() {
    // One flow of Play at a time: the automatic Play and a press within its
    // delay would otherwise both spend.
    if (m_playing) return;
    if (m_autoPlay) {
        m_autoPlay->kill();
        m_autoPlay.reset();
    }
    ToolTipManager::getInstance().disVisibleAllTip();
    auto* p = player();
    // The reminder appears when nothing is picked, the hook is installed and the player's level
    // opens at least one record. It looks at levels, not at whether the player can pay.
    if (m_selectedPowerUps.empty() && p && askHooks().remind.installed()) {
        const int xp = playerXp();
        const bool canBuy =
            std::any_of(m_catalog.records().begin(), m_catalog.records().end(),
                        [xp](const PowerUpValueObject& r) { return !r.lockType.empty() && r.lockNumber <= xp; });
        const auto flag = p->getFlag(PLAYER_PLAY_TIME);
        const int shown = flag.is_number() ? flag.get<int>() : 0;
        const int max = GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX;
        // A limit of -1 means no limit. With a limit of 3, the stored counts 0, 1 and 2 still show
        // the reminder and 3 goes straight to the game. The count is saved before asking, so a
        // closed reminder counts too.
        if (canBuy && (max == -1 || shown < max)) {
            p->setFlag(PLAYER_PLAY_TIME, shown + 1);
            p->triggerSave();
            std::weak_ptr<PowerUpSelectionDialog> weak =
                std::static_pointer_cast<PowerUpSelectionDialog>(shared_from_this());
            askHooks().remind(
                [weak] {
                    // The answer arrives later, so m_playing is tested again in case a round was
                    // started in the meantime.
                    if (auto d = weak.lock(); d && !d->m_playing) d->playGame();
                },
                [weak] {
                    if (auto d = weak.lock())
                        for (auto& c : d->m_cells)
                            if (!c->isLock()) c->spotLightAnimation();
                },
                QLoc::t("Dialogs", "UI_PowerUpSelection_UnSelectPowerUp_Message"), QLoc::t("Dialogs", "PlayWithout"),
                QLoc::t("Dialogs", "PlayWith"));
            return;
        }
    }
    playGame();
}

// Checks the energy without spending it, then locks the dialog. When energy is short it asks for
// more before m_playing is set, so the dialog stays usable.
void PowerUpSelectionDialog::playGame() {
    auto* p = player();
    if (!p) return;
    if (!p->canAffordEnergyCost(GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND)) {
        askHooks().askForEnergy(DialogCount::S_POWER_UP_SELECT);
        return;
    }
    // Set before the flight starts, so further presses of Play are rejected until the payment
    // fails or the round begins.
    m_playing = true;
    Sounds::play(Sounds::NAME_BUTTON_CLICK);
    count(CLASS_PLAY, FAMILY_CLICK);
    takeInput(false);
    std::weak_ptr<PowerUpSelectionDialog> weak = std::static_pointer_cast<PowerUpSelectionDialog>(shared_from_this());
    auto afterFlight = [weak] {
        if (auto d = weak.lock()) d->spendAndStart();
    };
    // Without a HUD there is no flight to wait for, so the next step is run directly; otherwise
    // the dialog would stay locked.
    if (auto hud = HUD::current())
        hud->flyEnergyToPostion({ENERGY_TARGET_X, ENERGY_TARGET_Y}, afterFlight);
    else
        afterFlight();
}

void PowerUpSelectionDialog::spendAndStart() {
    std::weak_ptr<PowerUpSelectionDialog> weak = std::static_pointer_cast<PowerUpSelectionDialog>(shared_from_this());
    auto spendThenStart = [weak] {
        auto d = weak.lock();
        if (!d) return;
        if (d->textSpend) {
            d->textSpend->setVisible(false);
            d->textSpend->setY(d->m_textSpendY);
        }
        if (!d->spendCallback()) {
            // The energy went meanwhile: no round without its price.
            d->m_playing = false;
            d->takeInput(true);
            return;
        }
        platform::Tween::delayedCall(0.2, [weak] {
            if (auto dd = weak.lock()) dd->startGameCallBack();
        });
    };
    // Without the text there is nothing to animate, but the payment waits the same time of 1 that
    // the float upwards takes.
    if (!textSpend) {
        platform::Tween::delayedCall(1, spendThenStart);
        return;
    }
    textSpend->setVisible(true);
    platform::DisplayObject* t = textSpend.get();
    platform::TweenVars v;
    v.onComplete = spendThenStart;
    platform::Tween::to(platform::TweenTarget(textSpend), 1, {yProp(t, m_textSpendY - 60)}, v);
}

// Charges the round. It returns false before changing anything when the player or the energy is
// missing, so the caller can unlock the dialog and let the player try again.
bool PowerUpSelectionDialog::spendCallback() {
    auto* p = player();
    const int energy = GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND;
    if (!p || !p->canAffordEnergyCost(energy)) return false;
    // Prices are checked again: coins or treasures may have gone since the
    // pick, and a spend would only floor at 0. What can't be paid is dropped.
    const Picks paid = affordablePicks(m_selectedPowerUps);
    // Slots and cell marks of dropped picks are cleared before the list is replaced, because the
    // old list is needed to find those cells.
    for (auto& s : m_itemContainer)
        if (!s->isFree() && std::find(paid.begin(), paid.end(), s->tileType()) == paid.end()) {
            s->stopEffect();
            s->removePowerUp();
        }
    for (const auto& t : m_selectedPowerUps)
        if (std::find(paid.begin(), paid.end(), t) == paid.end())
            if (auto* c = itemOf(t)) c->setSelected(false);
    m_selectedPowerUps = paid;

    // Saving is held back while several balances change, then one triggerSave stores them
    // together. The flag must be restored on every path that leaves after this point.
    p->saveModelNow = false;
    updateHUDManual(T1, 0, false);
    updateHUDManual(T2, 0, false);
    // Treasure is spent as one sum per currency, so prices 2 and 3 become a single spend of 5.
    // Gold is spent pick by pick below, so that each carries its own type in the reason.
    for (const char* t : {T1, T2})
        if (const int total = costOf(m_selectedPowerUps, t); total != 0) p->spendCollection(total, t, "select_powerup");
    PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
    for (const auto& type : m_selectedPowerUps) {
        const auto* r = recordOf(type);
        if (!r || r->moneyType != GOLD) continue;
        p->spendGold(r->price, type + "|1|PowerUp", type + "|1|powerup_selection");
    }
    p->loseEnergy(energy, "play");
    p->addSesstionSpentItem("energy", energy);
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    p->saveModelNow = true;
    p->triggerSave();
    return true;
}

// Runs after the payment succeeded. The icons and picks are handed to the callbacks before
// refreshDialog, which empties the slots the icons are taken from.
void PowerUpSelectionDialog::startGameCallBack() {
    Global::firstPlay = false;
    Sounds::stopAnyLoopingSounds();
    Sounds::play(Sounds::NAME_LETS_GO_B);
    if (m_hideCallback) {
        Icons icons;
        for (auto& s : m_itemContainer)
            if (!s->tileType().empty())
                if (auto icon = s->getIcon()) {
                    icons[s->tileType()] = icon;
                    count(CLASS_BUY, familyOf(s->tileType()));
                }
        if (m_selectedPowerUps.empty()) count(CLASS_BUY, FAMILY_NONE);
        m_hideCallback(icons);
    }
    // The callback gets a local copy, so a change to m_selectedPowerUps during the call can't
    // alter what it is reading.
    const Picks picks = m_selectedPowerUps;
    if (m_closeCallback) m_closeCallback(picks);
    if (m_removeCallBack) m_removeCallBack([] {});
    m_playing = false;
    close();
    refreshDialog();
}

// Clearing first makes repeated calls harmless: showing twice leaves one listener per event. The
// listeners capture a bare this, so close drops them.
void PowerUpSelectionDialog::followHub(bool on) {
    m_hubConns.clear();
    if (!on) return;
    // The player hub announces coin and treasure changes on itself; the open
    // dialog refreshes the cells of that currency, keeping the picks' marks.
    auto& hub = PlayerManager::getInstance();
    auto refresh = [this](const std::vector<std::shared_ptr<PowerItem>>& cells) {
        for (auto& c : cells)
            if (c && !picked(c->getType())) c->refreshUI();
        disableUnpickedWhenFull();
    };
    m_hubConns += hub.addEventListener(PlayerEvent::TREASURE_CHANGE,
                                       [this, refresh](platform::Event&) { refresh(m_treasureItems); });
    m_hubConns +=
        hub.addEventListener(PlayerEvent::GOLD_CHANGED, [this, refresh](platform::Event&) { refresh(m_commonItems); });
}

// Undoes what show set up: tips, hub listeners and the automatic Play. The picks are kept, and
// m_playing is not consulted here, since startGameCallBack closes through this method as well.
void PowerUpSelectionDialog::close() {
    updateHUDManual(T1, 0, false);
    updateHUDManual(T2, 0, false);
    auto& tips = ToolTipManager::getInstance();
    tips.disVisibleAllTip();
    tipsEnabled(false);
    count(CLASS_CLOSE);
    for (auto& s : m_itemContainer)
        if (!s->isFree()) s->stopEffect();
    followHub(false);
    if (m_autoPlay) {
        m_autoPlay->kill();
        m_autoPlay.reset();
    }
    platform::DisplayObject* self = this;
    // Stops a slide-in still under way, so it doesn't compete with the slide-out over x and its
    // completion doesn't switch the tips back on.
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    platform::Tween::to(
        platform::TweenTarget(self), 0.2,
        {xProp(self, GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT ? UI::SIZE_NORMAL.x : -UI::SIZE_NORMAL.x)});
    if (auto hud = HUD::current()) hud->hideHUDTreasureByExternal();
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->hideSocialFIDBar();
    QBaseDialog::close();
}

// Closing by the player is ignored from the energy flight until the round starts or the payment
// fails. Unlike close alone, it also calls show(false) on the home page.
void PowerUpSelectionDialog::onCloseDialog(platform::Event&) {
    if (m_playing) return;
    close();
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->show(false);
}

}  // namespace qrx
