#pragma once
#include <cstdint>
#include <string>

namespace qrx {

/// The local time of day as "h:m:s" without leading zeros (9:5:7).
class DateTimeUtil {
public:
    /// Now, from the platform clock.
    static std::string formatString();
    static std::string formatString(int hours, int minutes, int seconds);
    /// Whole seconds of the platform clock since the epoch (session times, last click).
    static double nowSeconds();
};

}  // namespace qrx
