#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

/// A display object that only draws vectors (not interactive: pointer hits
/// go to its nearest interactive ancestor).
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rectangle contentBounds(bool withStrokes) const override { return m_graphics.bounds(withStrokes); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void renderContent(RenderTarget& target) const override { m_graphics.render(target); }
    ContentStamp contentStamp() const override { return {m_graphics.stamp(), m_graphics.sourceStamp()}; }

private:
    Graphics m_graphics;
};

}  // namespace platform
