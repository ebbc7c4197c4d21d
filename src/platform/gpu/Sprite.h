#pragma once
#include <optional>
#include <vector>

#include "platform/gpu/DisplayObjectContainer.h"

namespace platform::gpu {

/// A plain container that can be flattened: its subtree is drawn once into a
/// cached batch and that batch is replayed until unflatten() (or another
/// flatten()), so changes to the children do not show meanwhile.
class Sprite : public DisplayObjectContainer {
public:
    void flatten();
    void unflatten();
    bool isFlattened() const { return m_flattened; }
    void render(Painter& painter) override;
    void dispose() override;

protected:
    /// Children drawing, without the cache (clipping sprites wrap it).
    virtual void renderChildren(Painter& painter) { DisplayObjectContainer::render(painter); }

private:
    bool m_flattened = false;
    bool m_stale = false;
    std::vector<DrawQuad> m_cache;
};

/// A sprite that, while clipping is on, draws its children only inside the
/// rectangle (0, 0, clipWidth, clipHeight) of its own space, and is hit only
/// there.
class ClippingSprite : public Sprite {
public:
    ClippingSprite(double clipWidth = 0, double clipHeight = 0) : m_clip{0, 0, clipWidth, clipHeight} {}
    const Rectangle& clipRect() const { return m_clip; }
    void setClipRect(const Rectangle& r) { setDrawnValue(m_clip, r); }
    bool clipping() const { return m_clipping; }
    void setClipping(bool on) { setDrawnValue(m_clipping, on); }
    Rectangle getBounds(const DisplayObject* target) const override;
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override;

protected:
    void renderChildren(Painter& painter) override;

private:
    Rectangle m_clip;
    bool m_clipping = true;
};

}  // namespace platform::gpu
