/*
 * Caches a subtree's drawing as a list of quads and replays it. flatten() just marks the cache
 * stale; the next render() records it through renderChildren(), and later renders replay it
 * through the caller's painter. ClippingSprite overrides that hook, so its clip applies both when
 * drawing directly and when recording.
 */
#include "platform/gpu/Sprite.h"

namespace platform::gpu {

void Sprite::flatten() {
    m_flattened = true;
    m_stale = true;
    markDrawChanged();
}

void Sprite::unflatten() {
    // A sprite that was not flattened reports no change, so dispose() can call this
    // unconditionally.
    if (m_flattened) markDrawChanged();
    m_flattened = false;
    m_stale = false;
    m_cache.clear();
    m_cache.shrink_to_fit();
}

void Sprite::render(Painter& painter) {
    if (!m_flattened) {
        renderChildren(painter);
        return;
    }
    if (m_stale) {
        // Record in our own space at full alpha; replay applies the live state.
        RecordingSink rec;
        Painter local(rec);
        local.setRetaining(false);  // recorded once, in a space of its own
        renderChildren(local);
        m_cache = std::move(rec.quads);
        m_stale = false;
    }
    painter.drawRecorded(m_cache);
}

void Sprite::dispose() {
    unflatten();
    DisplayObjectContainer::dispose();
}

Rectangle ClippingSprite::getBounds(const DisplayObject* target) const {
    Rectangle b = DisplayObjectContainer::getBounds(target);
    if (!m_clipping) return b;
    return b.intersection(getTransformationMatrix(target).transformRect(m_clip));
}

DisplayObject* ClippingSprite::hitTest(const Point& local, bool forTouch) {
    // Tested before the children, so a child reaching outside the clip is not hit there.
    if (m_clipping && !m_clip.contains(local.x, local.y)) return nullptr;
    return Sprite::hitTest(local, forTouch);
}

void ClippingSprite::renderChildren(Painter& painter) {
    if (!m_clipping) {
        Sprite::renderChildren(painter);
        return;
    }
    painter.pushState();
    painter.pushClip(m_clip);
    Sprite::renderChildren(painter);
    painter.popState();
}

}  // namespace platform::gpu
