#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace tavlist {

/// Finds the cell covering a position among cells in ascending order
/// without overlap, by binary search.
struct DisplayPositionSearch {
    template <class Cell>
    static int32_t findCellIndexInPosition(const std::vector<Cell>& cells, double position,
                                           const std::function<bool(const Cell&, double)>& before,
                                           const std::function<bool(const Cell&, double)>& within) {
        const size_t n = cells.size();
        if (n == 0) return -1;
        size_t lo = 0, hi = n;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (before(cells[mid], position))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < n && within(cells[lo], position) ? static_cast<int32_t>(lo) : -1;
    }
};

}  // namespace tavlist
