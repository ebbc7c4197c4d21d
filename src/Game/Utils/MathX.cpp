/*
 * Scales one random number in [0, 1), drawn by u() from Rndm or the runtime depending on a global
 * flag, into ranges and weighted choices.
 */
#include "Game/Utils/MathX.h"

#include <cmath>

#include "Game/Utils/MathUtil.h"
#include "Game/Utils/Rndm.h"
#include "Global.h"

namespace qrx {

double MathX::u() {
    if (Global::staticBoardFlag) {
        // Rndm never yields 0 or 1 but can exceed 1 − 2.33e-10 in theory; keep [0, 1).
        double v = Rndm::sRandom();
        return v < 1.0 ? v : std::nextafter(1.0, 0.0);
    }
    return MathUtil::runtimeRandom();
}

int32_t MathX::RandRangeInt(int32_t lo, int32_t hi) {
    // hi is excluded: 3 to 6 with 0.5 gives 3 + floor(1.5) = 4.
    return lo + static_cast<int32_t>(std::floor(u() * (static_cast<double>(hi) - lo)));
}

double MathX::RandRangeNum(double lo, double hi) { return lo + u() * (hi - lo); }

int32_t MathX::randomIndexWeighed(const std::vector<double>& weights) { return MathUtil::weightedIndex(weights, u()); }

}  // namespace qrx
