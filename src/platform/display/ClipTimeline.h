#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

struct FrameLabel {
    std::string name;
    /// 1-based frame number.
    int frame = 1;
};

/// One object shown on a frame. The same `key` on consecutive frames is the
/// same object (kept, not rebuilt); a key that disappears removes it.
struct TimelinePlacement {
    uint32_t key = 0;
    std::string name;
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    ColorTransform colorTransform;
};

/// The frames of a clip, as data. Art packages implement it.
class ClipTimeline {
public:
    virtual ~ClipTimeline() = default;
    virtual int totalFrames() const = 0;
    /// Labels in frame order.
    virtual const std::vector<FrameLabel>& labels() const = 0;
    /// What `frame` (1-based, in range) shows, bottom first.
    virtual const std::vector<TimelinePlacement>& frame(int frame) const = 0;
    /// Builds the object for `p` and attaches it to `clip` at `index`
    /// (normally via constructArtObject).
    virtual std::shared_ptr<DisplayObject> instantiate(DisplayObjectContainer& clip, const TimelinePlacement& p,
                                                       int index) const = 0;
};

}  // namespace platform
