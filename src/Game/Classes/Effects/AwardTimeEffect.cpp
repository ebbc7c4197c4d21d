/*
 * Plays the time-award display in the board's effect layer: particle bursts, a clock, a flight to
 * the time bar and the bonus text. The clock is built first because its hand sizes place the
 * flight and the text. Tweens and delayed calls are kept as weak references in one list, so that
 * clean-up can kill what still runs. Left alone, the display ends when the text has finished
 * rising, 2 seconds after the start. The effect must be owned by a shared pointer, since its
 * callbacks take weak handles to it.
 */
#include "Game/Classes/Effects/AwardTimeEffect.h"

#include <cmath>

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;
using platform::Ease;
using platform::TweenVars;

namespace {
using TextHook = platform::Hook<std::string(const std::string&, int)>;
/// Without a localiser the time bonus reads "+5s" and other keys nothing.
std::string fallbackText(const std::string& key, int num) {
    return key == "GAME_BOARD_TIMEBONUS" ? "+" + std::to_string(num) + "s" : std::string();
}
TextHook& textSource() {
    static TextHook s{"AwardTimeEffect.textSource", fallbackText};
    // A fresh hook carries no installed call: the copy puts the stand-in back.
    static const platform::ProcessResetHook resetHook(
        [] { textSource() = TextHook("AwardTimeEffect.textSource", nullptr); });
    return s;
}
std::string text(const std::string& key, int num) { return textSource()(key, num); }
// Overwrite is off because several tweens share one target, such as the clock's fade in at 0 and
// its fade out at 0.9.
TweenVars at(double delay, double (*ease)(double) = Ease::linear) {
    TweenVars v;
    v.delay = delay;
    v.ease = ease;
    v.overwrite = false;
    return v;
}
}  // namespace

void AwardTimeEffect::setTextSource(const platform::WiringKey& key, TextSource source) {
    textSource().install(key, std::move(source));
}

// Runs once for each particle system that arrives, so one award can count several landings;
// without particle hardware it runs once.
void AwardTimeEffect::flightComplete() {
    ++m_landed;
    if (Global::ui) Global::ui->playTimeBarHighlight(1, 0.5);
}

void AwardTimeEffect::play() {
    auto* board = Global::gameBoard;
    if (!board) return;
    auto layer = board->effectLayer();
    const double T = GameBoard::TileSize;
    // The middle column line, at the centre of the last row above the dirt: with 8 rows and 3 of
    // dirt, y is 5 - 0.5 = 4.5 tiles.
    gpu::Point p{T * GameBoard::GridCols / 2, T * (GameBoard::GridRows - GameConfig::DirtRowsCount) - T / 2};
    // The point is in grid units so far and the effects are placed in the layer's; without a grid
    // it is used unchanged.
    if (auto grid = board->gridLayer()) p = layer->globalToLocal(grid->localToGlobal(p));

    fx::playParticles("TimeAward_01", p.x, p.y, layer.get());
    fx::playParticles("TimeAward_02", p.x, p.y, layer.get());
    fx::playParticles("TimeAward_03", p.x, p.y, layer.get());
    const ClockHands hands = showClock(*layer, p.x, p.y);
    flyToTimeBar(p.x, p.y - hands.longHandHeight);
    showBonusText(*layer, p.x, p.y - hands.longPivotY);
}

// Missing art is skipped piece by piece. The order of adding is the drawing order: dial, short
// hand, tail, long hand, then the circle on top.
AwardTimeEffect::ClockHands AwardTimeEffect::showClock(gpu::Sprite& layer, double x, double y) {
    m_clock = std::make_shared<gpu::Sprite>();
    auto dial = EmbeddedArt::getGpuAssetInstance("clock_dial");
    auto shortHand = EmbeddedArt::getGpuAssetInstance("clock_short_hand");
    auto tail = EmbeddedArt::getGpuAssetInstance("clock_hand_tail");
    auto longHand = EmbeddedArt::getGpuAssetInstance("clock_long_hand");
    auto circle = EmbeddedArt::getGpuAssetInstance("clock_circle");
    const double circleH = circle ? circle->height() : 0;
    double longPivotY = 0;
    if (dial) {
        dial->setPivotX(dial->width() / 2 - 2);
        dial->setPivotY(dial->height() / 2);
        m_clock->addChild(dial);
    }
    if (shortHand) {
        shortHand->setPivotX(shortHand->width() / 2);
        // The pivot lies below the hand's lower edge, inside the centre circle: a hand 20 high
        // with a circle of 10 turns about 20 + 5 - 3 = 22.
        shortHand->setPivotY(shortHand->height() + circleH / 2 - 3);
        m_clock->addChild(shortHand);
    }
    // Worked out before the tail is built, because the tail needs this pivot but must be added
    // beneath the long hand. Without a long hand it stays 0.
    if (longHand) longPivotY = longHand->height() + circleH / 2 - 4;
    if (tail) {
        tail->setPivotX(0);
        tail->setPivotY(longPivotY - 4);
        tail->setAlpha(0);
        m_clock->addChild(tail);
    }
    if (longHand) {
        longHand->setPivotX(longHand->width() / 2);
        longHand->setPivotY(longPivotY);
        m_clock->addChild(longHand);
    }
    if (circle) {
        circle->alignPivotCenter();
        m_clock->addChild(circle);
    }
    m_clock->setPosition(x, y);
    m_clock->setAlpha(0);
    m_clock->setScale(0);
    layer.addChild(m_clock);
    auto* c = m_clock.get();
    track(fx::tween(m_clock, 0.2, {fx::Alpha(c, 1), fx::ScaleX(c, 1), fx::ScaleY(c, 1)}, at(0)));
    // Fades from 0.9 to 1.2, so the clock vanishes just as its hands finish turning.
    track(fx::tween(m_clock, 0.3, {fx::Alpha(c, 0)}, at(0.9)));
    if (tail) track(fx::tween(tail, 0.4, {fx::Alpha(tail.get(), 1)}, at(0)));
    // The long hand and its tail turn together by 405 degrees, one full turn and an eighth; the
    // short hand stands still.
    for (auto& hand : {longHand, tail})
        if (hand) track(fx::tween(hand, 1.2, {fx::Rotation(hand.get(), -2.25 * M_PI)}, at(0, Ease::quadIn)));
    return {longPivotY, longHand ? longHand->height() : 0.0};
}

void AwardTimeEffect::flyToTimeBar(double x, double y) {
    auto* board = Global::gameBoard;
    if (board && Global::ui && Global::ui->timeBarShown()) {
        const gpu::Point s{x, y};
        const auto target = Global::ui->timeBarTarget();
        const gpu::Point e = board->globalToLocal({target.x, target.y});
        // The callbacks hold the effect weakly, so a pending flight does not keep it alive.
        std::weak_ptr<AwardTimeEffect> weak = std::static_pointer_cast<AwardTimeEffect>(shared_from_this());
        track(platform::Tween::delayedCall(FLIGHT_START, [weak, s, e] {
            auto me = weak.lock();
            // Checked again because the effect or the board may have gone during the 0.6 second
            // wait.
            if (!me || !Global::gameBoard) return;
            // With no particles to fly, a plain wait of the same 0.5 seconds still lights the time
            // bar at 0.6 + 0.5 = 1.1.
            if (!fx::hardware()) {
                me->track(platform::Tween::delayedCall(0.5, [weak] {
                    if (auto m = weak.lock()) m->flightComplete();
                }));
                return;
            }
            auto started = fx::playParticles("TimeFly", s.x, s.y, Global::gameBoard->particleLayer().get());
            for (auto& sp : started) {
                auto* ps = sp.system.get();
                TweenVars v = at(0, Ease::quadIn);
                v.onComplete = [weak] {
                    if (auto m = weak.lock()) m->flightComplete();
                };
                // The via point (e.x, y0) lies level with the start and in line with the target,
                // which bends the path instead of drawing it straight.
                const double y0 = ps->emitterY();
                me->track(platform::Tween::to(platform::TweenTarget(sp.system), 0.5,
                                              {fx::EmitterX(ps, e.x, {e.x}), fx::EmitterY(ps, e.y, {y0})}, v));
            }
        }));
    }
}

void AwardTimeEffect::showBonusText(gpu::Sprite& layer, double x, double y) {
    m_text = std::make_shared<gpu::Sprite>();
    auto bonus = std::make_shared<gpu::TextField>(300, 60, text("GAME_BOARD_TIMEBONUS", _timeAward), "", 52);
    bonus->setPivotX(150);
    m_text->addChild(bonus);
    const std::string tipText = text("GAME_BOARD_TIMEBONUS_TIP", _timeAward);
    if (!tipText.empty()) {
        auto tip = std::make_shared<gpu::TextField>(300, 40, tipText, "", 36);
        tip->setPivotX(150);
        tip->setY(bonus->height() - 13);
        m_text->addChild(tip);
    }
    const double h = m_text->height();
    // With the pivot set at half the height, the text ends 10 below y: for h = 100 the centre is
    // at y - 40 and the text spans y - 90 to y + 10.
    m_text->setPosition(x, y - h / 2 + 10);
    m_text->setPivotY(h / 2);
    m_text->setAlpha(0);
    m_text->setScale(0);
    m_text->flatten();
    layer.addChild(m_text);
    auto* t = m_text.get();
    // The text grows in from 0.5 to 0.8, dims to 0.8 by 1.4 and is gone at 2.0. The rise of 30
    // runs from 0.8 to 2.0, so it ends with the last fade.
    track(fx::tween(m_text, 0.3, {fx::Alpha(t, 1), fx::ScaleX(t, 1), fx::ScaleY(t, 1)}, at(0.5)));
    track(fx::tween(m_text, 0.6, {fx::Alpha(t, 0.8)}, at(0.8)));
    track(fx::tween(m_text, 0.6, {fx::Alpha(t, 0)}, at(1.4)));
    TweenVars up = at(0.8);
    std::weak_ptr<AwardTimeEffect> weak = std::static_pointer_cast<AwardTimeEffect>(shared_from_this());
    up.onComplete = [weak] {
        // Passes false because this runs from inside a tracked tween, and the clock and flight are
        // timed to end earlier, at 1.2 and 1.1.
        if (auto m = weak.lock()) m->disposeAllEffects(false);
    };
    track(fx::tween(m_text, 1.2, {fx::Y(t, t->y() - 30)}, up));
}

void AwardTimeEffect::disposeAllEffects(bool killTweens) {
    if (killTweens) {
        // The list is emptied before the first kill, so the loop walks its own copy whatever a
        // kill sets off. Animations that are already gone fail to lock and are skipped.
        auto anims = std::move(m_anims);
        m_anims.clear();
        for (auto& w : anims)
            if (auto a = w.lock()) a->kill();
    }
    if (m_clock) m_clock->removeFromParent();
    if (m_text) m_text->removeFromParent(true);
    // Dropping both handles makes a repeated call harmless: it finds no sprites to remove.
    m_clock.reset();
    m_text.reset();
}

}  // namespace qrx
