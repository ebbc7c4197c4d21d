/*
 * Turns one fire ball gem into a chain of area bursts. doExplode marks the gem as exploding,
 * registers a ball for it and fires the first burst at once; burst then re-arms itself on the
 * schedule until the count is reached, and after the last burst explodeOneTile is called on the
 * gem itself. Several balls can run together, and GemBoxState::inFireball falls when the last one
 * leaves m_balls.
 */
#include "Game/GemBox/component/exploder/FireBall.h"

#include <algorithm>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

FireBall::FireBall() {
    handleTypes = {TileType::FIREBALL};
    explodeTheOriginGem = false;
}

void FireBall::doDeactive() {
    Exploder::doDeactive();
    m_balls.clear();
}

void FireBall::doExplode(const TilePtr& tile, const TileListPtr&) {
    auto gem = std::static_pointer_cast<Gem>(tile);
    gem->exploding = true;
    GemBoxState::inFireball = true;
    auto ball = std::make_shared<Ball>();
    ball->gem = gem;
    m_balls.push_back(ball);
    burst(ball);
}

void FireBall::burst(const std::shared_ptr<Ball>& ball) {
    // A burst scheduled before doDeactive emptied the list finds its ball gone here and ends
    // without touching the board.
    if (std::find(m_balls.begin(), m_balls.end(), ball) == m_balls.end()) return;
    auto& gem = ball->gem;
    // The gem may be disposed between two bursts; its ball is then dropped early.
    if (gem->state == TileState::REGENERATING || gem->disposed()) {
        std::erase(m_balls, ball);
        if (m_balls.empty()) GemBoxState::inFireball = false;
        return;
    }
    sourceBomber = gem;
    explodePattern(gem, GemBoxModel::findRect(gem->col(), gem->row(), 1), true);
    double sx = 0, sy = 0;
    const double half = GemBoxModel::TILE_SIZE / 2.0;
    if (gem->parent())
        gem->parent()->localToGlobal(gem->x() + half, gem->y() + half, sx, sy);
    else
        sx = gem->x() + half, sy = gem->y() + half;
    BoardServices::get().typeEffect(TileType::FIREBALL, sx, sy);
    ++ball->count;
    if (ball->count < TOTAL_COUNT) {
        if (Schedule* s = schedule()) s->add(AUTO_DELAY, [this, ball] { burst(ball); });
        return;
    }
    explodeOneTile(gem, gem);
    std::erase(m_balls, ball);
    if (m_balls.empty()) GemBoxState::inFireball = false;
}

}  // namespace qrx
