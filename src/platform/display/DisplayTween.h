/*
 * Maps a property name to a getter and setter pair on one display object, so a tween can read a
 * start value and write later ones without knowing the class. Reads and writes go through the
 * object's own accessors. The lambdas hold a plain pointer, which does not keep the object alive:
 * they may run only while it exists.
 */
#pragma once
#include <string>

#include "platform/core/ProgrammingError.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenAccessor.h"

namespace platform {

/// The tweenable properties of a classic display object, found by
/// argument-dependent lookup: Tween::to(sprite, 0.5, {{"x", 10}, {"alpha", 1}}).
/// Names: x, y, alpha, scaleX, scaleY, rotation, width, height.
inline TweenAccessor tweenAccessor(DisplayObject& o, const std::string& name) {
    using A = TweenAccessor;
    DisplayObject* p = &o;
    // The same identity goes into each accessor made for this object, whichever property is named.
    const void* key = A::identity(p);
    if (name == "x") return A::functions([p] { return p->x(); }, [p](double v) { p->setX(v); }, key, name);
    if (name == "y") return A::functions([p] { return p->y(); }, [p](double v) { p->setY(v); }, key, name);
    if (name == "alpha") return A::functions([p] { return p->alpha(); }, [p](double v) { p->setAlpha(v); }, key, name);
    if (name == "scaleX")
        return A::functions([p] { return p->scaleX(); }, [p](double v) { p->setScaleX(v); }, key, name);
    if (name == "scaleY")
        return A::functions([p] { return p->scaleY(); }, [p](double v) { p->setScaleY(v); }, key, name);
    if (name == "rotation")
        return A::functions([p] { return p->rotation(); }, [p](double v) { p->setRotation(v); }, key, name);
    if (name == "width") return A::functions([p] { return p->width(); }, [p](double v) { p->setWidth(v); }, key, name);
    if (name == "height")
        return A::functions([p] { return p->height(); }, [p](double v) { p->setHeight(v); }, key, name);
    // Names match exactly, case included: "scalex" ends here.
    throw ProgrammingError("no tweenable property \"" + name + "\" on a display object");
}

}  // namespace platform
