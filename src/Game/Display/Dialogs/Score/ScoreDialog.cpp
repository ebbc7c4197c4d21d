/*
 * Runs the end-of-round tally: setRound loads the figures and reward icons, show slides the dialog
 * in, and addBonuses counts the bonus into the score, then sends copies of the reward pictures to
 * the resource bar. Control passes through tween callbacks from addBonuses to flyRewards, flyCopy,
 * landed and finish, and m_flyIconsNumber tells when the last copy is in. The callbacks that move
 * the chain on remember the value of m_run and stop once it has changed, so a new round or a
 * repeated tally silences the old chain. setRound must come before addBonuses, which reads the
 * totals stored there.
 */
#include "Game/Display/Dialogs/Score/ScoreDialog.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// State shared by the static accessors. `shown` is an owning pointer, so the last shown dialog
// stays alive until another replaces it or the process reset clears it.
struct Seams {
    std::shared_ptr<ScoreDialog> shown;
    ScoreDialog::Hooks hooks;
};
// The reset hook is registered on the first call and puts back a default Seams, which drops both
// the dialog and an installed gameOverSelector.
Seams& seams() {
    static Seams s;
    static const platform::ProcessResetHook reset([] { seams() = Seams(); });
    return s;
}

// Counting tweens pass fractions here; truncation drops them, so 1233.7 is formatted as 1233.
std::string grouped(double v) { return MathUtil::number_format(static_cast<int32_t>(std::trunc(v))); }

void layOutOf(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

platform::TweenAccessor prop(platform::DisplayObject* o, double (platform::DisplayObject::*get)() const,
                             void (platform::DisplayObject::*set)(double), const char* name) {
    return platform::TweenAccessor::member(o, get, set, name);
}
platform::TweenProp alphaTo(platform::DisplayObject* o, double v) {
    return {prop(o, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, "alpha"), v};
}

bool newPlayer() { return GameBoard::hooks().userIsNew(); }

// Falls through to the second treasure's picture for a kind it does not know, so a new reward kind
// needs its own test here and in iconOf.
const char* pictureOf(const std::string& kind) {
    if (kind == HUD::GOLD_ICON) return "Gold_20";
    if (kind == HUD::XP_ICON) return "XP_20";
    if (kind == HUD::TREASURE1_ICON) return "Treasure1_20";
    return "Treasure2_20";
}
}  // namespace

std::shared_ptr<ScoreDialog>& ScoreDialog::M_CURRENT_SHOWN_INSTANCE() { return seams().shown; }

// The pointer outlives hiding, so the test also asks IsShowed; hide and hideWithoutMove clear that
// flag at once, before their tweens end.
bool ScoreDialog::blocking() {
    const auto& d = seams().shown;
    return d && d->IsShowed();
}

ScoreDialog::Hooks& ScoreDialog::hooks() { return seams().hooks; }

ScoreDialog::ScoreDialog() {
    declareMember("scoreTxt", scoreTxt);
    declareMember("bonusTxt", bonusTxt);
    declareMember("bonusNumber", bonusNumber);
    declareMember("bonseLayOut", bonseLayOut);
    declareMember("scoreBoard", scoreBoard);
    declareMember("goldTxt", goldTxt);
    declareMember("goldIcon", goldIcon);
    declareMember("xpTxt", xpTxt);
    declareMember("xpIcon", xpIcon);
    declareMember("treasure1Txt", treasure1Txt);
    declareMember("treasure1Icon", treasure1Icon);
    declareMember("treasure2Txt", treasure2Txt);
    declareMember("treasure2Icon", treasure2Icon);
    declareMember("allTxts", allTxts);
    declareMember("smallBacking", smallBacking);
}

ScoreDialog::~ScoreDialog() = default;

std::string ScoreDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_Score_Title"); }

void ScoreDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (bonusTxt) {
        norvo2::FontLibrary::instance().setTextFormat(*bonusTxt);
        bonusTxt->setText(QLoc::t("Dialogs", "SD_Bonus_Text"));
    }
    if (bonusNumber) bonusNumber->setText("0");
    setMouseEnabled(false);
    setMouseChildren(false);
    layOutOf(bonseLayOut);
    recordHudIcons();
}

// Stores where the bar's icons rest, before this dialog's pulses move them; flyCopy aims at these
// boxes and landed returns the icons to them. Without a HUD the map stays empty, and the copies
// end where they start and land without a pulse.
void ScoreDialog::recordHudIcons() {
    auto hud = HUD::current();
    if (!hud) return;
    for (const char* kind : {HUD::GOLD_ICON, HUD::XP_ICON, HUD::TREASURE1_ICON, HUD::TREASURE2_ICON})
        if (auto icon = hud->getDisplayObjct(kind)) {
            HudIcon h;
            h.icon = icon;
            h.box = {icon->x(), icon->y(), icon->width(), icon->height()};
            m_hudIconDict[kind] = h;
        }
}

std::shared_ptr<platform::DisplayObject> ScoreDialog::iconOf(const std::string& kind) const {
    if (kind == HUD::GOLD_ICON) return goldIcon;
    if (kind == HUD::XP_ICON) return xpIcon;
    if (kind == HUD::TREASURE1_ICON) return treasure1Icon;
    return treasure2Icon;
}

void ScoreDialog::layOutScore() { layOutOf(scoreBoard); }

// Stores the round's totals, clears what the last round left and lists the rewards that are above
// zero. With bonuses of 300, 200 and 0 the dialog shows 500 beside the unchanged score; addBonuses
// merges the two later.
void ScoreDialog::setRound(int score, int drillDownBonus, int specialGemBonus, int powerUpBonus,
                           const RoundGrant& grant) {
    // Holds the bar at its old figures, so the rewards do not appear there before they have flown
    // in; finish switches the refresh on again.
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->refreshHUDAutomatically(false);
    m_basicScore = score;
    m_bonusScore = drillDownBonus + specialGemBonus + powerUpBonus;
    m_finished = false;
    // Outdates callbacks of an earlier tally that are still waiting, which would otherwise write
    // old figures over the new ones.
    ++*m_run;
    if (scoreTxt) scoreTxt->setText(grouped(score));
    if (bonusNumber) bonusNumber->setText("0");
    if (m_bonusScore > 0) {
        if (bonusTxt) bonusTxt->setVisible(true);
        if (bonusNumber) {
            bonusNumber->setVisible(true);
            bonusNumber->setText(grouped(m_bonusScore));
        }
    }
    m_goldBonseValue = grant.coins;
    for (auto* t : {&goldTxt, &xpTxt, &treasure1Txt, &treasure2Txt})
        if (*t) (*t)->setText("");
    for (auto* i : {&goldIcon, &xpIcon, &treasure1Icon, &treasure2Icon})
        if (*i) (*i)->setVisible(false);

    auto countOf = [&grant](const char* name) {
        auto it = grant.treasures.find(name);
        return it == grant.treasures.end() ? 0 : std::max(0, it->second);
    };
    const int gems = grant.xp;
    const int t1 = countOf(HUD::TREASURE1_ICON), t2 = countOf(HUD::TREASURE2_ICON);
    if (auto* p = Global::player && Player::record() ? Global::player.get() : nullptr) {
        p->clearLastSessionSpentItems();
        p->triggerSave();
    }
    layOutScore();
    m_iconKinds.clear();
    // Shows one reward and adds its kind to the flight order. An amount of 25 gives "+25"; 0
    // leaves the icon hidden and out of m_iconKinds, so it gets no flight.
    auto list = [this](const char* kind, const std::shared_ptr<platform::TextField>& txt, int amount) {
        if (amount <= 0) return;
        if (auto icon = iconOf(kind)) icon->setVisible(true);
        if (txt) txt->setText("+" + grouped(amount));
        m_iconKinds.push_back(kind);
    };
    list(HUD::GOLD_ICON, goldTxt, m_goldBonseValue);
    list(HUD::XP_ICON, xpTxt, gems);
    Global::guideData["xpGain"] = grouped(gems);
    list(HUD::TREASURE1_ICON, treasure1Txt, t1);
    list(HUD::TREASURE2_ICON, treasure2Txt, t2);
    doLayout();
    if (!newPlayer()) {
        auto& stats = engine::StatsManager::getInstance();
        stats.count("game", "play", "reward", "coin", std::to_string(m_goldBonseValue));
        stats.count("game", "play", "reward", "kalith", std::to_string(gems));
        stats.count("game", "play", "reward", "emerald", std::to_string(t1));
        stats.count("game", "play", "reward", "sapphire", std::to_string(t2));
        stats.count("game", "play", "reward", "score", std::to_string(m_basicScore + m_bonusScore));
    }
}

// Undoes what finish left behind: the texts and the backing were faded out and hidden, and the
// small backing was faded in.
void ScoreDialog::show() {
    setVisible(true);
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
    if (allTxts) {
        allTxts->setVisible(true);
        allTxts->setAlpha(1);
    }
    if (backing) {
        backing->setVisible(true);
        backing->setAlpha(1);
    }
    if (smallBacking) smallBacking->setAlpha(0);
    if (Global::stage) Global::stage->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    const platform::Point dest = destinationPoint ? *destinationPoint : platform::Point{SHOW_X, SHOW_Y};
    setX(SHOW_X);
    setAlpha(1);
    platform::DisplayObject* self = this;
    // A hide tween still running would pull y the other way.
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    platform::Tween::to(platform::TweenTarget(self), 0.5,
                        {{prop(self, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), dest.x},
                         {prop(self, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), dest.y}});
    m_isShowed = true;
    M_CURRENT_SHOWN_INSTANCE() = std::static_pointer_cast<ScoreDialog>(shared_from_this());
    engine::GlobalEngine::info(std::string("ScoreDialog"), "score dialog shown");
    if (!newPlayer()) engine::StatsManager::getInstance().count("ui", "dialog", "score_summary", "show");
}

// Starts the tally. With a score of 12000 and a bonus of 3000, the bonus runs down to 0 while the
// score runs up to 15000, both over one second; then the rewards fly.
void ScoreDialog::addBonuses() {
    // Counting up here lets a second call restart the tally: callbacks of the first one see
    // another number and stop.
    const int run = ++*m_run;
    // The weak pointer is tested before `this` is used, because m_run dies with the dialog while
    // its tweens may still run.
    auto alive = [weak = std::weak_ptr<int>(m_run), run] {
        auto r = weak.lock();
        return r && *r == run;
    };
    if (m_bonusScore > 0) {
        Sounds::play(Sounds::NAME_QRX_SFX_Score_Tally_Loop, 0, 999);
        if (bonusTxt) bonusTxt->setVisible(true);
        if (bonusNumber) bonusNumber->setVisible(true);
        *m_bonusCount = m_bonusScore;
        platform::TweenVars v;
        v.onUpdate = [this, alive] {
            if (alive() && bonusNumber) bonusNumber->setText(grouped(*m_bonusCount));
        };
        platform::Tween::to(platform::TweenTarget(m_bonusCount), 1,
                            {platform::TweenProp{platform::TweenAccessor::of(m_bonusCount.get()), 0}}, v);
        platform::Tween::delayedCall(0.9, [] { Sounds::stop(Sounds::NAME_QRX_SFX_Score_Tally_Loop); });
        platform::Tween::delayedCall(1.0, [] { Sounds::play(Sounds::NAME_QRX_SFX_Score_Tally_End); });
    } else if (bonusNumber) {
        bonusNumber->setText("0");
    }
    const int total = m_basicScore + m_bonusScore;
    // There is nothing to count, so no tween would carry the chain on; the flights start directly.
    if (total <= 0) {
        flyRewards();
        return;
    }
    *m_count = m_basicScore;
    platform::TweenVars v;
    v.onUpdate = [this, alive] {
        if (!alive()) return;
        if (scoreTxt) scoreTxt->setText(grouped(*m_count));
        layOutScore();
    };
    v.onComplete = [this, alive] {
        if (alive()) flyRewards();
    };
    platform::Tween::to(platform::TweenTarget(m_count), 1,
                        {platform::TweenProp{platform::TweenAccessor::of(m_count.get()), static_cast<double>(total)}},
                        v);
}

// Starts the kinds 0.4 s apart. For a kind that starts at 0 s, the four copies leave at 0.4, 0.5,
// 0.6 and 0.7 s and each arrives half a second later, at 0.9 to 1.2 s.
void ScoreDialog::flyRewards() {
    if (m_iconKinds.empty()) {
        finish();
        return;
    }
    // Four copies per kind, so three kinds make 12. landed counts this down, and the number must
    // match the copies sent, or finish comes early or not at all.
    m_flyIconsNumber = 4 * static_cast<int>(m_iconKinds.size());
    const int run = *m_run;
    std::weak_ptr<ScoreDialog> weak = std::static_pointer_cast<ScoreDialog>(shared_from_this());
    for (size_t k = 0; k < m_iconKinds.size(); ++k) {
        const std::string kind = m_iconKinds[k];
        platform::Tween::delayedCall(0.4 * static_cast<double>(k), [weak, run, kind] {
            auto d = weak.lock();
            if (!d || *d->m_run != run) return;
            auto icon = d->iconOf(kind);
            if (icon) {
                // The dialog's icon swells about its centre and settles.
                auto* o = icon.get();
                // Taken at rest, before the swell. With w = 40 and k2 = 1.2 the width goes to 48
                // and x moves left by 4, which keeps the centre; size(1) leads back to these
                // values.
                const double x = o->x(), y = o->y(), w = o->width(), h = o->height();
                auto size = [o, x, y, w, h](double k2) {
                    return std::vector<platform::TweenProp>{
                        {prop(o, &platform::DisplayObject::width, &platform::DisplayObject::setWidth, "width"), w * k2},
                        {prop(o, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, "height"),
                         h * k2},
                        {prop(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"),
                         x - w * (k2 - 1) / 2},
                        {prop(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"),
                         y - h * (k2 - 1) / 2}};
                };
                platform::Tween::to(platform::TweenTarget(icon), 0.1, size(1.2));
                platform::TweenVars back;
                back.delay = 0.1;
                // Keeps this second tween from replacing the swell on the same icon.
                back.overwrite = false;
                platform::Tween::to(platform::TweenTarget(icon), 0.1, size(1), back);
            }
            // The copies leave 0.2 s after the swell (0.4 s after it began).
            platform::Tween::delayedCall(0.4, [weak, run, kind, icon] {
                auto dd = weak.lock();
                if (!dd || *dd->m_run != run) return;
                for (int j = 0; j < 4; ++j) dd->flyCopy(kind, icon, j);
            });
        });
    }
}

// Sends copy j from the dialog's icon to the centre of the bar icon's recorded box, 0.1 s behind
// the copy before it. Both ends are turned into stage coordinates, as the copy becomes a child of
// the stage.
void ScoreDialog::flyCopy(const std::string& kind, const std::shared_ptr<platform::DisplayObject>& from, int j) {
    auto copy = EmbeddedArt::getAssetInstance(pictureOf(kind));
    auto* stage = Global::stage;
    platform::Point start{x(), y()};
    if (from) start = from->localToGlobal(platform::Point{0, 0});
    platform::Point end = start;
    if (auto it = m_hudIconDict.find(kind); it != m_hudIconDict.end() && it->second.icon) {
        // The recorded box is in the coordinates of the icon's parent. It is used in place of the
        // icon's current box, which may be in mid-pulse.
        const auto& box = it->second.box;
        end = it->second.icon->parent() ? it->second.icon->parent()->localToGlobal(
                                              platform::Point{box.x + box.width / 2, box.y + box.height / 2})
                                        : platform::Point{box.x + box.width / 2, box.y + box.height / 2};
    }
    const int run = *m_run;
    std::weak_ptr<ScoreDialog> weak = std::static_pointer_cast<ScoreDialog>(shared_from_this());
    // The copy is removed even when the dialog is gone or a new run has begun, so it does not stay
    // on the stage; only the count depends on the run.
    auto arrive = [weak, run, kind, copy] {
        if (copy && copy->parent()) copy->parent()->removeChild(copy.get());
        if (auto d = weak.lock(); d && *d->m_run == run) d->landed(kind);
    };
    // Without a picture or a stage the landing is reported at the time a real flight would have
    // ended, which keeps m_flyIconsNumber right.
    if (!copy || !stage) {
        platform::Tween::delayedCall(0.1 * j + 0.5, arrive);
        return;
    }
    copy->setScaleX(0.7);
    copy->setScaleY(0.7);
    copy->setAlpha(0);
    copy->setX(start.x);
    copy->setY(start.y);
    stage->addChild(copy);
    auto* c = copy.get();
    platform::TweenVars fade;
    fade.delay = 0.1 * j;
    platform::Tween::to(platform::TweenTarget(copy), 0.1, {alphaTo(c, 0.8)}, fade);
    platform::TweenVars fly;
    fly.delay = 0.1 * j;
    fly.overwrite = false;
    fly.onComplete = arrive;
    // A curve whose control point lies level with the start, under the bar's icon.
    platform::Tween::to(platform::TweenTarget(copy), 0.5,
                        {{prop(c, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), end.x, {end.x}},
                         {prop(c, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), end.y, {start.y}}},
                        fly);
}

// Counts one copy off and lets the bar's icon pulse. The last copy leads to finish after a further
// 0.2 s.
void ScoreDialog::landed(const std::string& kind) {
    const int run = *m_run;
    std::weak_ptr<ScoreDialog> weak = std::static_pointer_cast<ScoreDialog>(shared_from_this());
    auto done = [weak, run] {
        auto d = weak.lock();
        if (!d || *d->m_run != run) return;
        if (--d->m_flyIconsNumber == 0)
            platform::Tween::delayedCall(0.2, [weak, run] {
                if (auto dd = weak.lock(); dd && *dd->m_run == run) dd->finish();
            });
    };
    auto it = m_hudIconDict.find(kind);
    // There is no icon to pulse, but the copy must still be counted or finish would not be
    // reached.
    if (it == m_hudIconDict.end() || !it->second.icon) {
        platform::Tween::delayedCall(0.1, done);
        return;
    }
    // The bar's icon pulses to 0.6 of its size about its centre and back.
    auto icon = it->second.icon;
    // Pulsing to and from the recorded box, not the current size, keeps quick landings from
    // shrinking the icon for good.
    const auto box = it->second.box;
    auto* o = icon.get();
    auto to = [o](platform::Rectangle r) {
        return std::vector<platform::TweenProp>{
            {prop(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), r.x},
            {prop(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), r.y},
            {prop(o, &platform::DisplayObject::width, &platform::DisplayObject::setWidth, "width"), r.width},
            {prop(o, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, "height"), r.height}};
    };
    // For x = 100 and width = 20 this gives x = 104 and width = 12, with the centre still at 110.
    const platform::Rectangle small{box.x + box.width * 0.2, box.y + box.height * 0.2, box.width * 0.6,
                                    box.height * 0.6};
    platform::Tween::to(platform::TweenTarget(icon), 0.05, to(small));
    platform::TweenVars back;
    back.delay = 0.05;
    back.overwrite = false;
    platform::Tween::to(platform::TweenTarget(icon), 0.05, to(box), back);
    // Counted apart from the pulse: the next copy's pulse overwrites this one
    // when a slow frame lands both together, and a killed tween calls nothing.
    platform::Tween::delayedCall(0.1, done);
}

// Closes the tally in stages: the texts and the backing fade for 0.6 s while the small backing
// fades in, then Play comes back, and 0.3 s later the queued popups and the selector run.
void ScoreDialog::finish() {
    m_finished = true;
    // The round's rewards are collected: a later showing of the home page does not tally again.
    m_isCollected = true;
    if (smallBacking) {
        smallBacking->setAlpha(0);
        smallBacking->setVisible(true);
        platform::TweenVars in;
        in.delay = 0.1;
        platform::Tween::to(platform::TweenTarget(smallBacking), 0.3, {alphaTo(smallBacking.get(), 1)}, in);
    }
    for (auto* o : {&allTxts, &backing}) {
        if (!*o) continue;
        auto target = *o;
        platform::TweenVars out;
        out.onComplete = [target] { target->setVisible(false); };
        platform::Tween::to(platform::TweenTarget(target), 0.6, {alphaTo(target.get(), 0)}, out);
    }
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->refreshHUDAutomatically(true);
    const int run = *m_run;
    std::weak_ptr<ScoreDialog> weak = std::static_pointer_cast<ScoreDialog>(shared_from_this());
    platform::Tween::delayedCall(0.6, [weak, run] {
        auto d = weak.lock();
        // A round that starts in this time must not get the old round's Play button or popups.
        if (!d || *d->m_run != run) return;
        if (auto hud = HUD::current()) hud->hideHUDTreasureByExternal();
        if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->showPlayButton();
        platform::Tween::delayedCall(0.3, [weak, run] {
            auto dd = weak.lock();
            if (!dd || *dd->m_run != run) return;
            if (PopupManager::hasInstance()) PopupManager::getInstance().show(PopupManager::LANDING_SCREEN_BACK);
            hooks().gameOverSelector();
        });
    });
}

// Moves the dialog up by its own height plus 30 above zero: a height of 200 gives y = -230. show's
// tweens are killed first, as they would pull it back down.
void ScoreDialog::hide() {
    Sounds::play(Sounds::NAME_UI_DIALOG_OUT_SOUND);
    platform::DisplayObject* self = this;
    platform::Tween::killTweensOf(platform::TweenTarget(self));
    platform::Tween::to(
        platform::TweenTarget(self), 0.5,
        {{prop(self, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), -(height() + 30)}});
    m_isShowed = false;
    m_isCollected = false;
    setVisible(false);
}

// Fades in place and leaves y alone. The flags drop at once, so blocking() is already false during
// the fade.
void ScoreDialog::hideWithoutMove() {
    platform::DisplayObject* self = this;
    platform::Tween::to(platform::TweenTarget(self), 0.3, {alphaTo(self, 0)});
    m_isShowed = false;
    m_isCollected = false;
}

}  // namespace qrx
