#include "Game/Display/Dialogs/hud/HUD.h"

#include <algorithm>
#include <cmath>

#include "Engine/Managers/StatsManager.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/hud/HUDTreasure.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "QLocalization/LocaleFormatter.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {

struct HudSeams {
    platform::Hook<bool()> scoreShowing{"HUD.scoreDialogShowing", [] { return false; }};
    platform::Hook<void(int)> payment{"HUD.showAddGoldAndCashDialog", [](int) {}};
};
std::weak_ptr<HUD>& lastHud() {
    static std::weak_ptr<HUD> h;
    static const platform::ProcessResetHook hook([] { lastHud().reset(); });
    return h;
}

HudSeams& seams() {
    static HudSeams s;
    static const platform::ProcessResetHook hook([] { seams() = HudSeams(); });
    return s;
}

int64_t whole(double v) { return engine::Utilities::toInt64Checked(v, 0); }

platform::TweenProp yProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), v};
}
platform::TweenProp scaleXProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX,
                                            "scaleX"),
            v};
}
platform::TweenProp scaleYProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY,
                                            "scaleY"),
            v};
}
platform::TweenProp alphaProp(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha,
                                            "alpha"),
            v};
}

/// Grows the icon to `peak` in `seconds` and back to its size in as long.
void pulse(const std::shared_ptr<platform::DisplayObject>& icon, double peak, double seconds, bool overwriteBack) {
    auto* o = icon.get();
    platform::Tween::to(platform::TweenTarget(icon), seconds, {scaleXProp(o, peak), scaleYProp(o, peak)});
    platform::TweenVars back;
    back.delay = seconds;
    back.overwrite = overwriteBack;
    platform::Tween::to(platform::TweenTarget(icon), seconds, {scaleXProp(o, 1), scaleYProp(o, 1)}, back);
}

}  // namespace

platform::Hook<bool()>& HUD::scoreDialogShowing() { return seams().scoreShowing; }
platform::Hook<void(int)>& HUD::showAddGoldAndCashDialog() { return seams().payment; }

HUD::HUD() {
    declareMember("goldTxt", goldTxt);
    declareMember("cashTxt", cashTxt);
    declareMember("energyTxt", energyTxt);
    declareMember("expTxt", expTxt);
    declareMember("levelTxt", levelTxt);
    declareMember("timeTxt", timeTxt);
    declareMember("timeBack", timeBack);
    declareMember("coinComponent", coinComponent);
    declareMember("cashComponent", cashComponent);
    declareMember("energyComponent", energyComponent);
    declareMember("xpComponent", xpComponent);
    declareMember("hud_treasure", hud_treasure);
    declareMember("energyProgressBarMask", energyProgressBarMask);
    declareMember("xpProgressBarMask", xpProgressBarMask);
    declareMember("goldIcon", goldIcon);
    declareMember("cashIcon", cashIcon);
    declareMember("energyIcon", energyIcon);
    declareMember("hearIcon", hearIcon);
    declareMember("addGoldBtn", addGoldBtn);
    declareMember("addCashBtn", addCashBtn);
    declareMember("addEnergyBtn", addEnergyBtn);
}

HUD::~HUD() = default;

void HUD::initDisplay() {
    QBaseDialog::initDisplay();
    for (auto* p : {&xpComponent, &cashComponent, &coinComponent, &energyComponent, &hud_treasure})
        if (*p) m_components[(*p)->name()] = *p;
    if (energyProgressBarMask) m_energyFillWidth = energyProgressBarMask->width();
    if (xpProgressBarMask) m_xpFillWidth = xpProgressBarMask->width();
    if (timeTxt) norvo2::FontLibrary::instance().setTextFormat(*timeTxt);
    if (addGoldBtn) addGoldBtn->setMouseClickFunction([this] { showAddCoinsDialog(); });
    if (addCashBtn) addCashBtn->setMouseClickFunction([this] { showAddCashDialog(); });
    if (addEnergyBtn) addEnergyBtn->setMouseClickFunction([this] { showAddEnergyDialog(); });
    if (timeTxt) timeTxt->setText("");
    if (timeBack) timeBack->setY(TIME_BACK_HIDE_POSITION);
    m_timeBackVisible = false;
    m_timerConn = PlayerManager::getInstance().addEventListener(
        PlayerEvent::ENERGY_TIMER_CHANGED, [this](platform::Event& e) { onEnergyTimerChanged(e); });
    for (auto* t : {&goldTxt, &cashTxt, &energyTxt, &expTxt, &levelTxt})
        if (*t) (*t)->setMouseEnabled(false);
    lastHud() = std::static_pointer_cast<HUD>(shared_from_this());
    if (auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get())) {
        if (panel->back) m_treasureBackScale = panel->back->scaleX();
        m_treasureConns += hud_treasure->addEventListener(platform::MouseEvent::ROLL_OVER,
                                                          [this](platform::Event&) { openTreasure(); });
        m_treasureConns += hud_treasure->addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) {
            if (!m_treasureHeld) closeTreasureLater();
        });
    }
    checkLevel();
}

std::shared_ptr<HUD> HUD::current() { return lastHud().lock(); }

void HUD::showHUDTreasurebyExternal() {
    m_treasureHeld = true;
    openTreasure();
}

void HUD::hideHUDTreasureByExternal() {
    m_treasureHeld = false;
    closeTreasureLater();
}

void HUD::openTreasure() {
    auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get());
    if (!panel || !Global::player || !Player::record()) return;
    if (Global::player->getCurrentXPLevel() < TREASURE_LEVEL) return;
    if (m_treasureClose) m_treasureClose->kill();
    m_treasureClose.reset();
    if (m_treasureOpen) return;
    m_treasureOpen = true;
    // Opening widens the backing to both counters and fades the sapphire one in.
    slideTreasure(2, 1);
}

void HUD::slideTreasure(double backScale, double sapphireAlpha) {
    auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get());
    if (!panel) return;
    if (panel->back)
        platform::Tween::to(platform::TweenTarget(panel->back), COUNT_SECONDS,
                            {scaleXProp(panel->back.get(), m_treasureBackScale * backScale)});
    if (panel->treasureMC2)
        platform::Tween::to(platform::TweenTarget(panel->treasureMC2), COUNT_SECONDS,
                            {alphaProp(panel->treasureMC2.get(), sapphireAlpha)});
}

void HUD::closeTreasureLater() {
    if (m_treasureClose) m_treasureClose->kill();
    std::weak_ptr<HUD> weak = std::static_pointer_cast<HUD>(shared_from_this());
    m_treasureClose = platform::Tween::delayedCall(TREASURE_CLOSE_SECONDS, [weak] {
        auto hud = weak.lock();
        if (!hud) return;
        hud->m_treasureClose.reset();
        if (!hud->m_treasureHeld) hud->closeTreasure();
    });
}

void HUD::closeTreasure() {
    auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get());
    if (!panel || !m_treasureOpen) return;
    m_treasureOpen = false;
    slideTreasure(1, 0);
}

void HUD::addTreasureAnimation(const std::string& treasure) {
    if (auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get()))
        panel->addTreasure1Animation(treasure);
}

void HUD::show() {
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    setVisible(true);
    setX(0);
    setY(0);
}

void HUD::hide() {
    platform::TweenVars v;
    v.ease = platform::Ease::cubicIn;
    v.onComplete = [this] { showAllComponent(); };
    platform::Tween::to(platform::TweenTarget(this), 0.5, {yProp(this, -2 * height())}, v);
}

void HUD::showAllComponent() { setVisible(false); }

std::optional<norvo2::QBaseDialog::InterestedEvents> HUD::getInterestedEvent() {
    InterestedEvents m;
    m[PlayerEvent::HUD_DATA_CHANGED] = [this](platform::Event& e) { onDataChanged(&e); };
    m[PlayerEvent::GOLD_CHANGED] = [this](platform::Event& e) { onGoldChanged(&e); };
    m[PlayerEvent::CASH_CHANGED] = [this](platform::Event& e) { onCashChanged(&e); };
    m[PlayerEvent::ENERGY_CHANGED] = [this](platform::Event& e) { onEnergyChanged(&e); };
    m[PlayerEvent::XP_CHANGED] = [this](platform::Event& e) { onXpChanged(&e); };
    m[PlayerEvent::TREASURE_CHANGE] = [this](platform::Event& e) { onTreasureChanged(&e); };
    return m;
}

void HUD::followPlayerHub() {
    if (m_hubConns.size() > 0) return;
    auto& hub = PlayerManager::getInstance();
    const auto events = getInterestedEvent();
    if (!events) return;
    for (const auto& [type, handler] : *events) m_hubConns += hub.addEventListener(type, handler);
}

void HUD::onDataChanged(platform::Event*) {
    onGoldChanged(nullptr);
    onTreasureChanged(nullptr);
    onCashChanged(nullptr);
    onEnergyChanged(nullptr);
    onXpChanged(nullptr);
}

void HUD::onGoldChanged(platform::Event*) {
    if (Global::player && goldTxt)
        goldTxt->setText(MathUtil::number_format(static_cast<int32_t>(whole(Global::player->gold()))));
}

void HUD::onCashChanged(platform::Event*) {
    if (Global::player && cashTxt)
        cashTxt->setText(MathUtil::number_format(static_cast<int32_t>(whole(Global::player->cash()))));
}

void HUD::setFillWidth(const std::shared_ptr<platform::DisplayObject>& mask, double full, double ratio) {
    if (mask) mask->setWidth(full * std::clamp(ratio, 0.0, 1.0));
}

void HUD::onEnergyChanged(platform::Event*) {
    if (!Global::player) return;
    const auto energy = whole(Global::player->energy()), max = whole(Global::player->energyMax());
    if (energyTxt) energyTxt->setText(std::to_string(energy));
    setFillWidth(energyProgressBarMask, m_energyFillWidth,
                 energy >= max || max <= 0 ? 1.0 : static_cast<double>(energy) / static_cast<double>(max));
    updateTimeBack();
}

double HUD::experienceRatio(int xp, int currentLevelXP, int nextLevelXP) {
    // At the top level there is no next level (-1): the bar shows full.
    if (nextLevelXP < 0 || currentLevelXP < 0 || nextLevelXP <= currentLevelXP) return 1;
    return std::clamp(static_cast<double>(xp - currentLevelXP) / (nextLevelXP - currentLevelXP), 0.0, 1.0);
}

void HUD::onXpChanged(platform::Event*) {
    if (!Global::player) return;
    auto& p = *Global::player;
    if (expTxt) expTxt->setText(std::to_string(whole(p.xp())));
    if (levelTxt) levelTxt->setText(std::to_string(whole(p.level())));
    setFillWidth(xpProgressBarMask, m_xpFillWidth,
                 experienceRatio(static_cast<int>(whole(p.xp())), p.getCurrentLevelXP(), p.getNextLevelXP()));
    checkLevel();
}

void HUD::onTreasureChanged(platform::Event* e) {
    // The browser's treasure panel rewrites its own figures from the hub; a
    // raise from a handler that listens on the hub would come straight back.
    (void)e;
}

void HUD::onEnergyTimerChanged(platform::Event& e) {
    if (!m_timeBackVisible || !timeTxt) return;
    auto* pe = dynamic_cast<PlayerEvent*>(&e);
    if (!pe || std::isnan(pe->value())) return;
    const auto duration = QLocalization::LocaleFormatter::formatDuration(whole(pe->value()), false, true);
    timeTxt->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_EnergyTime", {{"time", duration}}));
}

void HUD::updateTimeBack() {
    if (!Global::player || !timeBack) return;
    const bool full = Global::player->energy() >= Global::player->energyMax();
    if (full && m_timeBackVisible) {
        timeBack->setVisible(false);
        platform::Tween::to(platform::TweenTarget(timeBack), 0.5, {yProp(timeBack.get(), TIME_BACK_HIDE_POSITION)});
        m_timeBackVisible = false;
    } else if (!full && !m_timeBackVisible) {
        timeBack->setVisible(true);
        platform::Tween::to(platform::TweenTarget(timeBack), 0.5, {yProp(timeBack.get(), TIME_BACK_SHOW_POSITION)});
        m_timeBackVisible = true;
    }
}

void HUD::hideAllComponent() {
    for (auto& [n, c] : m_components) c->setVisible(false);
}

void HUD::showComponentByName(const std::vector<std::string>& names) {
    for (auto& n : names)
        if (auto it = m_components.find(n); it != m_components.end()) it->second->setVisible(true);
}

int32_t HUD::figureValue(const platform::TextField& field) const { return MathUtil::getNumberFromString(field.text()); }

std::shared_ptr<platform::Tween> HUD::countFigure(double from, double to, std::function<void(double)> write,
                                                  std::function<void()> done) {
    auto counter = std::make_shared<double>(from);
    platform::TweenVars v;
    v.ease = platform::Ease::quadOut;
    v.onUpdate = [counter, write] { write(*counter); };
    v.onComplete = std::move(done);
    return platform::Tween::to(platform::TweenTarget(counter), COUNT_SECONDS,
                               {{platform::TweenAccessor::of(counter.get()), to}}, v);
}

void HUD::changeGoldTextFieldManual(int32_t value, bool isAdd) {
    m_goldTweenParams.push_back({value, isAdd});
    if (!m_isPlayGoldTextFieldAnimation) playGoldTextFieldAnimation();
}

void HUD::playGoldTextFieldAnimation() {
    if (m_goldTweenParams.empty() || !goldTxt) {
        m_goldTweenParams.clear();
        m_isPlayGoldTextFieldAnimation = false;
        return;
    }
    m_isPlayGoldTextFieldAnimation = true;
    const auto next = m_goldTweenParams.front();
    m_goldTweenParams.pop_front();
    const double start = figureValue(*goldTxt);
    const double target = next.isAdd ? start + next.value : start - next.value;
    countFigure(
        start, target, [this](double v) { updateGoldText(v); }, [this] { playGoldTextFieldAnimation(); });
}

void HUD::updateGoldText(double value) {
    if (goldTxt) goldTxt->setText(MathUtil::number_format(static_cast<int32_t>(whole(std::trunc(value)))));
}

void HUD::updateEnergyText(double value) {
    if (energyTxt) energyTxt->setText(MathUtil::number_format(static_cast<int32_t>(whole(std::trunc(value)))));
}

void HUD::changeTreasureTextFieldManual(const std::string& treasure, int32_t value, bool isAdd) {
    if (auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get()))
        panel->changeTreasureTextFieldManual(treasure, value, isAdd);
}

void HUD::addEnergyAnimation() {
    if (!Global::player) return;
    if (energyIcon) pulse(energyIcon, 1.3, 0.4, true);
    const double energy = Global::player->energy(), max = Global::player->energyMax();
    if (energyTxt)
        countFigure(
            figureValue(*energyTxt), energy, [this](double v) { updateEnergyText(v); }, [this] { updateTimeBack(); });
    if (energyProgressBarMask && max > 0) {
        auto* m = energyProgressBarMask.get();
        platform::Tween::to(platform::TweenTarget(energyProgressBarMask), COUNT_SECONDS,
                            {{platform::TweenAccessor::member(m, &platform::DisplayObject::width,
                                                              &platform::DisplayObject::setWidth, "width"),
                              m_energyFillWidth * std::clamp(energy / max, 0.0, 1.0)}});
    }
}

void HUD::flyEnergyToPostion(platform::Point to, std::function<void()> callback) {
    // The icon pulses (0.3 s up, 0.3 s back); a copy then flies 0.6 s to the
    // point along a curve and the caller goes on at its arrival.
    auto icon = energyIcon;
    if (icon) pulse(icon, 1.2, 0.3, false);
    std::shared_ptr<platform::DisplayObject> copy = EmbeddedArt::getAssetInstance("UI_Energy");
    platform::Tween::delayedCall(0.6, [icon, copy, to, callback = std::move(callback)]() mutable {
        auto* stage = Global::stage;
        if (!copy || !stage || !icon) {
            platform::Tween::delayedCall(0.6, std::move(callback));
            return;
        }
        const auto from = icon->localToGlobal(platform::Point{0, 0});
        copy->setX(from.x);
        copy->setY(from.y);
        stage->addChild(copy);
        auto* c = copy.get();
        platform::TweenVars v;
        v.onComplete = [copy, callback = std::move(callback)] {
            if (auto* p = copy->parent()) p->removeChild(copy.get());
            if (callback) callback();
        };
        platform::Tween::to(
            platform::TweenTarget(copy), 0.6,
            {{platform::TweenAccessor::member(c, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"),
              to.x,
              {from.x + (to.x - from.x) / 2}},
             {platform::TweenAccessor::member(c, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"),
              to.y,
              {std::min(from.y, to.y) - 80}}},
            v);
    });
}

std::shared_ptr<platform::DisplayObject> HUD::getDisplayObjct(const std::string& name) const {
    if (name == GOLD_ICON) return goldIcon;
    if (name == XP_ICON) return hearIcon;
    if (auto* panel = dynamic_cast<HUDTreasureEmptyContainer*>(hud_treasure.get())) {
        if (name == TREASURE1_ICON && panel->treasureMC1) return panel->treasureMC1->treasureContainer;
        if (name == TREASURE2_ICON && panel->treasureMC2) return panel->treasureMC2->treasureContainer;
    }
    if (name == CASH_ICON) return cashIcon;
    return nullptr;
}

void HUD::showAddCashDialog(platform::Event*) {
    if (scoreDialogShowing()()) return;
    showAddGoldAndCashDialog()(0);
    engine::StatsManager::getInstance().count(COUNTER, KINGDOM, PHYLUM_CASH, CLASS_ADD);
}

void HUD::showAddCoinsDialog(platform::Event*) {
    if (scoreDialogShowing()()) return;
    showAddGoldAndCashDialog()(1);
    engine::StatsManager::getInstance().count(COUNTER, KINGDOM, PHYLUM_COIN, CLASS_ADD);
}

}  // namespace qrx
