/*
 * Slides a container's children between stored start and end points. The two position maps are the
 * shared state: the set and get methods ending in "All" fill them, and the appear and disappear
 * calls each hand one map to `animate`, which builds one tween per entry and puts them on a single
 * timeline. The maps must therefore be filled before an animation is asked for; a child missing
 * from the map is not animated.
 */
#include "Game/Display/BaseSprite.h"

#include "Game/Display/ui/UI.h"
#include "platform/events/Event.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {

std::vector<platform::TweenProp> moveTo(const BaseSprite::Child& c, platform::Point p) {
    auto* o = c.get();
    return {
        {platform::TweenAccessor::member(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), p.x},
        {platform::TweenAccessor::member(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), p.y}};
}

// The four edge kinds change one axis and keep the child's current value on the other; an empty or
// unknown kind gives the current position. `end` matters only for the centre kind: with W = 1000
// and w = 200, x is -400 at the start and 400 at the end.
std::optional<platform::Point> placeFor(const BaseSprite::Child& child, const std::string& kind, bool end) {
    if (!child) return std::nullopt;
    const double W = UI::SIZE_NORMAL.x, H = UI::SIZE_NORMAL.y;
    const double w = child->width(), h = child->height();
    platform::Point p{child->x(), child->y()};
    if (kind == BaseSprite::POSITION_LEFT) {
        p.x = -2 * w;
    } else if (kind == BaseSprite::POSITION_RIGHT) {
        p.x = W + 2 * w;
    } else if (kind == BaseSprite::POSITION_TOP) {
        p.y = -2 * h;
    } else if (kind == BaseSprite::POSITION_DOWN) {
        p.y = H + 2 * h;
    } else if (kind == BaseSprite::POSITION_H_CENTER) {
        p.x = end ? (W - w) / 2 : -2 * w;
        p.y = (H - h) / 2;
    }
    return p;
}

}  // namespace

std::optional<platform::Point> BaseSprite::setPosition(const Child& child, const std::string& kind) {
    if (!child || kind.empty()) return std::nullopt;
    // Dereferencing `p` needs no test: `placeFor` returns none only for a null child, which the
    // line above has ruled out.
    auto p = placeFor(child, kind, false);
    child->setX(p->x);
    child->setY(p->y);
    return p;
}

std::optional<platform::Point> BaseSprite::getPosition(const Child& child, const std::string& kind) {
    return placeFor(child, kind, true);
}

// Records where the children stand now, so it has to run before `setInitPositionAll`, which moves
// them to their start places.
void BaseSprite::getEndPositionAll(const std::vector<Child>& children) {
    for (auto& c : children)
        if (c) endPositions[c] = {c->x(), c->y()};
}

void BaseSprite::setEndPositionAll(const std::map<Child, std::string>& kinds) {
    for (auto& [c, k] : kinds)
        if (auto p = getPosition(c, k)) endPositions[c] = *p;
}

void BaseSprite::setInitPositionAll(const std::map<Child, std::string>& kinds) {
    for (auto& [c, k] : kinds)
        if (auto p = setPosition(c, k)) initPositions[c] = *p;
}

void BaseSprite::animate(const Positions& to, const char* eventType, double delay, double duration, double offset,
                         platform::EaseFn ease, const std::string& align, std::function<void()> onComplete) {
    platform::TweenVars tv;
    tv.delay = delay;
    tv.onComplete = std::move(onComplete);
    auto line = platform::Timeline::create(std::move(tv));
    std::vector<std::shared_ptr<platform::Animation>> tweens;
    // The methods that fill the maps skip null children, so `c` is used untested; code writing to
    // the public maps must keep to that.
    for (auto& [c, p] : to) {
        platform::Event e(eventType);
        c->dispatchEvent(e);
        platform::TweenVars v;
        v.ease = ease;
        tweens.push_back(platform::Tween::to(platform::TweenTarget(c), duration, moveTo(c, p), v));
    }
    // Any other text, including a misspelt one, falls back to NORMAL.
    const auto a = align == "sequence" ? platform::TweenAlign::SEQUENCE
                   : align == "start"  ? platform::TweenAlign::START
                                       : platform::TweenAlign::NORMAL;
    line->insertMultiple(tweens, offset, a);
}

void BaseSprite::showAppearAnimation(double delay, double duration, double offset, platform::EaseFn ease,
                                     const std::string& align, std::function<void()> onComplete) {
    animate(endPositions, "open", delay, duration, offset, ease, align, std::move(onComplete));
}

void BaseSprite::showDisappearAnimation(double delay, double duration, double offset, platform::EaseFn ease,
                                        const std::string& align, std::function<void()> onComplete) {
    animate(initPositions, "close", delay, duration, offset, ease, align, std::move(onComplete));
}

void BaseSprite::showElements(const std::vector<Child>& list) {
    for (auto& c : list)
        if (c) c->setVisible(true);
}

void BaseSprite::hideElements(const std::vector<Child>& list) {
    for (auto& c : list)
        if (c) c->setVisible(false);
}

void BaseSprite::removeAllChild(platform::DisplayObjectContainer* container, const std::vector<std::string>* names) {
    if (!container || container->numChildren() == 0) return;
    // An empty name list counts as no list, so it removes every child. A name that is not found is
    // skipped.
    if (names && !names->empty()) {
        for (auto& n : *names)
            if (auto c = container->getChildByName(n)) container->removeChild(c.get());
        return;
    }
    while (container->numChildren() > 0) container->removeChildAt(0);
}

}  // namespace qrx
