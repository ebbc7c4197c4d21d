/*
 * Flies three coins along a row, placing them from the time elapsed since play() and not by steps,
 * so a late tick does not slow the flight. A timer calls update() until the whole period is over,
 * and then finishPlayingAnimation() raises the end event, rewinds the coins and detaches the
 * sprite. The coins are made once and reused by each flight.
 */
#include "Game/Display/LeaderBoard/LeaderBoardCoverGiveAnimation.h"

#include <algorithm>

#include "Game/Events/LeaderBoardEvent.h"
#include "config/Defines.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/Shape.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardCoverGiveAnimation>& shared() {
    static std::shared_ptr<LeaderBoardCoverGiveAnimation> s;
    static const platform::ProcessResetHook hook([] {
        // Finishing before the pointer is dropped lets the row hear the end and releases the
        // sprite from its parent.
        if (s) s->finishPlayingAnimation();
        s.reset();
    });
    return s;
}

double nowSeconds() { return static_cast<double>(platform::Scheduler::current().getTimer()) / 1000.0; }
}  // namespace

std::shared_ptr<LeaderBoardCoverGiveAnimation> LeaderBoardCoverGiveAnimation::getSharedInstance() {
    auto& s = shared();
    if (!s) s = std::make_shared<LeaderBoardCoverGiveAnimation>();
    return s;
}

std::shared_ptr<platform::DisplayObject> LeaderBoardCoverGiveAnimation::makeCoin() {
    auto& lib = platform::ArtLibrary::getInstance();
    std::shared_ptr<platform::DisplayObject> coin;
    if (lib.hasDefinition("LeaderBoardCoinForGiveAndGet")) coin = lib.create("LeaderBoardCoinForGiveAndGet");
    if (!coin) {
        // Without the art, a plain gold disc keeps the flight visible.
        auto disc = std::make_shared<platform::Shape>();
        const double r = 9 * Defines::Offset_Ratio;
        disc->graphics().beginFill(0xF2C230);
        disc->graphics().drawCircle(0, 0, r);
        disc->graphics().endFill();
        coin = disc;
    }
    coin->setCacheAsBitmap(true);
    return coin;
}

LeaderBoardCoverGiveAnimation::LeaderBoardCoverGiveAnimation() {
    const double r = Defines::Offset_Ratio;
    // Scaled once per instance: with a ratio of 2 the flight runs from x 426 to x 100.
    ANIMATION_START_X *= r;
    ANIMATION_START_Y *= r;
    ANIMATION_END_X *= r;
    for (auto& c : m_coins) {
        c = makeCoin();
        c->setX(ANIMATION_START_X);
        c->setY(ANIMATION_START_Y);
        addChild(c);
    }
    // The cast cuts 66.67 down to a 66 ms tick.
    m_timer = std::make_shared<platform::Timer>(static_cast<int64_t>(ANIMATION_INTERNAL * 1000));
    m_tick = m_timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { update(); });
}

LeaderBoardCoverGiveAnimation::~LeaderBoardCoverGiveAnimation() {
    if (m_timer) m_timer->stop();
}

bool LeaderBoardCoverGiveAnimation::playing() const { return m_timer && m_timer->running(); }

void LeaderBoardCoverGiveAnimation::play() {
    m_animation_start_time = nowSeconds();
    m_timer->stop();
    m_timer->start();
    // Places the coins at once, without waiting for the first tick.
    update();
}

void LeaderBoardCoverGiveAnimation::update() {
    const double t = nowSeconds() - m_animation_start_time;
    if (t > ANIMATION_ALL_PERIOD) {
        finishPlayingAnimation();
        return;
    }
    for (int i = 0; i < ANIMATION_NUM; ++i) {
        // The clamp holds a coin at the start until its turn and at the end after it. At t = 0.5
        // the coins have u = 0.4, 0.333 and 0.167, so in layout units they stand at x = 50, about
        // 77 and about 145.
        const double u = std::clamp(t - i * ANIMATION_GAP, 0.0, ANIMATION_FLY_PERIOD);
        m_coins[static_cast<size_t>(i)]->setX(ANIMATION_START_X +
                                              (ANIMATION_END_X - ANIMATION_START_X) / ANIMATION_FLY_PERIOD * u);
        m_coins[static_cast<size_t>(i)]->setRotation(-ANIMATION_ROT / ANIMATION_FLY_PERIOD * u);
    }
}

void LeaderBoardCoverGiveAnimation::finishPlayingAnimation() {
    m_timer->stop();
    // The row that holds the animation hears the end while it is still attached.
    LeaderBoardEvent e(LeaderBoardEvent::ANIMATION_COVER_GIVE_PLAYED);
    dispatchEvent(e);
    // Y is left alone because update() never moves it.
    for (auto& c : m_coins) {
        c->setX(ANIMATION_START_X);
        c->setRotation(0);
    }
    if (parent()) parent()->removeChild(this);
}

}  // namespace qrx
