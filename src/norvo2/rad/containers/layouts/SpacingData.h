#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"

namespace norvo2 {

/// The per-child record of the flow layouts and the button state layout.
class SpacingData {
public:
    explicit SpacingData(std::shared_ptr<platform::DisplayObject> object)
        : originalX(object->x()), originalY(object->y()), m_object(std::move(object)) {}

    /// The child (strong: a child taken out lives on in its record).
    const std::shared_ptr<platform::DisplayObject>& object() const { return m_object; }
    /// Horizontal layouts: the first child's editor x, else the editor gap before it.
    double left = 0;
    /// Vertical layouts: the same with y.
    double top = 0;
    /// The button state layout's recorded width (unset by the flow layouts).
    double originalWidth = 0;
    double originalX, originalY;

    void destroy() { m_object.reset(); }

private:
    std::shared_ptr<platform::DisplayObject> m_object;
};

}  // namespace norvo2
