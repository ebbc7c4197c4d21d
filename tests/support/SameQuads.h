#pragma once
// Header only: compares two lists of quads the way a kept or replayed frame
// must match a fresh one: the same quads in the same order, positions within
// a tolerance (0: exactly).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/gpu/RenderSink.h"

namespace qrxtest {

/// Stage positions may differ by float rounding, nothing else may.
constexpr float KEPT_POSITION_TOLERANCE = 1.0f / 1000;

inline ::testing::AssertionResult sameQuads(const std::vector<platform::gpu::DrawQuad>& kept,
                                            const std::vector<platform::gpu::DrawQuad>& fresh,
                                            float tolerance = KEPT_POSITION_TOLERANCE) {
    if (kept.size() != fresh.size())
        return ::testing::AssertionFailure() << kept.size() << " quads kept, " << fresh.size() << " drawn afresh";
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto& a = kept[i];
        const auto& b = fresh[i];
        if (a.texture != b.texture || a.color != b.color || a.alpha != b.alpha || a.blend != b.blend ||
            a.smoothing != b.smoothing)
            return ::testing::AssertionFailure() << "quad " << i << ": texture, tint, alpha, blend or smoothing differ";
        for (int c = 0; c < 4; ++c) {
            const auto& va = a.v[c];
            const auto& vb = b.v[c];
            if (va.u != vb.u || va.v != vb.v)
                return ::testing::AssertionFailure() << "quad " << i << " corner " << c << ": uv differs";
            // Written so a NaN never passes.
            if (!(std::abs(va.x - vb.x) <= tolerance) || !(std::abs(va.y - vb.y) <= tolerance))
                return ::testing::AssertionFailure() << "quad " << i << " corner " << c << ": kept at (" << va.x << ", "
                                                     << va.y << "), drawn afresh at (" << vb.x << ", " << vb.y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace qrxtest
