/*
 * Plays the phone's end-of-round sequence: show slides the dialog in with the level bar as it
 * stood before the round, and addBonuses starts a chain of tally, first popup queue, coin and
 * treasure flights, experience, level bar, second popup queue and OK button. Each link starts the
 * next, often from a tween or a delayed call. m_run is a shared token that waiting steps hold
 * weakly, so replacing it in show, addBonuses or close cancels the chain. The figures come from
 * the stored grant, so setRound must come before show.
 */
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/RemoveAdManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/containers/ILayout.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using platform::DisplayObject;
using platform::Tween;
using platform::TweenVars;
using QLocalization::QLoc;

// Weak, so it does not keep a dialog alive; shownInstance locks it and gets null once the dialog
// is gone.
std::weak_ptr<ScoreDialog_iOS_iPhone> ScoreDialog_iOS_iPhone::M_CURRENT_SHOWN_INSTANCE;

namespace {
const platform::ProcessResetHook s_reset{[] {
    ScoreDialog_iOS_iPhone::hooks() = ScoreDialog_iOS_iPhone::Hooks();
    ScoreDialog_iOS_iPhone::M_CURRENT_SHOWN_INSTANCE.reset();
}};

std::string dlg(const std::string& key) { return QLoc::t("Dialogs", key); }
std::string fmt(int n) { return MathUtil::number_format(n); }
void setText(const std::shared_ptr<platform::TextField>& t, const std::string& s) {
    if (t) t->setText(s);
}
void showPart(const std::shared_ptr<DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}
void layoutOf(const std::shared_ptr<DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}
void removeFromParent(const std::shared_ptr<DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}
/// Counts a shown figure from `from` to `to` over `seconds`, whole numbers formatted.
void countText(const std::shared_ptr<platform::TextField>& t, double from, double to, double seconds,
               std::function<void()> done = {}) {
    // The number lives on the heap and onUpdate shares it, so it outlasts this call. Rounding
    // makes 1233.6 show as 1234.
    auto value = std::make_shared<double>(from);
    TweenVars v;
    v.onUpdate = [t, value] { setText(t, fmt(static_cast<int>(std::lround(*value)))); };
    v.onComplete = std::move(done);
    Tween::to(platform::TweenTarget(value), seconds,
              {platform::TweenProp{platform::TweenAccessor::of(value.get()), to}}, v);
}
}  // namespace

ScoreDialog_iOS_iPhone::Hooks& ScoreDialog_iOS_iPhone::hooks() {
    static Hooks h;
    return h;
}

namespace {
McHome_iOS_iPhone* phoneHome() { return McHome_iOS_iPhone::installed(); }
}  // namespace

// Connects the dialog's hooks to the managers, the home page and the HUD. The lambdas look up
// their target when they are called, so a page or HUD created after the wiring is still found.
void ScoreDialog_iOS_iPhone::installHooks(const platform::WiringKey& key) {
    auto& h = hooks();
    h.checkScore.install(key, [] { AchievementManager::getInstance().checkScore(); });
    h.checkScoreRound.install(key, [] { AchievementManager::getInstance().checkScoreRound(); });
    h.checkScoreWithoutVorsher.install(key, [] { AchievementManager::getInstance().checkScoreWithoutVorsher(); });
    h.checkLevel.install(key, [] { AchievementManager::getInstance().checkLevel(); });
    h.checkTutorialFinish.install(key, [] { AchievementManager::getInstance().checkTutorialFinish(); });
    h.checkCoinDig.install(key, [](int coins) { AchievementManager::getInstance().checkCoinDig(coins); });
    h.showQueue.install(key, [](const std::string& queue) { PopupManager::getInstance().show(queue); });
    h.setHomeState.install(key, [](const std::string& state) {
        if (auto* home = phoneHome()) home->setUIState(state);
    });
    h.refreshHUDAutomatically.install(key, [](bool flag) {
        if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->refreshHUDAutomatically(flag);
    });
    h.homeInput.install(key, [](bool on) {
        if (auto* home = phoneHome()) {
            home->setMouseEnabled(on);
            home->setMouseChildren(on);
        }
    });
    // No network, no ad: OK goes straight to the leaderboard.
    h.adReady.install(key, [] {
        return NetworkInfoManager::getInstance().isReachable() && AdManager::getInstance().fullScreenAdAvailable();
    });
    h.showAd.install(
        key, [](std::function<void()> closed) { AdManager::getInstance().showFullScreenAdThen(std::move(closed)); });
    h.android.install(key, [] { return Defines::getPlatform() == Defines::PLATFORM_ANDROID; });
    // The ad-removal manager leads home, or to its offer.
    h.androidAdClosed.install(key, [] { RemoveAdManager::getInstance().onFullScreenAdClosed(); });
    // Tutorial section 2: the gift popup, shown directly (its close leads to the leaderboard).
    h.showGiftToFriends.install(key, [] {
        auto& find = HomeParts::get().dialog;
        if (auto gift = find ? find("SendGiftToFriend_iOS_iPhone") : nullptr) {
            gift->setData(SendGiftToFriend_iOS_iPhone::Data{false});
            gift->show();
        }
    });
    // Logged out at the tutorial's end: the registry's shared login prompt.
    h.showLoginPrompt.install(key, [] {
        if (auto prompt = UIManager::getInstance().getSingleDialogAs<norvo2::QBaseDialog>("FtueLoginFaceBookDialog"))
            prompt->show();
    });
    h.scoreLayer.install(key, []() -> platform::DisplayObjectContainer* {
        if (!Global::ui) return nullptr;
        return dynamic_cast<platform::DisplayObjectContainer*>(
            Global::ui->getChildByName(UI_iOS_iPhone::SCORELAYER).get());
    });
    h.havePopupQueue.install(key, [] {
        auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get());
        return hud && hud->havePopupQueue();
    });
    h.havePopupQueueSecond.install(key, [] {
        auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get());
        return hud && hud->havePopupQueueSecond();
    });
}

// Registers the fields by instance name. Each list takes its pair type from its first entry, so
// its fields must share one pointer type; a field of another type needs its own call, as close_btn
// has.
ScoreDialog_iOS_iPhone::ScoreDialog_iOS_iPhone() {
    for (auto [n, s] : {std::pair{"scoreTip", &scoreTip},
                        {"scoreTxt", &scoreTxt},
                        {"bonusTxt", &bonusTxt},
                        {"bonusNumber", &bonusNumber},
                        {"goldTxt", &goldTxt},
                        {"xpTxt", &xpTxt},
                        {"treasure1Txt", &treasure1Txt},
                        {"treasure2Txt", &treasure2Txt},
                        {"levelNum", &levelNum}})
        declareMember(n, *s);
    for (auto [n, s] : {std::pair{"scoreTip_HcenterLayout", &scoreTip_HcenterLayout},
                        {"ScoreDialogBonusNumber_HLayout", &ScoreDialogBonusNumber_HLayout},
                        {"levelNumEmptyContainer", &levelNumEmptyContainer},
                        {"levelEmptyContainer", &levelEmptyContainer},
                        {"resultTextContainer", &resultTextContainer},
                        {"detailEmptyContainer", &detailEmptyContainer},
                        {"bonusTipTextContainer", &bonusTipTextContainer},
                        {"bonusNumberTextContainer", &bonusNumberTextContainer},
                        {"starIcon", &starIcon},
                        {"scoreNum_HcenterLayout", &scoreNum_HcenterLayout}})
        declareMember(n, *s);
    for (auto [n, s] : {std::pair{"goldIcon", &goldIcon},
                        {"xpIcon", &xpIcon},
                        {"treasure1Icon", &treasure1Icon},
                        {"treasure2Icon", &treasure2Icon},
                        {"progressBarMask", &progressBarMask}})
        declareMember(n, *s);
    declareMember("close_btn", close_btn);
}

ScoreDialog_iOS_iPhone::~ScoreDialog_iOS_iPhone() = default;

namespace {
std::shared_ptr<ScoreDialog_iOS_iPhone>& sharedSlot() {
    static std::shared_ptr<ScoreDialog_iOS_iPhone> s;
    static const platform::ProcessResetHook hook([] { sharedSlot().reset(); });
    return s;
}
}  // namespace

std::shared_ptr<ScoreDialog_iOS_iPhone> ScoreDialog_iOS_iPhone::sharedInstance() {
    // The registry's shared instance (null until its package has arrived); a
    // game without the registry (tests) builds it from the art once.
    if (Global::uiManager) return Global::uiManager->getSingleDialogAs<ScoreDialog_iOS_iPhone>("ScoreDialog");
    auto& s = sharedSlot();
    if (!s) s = platform::ArtLibrary::getInstance().createAs<ScoreDialog_iOS_iPhone>("ScoreDialog_iOS_iPhone");
    return s;
}

std::shared_ptr<ScoreDialog_iOS_iPhone> ScoreDialog_iOS_iPhone::shownInstance() {
    auto d = M_CURRENT_SHOWN_INSTANCE.lock();
    return d && d->IsShowed() ? d : nullptr;
}

void ScoreDialog_iOS_iPhone::initDisplay() {
    QBaseDialog::initDisplay();
    setText(scoreTip, dlg("UI_Dialog_Score_Title"));
    layoutOf(scoreTip_HcenterLayout);
    setText(bonusTxt, dlg("SD_Bonus_Text"));
    setText(bonusNumber, "0");
    // The reward pictures go into the icons whose instance names select them.
    for (auto [icon, art] : {std::pair{goldIcon, "UI_Coin_70"},
                             {xpIcon, "UI_Kalith_70"},
                             {treasure1Icon, "UI_TreasureGreen_70"},
                             {treasure2Icon, "UI_TreasureBlue_70"}})
        if (icon)
            if (auto pic = EmbeddedArt::getAssetInstance(art)) icon->addChild(pic);
    // The fill's drawn width at scale 1: the bar's progress is its scale.
    if (progressBarMask) {
        // A mask 150 wide at scale 0.5 gives a base of 300. A scale or width of 0 would give a
        // base of 0, and fillScale divides by it, so 1 is used then.
        const double sx = progressBarMask->scaleX();
        m_fillBase = sx > 0 ? progressBarMask->width() / sx : 0;
        if (!(m_fillBase > 0)) m_fillBase = 1;
    }
    if (close_btn) {
        close_btn->setText(dlg("LUD_Button_Text_OK"));
        m_okConn = close_btn->addReleaseOnce([this] { onOk(); });
    }
}

// Data carries no rewards: they are read from the last grant, so the round end must have granted
// before this is called.
void ScoreDialog_iOS_iPhone::setData(const Data& data) {
    setRound(data.score, data.drillDownBonus, data.specialGemBonus, data.powerUpBonus, RoundRewards::lastGrant());
}

// Stores the round and shows what it earned. m_icons keeps the rewards above 0 in the order gold,
// xp, treasure1, treasure2, and the coin and treasure flights follow that order. Bonuses of 300,
// 200 and 0 show as 500 beside the score until addBonuses merges them.
void ScoreDialog_iOS_iPhone::setRound(int score, int drillDownBonus, int specialGemBonus, int powerUpBonus,
                                      const RoundGrant& grant) {
    // The bar keeps its old figures until the fly-in refreshes them.
    hooks().refreshHUDAutomatically(false);
    m_grant = grant;
    m_score = score;
    m_bonus = drillDownBonus + specialGemBonus + powerUpBonus;
    setText(scoreTxt, fmt(m_score));
    setText(bonusNumber, "0");
    if (m_bonus > 0) {
        showPart(bonusTxt, true);
        showPart(bonusNumber, true);
        setText(bonusNumber, fmt(m_bonus));
        layoutOf(ScoreDialogBonusNumber_HLayout);
    }
    for (auto& t : {goldTxt, xpTxt, treasure1Txt, treasure2Txt}) setText(t, "");
    showPart(goldIcon, false);
    showPart(xpIcon, false);
    m_icons.clear();
    if (grant.coins > 0) {
        m_icons.push_back("gold");
        showPart(goldIcon, true);
        setText(goldTxt, "+" + fmt(grant.coins));
    }
    if (grant.xp > 0) {
        m_icons.push_back("xp");
        showPart(xpIcon, true);
        setText(xpTxt, "+" + fmt(grant.xp));
    }
    Global::guideData["xpGain"] = fmt(grant.xp);
    showPart(treasure1Icon, false);
    showPart(treasure2Icon, false);
    for (const char* name : {"treasure1", "treasure2"}) {
        auto it = grant.treasures.find(name);
        if (it == grant.treasures.end() || it->second <= 0) continue;
        m_icons.push_back(name);
        showPart(iconByName(name), true);
        setText(textByName(name), "+" + fmt(it->second));
    }
}

std::vector<std::string> ScoreDialog_iOS_iPhone::listedIcons() const { return m_icons; }

std::shared_ptr<platform::MovieClip> ScoreDialog_iOS_iPhone::iconByName(const std::string& n) const {
    if (n == "gold") return goldIcon;
    if (n == "xp") return xpIcon;
    if (n == "treasure1") return treasure1Icon;
    if (n == "treasure2") return treasure2Icon;
    return nullptr;
}

std::shared_ptr<platform::TextField> ScoreDialog_iOS_iPhone::textByName(const std::string& n) const {
    if (n == "gold") return goldTxt;
    if (n == "xp") return xpTxt;
    if (n == "treasure1") return treasure1Txt;
    if (n == "treasure2") return treasure2Txt;
    return nullptr;
}

// The room for the fill is the container's width less 8, so 308 gives 300. The floor of 1 keeps
// levelBarFraction from dividing by 0 when the container is absent or narrow.
double ScoreDialog_iOS_iPhone::levelBarFullWidth() const {
    return std::max(levelEmptyContainer ? levelEmptyContainer->width() - 8 : 1.0, 1.0);
}

double ScoreDialog_iOS_iPhone::levelBarFraction() const {
    return progressBarMask ? progressBarMask->scaleX() * m_fillBase / levelBarFullWidth() : 0;
}

// Turns a share of the bar into a mask scale, the inverse of levelBarFraction: 0.5 of 300 is 150,
// and 150 over a base of 200 is 0.75. Negative shares become 0.
double ScoreDialog_iOS_iPhone::fillScale(double fraction) const {
    return std::max(fraction, 0.0) * levelBarFullWidth() / m_fillBase;
}

// Share of the way from this level's threshold to the next: thresholds of 1000 and 1500 with 1200
// experience give 0.4. The top level counts as full, and so does a negative threshold or a step
// that does not rise, for which the division would have no meaning.
double ScoreDialog_iOS_iPhone::fractionOf(double xp, int level) const {
    if (level >= GameConfig::HIGHEST_LEVEL) return 1;
    const int cur = GameConfig::getRequiredXP(level), next = GameConfig::getRequiredXP(level + 1);
    if (cur < 0 || next <= cur) return 1;
    return std::clamp((xp - cur) / (next - cur), 0.0, 1.0);
}

void ScoreDialog_iOS_iPhone::setFill(double fraction) {
    if (progressBarMask) progressBarMask->setScaleX(fillScale(fraction));
}

// Levels count from 0 inside and from 1 on screen: 4 shows as 5. The cap makes the top level and
// the one below it show the same number.
void ScoreDialog_iOS_iPhone::setLevelNum(int level) {
    setText(levelNum, std::to_string(std::min(level + 1, GameConfig::HIGHEST_LEVEL)));
    layoutOf(levelNumEmptyContainer);
}

// Delays a step of the chain. The lambda holds the token weakly, so f is dropped when show,
// addBonuses or close has replaced m_run, or when the dialog is destroyed; that is why f may
// capture a bare `this`. The token is taken at the time of the call, so a step that must outlive
// close cannot use this.
void ScoreDialog_iOS_iPhone::later(double seconds, std::function<void()> f) {
    std::weak_ptr<int> run = m_run;
    Tween::delayedCall(seconds, [run, f = std::move(f)] {
        if (!run.expired()) f();
    });
}

// Prepares the picture from before the round and slides the dialog in from the right: it starts at
// twice the normal width, waits 0.5 s and reaches x = 0 a second after the call. The tally starts
// in addBonuses, not here.
void ScoreDialog_iOS_iPhone::show() {
    // A new token cancels steps left from an earlier showing before new state is set.
    m_run = std::make_shared<int>(0);
    m_okDone = false;
    if (close_btn) {
        close_btn->setVisible(false);
        close_btn->setEnabled(false);
    }
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
    setMouseEnabled(true);
    setMouseChildren(true);
    if (auto* layer = hooks().scoreLayer(); layer && parent() != layer)
        layer->addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    // The progress before the round: the player's level is still the one it began at.
    setFill(fractionOf(m_grant.xpBefore, m_grant.levelBefore));
    setLevelNum(m_grant.levelBefore);
    const double top = Defines::is_IPhone5 ? Global::POPUP_Y_POSITION_IPHONE5 : Global::POPUP_Y_POSITION;
    setY(top * Defines::Offset_Ratio);
    setX(2 * UI::SIZE_NORMAL.x);
    TweenVars v;
    v.delay = 0.5;
    v.ease = platform::Ease::cubicOut;
    displaytween::to(std::static_pointer_cast<DisplayObject>(shared_from_this()), 0.5, {{"x", 0.0}}, v);
    m_shown = true;
    setStep(Step::Shown);
    M_CURRENT_SHOWN_INSTANCE = std::static_pointer_cast<ScoreDialog_iOS_iPhone>(shared_from_this());
    hooks().homeInput(false);
}

// Counts the bonus into the score: for 12000 and 3000 the score climbs to 15000 while the bonus
// falls to 0, both in one second. Then come the achievement checks and the first queue. show must
// have run, or m_shown is false and the call returns.
void ScoreDialog_iOS_iPhone::addBonuses() {
    if (!m_shown) return;
    // A second start (the home page's state entered again) restarts the show, never the grant.
    m_run = std::make_shared<int>(0);
    m_queueDone.disconnect();
    setStep(Step::Tally);
    if (m_bonus > 0) {
        auto loop = Sounds::play(Sounds::NAME_QRX_SFX_Score_Tally_Loop, 0, Sounds::LOOPING);
        showPart(bonusTxt, true);
        showPart(bonusNumber, true);
        countText(bonusNumber, m_bonus, 0, 1);
        later(0.9, [loop] { Sounds::stop(loop); });
        later(1.0, [] { Sounds::play(Sounds::NAME_QRX_SFX_Score_Tally_End); });
    } else {
        setText(bonusNumber, "0");
    }
    const int total = m_score + m_bonus;
    if (total > 0) {
        // countText knows no token, so its end is guarded here by hand.
        std::weak_ptr<int> run = m_run;
        countText(scoreTxt, m_score, total, 1, [this, run] {
            if (run.expired()) return;
            tallyDone();
            later(0.5, [this] {
                showQueue(LANDING_SCREEN_BACK, Step::FirstQueue, [this] { fallGoldTreasureAnimation(); });
            });
        });
    } else {
        tallyDone();
        later(0.3,
              [this] { showQueue(LANDING_SCREEN_BACK, Step::FirstQueue, [this] { fallGoldTreasureAnimation(); }); });
    }
}

void ScoreDialog_iOS_iPhone::tallyDone() {
    auto& h = hooks();
    for (auto* check : {&h.checkScore, &h.checkScoreRound, &h.checkScoreWithoutVorsher}) (*check)();
}

// Hides the dialog, lets the queue's popups run and calls `next` when they are over. Three ways
// lead back: the manager's COMPLETE event, no active dialog right after the start, or a repeated
// check that finds none. `once` lets only the first of them through. A queue that is not wanted
// goes to `next` directly and leaves the step as it was.
void ScoreDialog_iOS_iPhone::showQueue(const char* queue, Step step, std::function<void()> next) {
    const bool wanted =
        queue == std::string(LANDING_SCREEN_BACK) ? hooks().havePopupQueue() : hooks().havePopupQueueSecond();
    if (!wanted) {
        backFromQueue(std::move(next));
        return;
    }
    setStep(step);
    setVisible(false);
    // The new level and experience are announced before the popups of this queue are started.
    if (queue == std::string(LANDING_SCREEN_BACK_SECOND)) {
        setLevelNum(m_grant.levelAfter);
        PlayerManager::send(PlayerEvent::XP_CHANGED);
    }
    auto& popups = engine::PopupQueueManager::getInstance();
    auto once = std::make_shared<bool>(false);
    auto resume = [this, once, next](bool) {
        if (*once) return;
        *once = true;
        backFromQueue(next);
    };
    std::weak_ptr<int> run = m_run;
    // Connected before the queue starts, so a COMPLETE sent during hooks().showQueue is not
    // missed.
    m_queueDone = popups.addEventListener(platform::Event::COMPLETE, [resume, run](platform::Event&) {
        if (!run.expired()) resume(true);
    });
    hooks().showQueue(queue);
    // What was queued decides the wait: when none of the entries reached the
    // screen (package not loaded, dropped while quiet) no completion comes.
    if (!popups.hasActiveDialog()) {
        resume(false);
        return;
    }
    // The pending delayed call holds the check; the check only watches itself.
    auto check = std::make_shared<std::function<void()>>();
    // An owning copy inside the function itself would form a cycle and never be freed.
    std::weak_ptr<std::function<void()>> self = check;
    *check = [this, resume, once, self] {
        if (*once) return;
        if (!engine::PopupQueueManager::getInstance().hasActiveDialog()) {
            resume(false);
            return;
        }
        if (auto c = self.lock()) later(QUEUE_CHECK_SECONDS, [c] { (*c)(); });
    };
    later(QUEUE_CHECK_SECONDS, [check] { (*check)(); });
}

// Restores the dialog after a queue, or passes straight through when none was shown. The listener
// goes first, so a late COMPLETE cannot reach a later step, and the home page's input is switched
// off again whatever the popups did with it.
void ScoreDialog_iOS_iPhone::backFromQueue(std::function<void()> next) {
    m_queueDone.disconnect();
    setVisible(true);
    hooks().homeInput(false);
    next();
}

// Null without a stage; the callers then skip the flight and carry the chain on.
platform::DisplayObjectContainer* ScoreDialog_iOS_iPhone::flyLayer() const {
    platform::DisplayObjectContainer* st = Global::stage ? Global::stage : stage();
    if (!st) return nullptr;
    if (auto top = st->getChildByName(UI::TOP_LAYER_NAME))
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(top.get())) return c;
    return st;
}

// Finds the bar's icon and gives its resting box as x, y, width and height. The box is measured at
// the first request and kept, since a later request may come while the icon is squeezed. `box` is
// left untouched when the result is false.
bool ScoreDialog_iOS_iPhone::barIcon(const std::string& name, std::shared_ptr<DisplayObject>& icon, double box[4]) {
    icon = FlyToHUDAnimationUtil::barIcon()(name);
    if (!icon) return false;
    auto it = m_barBoxes.find(name);
    if (it == m_barBoxes.end())
        it = m_barBoxes.emplace(name, std::array<double, 4>{icon->x(), icon->y(), icon->width(), icon->height()}).first;
    std::copy(it->second.begin(), it->second.end(), box);
    return true;
}

// Experience is left out here, because it flies to the level bar in experienceStep. If it is the
// sole reward, or there is none, the chain goes there directly.
void ScoreDialog_iOS_iPhone::fallGoldTreasureAnimation() {
    std::vector<std::string> kinds;
    for (const auto& n : m_icons)
        if (n != "xp") kinds.push_back(n);
    if (kinds.empty()) {
        experienceStep();
        return;
    }
    setStep(Step::FlyIn);
    // Set before the flights start, because pieceLanded counts it down and reaching zero starts
    // the next step. Two kinds make twice FALL_ANIMATION_REPEAT_TIMES.
    m_piecesInFlight = FALL_ANIMATION_REPEAT_TIMES * static_cast<int>(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k)
        later(0.4 * static_cast<double>(k), [this, n = kinds[k], k] { flyKind(n, static_cast<int>(k)); });
}

// Pulses the dialog's icon and after 0.4 s sends its copies off, 0.1 s apart and each in flight
// for 0.5 s. The first copy thus lands 0.9 s after the call and the second at 1.0 s.
void ScoreDialog_iOS_iPhone::flyKind(const std::string& name, int /*kindIndex*/) {
    auto icon = iconByName(name);
    if (icon) {
        // The dialog's icon pulses once about its centre.
        const double x = icon->x(), y = icon->y(), w = icon->width(), h = icon->height();
        // At 40 by 40, scale 1.2 makes 48 and the shift of -4 keeps the centre in place. The way
        // back sets scale 1, so the icon is expected to rest at that scale.
        TweenVars grow;
        grow.onComplete = [icon, x, y] {
            displaytween::to(icon, 0.1, {{"x", x}, {"y", y}, {"scaleX", 1.0}, {"scaleY", 1.0}});
        };
        displaytween::to(icon, 0.1, {{"x", x - 0.1 * w}, {"y", y - 0.1 * h}, {"scaleX", 1.2}, {"scaleY", 1.2}}, grow);
    }
    later(0.4, [this, name, icon] {
        const std::string art = name == "gold" ? "Gold_20" : name == "treasure1" ? "Treasure1_20" : "Treasure2_20";
        platform::Point from =
            icon && icon->parent() ? icon->parent()->localToGlobal({icon->x(), icon->y()}) : localToGlobal({0, 0});
        std::shared_ptr<DisplayObject> bar;
        double box[4] = {0, 0, 0, 0};
        const bool hasBar = barIcon(name, bar, box);
        auto* layer = flyLayer();
        for (int i = 0; i < FALL_ANIMATION_REPEAT_TIMES; ++i) {
            auto piece = EmbeddedArt::getAssetInstance(art);
            // A piece that cannot fly is reported as landed at once; without that the count would
            // not reach 0 and the chain would stop here.
            if (!piece || !hasBar || !layer) {
                pieceLanded(nullptr, name);
                continue;
            }
            const platform::Point start{from.x + 0.1 * piece->width(), from.y + 0.1 * piece->height()};
            // Centres the piece on the bar's icon: x = 100, width 40 and a piece 20 wide give 110.
            platform::Point target{box[0] + box[2] / 2 - piece->width() / 2, box[1] + box[3] / 2 - piece->height() / 2};
            if (bar->parent()) target = bar->parent()->localToGlobal(target);
            const platform::Point local = layer->globalToLocal(start), end = layer->globalToLocal(target);
            // The control point has the target's x and the start's y, so the piece first moves
            // sideways and then turns towards the bar.
            const platform::Point control = layer->globalToLocal({target.x, from.y});
            piece->setX(local.x);
            piece->setY(local.y);
            layer->addChild(piece);
            TweenVars dim;
            dim.delay = 0.1 * i;
            displaytween::to(piece, 0.1, {{"alpha", 0.8}}, dim);
            TweenVars flight;
            flight.delay = 0.1 * i;
            flight.overwrite = false;
            std::weak_ptr<int> run = m_run;
            // This callback does not go through later, so it checks the token itself; a cancelled
            // run still takes its piece off the screen.
            flight.onComplete = [this, run, piece, name] {
                if (run.expired()) {
                    removeFromParent(piece);
                    return;
                }
                pieceLanded(piece, name);
            };
            displaytween::to(piece, 0.5, {{"x", end.x, {control.x}}, {"y", end.y, {control.y}}}, flight);
        }
    });
}

// Takes the piece away, squeezes the bar's icon and counts the landing. A null piece means that no
// flight took place and is counted directly. The last landing starts experienceStep after 0.2 s.
void ScoreDialog_iOS_iPhone::pieceLanded(const std::shared_ptr<DisplayObject>& piece, const std::string& name) {
    removeFromParent(piece);
    auto countOff = [this] {
        if (--m_piecesInFlight == 0) later(0.2, [this] { experienceStep(); });
    };
    std::shared_ptr<DisplayObject> bar;
    double b[4] = {0, 0, 0, 0};
    if (!piece || !barIcon(name, bar, b)) {
        countOff();
        return;
    }
    // The bar's icon squeezes about the centre of its recorded place and comes back there.
    const double x = b[0], y = b[1], w = b[2], h = b[3];
    // With w = 20 the icon moves by 4 and shrinks to 12, so its centre holds.
    TweenVars squeeze;
    squeeze.onComplete = [bar, x, y] {
        displaytween::to(bar, 0.05, {{"x", x}, {"y", y}, {"scaleX", 1.0}, {"scaleY", 1.0}});
    };
    displaytween::to(bar, 0.05, {{"x", x + 0.2 * w}, {"y", y + 0.2 * h}, {"scaleX", 0.6}, {"scaleY", 0.6}}, squeeze);
    // The squeeze and its return take 0.05 s each. Counting on a separate timer keeps the number
    // right even if a later squeeze replaces this tween.
    later(0.1, countOff);
}

// Announces the new coins and treasures, then sends one piece of experience to the level bar.
// Without experience the level bar is left alone and the second queue follows.
void ScoreDialog_iOS_iPhone::experienceStep() {
    setStep(Step::Experience);
    const bool xp = std::find(m_icons.begin(), m_icons.end(), "xp") != m_icons.end();
    // The bar shows the new coin and treasure counts from here on.
    PlayerManager::send(PlayerEvent::GOLD_CHANGED);
    PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
    if (!m_grant.levelAwards.empty()) PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    if (m_grant.coins > 0) hooks().checkCoinDig(m_grant.coins);
    auto* layer = flyLayer();
    auto piece = xp && layer ? EmbeddedArt::getAssetInstance("XP_20") : nullptr;
    if (!xp) {
        secondQueueStep();
        return;
    }
    // Without the picture, the icon or the bar there is no path to fly, yet the level still has to
    // be brought up to date, so moveLevelBar runs directly.
    if (!piece || !xpIcon || !progressBarMask) {
        moveLevelBar();
        return;
    }
    piece->setScaleX(0.7);
    piece->setScaleY(0.7);
    const platform::Point c =
        xpIcon->parent()->localToGlobal({xpIcon->x() + xpIcon->width() / 2 - piece->width() / 2,
                                         xpIcon->y() + xpIcon->height() / 2 - piece->height() / 2});
    const platform::Point end = progressBarMask->parent()->localToGlobal(
        {progressBarMask->x() + progressBarMask->width(), progressBarMask->y()});
    const platform::Point from = layer->globalToLocal(c), to = layer->globalToLocal(end);
    piece->setX(from.x);
    piece->setY(from.y);
    layer->addChild(piece);
    TweenVars v;
    std::weak_ptr<int> run = m_run;
    v.onComplete = [this, run, piece] {
        removeFromParent(piece);
        if (!run.expired()) moveLevelBar();
    };
    displaytween::to(piece, 0.3, {{"x", to.x}, {"y", to.y}}, v);
}

void ScoreDialog_iOS_iPhone::moveLevelBar() {
    setStep(Step::LevelBar);
    // Captured by value in the level-up callback below, which can run after this function has
    // returned. Without a bar `done` runs at once, so the chain does not stall.
    auto fillTo = [this](double fraction, std::function<void()> done) {
        if (!progressBarMask) {
            done();
            return;
        }
        TweenVars v;
        std::weak_ptr<int> run = m_run;
        v.onComplete = [run, done] {
            if (!run.expired()) done();
        };
        displaytween::to(progressBarMask, 0.5, {{"scaleX", fillScale(fraction)}}, v);
    };
    const int after = m_grant.levelAfter;
    if (!m_grant.levelUp()) {
        if (m_grant.levelBefore >= GameConfig::HIGHEST_LEVEL) {
            secondQueueStep();
            return;
        }
        fillTo(fractionOf(m_grant.xpAfter, after), [this] { secondQueueStep(); });
        return;
    }
    hooks().checkLevel();
    // A jump over several levels fills the bar once.
    fillTo(1, [this, after, fillTo] {
        if (after >= GameConfig::HIGHEST_LEVEL) {
            secondQueueStep();
            return;
        }
        setFill(0);
        fillTo(fractionOf(m_grant.xpAfter, after), [this] { secondQueueStep(); });
    });
}

void ScoreDialog_iOS_iPhone::secondQueueStep() {
    // The level shown follows the bar, also when no level-up popup comes.
    setLevelNum(m_grant.levelAfter);
    showQueue(LANDING_SCREEN_BACK_SECOND, Step::SecondQueue, [this] { sequenceEnd(); });
}

// Ends the automatic part; from here the player goes on through onOk. A show or close within the
// second cancels the button's appearance through the token.
void ScoreDialog_iOS_iPhone::sequenceEnd() {
    setStep(Step::WaitingForOk);
    later(1, [this] {
        if (!close_btn) return;
        close_btn->setVisible(true);
        close_btn->setEnabled(true);
    });
}

// Chooses the next screen by tutorial section, then closes. m_okDone makes a second press do
// nothing until show resets it.
void ScoreDialog_iOS_iPhone::onOk() {
    if (m_okDone) return;
    m_okDone = true;
    auto& h = hooks();
    const int section = h.tutorialSection();
    if (section == SECTION_FIRST) {
        h.milestone("ftue", "score_board_1_close");
        h.setHomeState(UI_STATE_POWERUPSELECTION);
    } else if (section == SECTION_SECOND) {
        h.milestone("ftue", "score_board_2_close");
        if (h.loggedIn())
            h.showGiftToFriends();
        else
            h.showLoginPrompt();
        h.setTutorialSection(SECTION_OVER);
        h.checkTutorialFinish();
        if (Global::player) Global::player->saveAchievementData();
    } else {
        if (h.adReady())
            leaveByAd();
        else
            h.setHomeState(UI_STATE_LEADERBOARD);
        if (Global::player) Global::player->saveAchievementData();
    }
    // Comes after the navigation in all branches, so an ad may still be open at this point.
    close();
}

// Shows the ad and moves on at its close or after AD_CLOSE_TIMEOUT_SECONDS, whichever comes first.
// onOk closes the dialog right after this, which replaces m_run, so the wait has its own token
// m_ad and uses Tween::delayedCall instead of later.
void ScoreDialog_iOS_iPhone::leaveByAd() {
    auto ad = std::make_shared<int>(0);
    m_ad = ad;
    std::weak_ptr<int> w = ad;
    // An ad that never reports its close must not leave the player on an empty screen.
    Tween::delayedCall(AD_CLOSE_TIMEOUT_SECONDS, [this, w] {
        if (auto a = w.lock()) onAdClosed(a, true);
    });
    hooks().showAd([this, w] {
        if (auto a = w.lock()) onAdClosed(a, false);
    });
}

void ScoreDialog_iOS_iPhone::onAdClosed(const std::shared_ptr<int>& ad, bool timedOut) {
    if (ad != m_ad) return;
    // Cleared before the hooks run, so the other of the two reports finds its token gone and
    // cannot change the screen again.
    m_ad.reset();
    // After a timeout Android goes to the leaderboard as well, since no close was reported.
    if (!timedOut && hooks().android())
        hooks().androidAdClosed();
    else
        hooks().setHomeState(UI_STATE_LEADERBOARD);
}

// Cancels the chain, gives input back to the home page and takes the dialog off the display list.
void ScoreDialog_iOS_iPhone::close() {
    Sounds::play("UI_DIALOG_OUT_SOUND");
    m_run = std::make_shared<int>(0);
    m_queueDone.disconnect();
    m_shown = false;
    setStep(Step::Closed);
    setVisible(false);
    hooks().homeInput(true);
    if (parent()) parent()->removeChild(this);
    // Visible again once removed: show does not set the visibility itself, so a reused instance
    // would otherwise stay unseen.
    setVisible(true);
    QBaseDialog::close();
}

// Fades out in place. With m_shown false, a later addBonuses returns at once.
void ScoreDialog_iOS_iPhone::hideWithoutMove() {
    displaytween::to(std::static_pointer_cast<DisplayObject>(shared_from_this()), 0.3, {{"alpha", 0.0}});
    m_shown = false;
}

}  // namespace qrx
