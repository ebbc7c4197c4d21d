#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

namespace qrx::displaytween {

/// One property of a classic display object for a tween: "x", "y", "alpha",
/// "scaleX", "scaleY" or "rotation"; `via` bends a path through control points.
inline platform::TweenProp prop(platform::DisplayObject* o, const std::string& name, double value,
                                std::vector<double> via = {}) {
    using platform::DisplayObject;
    using platform::TweenAccessor;
    TweenAccessor a =
        name == "x"        ? TweenAccessor::member(o, &DisplayObject::x, &DisplayObject::setX, name)
        : name == "y"      ? TweenAccessor::member(o, &DisplayObject::y, &DisplayObject::setY, name)
        : name == "alpha"  ? TweenAccessor::member(o, &DisplayObject::alpha, &DisplayObject::setAlpha, name)
        : name == "scaleX" ? TweenAccessor::member(o, &DisplayObject::scaleX, &DisplayObject::setScaleX, name)
        : name == "scaleY"
            ? TweenAccessor::member(o, &DisplayObject::scaleY, &DisplayObject::setScaleY, name)
            : TweenAccessor::member(o, &DisplayObject::rotation, &DisplayObject::setRotation, "rotation");
    return platform::TweenProp{std::move(a), value, std::move(via)};
}

/// Tweens named properties of `o` (held until the tween ends).
inline std::shared_ptr<platform::Tween> to(const std::shared_ptr<platform::DisplayObject>& o, double seconds,
                                           const std::vector<platform::TweenValue>& values,
                                           platform::TweenVars vars = {}) {
    std::vector<platform::TweenProp> props;
    props.reserve(values.size());
    for (const auto& v : values) props.push_back(prop(o.get(), v.name, v.value, v.via));
    return platform::Tween::to(platform::TweenTarget(o), seconds, std::move(props), std::move(vars));
}

}  // namespace qrx::displaytween
