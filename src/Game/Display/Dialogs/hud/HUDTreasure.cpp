/*
 * Shows the two treasure currencies as counters with buy actions, grouped in a container that maps
 * each currency to its counter. Real counts come from the player's collections when the container
 * is built and on every TREASURE_CHANGE event, and reach the text through updateTreasureText and
 * writeCount. Display-only changes go through a queue that plays one count at a time and leave an
 * offset, which updateTreasureText adds to the real count. Presses and clicks on a counter meet in
 * onBuy, which either opens the store through a replaceable hook or only records a statistic.
 */
#include "Game/Display/Dialogs/hud/HUDTreasure.h"

#include <cmath>

#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/Tip/ToolTipManager.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PlayerManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "config/PowerUpValueObject.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// The two currency strings serve both as keys of moneyTreasureDic and as the values setData
// compares against, so the two uses have to stay the same.
const char* T1 = PowerUpValueObject::MONEY_TYPE_TREATURE1;
const char* T2 = PowerUpValueObject::MONEY_TYPE_TREATURE2;

// Gives 0 while there is no player or no player record, so counters can be built and refreshed
// before the player has loaded.
int countOf(const std::string& currency) {
    return Global::player && Player::record() ? Global::player->collections.getCollectableCount(currency) : 0;
}

// The hook is created on first use and returned by reference, so a caller can assign the real
// store call to it. Until then, opening the store does nothing.
platform::Hook<void(const std::string&, const std::string&)>& storeSeam() {
    static platform::Hook<void(const std::string&, const std::string&)> f{
        "HUDTreasureItem.openStore", [](const std::string&, const std::string&) {}};
    // A fresh hook carries no installed call: the copy puts the stand-in back.
    static const platform::ProcessResetHook reset(
        [] { storeSeam() = decltype(f)("HUDTreasureItem.openStore", nullptr); });
    return f;
}

// The accessors are given the raw pointer, so the object has to stay alive while the tween runs;
// callers also pass its shared_ptr as the tween target.
std::vector<platform::TweenProp> scaleProps(platform::DisplayObject* o, double v) {
    return {{platform::TweenAccessor::member(o, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX,
                                             "scaleX"),
             v},
            {platform::TweenAccessor::member(o, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY,
                                             "scaleY"),
             v}};
}
}  // namespace

platform::Hook<void(const std::string&, const std::string&)>& HUDTreasureItem::openStore() { return storeSeam(); }

HUDTreasureItem::HUDTreasureItem() {
    declareMember("treasureContainer", treasureContainer);
    declareMember("TreasureTxt", TreasureTxt);
    declareMember("treasureTxtLayOut", treasureTxtLayOut);
    declareMember("treasureBuyBtn", treasureBuyBtn);
    declareMember("addHotPoint", addHotPoint);
    // Binding by name comes after the declarations, since it can fill only members already
    // declared. Any of them may still be null afterwards, hence the checks below.
    norvo2::QuiUtil::setNamedInstances(*this);
    if (addHotPoint) {
        m_conns += addHotPoint->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onBuy(); });
        if (auto* s = dynamic_cast<platform::Sprite*>(addHotPoint.get())) s->setButtonMode(true);
    }
    if (treasureBuyBtn)
        m_conns += treasureBuyBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { onBuy(); });
}

// Runs again on every refresh, so it must stay repeatable. An unknown currency leaves the type as
// it was.
void HUDTreasureItem::setData(const std::string& currency) {
    if (currency == T1) {
        m_type = BUY_TREASURE_1;
    } else if (currency == T2) {
        m_type = BUY_TREASURE_2;
        // The second treasure cannot be bought: its button is disabled and the hot point loses its
        // button mode. The hot point's click listener stays connected, so a click there still
        // reaches onBuy.
        if (treasureBuyBtn) treasureBuyBtn->setEnabled(false);
        if (auto* s = dynamic_cast<platform::Sprite*>(addHotPoint.get())) s->setButtonMode(false);
    }
}

// Truncates toward zero, so a count passing 6.8 shows 6. The layout runs after the text is set
// because the width of the figure may have changed.
void HUDTreasureItem::writeCount(double v) {
    if (!TreasureTxt) return;
    TreasureTxt->setText(MathUtil::number_format(static_cast<int32_t>(std::trunc(v))));
    if (auto* l = dynamic_cast<norvo2::ILayout*>(treasureTxtLayOut.get())) l->doLayout();
}

// Adds the offset of the last manual change: a real count of 20 with an offset of -5 shows 15.
void HUDTreasureItem::updateTreasureText(int32_t count) { writeCount(static_cast<double>(count) + m_manualDelta); }

void HUDTreasureItem::changeTextFieldManual(int32_t amount, bool isAdd) {
    // The offset is replaced, not summed, and an amount of 0 clears it without queuing a count.
    m_manualDelta = isAdd ? amount : -amount;
    if (amount == 0) return;
    m_changeTextFieldManualTweenParams.push_back({amount, isAdd});
    if (!m_isPlayingChangeTextFieldManualTweenAnimation) nextManualCount();
}

// Plays the front entry and calls itself on completion until the queue is empty, then clears the
// running flag so that the next change can start it again.
void HUDTreasureItem::nextManualCount() {
    if (m_changeTextFieldManualTweenParams.empty() || !TreasureTxt) {
        m_isPlayingChangeTextFieldManualTweenAnimation = false;
        return;
    }
    m_isPlayingChangeTextFieldManualTweenAnimation = true;
    const Change c = m_changeTextFieldManualTweenParams.front();
    m_changeTextFieldManualTweenParams.pop_front();
    // Starts from the figure on display, so queued entries chain: 12 with a removal of 5 counts to
    // 7, and an addition of 3 then counts from 7 to 10.
    const double start = MathUtil::getNumberFromString(TreasureTxt->text());
    *m_value = start;
    const double target = c.isAdd ? start + c.value : start - c.value;
    platform::TweenVars v;
    // The callbacks hold the item weakly, so a running tween neither keeps it alive nor touches it
    // once destroyed. shared_from_this needs the item to be owned by a shared_ptr, so this cannot
    // run from its constructor.
    std::weak_ptr<HUDTreasureItem> weak = std::static_pointer_cast<HUDTreasureItem>(shared_from_this());
    v.onUpdate = [weak] {
        if (auto item = weak.lock()) item->writeCount(*item->m_value);
    };
    v.onComplete = [weak] {
        if (auto item = weak.lock()) item->nextManualCount();
    };
    platform::Tween::to(platform::TweenTarget(m_value), HUD::COUNT_SECONDS,
                        {platform::TweenProp{platform::TweenAccessor::of(m_value.get()), target}}, v);
}

void HUDTreasureItem::addTreasureAnimation(const std::string& currency) {
    if (!TreasureTxt) return;
    // In sequence: the icon swells (0.4 s), the figure counts (0.3 s), the icon settles (0.4 s).
    if (treasureContainer)
        platform::Tween::to(platform::TweenTarget(treasureContainer), 0.4, scaleProps(treasureContainer.get(), 1.3));
    auto counted = std::make_shared<double>(MathUtil::getNumberFromString(TreasureTxt->text()));
    platform::TweenVars v;
    v.delay = 0.4;
    std::weak_ptr<HUDTreasureItem> weak = std::static_pointer_cast<HUDTreasureItem>(shared_from_this());
    v.onUpdate = [weak, counted] {
        if (auto item = weak.lock()) item->updateTreasureText(static_cast<int32_t>(std::trunc(*counted)));
    };
    // The target count is read now, when the tween is created, not when its 0.4 s delay ends.
    platform::Tween::to(
        platform::TweenTarget(counted), 0.3,
        {platform::TweenProp{platform::TweenAccessor::of(counted.get()), static_cast<double>(countOf(currency))}}, v);
    if (treasureContainer) {
        platform::TweenVars back;
        back.delay = 0.7;
        // Swell and settle drive the same container, and the settle is created while the swell is
        // still to run, so it must not replace it.
        back.overwrite = false;
        platform::Tween::to(platform::TweenTarget(treasureContainer), 0.4, scaleProps(treasureContainer.get(), 1),
                            back);
    }
}

void HUDTreasureItem::onBuy() {
    // While the score dialog is up the click is dropped before any statistic is counted.
    if (HUD::scoreDialogShowing()()) return;
    auto& stats = engine::StatsManager::getInstance();
    if (m_type == BUY_TREASURE_2) {
        stats.count(HUD::COUNTER, HUD::KINGDOM, HUD::PHYLUM_SAPPHIREPHIRE, HUD::CLASS_ADD);
        return;
    }
    stats.count(HUD::COUNTER, HUD::KINGDOM, HUD::PHYLUM_EMERALD, HUD::CLASS_ADD);
    openStore()(DialogCount::S_HUD, m_type);
}

HUDTreasureEmptyContainer::HUDTreasureEmptyContainer() {
    declareMember("treasureMC1", treasureMC1);
    declareMember("treasureMC2", treasureMC2);
    declareMember("back", back);
    declareMember("treasure1HotPoint", treasure1HotPoint);
    declareMember("treasure2HotPoint", treasure2HotPoint);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (treasureMC2) treasureMC2->setAlpha(0);
    if (treasureMC1 && treasureMC1->treasureContainer)
        if (auto icon = EmbeddedArt::getAssetInstance("treasure01_36")) treasureMC1->treasureContainer->addChild(icon);
    if (treasureMC2 && treasureMC2->treasureContainer)
        if (auto icon = EmbeddedArt::getAssetInstance("treasure02_36")) treasureMC2->treasureContainer->addChild(icon);
    // Only counters that were bound enter the map, and it has to be filled before the first
    // refresh below.
    if (treasureMC1) moneyTreasureDic[T1] = treasureMC1;
    if (treasureMC2) moneyTreasureDic[T2] = treasureMC2;
    updateMoneyTreasureText();
    // The listener captures a raw this while PlayerManager is a singleton, so the connection kept
    // in m_conns must not outlast the container.
    m_conns += PlayerManager::getInstance().addEventListener(PlayerEvent::TREASURE_CHANGE,
                                                             [this](platform::Event&) { updateMoneyTreasureText(); });
    struct Hot {
        std::shared_ptr<platform::DisplayObject> area;
        const char* tip;
        const char* phylum;
    };
    for (const Hot& h : {Hot{treasure1HotPoint, "HUD_EMERALD_tip", HUD::PHYLUM_EMERALD},
                         Hot{treasure2HotPoint, "HUD_SAPPHIRE_tip", HUD::PHYLUM_SAPPHIREPHIRE}}) {
        if (!h.area) continue;
        // The area is made transparent rather than hidden, as it still has to receive the
        // roll-over for its tooltip and statistic.
        h.area->setAlpha(0);
        auto& tips = ToolTipManager::getInstance();
        tips.showToolTip(h.area, ToolTipManager::DIRECTION_UP, 0);
        tips.setStaticDataToTarget(h.area, {{"desc", QLocalization::QLoc::t("Dialogs", h.tip)}});
        // Copied into the listener by value because the list being looped over is gone once the
        // constructor returns.
        const std::string phylum = h.phylum;
        m_conns += h.area->addEventListener(platform::MouseEvent::ROLL_OVER, [phylum](platform::Event&) {
            engine::StatsManager::getInstance().count(HUD::COUNTER, HUD::KINGDOM, phylum, "hover");
        });
    }
}

// The map keeps ownership of the returned counter. Null means an unknown currency or a counter
// missing from the art, and callers then do nothing.
HUDTreasureItem* HUDTreasureEmptyContainer::counterOf(const std::string& currency) const {
    auto it = moneyTreasureDic.find(currency);
    return it == moneyTreasureDic.end() ? nullptr : it->second.get();
}

void HUDTreasureEmptyContainer::updateMoneyTreasureText() {
    for (auto& [currency, counter] : moneyTreasureDic) {
        if (!counter || !counter->TreasureTxt) continue;
        // The type is set before the count is written, so onBuy knows which treasure it serves
        // from the first refresh on.
        counter->setData(currency);
        counter->updateTreasureText(countOf(currency));
    }
}

void HUDTreasureEmptyContainer::addTreasure1Animation(const std::string& currency) {
    if (auto* c = counterOf(currency)) c->addTreasureAnimation(currency);
}

void HUDTreasureEmptyContainer::changeTreasureTextFieldManual(const std::string& currency, int32_t amount, bool isAdd) {
    if (auto* c = counterOf(currency)) c->changeTextFieldManual(amount, isAdd);
}

}  // namespace qrx
