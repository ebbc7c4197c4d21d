#include "Game/GemBox/component/DrillDown.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/effect/ShakeEffect.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "config/MathX.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
/// The configured wait in whole ms. A document without the key leaves it not
/// a number, which means no wait (as does a negative one); casting it would
/// be undefined and stall the drill.
int drillWaitMs() {
    const double ms = GameConfig::TIME_LEFT_TO_START_DRILL_DOWN * 1000;
    if (!(ms > 0)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(ms);
}
/// Successful taps may postpone a due drill to twice its wait after it came
/// due; taps wait for it from one and a half waits on, so the board, which
/// under a steady tapper takes up to a second to come to rest, is quiet by
/// then and the drill comes within twice its wait and a second.
int64_t postponeCapMs() { return 2 * static_cast<int64_t>(drillWaitMs()); }
int64_t quietFromMs() {
    const int64_t wait = drillWaitMs();
    return wait + wait / 2;
}
}  // namespace

void DrillDown::noteDue() {
    if (m_dueSince < 0) m_dueSince = platform::getTimer();
}

void DrillDown::doActive() {
    needDrill = false;
    drillStartTimeLeft = 0;
    m_dueSince = -1;
    m_rows = 0;
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onClickSuccess.add([this](const GemBox::TilePtr&, const TileListPtr&) {
        needDrill = GemBoxModel::ifNeedDrilldown();
        if (!needDrill) return;
        Countdown* clock = countdown();
        if (clock && clock->timeLeft() > 0) {
            // Every success starts the wait again, but never past the cap
            // counted from when the drill first came due: a steady tapper
            // would otherwise hold it off until the clock ran out.
            noteDue();
            const int64_t capLeft = postponeCapMs() - (platform::getTimer() - m_dueSince);
            drillStartTimeLeft = static_cast<int>(std::clamp<int64_t>(capLeft, 0, drillWaitMs()));
        } else if (!GemBoxState::inDrilldown)
            GemBoxState::inWaitingForDrilldown = true;
        GemBoxModel::setShakeTime(GameConfig::POWER_UP_EXPLODE_SHAKE_TIME);
    });
    m_conns += box->onClickError.add([this] {
        needDrill = GemBoxModel::ifNeedDrilldown();
        if (needDrill && !GemBoxState::inDrilldown) drillStartTimeLeft = 0;
    });
    m_conns += box->onRushModeOverNotify.add([this] { drillStartTimeLeft = 0; });
}

void DrillDown::doDeactive() { m_conns.clear(); }

void DrillDown::tick(int) {
    if (GemBoxState::inDrilldown) {
        scrollStep();
    } else if (drillStartTimeLeft <= 0 && GemBoxState::canDrilldown()) {
        startDrill();
    } else if (needDrill) {
        drillStartTimeLeft -= GameConfig::TICK_MS;
        noteDue();
        // Counted on the clock, not in steps: a step credits 16 ms of its 16.7.
        const int64_t due = platform::getTimer() - m_dueSince;
        if (due >= postponeCapMs()) drillStartTimeLeft = std::min(drillStartTimeLeft, 0);
        if (drillStartTimeLeft <= 0 || due >= quietFromMs()) GemBoxState::inWaitingForDrilldown = true;
    } else {
        needDrill = GemBoxModel::ifNeedDrilldown();
        if (needDrill) noteDue();
    }
}

void DrillDown::startDrill() {
    if (!GemBoxModel::ifNeedDrilldown()) {
        // Nothing to drill any more: nothing waits for it either.
        needDrill = false;
        m_dueSince = -1;
        GemBoxState::inWaitingForDrilldown = false;
        return;
    }
    GemBox* box = gemBox();
    auto& sv = RoundServices::get();
    m_rows = GemBoxModel::rowsToDrill();
    sv.setBackgroundCached(false);
    needDrill = false;
    GemBoxState::inWaitingForDrilldown = false;
    GemBoxState::inDrilldown = true;
    drillStartTimeLeft = 0;
    m_dueSince = -1;
    if (box) box->onDrilldownStart.dispatch();

    if (!GemBoxModel::isTimeUp()) {
        double given = GameConfig::getTimeGivenOnDrillDown(GemBoxModel::drillDepth);
        if (m_rows == 4) given += GameConfig::getTimeGivenOnDrillDown(GemBoxModel::drillDepth - 2);
        if (given > 0)
            if (Countdown* clock = countdown()) clock->awardTime(static_cast<int>(given));
        BoardServices::get().playSound("SFX_VOICE_GOOD_JOB");
    }

    _movedDist = 0;
    _velocity = 0;
    if (box) {
        originBoxPos = {box->container()->x(), box->container()->y()};
        // A shake under way has moved the board off its place: note the place.
        if (auto* shake = box->getCompByType<ShakeEffect>(); shake && shake->shaking()) originBoxPos.x = shake->home();
    }
    _oldGameBoardX = sv.sceneX();
    _targetY = sv.dirtY() - static_cast<double>(GemBoxModel::TILE_SIZE) * m_rows;
    BoardServices::get().playSound("SFX_DRILL");
    sv.playDrillDownEffect();
}

void DrillDown::scrollStep() {
    auto& sv = RoundServices::get();
    const double dt = GameConfig::TimerTickSecs;
    _velocity += TileDrillAccelerationPerSec * dt;
    if (_velocity > TileDrillMaxVelocityPerSec) _velocity = TileDrillMaxVelocityPerSec;
    const double before = sv.dirtY();
    double next = before - _velocity * dt;
    const bool done = next <= _targetY;
    if (done) next = _targetY;
    sv.setDirtY(next);
    _movedDist += before - next;
    if (GemBox* box = gemBox()) {
        auto& c = *box->container();
        c.setY(c.y() - (before - next));
        c.setX(originBoxPos.x + MathX::RandRangeNum(-1, 1));
    }
    sv.setSceneX(_oldGameBoardX + MathX::RandRangeNum(-2, 2));
    if (done) endDrill();
}

void DrillDown::endDrill() {
    GemBox* box = gemBox();
    auto& sv = RoundServices::get();
    const int n = m_rows;
    const int cols = GemBoxModel::COLS;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < cols; ++c) {
            auto t = GemBoxModel::getTilePtr(c, r);
            if (t && t->isGem()) TilePool::storeGem(std::static_pointer_cast<Gem>(t));
        }
    if (box) {
        box->container()->setPosition(originBoxPos.x, originBoxPos.y);
    }
    sv.setSceneX(_oldGameBoardX);
    sv.hideNotOnScreenBg();
    for (int r = 0; r < GemBoxModel::ROWS; ++r)
        for (int c = 0; c < cols; ++c)
            if (auto t = GemBoxModel::getTilePtr(c, r + n)) t->moveTo(c, r, true, 0, {}, false);
    GemBoxModel::dirtRowsDestroyed -= n;
    GemBoxState::inDrilldown = false;
    m_rows = 0;
    if (box) {
        box->onTimeUpdate.dispatch(GemBoxModel::timeLeft);
        box->onDrilldownEnd.dispatch();
    }
    if (GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT)
        if (DirtRegenerator* gen = dirtRegenerator()) gen->generateFriendsInDirt();
}

}  // namespace qrx
