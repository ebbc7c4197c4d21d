#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

/// A container with its own vector drawing.
class Sprite : public DisplayObjectContainer {
public:
    /// Builds the children of a pending art request (see ConstructionRequest).
    Sprite();

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }
    /// Another object whose shape stands in for this one in pointer hit tests.
    const std::shared_ptr<Sprite>& hitArea() const { return m_hitArea; }
    void setHitArea(std::shared_ptr<Sprite> s) { m_hitArea = std::move(s); }

    Rectangle contentBounds(bool withStrokes) const override { return m_graphics.bounds(withStrokes); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void renderContent(RenderTarget& target) const override { m_graphics.render(target); }
    ContentStamp contentStamp() const override { return {m_graphics.stamp(), m_graphics.sourceStamp()}; }

protected:
    struct DeferArt {};
    /// For subclasses that build the pending art themselves (MovieClip).
    explicit Sprite(DeferArt) {}

private:
    Graphics m_graphics;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
    std::shared_ptr<Sprite> m_hitArea;
};

}  // namespace platform
