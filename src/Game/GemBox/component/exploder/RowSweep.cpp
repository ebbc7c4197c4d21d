/*
 * Walks a drill across two rows, one cell per interval, and damages what it meets. An owner calls
 * begin once, startRow for each row and drive on each game tick; drive asks for the next row
 * through the callback, and after the last one unlocks the rows before it dispatches the board's
 * drop. m_ownLocks remembers the locked rows, so that both a normal end and reset give back
 * exactly these.
 */
#include "Game/GemBox/component/exploder/RowSweep.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

bool RowSweep::drive(GemBox* box, const std::shared_ptr<Gem>& hitter, Schedule* schedule, int rowWaitMs, int& pending,
                     std::function<void()> nextRow) {
    if (!tick(box, hitter)) return false;
    if (currentCount < TOTAL_COUNT) {
        if (schedule)
            pending = schedule->add(rowWaitMs, std::move(nextRow));
        else
            nextRow();
        return false;
    }
    releaseRows();
    if (box) box->onForceDropdown.dispatch();
    return true;
}

void RowSweep::begin(int row) {
    currentCol = 0;
    currentRow = row;
    currentCount = 0;
    moveDirect = 1;
}

void RowSweep::startRow() {
    ++currentCount;
    moveDirect = currentCount % 2 == 0 ? -1 : 1;
    currentCol = moveDirect == 1 ? 0 : GemBoxModel::COLS - 1;
    // The second row lies below the first, except from the bottom row: with ROWS 8, row 3 goes on
    // to 4 but row 7 to 6.
    if (currentCount >= 2) currentRow = currentRow >= GemBoxModel::ROWS - 1 ? currentRow - 1 : currentRow + 1;
    // Every lock is counted: a row a rush burn holds too stays locked until
    // both have let it go.
    GemBoxModel::lockRow(currentRow);
    m_ownLocks.push_back(currentRow);
    running = true;
}

bool RowSweep::tick(GemBox* box, const std::shared_ptr<Gem>& hitter) {
    timePassed += GameConfig::TICK_MS;
    if (timePassed < GameConfig::FRIEND_DRILL_EXPLODE_INTERVEL) return false;
    // The remainder is carried over, so the pace doesn't drift when the interval isn't a multiple
    // of TICK_MS.
    timePassed -= GameConfig::FRIEND_DRILL_EXPLODE_INTERVEL;
    if (!running) return false;
    // The end is noticed one interval after the last cell was hit, and clearing running makes this
    // return true just once per row.
    if ((moveDirect == 1 && currentCol >= GemBoxModel::COLS) || (moveDirect == -1 && currentCol < 0)) {
        running = false;
        return true;
    }
    hit(box, currentCol, currentRow, hitter);
    currentCol += moveDirect;
    return false;
}

void RowSweep::releaseRows() {
    for (int r : m_ownLocks) GemBoxModel::unlockRow(r);
    m_ownLocks.clear();
}

void RowSweep::reset() {
    releaseRows();
    running = false;
    currentCount = 0;
    timePassed = 0;
}

void RowSweep::hit(GemBox* box, int col, int row, const std::shared_ptr<Gem>& hitter) {
    auto tile = GemBoxModel::getTilePtr(col, row);
    if (!tile || !hitter) return;
    if (tile->isGem() && !tile->isCommonGem()) return;
    if (!tile->explodable()) return;
    tile->damage(hitter->hurt(), hitter.get());
    if (tile->health() > 0) return;
    TilePool::recycle(tile);
    if (box) box->onTileExploded.dispatch(tile, hitter);
}

}  // namespace qrx
