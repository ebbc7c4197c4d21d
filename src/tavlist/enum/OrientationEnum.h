#pragma once
#include <cstdint>

namespace tavlist {

struct OrientationEnum {
    static constexpr int32_t HORIZONTAL = 0;
    static constexpr int32_t VERTICAL = 1;
};

}  // namespace tavlist
