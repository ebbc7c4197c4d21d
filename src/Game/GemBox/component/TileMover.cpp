#include "Game/GemBox/component/TileMover.h"

#include <cmath>
#include <optional>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Tile.h"
#include "config/GameConfig.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::optional<double>& speed() {
    static std::optional<double> s;
    static const platform::ProcessResetHook resetHook([] { speed().reset(); });
    return s;
}

enum class Step { Skip, Waits, Moves, Lands };

/// One tick of one tile: waits out its delay or steps toward its cell. A
/// tile that is there is left as it is: the caller lands it (landing runs
/// hooks; nothing else here touches more than the tile).
inline Step stepOnce(Tile* t, double step, int64_t clock) {
    if (!t || !t->moveSpec || t->state != TileState::MOVING) return Step::Skip;
    const auto& spec = *t->moveSpec;
    if (spec.wakeAt > clock) return Step::Waits;
    const double dx = spec.x - t->x();
    const double dy = spec.y - t->y();
    if (std::abs(dx) < step && std::abs(dy) < step) return Step::Lands;
    if (std::abs(dx) >= step) t->setX(t->x() + (dx > 0 ? step : -step));
    if (std::abs(dy) >= step) t->setY(t->y() + (dy > 0 ? step : -step));
    return Step::Moves;
}
}  // namespace

TileMover::TileMover() {
    if (!speed()) speed() = GameConfig::TimerTickSecs * GameConfig::NewTileVelocityPerSec;
}

double TileMover::SPEED() { return speed().value_or(GameConfig::TimerTickSecs * GameConfig::NewTileVelocityPerSec); }

void TileMover::tick(int) {
    if (GemBoxModel::dropdownLocked || GemBoxState::inInitializing || GemBoxState::inDrilldown) return;
    auto& moving = GemBoxModel::movingTiles;
    if (moving.empty()) return;
    const double step = SPEED();
    const int64_t clock = GemBoxModel::moverClock();
    // Waits and steps leave the list alone; a landing's hooks may send tiles
    // on (they join at the end, met from the next tick) or take them off
    // (their slots keep them until the walk ends). So the walk meets the
    // slots the list had at its start, in order, as a copy of it would.
    const GemBoxModel::MoverWalk walk;
    const size_t n = moving.size();
    for (size_t i = 0; i < n; ++i) {
        // Waiting tiles and empty slots are passed unread. The list is read
        // afresh after each visit: a landing may grow it.
        const auto* slots = moving.data();
        while (i < n && slots[i].wake > clock) ++i;
        if (i == n) break;
        walk.at(i);
        Tile* t = slots[i].tile.get();
        if (stepOnce(t, step, clock) == Step::Lands) t->land();
    }
    GemBoxModel::tickMovers();
}

}  // namespace qrx
