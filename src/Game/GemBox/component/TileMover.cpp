#include "Game/GemBox/component/TileMover.h"

#include <cmath>
#include <optional>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Tile.h"
#include "GameConfig.h"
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
inline Step stepOnce(Tile* t, double step) {
    if (!t || !t->moveSpec || t->state != TileState::MOVING) return Step::Skip;
    auto& spec = *t->moveSpec;
    if (spec.delay > 0) {
        spec.delay -= GameConfig::TICK_MS;
        return Step::Waits;
    }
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
    // Waits and steps leave the movers' list alone, so it is walked in place
    // up to the first tile that lands. A landing's hooks may edit the list:
    // from that tile on, the tick walks a copy of what was left, exactly as
    // a copy of the whole list taken at the start would have gone on. The
    // copy holds plain pointers; the walk keeps alive whatever leaves the
    // list until it ends, so each of them stays valid.
    size_t first = 0;
    while (first < moving.size() && stepOnce(moving[first].get(), step) != Step::Lands) ++first;
    if (first == moving.size()) return;
    m_moving.clear();
    for (size_t i = first; i < moving.size(); ++i) m_moving.push_back(moving[i].get());
    const GemBoxModel::MoverWalk walk;
    for (Tile* t : m_moving)
        if (stepOnce(t, step) == Step::Lands) t->land();
    m_moving.clear();
}

}  // namespace qrx
