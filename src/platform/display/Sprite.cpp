/*
 * Lets a pending art request fill a new sprite, content before children, and hit-tests bounds with
 * strokes or, under shapeFlag, the drawn shape.
 */
#include "platform/display/Sprite.h"

#include "platform/display/ArtConstruction.h"

namespace platform {

Sprite::Sprite() {
    if (auto* art = pendingArt()) {
        if (art->content) art->content(*this);
        if (art->children) art->children(*this);
    }
}

bool Sprite::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!shapeFlag) return m_graphics.bounds(true).contains(lx, ly);
    return m_graphics.hitTest(lx, ly);
}

}  // namespace platform
