#pragma once
#include <cstdint>

#include "platform/gpu/DisplayObjectContainer.h"

namespace platform::gpu {

/// The root of the GPU tree: the layer's stage, with its size and clear colour.
class GpuStage : public DisplayObjectContainer {
public:
    GpuStage(int width, int height, uint32_t color = 0x000000) : m_width(width), m_height(height), m_color(color) {}
    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    void setStageSize(int w, int h) {
        m_width = w;
        m_height = h;
    }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t c) { m_color = c; }
    /// The stage itself is hit where no child is, inside its area.
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override {
        if (auto* h = DisplayObjectContainer::hitTest(local, forTouch)) return h;
        if (local.x < 0 || local.y < 0 || local.x >= m_width || local.y >= m_height) return nullptr;
        return this;
    }

private:
    int m_width;
    int m_height;
    uint32_t m_color;
};

}  // namespace platform::gpu
