#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrx {

/// The board's random draws: from the shared Rndm under the static-board
/// flag (Global::staticBoardFlag), from the runtime's random numbers otherwise.
class MathX {
public:
    /// One u in [0, 1) from the source in force.
    static double u();
    /// lo + floor(u × (hi − lo)): hi itself is never drawn.
    static int32_t RandRangeInt(int32_t lo, int32_t hi);
    /// lo + u × (hi − lo).
    static double RandRangeNum(double lo, double hi);
    /// Index in proportion to its weight; -1 when none is drawn.
    static int32_t randomIndexWeighed(const std::vector<double>& weights);
    /// A new list in random order; `list` is left empty.
    template <class T>
    static std::vector<T> shuffleArray(std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        while (!list.empty()) {
            std::size_t i = static_cast<std::size_t>(u() * static_cast<double>(list.size()));
            if (i >= list.size()) i = list.size() - 1;
            out.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }
};

}  // namespace qrx
