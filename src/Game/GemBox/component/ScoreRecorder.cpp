/*
 * Turns each exploded tile into points and adds them to the round's score, with separate bonus
 * totals for power-ups. Points also gather in scoreDelta until the next collapse, which may show
 * them as one effect at the source gem and then starts the sum again.
 */
#include "Game/GemBox/component/ScoreRecorder.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
int ratio() {
    return GameConfig::LEVELMULTIPLER_SCORE_RATIO * (GemBoxState::inRushMode ? GameConfig::RUSHMODE_SCORE_RATIO : 1);
}
}  // namespace

int ScoreRecorder::pointsFor(const Tile& tile) {
    int base = GameConfig::SCORE_GEM_NORMAL;
    if (tile.isDirt()) {
        const auto& d = static_cast<const Dirt&>(tile);
        // Dirt is judged by its maximum health, so damage already taken does not alter its rate.
        // One-health dirt that hides something falls through to the rate for other dirt.
        if ((d.type() == TileType::DirtNormal && d.maxHealth() == 1 && d.hiddenType().empty()) ||
            d.type() == TileType::DirtScoreMultipler)
            base = GameConfig::SCORE_DIRT_NORMAL;
        else if (d.type() == TileType::DirtNormal && d.maxHealth() == 2)
            base = GameConfig::SCORE_DIRT_PACKED;
        else
            base = GameConfig::SCORE_DIRT_OTHERS;
    }
    // The fraction is dropped after the whole product: a base of 5, a ratio of 1 and a multiplier
    // of 1.5 give 7.
    return static_cast<int>(base * ratio() * GemBoxModel::scoreMultiper);
}

void ScoreRecorder::doActive() {
    scoreDelta = 0;
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onTileExploded.add([this, box](const GemBox::TilePtr& tile, const GemBox::TilePtr&) {
        if (!tile) return;
        const int points = pointsFor(*tile);
        // These bonuses go to their own totals and not into scoreDelta; a KALITH_BOMB adds to
        // both.
        if (tile->isGem() && !tile->isCommonGem()) {
            GemBoxModel::powerUpBonus +=
                PowerUpDict::getPowerUpLimit(tile->type()) * GameConfig::POWERUP_SCORE_RATIO * ratio();
            if (tile->type() == TileType::KALITH_BOMB)
                GemBoxModel::specialGemBonus += GameConfig::SPECIALGEM_SCORE_RATIO * ratio();
        }
        scoreDelta += points;
        GemBoxModel::addScore(points);
        if (points > 0) box->onScoreChange.dispatch();
    });
    m_conns += box->onPreCollapse.add([this, box](const GemBox::TilePtr& source, const GemBox::CollapseMap&) {
        auto& sv = BoardServices::get();
        if (sv.gameMode() == "Hardware" && scoreDelta > 0 && source && source->isGem() && source->isCommonGem()) {
            double sx = 0, sy = 0;
            auto p = GemBoxModel::getTiledPos(source->col(), source->row());
            box->container()->localToGlobal(p.x, p.y, sx, sy);
            sv.scoreEffect(scoreDelta, sx, sy, source->type());
        }
        // Cleared even when no effect was shown, so points never carry over into the next
        // collapse.
        scoreDelta = 0;
    });
}

void ScoreRecorder::doDeactive() { m_conns.clear(); }

}  // namespace qrx
