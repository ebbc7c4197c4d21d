/*
 * Writes a double as plain decimal text, without an exponent for everyday sizes; past those limits
 * the library picks the shorter notation, so 1e21 gives "1e+21".
 */
#include "QLocalization/LocValue.h"

#include <charconv>
#include <cmath>

namespace QLocalization {

std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Negative zero also equals 0, so it shows as "0", not "-0".
    if (d == 0) return "0";
    char buf[64];
    if (std::fabs(d) < 1e21 && std::trunc(d) == d) {
        auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        return std::string(buf, r.ptr);
    }
    if (std::fabs(d) >= 1e-6 && std::fabs(d) < 1e21) {
        // Shortest round-trip digits, written without an exponent.
        auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        std::string s(buf, r.ptr);
        return s;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace QLocalization
