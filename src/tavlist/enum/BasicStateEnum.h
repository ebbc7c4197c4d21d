#pragma once
#include <cstdint>

namespace tavlist {

/// Skin states of the touch controls.
struct BasicStateEnum {
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t DISABLED = 1;
    static constexpr int32_t SELECTED = 2;
    static constexpr int32_t SELECTED_DISABLED = 3;
    static constexpr int32_t FOCUSED = 4;
    static constexpr int32_t FOCUSED_DISABLED = 5;
    static constexpr int32_t DOWN = 6;
};

}  // namespace tavlist
