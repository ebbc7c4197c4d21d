#pragma once
#include <cstddef>
#include <vector>

#include "config/MathUtil.h"
#include "config/MathX.h"

namespace qrx {

/// The board's random draws in one place: board draws (ranges, weighted
/// indexes, shuffles) go to MathX, which takes the seeded generator under
/// the static-board flag; `runtimeRandom` is the runtime's own, never seeded.
class BoardRandom {
public:
    static int RandRangeInt(int lo, int hi) { return MathX::RandRangeInt(lo, hi); }
    static int randomIndexWeighed(const std::vector<double>& weights) { return MathX::randomIndexWeighed(weights); }
    template <class T>
    static std::vector<T> shuffleArray(std::vector<T>& list) {
        return MathX::shuffleArray(list);
    }
    static double runtimeRandom() { return MathUtil::runtimeRandom(); }
    /// Uniform index in [0, n) from the runtime's numbers.
    static size_t runtimeIndex(size_t n) {
        if (n == 0) return 0;
        auto i = static_cast<size_t>(runtimeRandom() * static_cast<double>(n));
        return i >= n ? n - 1 : i;
    }
};

}  // namespace qrx
