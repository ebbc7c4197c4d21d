#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qrx {

/// Number formatting for display and the draws of the user interface.
/// Draws always use the runtime's random numbers (never the seeded one).
class MathUtil {
public:
    /// The runtime's random number in [0, 1).
    static double runtimeRandom();
    /// Replaces the runtime's random source (tests script it); empty restores the default.
    static void setRuntimeRandomSource(std::function<double()> source);

    /// Digits in groups of three with "," ("en-US"), a leading minus for negatives.
    static std::string number_format(int32_t n);
    /// Commas removed, then a leading integer (leading white space skipped); 0 otherwise.
    static int32_t getNumberFromString(const std::string& text);
    /// floor(u × (max − min)) + min, in [min, max).
    static int32_t random(int32_t max, int32_t min = 0);
    template <class T>
    static int32_t randomIndex(const std::vector<T>& list) {
        return random(static_cast<int32_t>(list.size()));
    }
    template <class T>
    static std::optional<T> randomElement(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<size_t>(randomIndex(list))];
    }
    /// Index drawn in proportion to its weight; -1 when none is drawn.
    static int32_t randomIndexWeighed(const std::vector<double>& weights);
    /// The weighted draw with a given u (shared with MathX).
    static int32_t weightedIndex(const std::vector<double>& weights, double u);
};

}  // namespace qrx
