/*
 * Turns one random number u in [0, 1) into integers and weighted picks, and converts integers to
 * and from comma-grouped text. The draws get u from runtimeRandom(), which asks the function held
 * in source() or, when that is empty, a generator seeded from the random device. That function is
 * shared by the whole process, so replacing it changes the draws of every caller.
 */
#include "config/MathUtil.h"

#include <cctype>
#include <cmath>
#include <random>

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
double defaultRandom() {
    static std::mt19937_64 gen{std::random_device{}()};
    return std::generate_canonical<double, 53>(gen);
}
}  // namespace

double MathUtil::runtimeRandom() {
    auto& s = source();
    double u = s ? s() : defaultRandom();
    // Guard against a scripted source straying outside [0, 1).
    if (!(u >= 0.0)) u = 0.0;
    // Steps down to the largest double below 1, so that a scripted 1.0 cannot make a draw land on
    // its excluded upper bound.
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return u;
}

void MathUtil::setRuntimeRandomSource(std::function<double()> s) {
    static const platform::ProcessResetHook resetHook([] { source() = nullptr; });
    source() = std::move(s);
}

std::string MathUtil::number_format(int32_t n) {
    const bool neg = n < 0;
    // Widened to 64 bits before negating, because the magnitude of INT32_MIN does not fit in an
    // int32_t.
    uint64_t mag = neg ? static_cast<uint64_t>(-static_cast<int64_t>(n)) : static_cast<uint64_t>(n);
    std::string digits = std::to_string(mag);
    std::string out;
    const size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 has seven, so commas
        // precede indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

int32_t MathUtil::getNumberFromString(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ',') s += c;
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
    int64_t v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        // Pinning to 2147483648 keeps the next multiplication by ten within 64 bits, and still
        // lets "-2147483648" come out exactly.
        if (v > INT32_MAX) v = INT32_MAX + int64_t{1};  // saturate; cut below
        ++i;
    }
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t MathUtil::random(int32_t max, int32_t min) {
    return static_cast<int32_t>(std::floor(runtimeRandom() * (static_cast<double>(max) - min))) + min;
}

// With weights {1, 3} and u = 0.5, r starts at 2, passes the first weight, drops to 1 and selects
// index 1. An empty list or all-zero weights give -1.
int32_t MathUtil::weightedIndex(const std::vector<double>& weights, double u) {
    double sum = 0;
    for (double w : weights) sum += w;
    double r = u * sum;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return -1;
}

int32_t MathUtil::randomIndexWeighed(const std::vector<double>& weights) {
    return weightedIndex(weights, runtimeRandom());
}

}  // namespace qrx
