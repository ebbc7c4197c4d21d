#pragma once
#include <memory>

#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Texture.h"
#include "support/ProcessReset.h"

namespace gputest {

/// A started GPU layer whose frames step the virtual clock.
class LayerFixture : public qrxtest::ProcessReset {
public:
    explicit LayerFixture(platform::gpu::GpuLayer::RootFactory root = nullptr) : layer(std::move(root), 100, 100) {
        layer.start();
        layer.nextFrame();  // context arrives
    }
    /// Runs `frames` frames of `ms` each.
    void frames(int n, int64_t ms = 10) {
        for (int i = 0; i < n; ++i) {
            advance(ms);
            layer.nextFrame();
        }
    }
    platform::gpu::GpuLayer layer;
};

inline std::shared_ptr<platform::gpu::Texture> solid(int w, int h, uint32_t argb) {
    return platform::gpu::Texture::fromColor(w, h, argb);
}

}  // namespace gputest
