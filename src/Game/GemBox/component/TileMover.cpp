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
}  // namespace

TileMover::TileMover() {
    if (!speed()) speed() = GameConfig::TimerTickSecs * GameConfig::NewTileVelocityPerSec;
}

double TileMover::SPEED() { return speed().value_or(GameConfig::TimerTickSecs * GameConfig::NewTileVelocityPerSec); }

void TileMover::tick(int) {
    if (GemBoxModel::dropdownLocked || GemBoxState::inInitializing || GemBoxState::inDrilldown) return;
    if (GemBoxModel::movingTiles.empty()) return;
    const double step = SPEED();
    m_moving.assign(GemBoxModel::movingTiles.begin(), GemBoxModel::movingTiles.end());  // landings edit the list
    for (auto& t : m_moving) {
        if (!t || !t->moveSpec || t->state != TileState::MOVING) continue;
        auto& spec = *t->moveSpec;
        if (spec.delay > 0) {
            spec.delay -= GameConfig::TICK_MS;
            continue;
        }
        const double dx = spec.x - t->x();
        const double dy = spec.y - t->y();
        if (std::abs(dx) < step && std::abs(dy) < step) {
            t->land();
            continue;
        }
        if (std::abs(dx) >= step) t->setX(t->x() + (dx > 0 ? step : -step));
        if (std::abs(dy) >= step) t->setY(t->y() + (dy > 0 ? step : -step));
    }
    m_moving.clear();
}

}  // namespace qrx
