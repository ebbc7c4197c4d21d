/*
 * Drives the phone's resource bar: figures come from the player, store openings go out through the
 * bottom bar, and slides and counts run as tweens. initDisplay has to come before the slides and
 * figure updates, since it records the resting place of the movable row and the original font size
 * and box of each figure. Player hub events then rewrite the figures through setFigure, which
 * works from those records. Treasure changes asked for by other code are queued and counted one
 * after another from the figure on show, without touching the player's data. Taps and shortage
 * warnings both end in openStore, with a different entry kind.
 */
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Engine/Utils/Utilities.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/LocaleFormatter.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/Text.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {

// Figures held as doubles pass through here before std::to_string, which would print 5.0 as
// 5.000000.
int64_t whole(double v) { return engine::Utilities::toInt64Checked(v, 0); }

// Any name other than "x" yields the y property, so a new property needs its own branch here. The
// accessor is given a plain pointer to the object.
platform::TweenProp prop(platform::DisplayObject* o, const char* name, double v) {
    using D = platform::DisplayObject;
    if (std::string(name) == "x") return {platform::TweenAccessor::member(o, &D::x, &D::setX, "x"), v};
    return {platform::TweenAccessor::member(o, &D::y, &D::setY, "y"), v};
}

platform::TweenVars linear(std::function<void()> done = nullptr) {
    platform::TweenVars v;
    v.ease = platform::Ease::linear;
    v.onComplete = std::move(done);
    return v;
}

// Tab names and entry kinds of the phone store panel.
constexpr const char* BUY_CASH = "buyCashConfigs";
// This value reaches disPlayInit exactly as spelled, so respelling it changes what the store panel
// is asked for.
constexpr const char* BUY_GOLD = "buyGlodConfigs";
constexpr const char* BUY_ENERGY = "buyEnergyConfigs";
constexpr const char* BUY_GREEN = "buyGreenConfigs";
constexpr const char* BUY_BLUE = "buyBlueConfigs";
// The showAdd functions pass "auto", also when a shortage warning calls them; a tap on a part
// passes "manual".
constexpr const char* OPEN_AUTO = "auto";
constexpr const char* OPEN_MANUAL = "manual";

}  // namespace

// These are the parts the phone bar adds to those of HUD. Later code tests each for null before
// using it, so art that lacks one loses only that part's behaviour.
HUD_iOS_iPhone::HUD_iOS_iPhone() {
    declareMember("TreasureTxtGreen", TreasureTxtGreen);
    declareMember("TreasureTxtBlue", TreasureTxtBlue);
    declareMember("energeComponent", energeComponent);
    declareMember("treasureGreenComponent", treasureGreenComponent);
    declareMember("treasureBlueComponent", treasureBlueComponent);
    declareMember("moveComponents", moveComponents);
    declareMember("energeIcon", energeIcon);
    declareMember("treasureIconGreen", treasureIconGreen);
    declareMember("treasureIconBlue", treasureIconBlue);
}

// The completion handler of a warning holds a plain this, so a timer still running must be stopped
// before the bar is gone.
HUD_iOS_iPhone::~HUD_iOS_iPhone() {
    for (auto& t : m_warnings) t->stop();
}

// Takes the instance name of a tapped part. An unknown name gives null, which openStore treats as
// nothing to open.
const char* HUD_iOS_iPhone::tabForPart(const std::string& partName) {
    if (partName == "cashComponent") return BUY_CASH;
    if (partName == "coinComponent") return BUY_GOLD;
    if (partName == "energeComponent") return BUY_ENERGY;
    if (partName == "treasureBlueComponent") return BUY_BLUE;
    if (partName == "treasureGreenComponent") return BUY_GREEN;
    return nullptr;
}

void HUD_iOS_iPhone::initDisplay() {
    // The browser bar's set-up (its buttons, timer and parts) is not the phone's.
    QBaseDialog::initDisplay();  // NOLINT(bugprone-parent-virtual-call)
    // Read before any slide has moved the row. Both slides aim at positions computed from this
    // value, so repeated showing and hiding does not make the row drift.
    if (moveComponents) m_moveHomeX = moveComponents->x();
    for (auto* part :
         {&cashComponent, &energeComponent, &coinComponent, &treasureBlueComponent, &treasureGreenComponent}) {
        auto p = *part;
        if (!p) continue;
        // Copied into the handler by value, because the handler outlives this loop.
        const std::string name = p->name();
        m_tapConns += p->addEventListener(platform::MouseEvent::CLICK, [this, name](platform::Event&) {
            // The first call fetches the query, the second runs it. While the score dialog shows,
            // taps on the bar do nothing.
            if (scoreDialogShowing()()) return;
            openStore(tabForPart(name), OPEN_MANUAL);
        });
    }
    if (timeTxt) timeTxt->setText("");
    if (timeBack) {
        timeBack->setY(0);
        timeBack->setVisible(false);
    }
    // Mirrors the visibility of timeBack. onEnergyTimerChanged reads this flag, so the two have to
    // change together, as they do in updateTimeBack.
    m_timeBackVisible = false;
    m_timerConn = PlayerManager::getInstance().addEventListener(
        PlayerEvent::ENERGY_TIMER_CHANGED, [this](platform::Event& e) { onEnergyTimerChanged(e); });
    // Cash and gold icons are cast because a picture can only be added to a container; one that is
    // not a container gives a null holder and is skipped below.
    const std::pair<std::shared_ptr<platform::DisplayObjectContainer>, const char*> pictures[] = {
        {energeIcon, "UI_Energy"},
        {cashIcon ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(cashIcon) : nullptr, "UI_Cash"},
        {goldIcon ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(goldIcon) : nullptr, "UI_Coin"},
        {treasureIconBlue, "UI_BlueTreasure"},
        {treasureIconGreen, "UI_GreenTreasure"}};
    // The pictures fit a square of the icon's size at this screen class.
    const double side = ICON_SIDE * Defines::Offset_Ratio / 1.5;
    // With an Offset_Ratio of 1.5 the side is 22, with 3 it is 44.
    for (auto& [holder, asset] : pictures) {
        auto pic = holder ? EmbeddedArt::getAssetInstance(asset) : nullptr;
        if (!pic) continue;
        const double w = pic->width(), h = pic->height();
        if (w > side || h > side) {
            // One factor for both axes keeps the proportions: an 88 by 44 picture with a side of
            // 44 gets 0.5 and ends at 44 by 22. Smaller pictures are not enlarged.
            const double k = side / std::max(w, h);
            pic->setScaleX(pic->scaleX() * k);
            pic->setScaleY(pic->scaleY() * k);
        }
        holder->addChild(pic);
    }
    // Treasure mode starts switched off. The visibility of this part is also the state that the
    // show and hide functions for the row test.
    if (treasureGreenComponent) treasureGreenComponent->setVisible(false);
    // With the mouse off, a tap on the digits does not target the text field, so it can reach the
    // part around it that opens the store.
    for (auto* t : {&goldTxt, &cashTxt, &energyTxt, &levelTxt, &TreasureTxtGreen, &TreasureTxtBlue})
        if (*t) {
            (*t)->setMouseEnabled(false);
            // Has to be recorded before the first setFigure, which changes font size and y. Taken
            // later, an already shrunk figure would become the new base. A format without a size
            // counts as 12.
            m_figureBoxes[t->get()] = {(*t)->defaultTextFormat().size.value_or(12), (*t)->y(), (*t)->height()};
        }
    // The figures follow the player from the start.
    onDataChanged(nullptr);
    if (timeTxt) norvo2::FontLibrary::instance().setTextFormat(*timeTxt);
}

void HUD_iOS_iPhone::initInterestedListener() {
    // On the player hub, not the stage; a second call adds nothing.
    if (m_hubSubscribed) return;
    m_hubSubscribed = true;
    auto& hub = PlayerManager::getInstance();
    m_hubConns +=
        hub.addEventListener(PlayerEvent::HUD_DATA_CHANGED, [this](platform::Event& e) { onDataChanged(&e); });
    m_hubConns += hub.addEventListener(PlayerEvent::GOLD_CHANGED, [this](platform::Event& e) { onGoldChanged(&e); });
    m_hubConns +=
        hub.addEventListener(PlayerEvent::ENERGY_CHANGED, [this](platform::Event& e) { onEnergyChanged(&e); });
    m_hubConns += hub.addEventListener(PlayerEvent::XP_CHANGED, [this](platform::Event& e) { onXpChanged(&e); });
    m_hubConns +=
        hub.addEventListener(PlayerEvent::TREASURE_CHANGE, [this](platform::Event& e) { onTreasureChanged(&e); });
    m_hubConns += hub.addEventListener(PlayerEvent::CASH_CHANGED, [this](platform::Event& e) { onCashChanged(&e); });
}

// Starts from the recorded size on each call, so a figure shrunk for a long number grows back when
// a short one follows.
void HUD_iOS_iPhone::setFigure(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    if (!field) return;
    // A field that initDisplay did not record has no base to return to and only gets its text.
    auto box = m_figureBoxes.find(field.get());
    if (box == m_figureBoxes.end()) {
        field->setText(text);
        return;
    }
    auto f = field->defaultTextFormat();
    f.size = box->second.fontSize;
    // The default format covers text set from now on, the second call the text already there. Both
    // precede the shrinking, which has to measure the new text at full size.
    field->setDefaultTextFormat(f);
    field->setTextFormat(f);
    field->setText(text);
    norvo2::QuiUtil::shrinkFontToHSize(*field);
    // Computed from the recorded box, not from the current y, so the shift does not add up. With y
    // 10 and height 20, a field shrunk to height 14 lands at 10 + 6 / 2 = 13.
    field->setY(box->second.y + (box->second.height - field->height()) / 2);
}

// The event is ignored and the amount read from the player, so a null event works too. Without a
// player the old figure stays.
void HUD_iOS_iPhone::onGoldChanged(platform::Event*) {
    if (Global::player) setFigure(goldTxt, std::to_string(whole(Global::player->gold())));
}

void HUD_iOS_iPhone::onCashChanged(platform::Event*) {
    if (Global::player) setFigure(cashTxt, std::to_string(whole(Global::player->cash())));
}

void HUD_iOS_iPhone::onEnergyChanged(platform::Event* e) {
    if (!Global::player) return;
    setFigure(energyTxt, std::to_string(whole(Global::player->energy())));
    updateTimeBack();
    // A null event, or one of another type, gives null here, so a plain refresh of the figure is
    // not tracked as earned energy.
    auto* pe = dynamic_cast<PlayerEvent*>(e);
    // An energy point from the refill timer is counted as earned over time.
    if (pe && pe->value() == 1) {
        TrackManager::getInstance().economy("energy", 1, "", "earn", "time");
    }
}

void HUD_iOS_iPhone::onXpChanged(platform::Event*) {
    if (Global::player) setFigure(levelTxt, std::to_string(whole(Global::player->level())));
}

// Green stands for treasure1 and blue for treasure2; playTreasureTextFieldAnimation and
// getDisplayObjct use the same pairing and have to change with it.
void HUD_iOS_iPhone::onTreasureChanged(platform::Event*) {
    if (!Global::player) return;
    setFigure(TreasureTxtGreen, std::to_string(Global::player->collections.getCollectableCount("treasure1")));
    setFigure(TreasureTxtBlue, std::to_string(Global::player->collections.getCollectableCount("treasure2")));
}

void HUD_iOS_iPhone::updateTimeBack() {
    if (!Global::player || !timeBack) return;
    // Strictly below: 4 of 5 shows the countdown, 5 of 5 or more hides it.
    const bool below = Global::player->energy() < Global::player->energyMax();
    timeBack->setVisible(below);
    m_timeBackVisible = below;
}

void HUD_iOS_iPhone::onEnergyTimerChanged(platform::Event& e) {
    // Ticks are dropped while the countdown is hidden. A NaN value is dropped below as well,
    // leaving the previous text in place.
    if (!m_timeBackVisible || !timeTxt) return;
    auto* pe = dynamic_cast<PlayerEvent*>(&e);
    if (!pe || std::isnan(pe->value())) return;
    timeTxt->setText(QLocalization::LocaleFormatter::formatDuration(whole(pe->value()), false, true));
}

// The mode waits for the end of the slide if the bar was hidden and is applied at once if it was
// visible, which includes a bar still sliding in.
void HUD_iOS_iPhone::customizedShow(int mode) {
    if (!visible()) {
        setVisible(true);
        // Starts two heights above its resting place at 0, so a bar 60 high slides from -120.
        setY(-2 * height());
        platform::Tween::to(platform::TweenTarget(this), SLIDE_SECONDS, {prop(this, "y", 0)},
                            linear([this, mode] { applyMode(mode); }));
    } else {
        applyMode(mode);
    }
}

// ONLY_SHOW and unknown values match neither test and leave the treasure row as it is.
void HUD_iOS_iPhone::applyMode(int mode) {
    if (mode == SHOW_TREASURE) showHUDTreasurebyExternal();
    if (mode == HIDE_TREASURE) hideHUDTreasureByExternal();
}

// The bar turns invisible only once the slide has ended, so visible() stays true on the way out.
// The y it leaves behind does not matter, as customizedShow sets its own start.
void HUD_iOS_iPhone::hide() {
    if (!visible()) return;
    platform::Tween::to(platform::TweenTarget(this), SLIDE_SECONDS, {prop(this, "y", -2 * height())},
                        linear([this] { setVisible(false); }));
}

void HUD_iOS_iPhone::showHUDTreasurebyExternal() {
    // An already visible green part means the row has been shifted, so a second call starts no new
    // slide.
    if (!treasureGreenComponent || treasureGreenComponent->visible()) return;
    treasureGreenComponent->setVisible(true);
    // The shift is negative and scales with the screen class: at a ratio of 1.5 a row at home on x
    // 200 slides to 200 - 132 = 68.
    if (moveComponents)
        platform::Tween::to(platform::TweenTarget(moveComponents), ROW_SECONDS,
                            {prop(moveComponents.get(), "x", m_moveHomeX + ROW_SHIFT * Defines::Offset_Ratio)});
}

// Reverses the showing: the row slides home first and the green part disappears only on its
// arrival. Without a row to move it is hidden at once.
void HUD_iOS_iPhone::hideHUDTreasureByExternal() {
    if (!treasureGreenComponent || !treasureGreenComponent->visible()) return;
    // Captured as a shared pointer, so the completion keeps the part alive and does not need this.
    auto green = treasureGreenComponent;
    if (!moveComponents) {
        green->setVisible(false);
        return;
    }
    platform::TweenVars v;
    v.onComplete = [green] { green->setVisible(false); };
    platform::Tween::to(platform::TweenTarget(moveComponents), ROW_SECONDS,
                        {prop(moveComponents.get(), "x", m_moveHomeX)}, v);
}

// Reads the number back from the text on show, not from the player. Text with no leading number
// counts as 0.
int32_t HUD_iOS_iPhone::figureValue(const platform::TextField& field) const {
    return static_cast<int32_t>(platform::leadingInt(field.text()).value_or(0));
}

// Truncation keeps a running count from showing a unit early: 12.9 still reads 12.
void HUD_iOS_iPhone::updateGoldText(double value) { setFigure(goldTxt, std::to_string(whole(std::trunc(value)))); }

void HUD_iOS_iPhone::updateEnergyText(double value) { setFigure(energyTxt, std::to_string(whole(std::trunc(value)))); }

// The value is an amount, not a target: 3 on a figure of 10 counts down to 7, or up to 13 with
// isAdd. If a count is running, its completion picks up the new entry.
void HUD_iOS_iPhone::changeTreasureTextFieldManual(const std::string& treasure, int32_t value, bool isAdd) {
    m_treasureQueue.push_back({treasure, value, isAdd});
    if (!m_treasureRunning) playTreasureTextFieldAnimation();
}

// Starts one count and returns; the count's completion calls this again until the queue is empty.
void HUD_iOS_iPhone::playTreasureTextFieldAnimation() {
    while (!m_treasureQueue.empty()) {
        auto next = m_treasureQueue.front();
        m_treasureQueue.pop_front();
        auto field = next.treasure == "treasure1"   ? TreasureTxtGreen
                     : next.treasure == "treasure2" ? TreasureTxtBlue
                                                    : nullptr;
        // An unknown treasure name is dropped and the loop goes on, so it cannot stall the entries
        // behind it.
        if (!field) continue;
        m_treasureRunning = true;
        // Read only when the entry's turn comes, so entries build on each other: from 10, adding 5
        // ends at 15 and a following 3 taken off ends at 12.
        const double start = figureValue(*field);
        const double target = next.isAdd ? start + next.value : start - next.value;
        countFigure(
            start, target, [this, field](double v) { setFigure(field, std::to_string(whole(std::trunc(v)))); },
            [this] { playTreasureTextFieldAnimation(); });
        return;
    }
    // Reached only with an empty queue. Until then the flag stays set between entries, so new ones
    // are queued and not started in parallel.
    m_treasureRunning = false;
}

std::shared_ptr<platform::TextField> HUD_iOS_iPhone::warningField(int shortage) const {
    switch (shortage) {
        case LACK_OF_CASH:
            return cashTxt;
        case LACK_OF_GOLD:
            return goldTxt;
        case LACK_OF_ENERGY:
            return energyTxt;
        case LACK_OF_GREEN:
            return TreasureTxtGreen;
        case LACK_OF_BLUE:
            return TreasureTxtBlue;
        default:
            return nullptr;
    }
}

// Four ticks of 50 ms flash red, white, red, white, then the matching store tab opens. Codes
// outside 1 to 5 are ignored; a missing field skips the colours but still opens the store.
void HUD_iOS_iPhone::lackofPropertyWarning(int shortage) {
    if (shortage < LACK_OF_CASH || shortage > LACK_OF_BLUE) return;
    auto field = warningField(shortage);
    auto timer = std::make_shared<platform::Timer>(WARNING_TICK_MS, 4);
    // m_warnings keeps the timer alive after this function returns and lets the destructor stop
    // it.
    m_warnings.push_back(timer);
    // The handlers belong to the timer, so a shared pointer inside them would make it own itself.
    std::weak_ptr<platform::Timer> weak = timer;
    // Both connections are made ahead of their handlers so that the completion handler can capture
    // them. It keeps them alive while the timer runs and ends both itself.
    auto tick = std::make_shared<platform::ScopedConnection>();
    auto done = std::make_shared<platform::ScopedConnection>();
    *tick = timer->addEventListener(platform::TimerEvent::TIMER, [field, weak](platform::Event&) {
        auto t = weak.lock();
        if (t && field) field->setTextColor(t->currentCount() % 2 == 1 ? WARNING_RED : WARNING_WHITE);
    });
    *done = timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE,
                                    [this, shortage, field, weak, tick, done](platform::Event&) {
                                        if (field) field->setTextColor(WARNING_WHITE);
                                        switch (shortage) {
                                            case LACK_OF_CASH:
                                                showAddCashDialog();
                                                break;
                                            case LACK_OF_GOLD:
                                                showAddCoinsDialog();
                                                break;
                                            case LACK_OF_ENERGY:
                                                showAddEnergyDialog();
                                                break;
                                            case LACK_OF_GREEN:
                                                showAddTreasureGreenDialog();
                                                break;
                                            // The range check at the top leaves only LACK_OF_BLUE
                                            // for this branch.
                                            default:
                                                showAddTreasureBlueDialog();
                                                break;
                                        }
                                        // Held for the rest of the handler, because the next line
                                        // drops the bar's own reference to the timer.
                                        auto t = weak.lock();
                                        std::erase_if(m_warnings, [&](const auto& w) { return w == t; });
                                        tick->disconnect();
                                        done->disconnect();
                                    });
    timer->start();
}

// Does nothing without a tab, a bar finder or a bar. The dialog is opened first and then told
// which tab and entry kind to show.
void HUD_iOS_iPhone::openStore(const char* tab, const char* kind) {
    if (!tab) return;
    auto& find = HomeParts::get().bottomBar;
    auto bar = find ? find() : nullptr;
    if (!bar) return;
    bar->openShopDialog();
    bar->disPlayInit(tab, kind);
}

void HUD_iOS_iPhone::showAddCashDialog(platform::Event*) { openStore(BUY_CASH, OPEN_AUTO); }
void HUD_iOS_iPhone::showAddCoinsDialog(platform::Event*) { openStore(BUY_GOLD, OPEN_AUTO); }
void HUD_iOS_iPhone::showAddEnergyDialog(platform::Event*) { openStore(BUY_ENERGY, OPEN_AUTO); }
void HUD_iOS_iPhone::showAddTreasureGreenDialog(platform::Event*) { openStore(BUY_GREEN, OPEN_AUTO); }

// Unlike the other four openers, this one checks for the score dialog itself, so the blue warning
// opens no store while that dialog shows.
void HUD_iOS_iPhone::showAddTreasureBlueDialog(platform::Event*) {
    if (scoreDialogShowing()()) return;
    openStore(BUY_BLUE, OPEN_AUTO);
}

// Flies a bitmap copy, so the icon stays in the bar. The target is in stage coordinates because
// the copy becomes a child of the stage. Without an icon or a stage the callback runs at once, so
// callers can rely on it to continue.
void HUD_iOS_iPhone::flyEnergyToPostion(platform::Point to, std::function<void()> callback) {
    auto* st = stage();
    if (!energeIcon || !st) {
        if (callback) callback();
        return;
    }
    const auto box = energeIcon->getBounds(energeIcon.get());
    // Rounded up so that no edge is cut, 21.3 becoming 22, and at least 1 so that an empty icon
    // still gives a valid bitmap.
    const int w = std::max(1, static_cast<int>(std::ceil(box.width))),
              h = std::max(1, static_cast<int>(std::ceil(box.height)));
    auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0);
    platform::Matrix m;
    // Moves the top left of the icon's content to the bitmap's origin. With box.x at -11 the
    // drawing shifts right by 11; unshifted, that part would fall outside the bitmap.
    m.translate(-box.x, -box.y);
    pixels->draw(*energeIcon, m);
    auto copy = std::make_shared<platform::Bitmap>(pixels);
    const auto at = energeIcon->localToGlobal({box.x, box.y});
    copy->setX(at.x);
    copy->setY(at.y);
    st->addChild(copy);
    platform::TweenVars v;
    v.ease = platform::Ease::quadOut;
    v.onComplete = [copy, callback] {
        // The callback runs while the copy is still on the stage. The parent is looked up
        // afterwards, since the copy may have been removed by then.
        if (callback) callback();
        if (auto* p = copy->parent()) p->removeChild(copy.get());
    };
    platform::Tween::to(platform::TweenTarget(copy), 0.4, {prop(copy.get(), "x", to.x), prop(copy.get(), "y", to.y)},
                        v);
}

// XP_ICON gives the energy icon. The result is null for an unknown name and also for an icon the
// art lacks.
std::shared_ptr<platform::DisplayObject> HUD_iOS_iPhone::getDisplayObjct(const std::string& name) const {
    if (name == TREASURE1_ICON) return treasureIconGreen;
    if (name == TREASURE2_ICON) return treasureIconBlue;
    if (name == GOLD_ICON) return goldIcon;
    if (name == XP_ICON) return energeIcon;
    if (name == CASH_ICON) return cashIcon;
    return nullptr;
}

std::map<std::shared_ptr<platform::DisplayObject>, HUD_iOS_iPhone::IconBox> HUD_iOS_iPhone::getCustomHUDIconDictionary()
    const {
    std::map<std::shared_ptr<platform::DisplayObject>, IconBox> out;
    // Icons the art lacks are left out, so the map can hold fewer than five entries. The boxes are
    // those at the time of the call and do not follow later moves.
    for (const char* n : {GOLD_ICON, XP_ICON, CASH_ICON, TREASURE1_ICON, TREASURE2_ICON})
        if (auto o = getDisplayObjct(n)) out[o] = {o->x(), o->y(), o->width(), o->height()};
    return out;
}

}  // namespace qrx
