#pragma once
#include <cstdint>
#include <memory>

namespace tavlist {

/// Inner padding of a control, in pixels.
struct BoxPadding {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    BoxPadding() = default;
    BoxPadding(int32_t l, int32_t t = 0, int32_t r = 0, int32_t b = 0) : left(l), top(t), right(r), bottom(b) {}
    static std::shared_ptr<BoxPadding> make(int32_t l = 0, int32_t t = 0, int32_t r = 0, int32_t b = 0) {
        return std::make_shared<BoxPadding>(l, t, r, b);
    }
    /// False when either side is absent, else field by field.
    static bool equals(const BoxPadding* a, const BoxPadding* b) {
        return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
    }
};

}  // namespace tavlist
