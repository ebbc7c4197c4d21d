#pragma once
#include <memory>
#include <string>

namespace engine {

class RenderComponent;

/// A drawing engine for scene objects; the engine keeps one in GlobalEngine::renderer.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual std::string name() const = 0;
    /// The drawing engine object (what the renderer draws into).
    virtual void* renderer() const = 0;
    virtual std::shared_ptr<RenderComponent> createRenderComponent() = 0;
    /// The asset of that name, or null.
    virtual std::shared_ptr<void> getAsset(const std::string& name) = 0;
};

}  // namespace engine
