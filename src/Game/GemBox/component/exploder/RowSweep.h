#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace qrx {

class GemBox;
class Gem;
class Schedule;

/// The two-row sweep shared by the friend drill and the bought drill: the
/// first row left to right, the row next to it right to left, one cell every
/// FRIEND_DRILL_EXPLODE_INTERVEL ms. The rows it locks are its own: at the
/// end it releases those and leaves locks held by others (a rush burn) alone.
class RowSweep {
public:
    static constexpr int TOTAL_COUNT = 2;

    int currentRow = 0;
    int currentCol = 0;
    int currentCount = 0;
    int moveDirect = 1;
    int timePassed = 0;
    bool running = false;

    /// Column 0 of `row`, no row started yet, direction +1.
    void begin(int row);
    /// Counts the next row, picks its direction and (second row) moves to the
    /// row next to the first, and locks it.
    void startRow();
    /// One fixed tick of the cell clock; hits one cell when due. Returns true
    /// when the row under way has just left the board (`running` cleared).
    bool tick(GemBox* box, const std::shared_ptr<Gem>& hitter);
    /// A drill's tick of its rows: tick(); a row that has just left the board
    /// is followed by `nextRow` after `rowWaitMs` (on `schedule`, its id in
    /// `pending`; without one at once), and the last one by releaseRows() and
    /// the board's drop. True when the sweep has just ended so.
    bool drive(GemBox* box, const std::shared_ptr<Gem>& hitter, Schedule* schedule, int rowWaitMs, int& pending,
               std::function<void()> nextRow);
    /// Releases the rows this sweep locked (one occurrence each).
    void releaseRows();
    const std::vector<int>& ownLocks() const { return m_ownLocks; }
    /// Clears the sweep (deactivation): its locks are released.
    void reset();

    /// The drill hit: plain gems and every tile that can be hit, spared are
    /// empty cells, power-ups and the friend gem; a dead tile is recycled and
    /// reported with the hitter.
    static void hit(GemBox* box, int col, int row, const std::shared_ptr<Gem>& hitter);

private:
    std::vector<int> m_ownLocks;
};

}  // namespace qrx
