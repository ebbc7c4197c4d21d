/*
 * Runs the power-up picking dialog from sliding in to the start of the round. Configuration
 * records fill the offered items, and a tap passes the lock, duplicate and cost tests before the
 * pick gets a free slot. m_selectedPowerUps holds the picks in order while cells and slots mirror
 * it, so picking and removing update all three. Play flies the energy to the button; then, once
 * the tutorial is over, spendCallback charges the player, and startGameCallBack hands over icons
 * and picks. Picks outlive close, and the next show drops what is no longer affordable before
 * refilling the slots.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectedLock_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelected_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpUnlockTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Utils/AlertUtil.h"
#include "Game/Utils/MovieClipUtil.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
const char* GOLD = PowerUpValueObject::MONEY_TYPE_GOLD;
const char* T1 = PowerUpValueObject::MONEY_TYPE_TREATURE1;
const char* T2 = PowerUpValueObject::MONEY_TYPE_TREATURE2;

bool loggedOn() { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; }
int section() { return ScreenServices::get().tutorialSection(); }
bool tutorialOver() { return section() == ScreenServices::SECTION_OVER; }
}  // namespace

const std::map<std::string, std::string>& PowerUpSelectionDialog_iOS_iPhone::iconClasses() {
    return powerUpIconClasses();
}

// The two callbacks share one map of positions: icons fills it and play hands it to the HUD. icons
// therefore has to run first, the order startGameCallBack keeps when they are given as effect and
// play.
PowerUpSelectionDialog_iOS_iPhone::RoundStart PowerUpSelectionDialog_iOS_iPhone::roundStart(PlayCallback start) {
    auto from = std::make_shared<std::map<std::string, platform::Point>>();
    RoundStart r;
    r.play = [from, start = std::move(start)](const Picks& picks) {
        if (start) start(picks);
        // The round's picks are set: the HUD flies their icons from where they were.
        if (auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get())) hud->onPowerUpSelectDialogHide(*from);
        from->clear();
    };
    r.icons = [from](const std::map<std::string, std::shared_ptr<platform::DisplayObject>>& shown) {
        from->clear();
        for (const auto& [type, icon] : shown)
            if (icon) (*from)[type] = icon->localToGlobal(platform::Point{0, 0});
    };
    return r;
}

PowerUpSelectionDialog_iOS_iPhone::PowerUpSelectionDialog_iOS_iPhone() {
    declareMember("titleContainer", titleContainer);
    for (size_t i = 0; i < powerUpItem.size(); ++i)
        declareMember("powerUpItem" + std::to_string(i + 1), powerUpItem[i]);
    for (size_t i = 0; i < selectedItem.size(); ++i)
        declareMember("selectedItem" + std::to_string(i + 1), selectedItem[i]);
    declareMember("unlockTipContainer", unlockTipContainer);
    declareMember("tipContainer", tipContainer);
    declareMember("powerUpSelectedLock", powerUpSelectedLock);
    declareMember("selectedMark", selectedMark);
    declareMember("playBtn", playBtn);
    declareMember("close_Btn", close_Btn);
    setVisible(false);
}

PowerUpSelectionDialog_iOS_iPhone::~PowerUpSelectionDialog_iOS_iPhone() = default;

std::string PowerUpSelectionDialog_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_PUSelect_Title");
}

// Wires buttons and slots, then loads the records. It appends to m_itemContainer and m_items, so
// it has to run once per dialog.
void PowerUpSelectionDialog_iOS_iPhone::initDisplay() {
    QBaseDialog::initDisplay();
    if (close_Btn) close_Btn->setMouseClickFunction([this] { closeMobileDialog(); });
    if (playBtn) playBtn->setMouseClickFunction([this] { onPlayGame(); });
    for (auto& s : selectedItem) {
        // Leaving out missing slots lets later loops use m_itemContainer without null tests.
        if (!s) continue;
        m_itemContainer.push_back(s);
        PowerUpSelected_iOS_iPhone* slot = s.get();
        m_taps += s->addEventListener(platform::MouseEvent::CLICK,
                                      [this, slot](platform::Event&) { onSelectedPowerUpItemClick(*slot); });
    }
    if (unlockTipContainer) unlockTipContainer->resetTipStatus = [this] { resetTipStatus(); };
    initPowerUpData();
    m_selectedPowerUps.clear();
    if (titleContainer)
        if (auto* l = dynamic_cast<norvo2::ILayout*>(titleContainer.get())) l->doLayout();
}

void PowerUpSelectionDialog_iOS_iPhone::initPowerUpData() {
    m_catalog.setRecords(GameConfig::powerUpItems());
    const auto& records = m_catalog.records();
    // Stops at the shorter of the two lists. A record beyond the cells stays in the catalogue but
    // has no cell, which is why itemOf results are tested for null.
    for (size_t i = 0; i < powerUpItem.size() && i < records.size(); ++i) {
        auto& item = powerUpItem[i];
        if (!item) continue;
        item->setItemIcon(newIcon(records[i].type));
        item->setItemData(records[i]);
        m_catalog.setCell(records[i].type, item.get());
        m_items.push_back(item);
        PowerUpItem_iOS_iPhone* raw = item.get();
        m_taps += item->addEventListener(platform::MouseEvent::CLICK,
                                         [this, raw](platform::Event&) { onPowerUpItemClicked(*raw); });
    }
}

std::shared_ptr<platform::DisplayObject> PowerUpSelectionDialog_iOS_iPhone::newIcon(const std::string& type) const {
    return m_catalog.newIcon(type);
}

const PowerUpValueObject* PowerUpSelectionDialog_iOS_iPhone::recordOf(const std::string& type) const {
    return m_catalog.recordOf(type);
}

PowerUpItem_iOS_iPhone* PowerUpSelectionDialog_iOS_iPhone::itemOf(const std::string& type) const {
    return m_catalog.itemOf(type);
}

void PowerUpSelectionDialog_iOS_iPhone::setData(const Data& data) {
    MovieClipUtil::cacheMovieClipAsBitmap(this);
    // The items come from the configuration.
    setCallbacks(data.play, data.remove, data.hide, data.effect);
}

void PowerUpSelectionDialog_iOS_iPhone::setCallbacks(PlayCallback play,
                                                     std::function<void(std::function<void()>)> remove,
                                                     std::function<void()> hide, IconCallback effect) {
    // The play callback is kept as m_closeCallback and runs when a round starts; closing by the
    // button runs m_hideCallback instead.
    m_closeCallback = std::move(play);
    m_removeCallBack = std::move(remove);
    m_hideCallback = std::move(hide);
    m_effectCallback = std::move(effect);
}

void PowerUpSelectionDialog_iOS_iPhone::enableMouseEvent(bool on) {
    ScreenServices::get().enableHomePageInput(on);
    setMouseChildren(on);
}

void PowerUpSelectionDialog_iOS_iPhone::updatePlayText() {
    if (!playBtn) return;
    playBtn->setText(QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
    playBtn->setTextByName("label2", std::to_string(GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND));
}

// Sums the current picks in the given currency, gold or not. With picks of 100 and 50 gold and one
// of 3 treasure1 it returns 150 for gold and 3 for treasure1; a pick without a record adds
// nothing.
int PowerUpSelectionDialog_iOS_iPhone::getPowerUpGoldCost(const std::string& currency) const {
    int total = 0;
    for (const auto& t : m_selectedPowerUps)
        if (const auto* r = recordOf(t); r && r->moneyType == currency) total += r->price;
    return total;
}

// The order matters: resetTipStatus sets the lock state that limits the kept picks, the picks are
// settled before the other items are refreshed, and disableTheLastPowerUp follows because
// refreshUI makes unlocked items usable again.
void PowerUpSelectionDialog_iOS_iPhone::show() {
    if (unlockTipContainer) unlockTipContainer->show();
    setVisible(true);
    enableMouseEvent(false);
    resetTipStatus();
    updatePlayText();
    if (tutorialOver() && m_selectedPowerUps.empty()) {
        // The default is a proposal: the affordability test below drops it when the player cannot
        // pay.
        m_selectedPowerUps.push_back("Super");
        if (auto* item = itemOf("Super")) item->refreshUI();
    } else if (section() == ScreenServices::SECTION_FIRST) {
        m_selectedPowerUps.clear();
        m_purpleSelected = false;
        m_playClicked = false;
    }
    updateTheSelectedPowerUpsWhenPlayAgain();
    updateBigPowerUp();
    // Picked items are left out, since refreshUI would remove the picked state just set.
    for (auto& item : m_items)
        if (std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), item->getType()) ==
            m_selectedPowerUps.end())
            item->refreshUI();
    disableTheLastPowerUp();
    slideIn();
}

void PowerUpSelectionDialog_iOS_iPhone::slideIn() {
    const double screenW = UI::SIZE_NORMAL.x;
    const double top = (Defines::is_IPhone5 ? Global::POPUP_Y_POSITION_IPHONE5 : Global::POPUP_Y_POSITION) *
                       Defines::Offset_Ratio * Defines::scaleXY;
    // Starts just past the right edge and stops centred: a 600-wide dialog on a 760-wide screen
    // ends at (760 - 600) / 2 = 80.
    setX(screenW);
    setY(top);
    platform::TweenVars v;
    v.ease = platform::Ease::linear;
    v.onComplete = [this] {
        // Input comes back after the slide once the tutorial is over; until then this handler
        // leaves it blocked.
        if (tutorialOver()) enableMouseEvent(true);
    };
    platform::DisplayObject* self = this;
    platform::Tween::to(platform::TweenTarget(self), 0.2,
                        {platform::TweenProp{platform::TweenAccessor::member(self, &platform::DisplayObject::x,
                                                                             &platform::DisplayObject::setX, "x"),
                                             (screenW - width()) / 2}},
                        v);
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
}

void PowerUpSelectionDialog_iOS_iPhone::updateTheSelectedPowerUpsWhenPlayAgain() {
    Player* p = Global::player.get();
    // Without a player record nothing is kept. Otherwise the totals run in pick order: with 100
    // gold, picks of 60, 50 and 30 keep the first and third, because 60 + 50 is too much and 60 +
    // 30 fits.
    Picks kept = p && Player::record() ? m_catalog.affordable(m_selectedPowerUps, *p) : Picks{};
    // A locked second slot keeps the first affordable pick only.
    if (m_tipStatus == TIP_LOCK && kept.size() > 1) kept.resize(1);
    for (const auto& type : kept)
        if (auto* item = itemOf(type)) item->setUseable(false);
    m_selectedPowerUps = kept;
}

void PowerUpSelectionDialog_iOS_iPhone::updateBigPowerUp() {
    // A copy is walked because selectPowerUpFinally can append to m_selectedPowerUps.
    const Picks picks = m_selectedPowerUps;
    for (const auto& t : picks) selectPowerUpFinally(t);
    auto& s = ScreenServices::get();
    // Previews the whole cost per currency in one step; the last argument is false for adding a
    // cost and true when a pick is taken back.
    for (const char* c : {GOLD, T1, T2})
        if (const int total = getPowerUpGoldCost(c); total > 0) s.barPreview(c, total, false);
}

// Works out whether slots 2 and 3 are open and sets the containers to match. One of three grounds
// is enough: a purchase reported by haveBought, the paid option on the player's record, or a
// Facebook login.
void PowerUpSelectionDialog_iOS_iPhone::resetTipStatus() {
    Player* p = Global::player.get();
    const bool paid = p && Player::record() && p->getOption(Defines::HAS_PAID_PW_SLOT);
    const bool open = PowerUpUnlockTipContainer_iOS_iPhone::haveBought() || paid || loggedOn();
    m_tipStatus = open ? TIP_UNLOCK : TIP_LOCK;
    if (unlockTipContainer) {
        unlockTipContainer->setVisible(!open);
        unlockTipContainer->setMouseEnabled(!open);
        unlockTipContainer->setMouseChildren(!open);
    }
    if (open) {
        if (tipContainer) {
            tipContainer->setVisible(true);
            tipContainer->reset();
        }
        if (selectedMark) selectedMark->setVisible(false);
        if (powerUpSelectedLock) powerUpSelectedLock->lock(false);
    } else {
        markBetweenLockedSlots();
        if (tipContainer) tipContainer->setVisible(false);
        if (powerUpSelectedLock) powerUpSelectedLock->lock(true);
    }
}

void PowerUpSelectionDialog_iOS_iPhone::markUnder(const PowerUpSelected_iOS_iPhone& slot) {
    if (!selectedMark) return;
    selectedMark->setVisible(true);
    // Lines up the two centres: a slot at x 100 and 60 wide with a 20-wide mark gives 100 + 30 -
    // 10 = 120.
    selectedMark->setX(slot.x() + slot.width() / 2 - selectedMark->width() / 2);
}

void PowerUpSelectionDialog_iOS_iPhone::markBetweenLockedSlots() {
    if (!selectedMark || m_itemContainer.size() < 3) return;
    selectedMark->setVisible(true);
    const auto& a = *m_itemContainer[1];
    const auto& b = *m_itemContainer[2];
    // The mean of the two slot centres: 200 and 300 give 250, and a 20-wide mark is set at x 240.
    const double centre = (a.x() + a.width() / 2 + b.x() + b.width() / 2) / 2;
    selectedMark->setX(centre - selectedMark->width() / 2);
}

void PowerUpSelectionDialog_iOS_iPhone::onPowerUpItemClicked(PowerUpItem_iOS_iPhone& item) {
    if (m_playing) return;
    const int n = numberOfSelectedPowerUp();
    // Three picks is the limit, or one while the other slots are locked.
    if (n >= 3 || (m_tipStatus == TIP_LOCK && n >= 1)) return;
    selectPowerUp(item);
}

void PowerUpSelectionDialog_iOS_iPhone::selectPowerUp(PowerUpItem_iOS_iPhone& item) {
    const std::string& type = item.getType();
    if (item.isLock() ||
        std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), type) != m_selectedPowerUps.end())
        return;
    if (!checkOutThePowerUpCost(item)) return;
    selectPowerUpFinally(type);
    ScreenServices::get().barPreview(item.itemData().moneyType, item.itemData().price, false);
}

// True lets the pick go on. On a shortfall it returns false at once, and the callback given to the
// shake opens the purchase or the notice for the lacking currency.
bool PowerUpSelectionDialog_iOS_iPhone::checkOutThePowerUpCost(PowerUpItem_iOS_iPhone& item) {
    Player* p = Global::player.get();
    if (!p || !Player::record()) return false;
    const auto& r = item.itemData();
    // Earlier picks count too: with 100 gold picked, a 50 gold item needs 150.
    const int total = getPowerUpGoldCost(r.moneyType) + r.price;
    auto self = std::static_pointer_cast<PowerUpSelectionDialog_iOS_iPhone>(shared_from_this());
    std::shared_ptr<platform::DisplayObject> shaken;
    for (auto& i : m_items)
        if (i.get() == &item) shaken = i;
    const std::string type = r.type;
    if (r.moneyType == GOLD) {
        if (p->canAffordGoldCost(total)) return true;
        const double gold = p->gold();
        // A total of 150 against 120 gold asks for 30; a gold value that is not finite counts as
        // 0.
        const int missing = total - static_cast<int>(std::isfinite(gold) ? gold : 0);
        // The purchase may finish after the dialog is gone, so the callbacks hold it weakly and
        // look the item up again by type.
        std::weak_ptr<PowerUpSelectionDialog_iOS_iPhone> weak = self;
        AlertUtil::shake(shaken, [weak, missing, type] {
            ScreenServices::get().directPurchase(
                "power-up", missing,
                [weak, type] {
                    // Bought: the same tap again, with a fresh cost test.
                    if (auto d = weak.lock())
                        if (auto* again = d->itemOf(type)) d->selectPowerUp(*again);
                },
                nullptr);
        });
        return false;
    }
    if (r.moneyType == T1 || r.moneyType == T2) {
        if (p->canAffordCollection(total, r.moneyType) >= 0) return true;
        const std::string currency = r.moneyType;
        AlertUtil::shake(shaken, [currency] { ScreenServices::get().lackOfProperty(currency); });
        return false;
    }
    return true;
}

// Puts a pick in place without testing its cost, which callers have done. It can be repeated: a
// type already listed or already held by a slot is not added a second time.
void PowerUpSelectionDialog_iOS_iPhone::selectPowerUpFinally(const std::string& type) {
    if (auto* item = itemOf(type)) item->setSelected(true);
    if (std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), type) == m_selectedPowerUps.end())
        m_selectedPowerUps.push_back(type);
    const bool held = std::any_of(m_itemContainer.begin(), m_itemContainer.end(),
                                  [&](const auto& s) { return s->tileType() == type; });
    if (!held) {
        for (auto& slot : m_itemContainer) {
            // The first free slot takes the pick, so a gap left by a removed pick is filled before
            // later slots.
            if (!slot->isFree()) continue;
            Sounds::play(Sounds::NAME_UI_SELECT_POWER_UP_SOUND);
            slot->addPowerUp(newIcon(type));
            slot->setTileType(type);
            if (m_tipStatus == TIP_UNLOCK) {
                if (tipContainer) tipContainer->fillByType(type);
                markUnder(*slot);
            }
            break;
        }
    }
    disableTheLastPowerUp();
    if (section() == ScreenServices::SECTION_FIRST && type == "Super") m_purpleSelected = true;
}

void PowerUpSelectionDialog_iOS_iPhone::disableTheLastPowerUp() {
    // With three picks the remaining unlocked items are veiled without the picked label, as they
    // were not picked.
    if (numberOfSelectedPowerUp() < 3) return;
    for (auto& item : m_items)
        if (std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), item->getType()) ==
                m_selectedPowerUps.end() &&
            !item->isLock())
            item->setUseable(false, false);
}

void PowerUpSelectionDialog_iOS_iPhone::onSelectedPowerUpItemClick(PowerUpSelected_iOS_iPhone& slot) {
    if (m_playing || section() == ScreenServices::SECTION_FIRST || slot.isFree()) return;
    Sounds::play(Sounds::NAME_UI_DESELECT_POWER_UP_SOUND);
    if (m_tipStatus == TIP_UNLOCK) {
        if (tipContainer) tipContainer->reset();
        if (selectedMark) selectedMark->setVisible(false);
    }
    // A copy is needed: tileType returns a reference to the string that removePowerUp clears.
    const std::string type = slot.tileType();
    m_selectedPowerUps.erase(std::remove(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), type),
                             m_selectedPowerUps.end());
    if (const auto* r = recordOf(type)) ScreenServices::get().barPreview(r->moneyType, r->price, true);
    slot.removePowerUp();
    // A slot is free again, so unpicked items veiled by disableTheLastPowerUp become usable.
    for (auto& item : m_items)
        if (std::find(m_selectedPowerUps.begin(), m_selectedPowerUps.end(), item->getType()) ==
                m_selectedPowerUps.end() &&
            !item->isLock())
            item->setUseable(true);
}

void PowerUpSelectionDialog_iOS_iPhone::onPlayGame() {
    if (m_playing) return;
    if (section() == ScreenServices::SECTION_FIRST) m_playClicked = true;
    auto& s = ScreenServices::get();
    Player* p = Global::player.get();
    const int cost = GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND;
    // The energy test applies once the tutorial is over; a missing player or record then counts as
    // too little energy.
    if (tutorialOver() && (!p || !Player::record() || !p->canAffordEnergyCost(cost))) {
        AlertUtil::shake(playBtn, [] { ScreenServices::get().lackOfProperty("energy"); });
        s.checkEnergyExhaust();
        return;
    }
    // Set before the flight and the delay, so further taps on play, close, items and slots are
    // ignored until the round starts or the charge fails.
    m_playing = true;
    Sounds::play(Sounds::NAME_BUTTON_CLICK);
    enableMouseEvent(false);
    std::string names[3];
    for (size_t i = 0; i < 3 && i < m_selectedPowerUps.size(); ++i) names[i] = m_selectedPowerUps[i];
    s.count("round_start", loggedOn() ? "fb_login" : "anonymous", "network_connected", names[0], names[1], names[2],
            numberOfSelectedPowerUp());
    if (Global::gameBoard) Global::gameBoard->setGameState(GameBoard::GAME_STARTED);
    platform::Point target;
    if (playBtn) {
        auto b = playBtn->getBounds(nullptr);
        target = {b.x + b.width / 2, b.y};
    }
    std::weak_ptr<PowerUpSelectionDialog_iOS_iPhone> weak =
        std::static_pointer_cast<PowerUpSelectionDialog_iOS_iPhone>(shared_from_this());
    s.flyEnergyTo(target, [weak] {
        auto d = weak.lock();
        if (!d) return;
        // The charge is made when the flight ends, not at the tap. If it fails, the game is
        // stopped and the dialog takes taps again.
        if (tutorialOver() && !d->spendCallback()) {
            // The energy went meanwhile: no round without its price.
            if (Global::gameBoard) Global::gameBoard->setGameState(GameBoard::GAME_STOPPED);
            d->m_playing = false;
            d->enableMouseEvent(true);
            return;
        }
        platform::Tween::delayedCall(0.2, [weak] {
            if (auto dd = weak.lock()) dd->startGameCallBack();
        });
    });
}

// Charges for the round. Energy is tested before anything is changed, so false means nothing was
// spent; true may still mean that unpayable picks were dropped.
bool PowerUpSelectionDialog_iOS_iPhone::spendCallback() {
    Player* p = Global::player.get();
    const int cost = GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND;
    if (!p || !Player::record() || !p->canAffordEnergyCost(cost)) return false;
    // Prices are checked again: coins or treasures may have gone since the
    // pick, and a spend would only floor at 0. What can't be paid is dropped.
    const Picks paid = m_catalog.affordable(m_selectedPowerUps, *p);
    // Walks the old list before it is replaced, to empty the slots and free the cells of dropped
    // picks.
    for (const auto& type : m_selectedPowerUps) {
        if (std::find(paid.begin(), paid.end(), type) != paid.end()) continue;
        for (auto& slot : m_itemContainer)
            if (slot->tileType() == type) slot->removePowerUp();
        if (auto* item = itemOf(type)) item->setSelected(false);
    }
    m_selectedPowerUps = paid;
    auto& s = ScreenServices::get();
    // Stays false while the spends run and is set to true before triggerSave. A return added in
    // between would leave it false.
    p->saveModelNow = false;
    // Treasures are spent as a sum per currency: picks of 2 and 3 treasure1 make one spend of 5,
    // reported as -5.
    for (const char* t : {T1, T2}) {
        const int total = getPowerUpGoldCost(t);
        if (total == 0) continue;
        p->spendCollection(total, t, "select_powerup");
        s.economy(t, -total, "", "spend", "power_up");
    }
    for (const auto& type : m_selectedPowerUps) {
        // Gold is spent pick by pick, so the records carry the type; free picks are skipped.
        const auto* r = recordOf(type);
        if (!r || r->moneyType != GOLD || r->price <= 0) continue;
        s.spendCurrency("coins", r->price, type);
        s.recordGoods("coins", type, 1, r->price);
        p->spendGold(r->price, type + "|1|PowerUp", type + "|1|powerup_selection");
    }
    // The round's energy, recorded as spent in this session (the bar re-reads its figures).
    RoundRewards::startRound();
    s.economy("energy", -cost, "", "spend", "play");
    p->saveModelNow = true;
    p->triggerSave();
    return true;
}

// Hands the round over. The effect callback gets the icons while they still sit in their slots,
// because close empties the slots; the picks follow, then the dialog closes.
void PowerUpSelectionDialog_iOS_iPhone::startGameCallBack() {
    Sounds::stopAnyLoopingSounds();
    Sounds::play(Sounds::NAME_LETS_GO_B);
    if (auto* ui = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get())) ui->init();
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> icons;
    for (auto& slot : m_itemContainer)
        if (!slot->tileType().empty())
            if (auto icon = slot->getIcon()) icons[slot->tileType()] = icon;
    if (m_effectCallback) m_effectCallback(icons);
    const Picks picks = m_selectedPowerUps;
    if (m_closeCallback) m_closeCallback(picks);
    if (m_removeCallBack) m_removeCallBack([] {});
    m_playing = false;
    close();
    enableMouseEvent(true);
}

void PowerUpSelectionDialog_iOS_iPhone::closeMobileDialog() {
    // Without effect once play was accepted, so the dialog stays in place during the energy's
    // flight.
    if (m_playing) return;
    if (m_hideCallback) m_hideCallback();
    close();
}

// Clears slots and cells but leaves m_selectedPowerUps, from which the next show restores the
// picks. Locked items stay locked, since setUseable(true) has no effect on them.
void PowerUpSelectionDialog_iOS_iPhone::resetSelected() {
    for (auto& slot : m_itemContainer) slot->removePowerUp();
    for (auto& item : m_items) item->setSelected(false);
}

void PowerUpSelectionDialog_iOS_iPhone::close() {
    if (unlockTipContainer) unlockTipContainer->close();
    setVisible(false);
    setX(-UI::SIZE_NORMAL.x);
    QBaseDialog::close();
    resetSelected();
    ScreenServices::get().refreshHomeBar();
}

// Lighter than close: the base class and unlockTipContainer are not closed and the position stays.
void PowerUpSelectionDialog_iOS_iPhone::hide() {
    setVisible(false);
    resetSelected();
    ScreenServices::get().refreshHomeBar();
}

}  // namespace qrx
