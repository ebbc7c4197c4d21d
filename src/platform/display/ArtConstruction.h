#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class ClipTimeline;

/// What an art builder hands to the object it is about to construct.
///
/// Art builds an object in this order: its children are created bottom
/// first, each attached with its name and transform before that child's own
/// constructor body runs; the object's own constructor body runs last. The
/// display base constructors pick this request up while the factory runs:
/// DisplayObject takes the name, transform and (provisional) parent,
/// Sprite builds `children`, MovieClip installs `timeline` and builds frame 1.
/// So a linkage class can bind its named children in its constructor.
struct ConstructionRequest {
    /// The container the object will be attached to; visible as parent()
    /// while the object's constructor runs. Null for a top-level object.
    DisplayObjectContainer* parent = nullptr;
    /// Empty: an automatic "instance<N>" name.
    std::string name;
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    /// Applied when not identity.
    ColorTransform colorTransform;
    /// Draws the object's own content (its graphics) before any child is made.
    std::function<void(DisplayObject&)> content;
    /// Builds the children of a sprite symbol (called from Sprite's constructor).
    std::function<void(DisplayObjectContainer&)> children;
    /// Frames of a clip symbol (installed by MovieClip's constructor).
    std::shared_ptr<const ClipTimeline> timeline;
    /// Set by the display object that took the request.
    bool claimed = false;
};

/// Creates an object through `factory` the way art does (see
/// ConstructionRequest) and attaches it to `request.parent` at `index`
/// (-1: on top). Returns the object; exceptions from the factory propagate
/// and leave the parent unchanged.
std::shared_ptr<DisplayObject> constructArtObject(ConstructionRequest request,
                                                  const std::function<std::shared_ptr<DisplayObject>()>& factory,
                                                  int index = -1);

}  // namespace platform
