/*
 * Counts down while the board is idle and then marks one group of matching gems. The board
 * becoming ready refills the countdown; a busy board, an accepted tap, a drill start or the end of
 * time removes the hint. The flag mHasHint keeps the board from being scanned again on each
 * update.
 */
#include "Game/GemBox/component/ClickHint.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

void ClickHint::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += GemBoxState::onReady().add([this] { timeLeftToShow = GameConfig::TIME_TO_HINT * 1000; });
    m_conns += GemBoxState::onBusy().add([this] { hideHint(); });
    m_conns += box->onPreClickSuccess.add([this](const GemBox::TilePtr&, const TileListPtr&) { hideHint(); });
    m_conns += box->onDrilldownStart.add([this] { hideHint(); });
    m_conns += box->onTimeUp.add([this] { hideHint(); });
}

void ClickHint::doDeactive() {
    m_conns.clear();
    // hideHint walks the model's tiles, which belong to another board once this one has been
    // replaced.
    if (isCurrentBoard()) hideHint();
}

void ClickHint::update(double elapsed) {
    if (GemBoxState::inHurrah || GemBoxState::inGameOver) return;
    if (GemBoxState::inBusy()) return;
    // Counted in whole milliseconds: an elapsed 16.7 takes off 16.
    timeLeftToShow -= static_cast<int>(elapsed);
    if (timeLeftToShow <= 0) {
        if (!mHasHint) scan();
        timeLeftToShow = 0;
    }
}

void ClickHint::scan() {
    TileList group;
    // Searches from the bottom row up and from left to right, and stops at the first group found.
    for (int r = GemBoxModel::ROWS - 1; r >= 0 && group.empty(); --r) {
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isCommonGem()) continue;
            TileList found;
            GemBoxModel::findNeighbors(static_cast<Gem*>(t), false, found, true, true, true);
            // The same size as ClickChecker::MIN_GROUP_SIZE; the two must agree, or the hint would
            // show a group that a tap refuses.
            if (found.size() >= 3) {
                group = std::move(found);
                break;
            }
        }
    }
    for (auto& t : group)
        if (t->isGem()) static_cast<Gem&>(*t).showHint();
    // Set even when no group was found, so a board without a match is not searched again until
    // hideHint clears the flag.
    mHasHint = true;
}

void ClickHint::hideHint() {
    // With no plain gem in hint anywhere, the look over the board would find none.
    if (!GemBoxModel::_tiles.empty() && Gem::plainGemsInHint() > 0) {
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                Tile* t = GemBoxModel::getTile(c, r);
                if (t && t->isCommonGem() && static_cast<Gem*>(t)->inHint()) static_cast<Gem*>(t)->hideHint();
            }
    }
    // The countdown is left as it is; onReady starts it anew.
    mHasHint = false;
}

}  // namespace qrx
