#include "config/MathX.h"

#include <cmath>

#include "config/Global.h"
#include "config/MathUtil.h"
#include "config/Rndm.h"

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
    // floor() without the library call: truncation, one down for a negative
    // fraction (hi below lo).
    const double v = u() * (static_cast<double>(hi) - lo);
    const auto t = static_cast<int32_t>(v);
    return lo + t - (static_cast<double>(t) > v ? 1 : 0);
}

double MathX::RandRangeNum(double lo, double hi) { return lo + u() * (hi - lo); }

int32_t MathX::randomIndexWeighed(const std::vector<double>& weights) { return MathUtil::weightedIndex(weights, u()); }

}  // namespace qrx
