#pragma once
#include <string_view>

namespace platform {

/// Orders names by length first, then by their characters. Keys that mostly
/// differ in length (event types, effect pool names) are then told apart
/// without comparing characters. Transparent: finds by any string type.
struct LengthFirstOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

}  // namespace platform
