/*
 * Counts quick valid taps, turns the shared inRushMode flag on and off, and burns dirt rows when
 * the mode runs out. Click signals from the board feed the run count, the time left and the gauge
 * in GemBoxModel, while tick drains both and checks for the end. The burn then runs as Schedule
 * callbacks over rows locked at its start, and the fire effects follow the gauge through
 * RoundServices. Time left is counted in ticks, the gap between taps in milliseconds of board
 * time.
 */
#include "Game/GemBox/component/RushMode.h"

#include <algorithm>
#include <cmath>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Tile.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
const std::string SFX_RUSH_MODE = "SFX_RUSH_MODE";
}

void RushMode::doActive() {
    GemBoxState::inRushModeExploding = false;
    _consecutiveClick = 0;
    _lastValideClickTime = 0;
    _rushModeLeftTime = 0;
    _totalTimePast = 0;
    _explodeRows.clear();
    _lastAccumulatePoints = 0;
    GemBoxModel::rushModeAccumulatePoints = 0;
    m_smallBurning = m_bigBurning = false;
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onClickError.add([this] { onClickError(); });
    m_conns += box->onClickSuccess.add([this](const GemBox::TilePtr&, const TileListPtr& group) {
        if (group && group->expired) return;  // a stale tap did nothing
        onClickSuccess();
    });
}

void RushMode::doDeactive() {
    m_conns.clear();
    setRushMode(false);
    clearAllRushModeAccumulateEffects();
}

// A wrong tap costs time and gauge, both held at zero or above. Outside the mode it also breaks
// the run; inside, the run count stays, so the next valid tap still earns its reward.
void RushMode::onClickError() {
    BoardServices::get().playSound("SFX_WRONG_CLICK");
    _rushModeLeftTime = std::max(0, _rushModeLeftTime - GameConfig::RUSH_MODE_PUNISH_TIME);
    GemBoxModel::rushModeAccumulatePoints =
        std::max(0, GemBoxModel::rushModeAccumulatePoints - GameConfig::RUSH_MODE_PUNISH_ACCUMULATE_POINTS);
    if (!GemBoxState::inRushMode) _consecutiveClick = 0;
}

void RushMode::onClickSuccess() {
    consecutiveClickCheck();
    // The tiles of a running burn still burn on schedule; only the rows go.
    if (GemBoxState::inRushModeExploding) clearLockedRows();
}

void RushMode::consecutiveClickCheck() {
    auto& sound = BoardServices::get();
    if (!GameConfig::RUSH_MODE_ON) {
        sound.playSound("GemMatch_1");
        return;
    }
    const Schedule* s = schedule();
    const int64_t now = s ? s->currentTime() : 0;
    // A last time of 0 means no earlier tap. Taps at 5000, 5900 and 7000 ms count 1, 2 and then 1
    // again, because the last gap of 1100 exceeds TAP_WINDOW. During the mode a late tap leaves
    // the count at the threshold, so it is rewarded as well.
    if (_lastValideClickTime == 0 || now - _lastValideClickTime <= TAP_WINDOW)
        ++_consecutiveClick;
    else if (!GemBoxState::inRushMode)
        _consecutiveClick = 1;
    _lastValideClickTime = now;
    if (_consecutiveClick >= GameConfig::RUSH_MODE_CLICK) {
        auto& points = GemBoxModel::rushModeAccumulatePoints;
        // The tap that enters the mode grants the base time and empties the gauge; later ones add
        // time and points up to their caps.
        if (!GemBoxState::inRushMode && _rushModeLeftTime == 0) {
            _rushModeLeftTime += GameConfig::RUSH_MODE_BASE_TIME;
            points = 0;
            ++GemBoxModel::rushModeTimesCount;
        } else {
            _rushModeLeftTime =
                std::min(_rushModeLeftTime + GameConfig::RUSH_MODE_REWARD_TIME, GameConfig::RUSH_MODE_TOTAL_TIME);
            points = std::min(points + GameConfig::RUSH_MODE_REWARD_ACCUMULATE_POINTS,
                              GameConfig::RUSH_MODE_MAX_ACCUMULATE_POINTS);
        }
        if (!GemBoxState::inRushMode) {
            setRushMode(true);
            RoundServices::get().playLooping(SFX_RUSH_MODE);
        }
        // Holding the count at the threshold also bounds the number in the sound name below.
        _consecutiveClick = GameConfig::RUSH_MODE_CLICK;
    }
    sound.playSound("GemMatch_" + std::to_string(_consecutiveClick));
}

// Changes nothing when the mode is already in the wanted state, so the effect and onEntered run
// once per entry. The flag is set before onEntered is called.
void RushMode::setRushMode(bool on) {
    if (on == GemBoxState::inRushMode) return;
    auto& sv = RoundServices::get();
    GemBoxState::inRushMode = on;
    if (on) {
        // The effect is skipped at 24 frames per second or less. m_effectPlaying remembers that
        // choice, so the cleanup matches what was started even if the frame rate has changed
        // since.
        if (BoardServices::get().frameRate() > 24) {
            m_effectPlaying = true;
            sv.playRushModeEffect();
        }
        onEntered();
    } else if (m_effectPlaying) {
        m_effectPlaying = false;
        sv.cleanUpRushModeEffect();
    }
}

void RushMode::tick(int) {
    if (!GemBoxState::inRushMode) return;
    if (GemBoxModel::timeLockedByFTUE()) return;
    ++_totalTimePast;
    --_rushModeLeftTime;
    const Countdown* clock = countdown();
    // Ends on whichever comes first: the time left used up, the total length reached however many
    // rewards were earned, or the round clock at zero.
    const bool due = _rushModeLeftTime <= 0 || _totalTimePast >= GameConfig::RUSH_MODE_TOTAL_TIME ||
                     (clock && clock->timeLeft() <= 0);
    if (due) {
        // The mode cannot end during a drill or while one is needed. It stays on and sends the
        // notice on each due tick until the drill is out of the way.
        if (!GemBoxModel::ifNeedDrilldown() && !GemBoxState::inDrilldown) {
            setRushMode(false);
            RoundServices::get().stopSound(SFX_RUSH_MODE);
            BoardServices::get().playSound("QRX_SFX_HOT_MODE_OVER");
            _rushModeLeftTime = _consecutiveClick = _totalTimePast = 0;
            _lastValideClickTime = 0;
            // The gauge is handed over by value before it is cleared, as its level decides how
            // many rows burn.
            explodeByRushModeAccumulatePoints(GemBoxModel::rushModeAccumulatePoints);
            GemBoxModel::rushModeAccumulatePoints = 0;
        } else if (GemBox* box = gemBox()) {
            box->onRushModeOverNotify.dispatch();
        }
    }
    // The gauge loses a fixed amount per tick and stops at zero; the cast drops any fraction.
    auto& points = GemBoxModel::rushModeAccumulatePoints;
    points =
        std::max(0, static_cast<int>(points - GameConfig::TICK_MS * GameConfig::RUSH_MODE_DECREASE_ACCUMULATE_POINTS));
    if (GemBoxState::inRushMode) updateRushModeAccumulateBarDisplay();
}

void RushMode::explodeByRushModeAccumulatePoints(int points) {
    if (GemBoxState::inRushModeExploding) return;
    // The burn covers the third dirt row from the top, and at a full gauge the second as well.
    // With 10 rows of which 4 are dirt, rowA is 8 and rowB is 7, counting from 0.
    const int rowA = GemBoxModel::ROWS - GemBoxModel::DIRT_ROWS + 2;
    const int rowB = rowA - 1;
    std::vector<int> rows;
    if (points >= GameConfig::RUSH_MODE_MIN_ACCUMULATE_POINTS) rows.push_back(rowA);
    if (points >= GameConfig::RUSH_MODE_MAX_ACCUMULATE_POINTS) rows.push_back(rowB);
    // Too low a gauge burns nothing, so the fires stop at once instead of waiting for the
    // scheduled sweep.
    if (rows.empty()) {
        GemBoxModel::rushModeAccumulatePoints = 0;
        clearAllRushModeAccumulateEffects();
        return;
    }
    for (int r : rows) {
        _explodeRows.push_back(r);
        GemBoxModel::lockRow(r);
    }
    GemBoxState::inRushModeExploding = true;
    Schedule* s = schedule();
    if (!s) return;
    int t = BURN_START;
    // The gauge is zero by now, so this call puts the fires out. Until then they keep their last
    // look, as tick no longer refreshes them once the mode is off.
    s->add(t, [this] { updateRushModeAccumulateBarDisplay(); });
    // Columns burn from right to left, BURN_COLUMN ms apart: the rightmost at 800 ms, the next at
    // 920. The rows are copied into each callback because a tap can empty _explodeRows during the
    // burn.
    for (int c = GemBoxModel::COLS - 1; c >= 0; --c) {
        s->add(t, [this, c, rows] { burnColumn(c, rows); });
        if (c > 0) t += BURN_COLUMN;
    }
    // Shares its due time with column 0 but was added later, and Schedule runs due entries in id
    // order, so the unlock follows the last burn.
    s->add(t, [this] {
        GemBoxState::inRushModeExploding = false;
        clearLockedRows();
    });
}

void RushMode::burnColumn(int col, std::vector<int> rows) {
    for (int r : rows) {
        auto tile = GemBoxModel::getTilePtr(col, r);
        if (!tile) continue;
        if (!tile->isDirt() && !tile->isCommonGem()) continue;  // power-ups and the friend gem
        GemBoxModel::explodeOneTile(tile, nullptr, 1);
    }
}

// Safe to repeat: after a tap has cleared the list, the call at the end of the burn finds nothing
// to unlock.
void RushMode::clearLockedRows() {
    for (int r : _explodeRows) GemBoxModel::unlockRow(r);
    _explodeRows.clear();
}

double RushMode::fireLineWidth() const { return static_cast<double>(GemBoxModel::TILE_SIZE) * GemBoxModel::COLS; }

void RushMode::updateRushModeAccumulateBarDisplay() {
    const int p = GemBoxModel::rushModeAccumulatePoints;
    const int last = _lastAccumulatePoints;
    // An unchanged gauge sends nothing, so fires start and stop when the level moves and not on
    // every refresh.
    if (p == last) return;
    auto& sv = RoundServices::get();
    const int lo = GameConfig::RUSH_MODE_MIN_ACCUMULATE_POINTS;
    const int hi = GameConfig::RUSH_MODE_MAX_ACCUMULATE_POINTS;
    const double width = fireLineWidth();
    if (p <= 0) {
        const bool sweep = last >= lo;
        if (m_smallBurning) sv.rushFireStop(false, sweep);
        if (m_bigBurning) sv.rushFireStop(true, sweep);
        m_smallBurning = m_bigBurning = false;
    } else if (p > lo) {
        if (last <= lo) {
            sv.rushFireStart(true);
            m_bigBurning = true;
        }
        // The big fire measures the part above lo, the small fire the part up to it. With lo 100
        // and hi 300, a gauge of 200 gives 0.5 and so a quarter of the line's width. The test on
        // hi avoids a division by zero.
        const double r = hi > lo ? static_cast<double>(p - lo) / (hi - lo) : 1.0;
        sv.rushFireTween(true, width * r / 2, r);
    } else {
        if (last == 0) {
            sv.rushFireStart(false);
            m_smallBurning = true;
        } else if (last > lo && m_bigBurning) {
            sv.rushFireStop(true, false);
            m_bigBurning = false;
        }
        const double r = lo > 0 ? static_cast<double>(p) / lo : 1.0;
        sv.rushFireTween(false, width * r / 2, r);
    }
    _lastAccumulatePoints = p;
}

// Forgetting the last level as well lets the next rise from zero start the fires anew.
void RushMode::clearAllRushModeAccumulateEffects() {
    auto& sv = RoundServices::get();
    if (m_smallBurning) sv.rushFireStop(false, false);
    if (m_bigBurning) sv.rushFireStop(true, false);
    m_smallBurning = m_bigBurning = false;
    _lastAccumulatePoints = 0;
}

}  // namespace qrx
