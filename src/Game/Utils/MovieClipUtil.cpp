/*
 * Walks a display tree to stop or play its timeline clips, and also empties or caches a single
 * container. Null containers are ignored by the public calls.
 */
#include "Game/Utils/MovieClipUtil.h"
#include "platform/core/TypeCast.h"

#include <memory>

#include "platform/display/MovieClip.h"

namespace qrx {

namespace {
template <class Fn>
void eachNestedContainer(platform::DisplayObjectContainer* container, Fn fn) {
    // Visits direct children only; applyDeep supplies the depth by calling itself. Children that
    // are not containers are skipped.
    for (int i = container->numChildren() - 1; i >= 0; --i) {
        auto child = container->getChildAt(i);
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) fn(c.get());
    }
}

void applyDeep(platform::DisplayObjectContainer* container, bool play) {
    if (!container) return;
    // A container that is no clip is left as it is, but the walk still goes through it to reach
    // clips further down.
    if (auto* clip = platform::typeCast<platform::MovieClip>(container)) play ? clip->play() : clip->stop();
    eachNestedContainer(container, [play](platform::DisplayObjectContainer* c) { applyDeep(c, play); });
}
}  // namespace

void MovieClipUtil::recursiveStop(platform::DisplayObjectContainer* container) { applyDeep(container, false); }
void MovieClipUtil::recursivePlay(platform::DisplayObjectContainer* container) { applyDeep(container, true); }

void MovieClipUtil::removeChildren(platform::DisplayObjectContainer* container) {
    if (!container) return;
    while (container->numChildren() > 0) container->removeChildAt(0);
}

void MovieClipUtil::cacheMovieClipAsBitmap(platform::DisplayObjectContainer* container) {
    if (!container) return;
    if (auto* clip = dynamic_cast<platform::MovieClip*>(container)) clip->setCacheAsBitmap(true);
    // recursiveStop starts at the children, so the container's own timeline is not stopped.
    eachNestedContainer(container, [](platform::DisplayObjectContainer* c) { recursiveStop(c); });
}

}  // namespace qrx
