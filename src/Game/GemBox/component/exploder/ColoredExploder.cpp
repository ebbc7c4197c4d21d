/*
 * Destroys the splatter bomb, then recolours randomly drawn blocks of gems. doExplode() starts the
 * run and colourBlock() reschedules itself through Schedule until TOTAL_COUNT blocks are done, so
 * the first block turns at once and the others at about 500 and 1000 ms.
 */
#include "Game/GemBox/component/exploder/ColoredExploder.h"

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

ColoredExploder::ColoredExploder() {
    handleTypes = {TileType::COLOR_SPLATTER};
    // Integer division keeps whole blocks only: 8 columns would give starts 0 and 3, leaving the
    // last two out.
    for (int i = 0; i < GemBoxModel::COLS / 3; ++i)
        for (int j = 0; j < (GemBoxModel::ROWS - GemBoxModel::DIRT_ROWS) / 3; ++j)
            POSES.push_back(Block{std::to_string(i) + "_" + std::to_string(j), 3 * i, 3 * j});
}

void ColoredExploder::doDeactive() {
    Exploder::doDeactive();
    // A colourBlock() call that still comes after this finds no blocks and changes no tile.
    m_left.clear();
    m_colouring = false;
}

void ColoredExploder::doExplode(const TilePtr& tile, const TileListPtr&) {
    if (m_colouring) return;  // the second bomb stays on the board
    m_colouring = true;
    m_left = POSES;
    m_count = 0;
    explodeOneTile(tile, std::static_pointer_cast<Gem>(tile));
    colourBlock();
}

void ColoredExploder::colourBlock() {
    if (m_left.empty()) {
        m_colouring = false;
        return;
    }
    const size_t i = BoardRandom::runtimeIndex(m_left.size());
    Block b = m_left[i];
    // Removed once drawn, so a run does not colour the same block twice.
    m_left.erase(m_left.begin() + static_cast<std::ptrdiff_t>(i));
    for (int c = b.col; c < b.col + EXPLODE_SIZE; ++c)
        for (int r = b.row; r < b.row + EXPLODE_SIZE; ++r) {
            Tile* t = GemBoxModel::getTile(c, r);
            if (t && t->isCommonGem() && t->ready()) t->setType(TileType::ORANGE);
        }
    ++m_count;
    if (m_count < TOTAL_COUNT) {
        if (Schedule* s = schedule()) s->add(INTERVAL, [this] { colourBlock(); });
    } else {
        m_colouring = false;
    }
}

}  // namespace qrx
