/*
 * Defines the interface between an object's components and whatever draws it. The shared part
 * handles linking, state tags and broadcasts; the virtual operations are hooks with neutral
 * defaults, so code can call them without knowing the renderer. The linked components and
 * providers are borrowed pointers, filled in by crosslink().
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Components/EngineObjectComponent.h"
#include "Engine/Components/StateTags.h"
#include "Engine/Helpers/Vectors.h"

namespace platform {
// A forward declaration is enough, since only pointers to it appear here; this header stays free
// of the platform's display headers.
class DisplayObject;
}

namespace engine {

class PositionComponent;
class RotateComponent;

/// The component through which a renderer draws its object: it links the
/// object's position and rotate components, gathers the state-tag providers
/// and keeps the image state. The drawing operations do nothing here; a
/// renderer's subclass fills them in.
class RenderComponent : public EngineObjectComponent {
public:
    static inline std::string NAME = "renderComponent";
    // A provider answering this id goes into the rotate slot in crosslink() rather than competing
    // for the primary one.
    static constexpr const char* ROTATION_STATE_PROVIDER_ID = "rotate";
    static constexpr int SPACE_ABSOLUTE_SCREEN = 0;
    static constexpr int SPACE_ABSOLUTE_VIEWPORT = 1;
    static constexpr int SPACE_OFFSET_SCREEN = 2;
    static constexpr int SPACE_OFFSET_VIEWPORT = 3;

    RenderComponent() : EngineObjectComponent(NAME) {}

    void onAdd() override;
    void onRemove() override;
    void crosslink() override;
    void refreshImageState(bool force = false);
    void handleBroadcastMsg(EngineObjectComponent* sender, const std::string& message, const std::any& data) override;

    const Json& stateTags() const { return m_stateTags; }
    PositionComponent* positionComponent() const { return m_posComp; }
    RotateComponent* rotateComponent() const { return m_rotComp; }
    /// The providers in the order refreshImageState asks them.
    std::vector<IStateTagProvider*> stateProviders() const;

    // Drawing operations; the base does nothing.
    virtual std::shared_ptr<void> asset() const { return m_asset; }
    // The type is erased, so a subclass has to cast back to the type it stored. The shared pointer
    // still destroys the asset correctly.
    virtual void setAsset(std::shared_ptr<void> a) { m_asset = std::move(a); }
    virtual bool isAssetLoaded() const { return false; }
    virtual std::shared_ptr<void> findState(const Json& /*tags*/) { return nullptr; }
    // Called by refreshImageState after the tags are updated; an override reads them from
    // stateTags().
    virtual void onImageStateChanged() {}
    virtual void attach() {}
    virtual void detach() {}
    virtual bool isAttached() const { return false; }
    virtual std::shared_ptr<platform::DisplayObject> drawObject() const { return nullptr; }
    // Null when there is no viewport position, as always in the base, so callers must check before
    // reading.
    virtual const Vector3* viewportPosition() const { return nullptr; }
    virtual void addOverlay(const std::string& /*name*/) {}
    virtual void removeOverlay(const std::string& /*name*/) {}
    virtual void removeAllOverlays() {}
    // The default name is taken from the static type of the call, so an override should repeat the
    // same default.
    virtual void setHighlighted(bool /*on*/, const std::string& /*name*/ = "default_highlight") {}
    virtual bool isHighlighted() const { return false; }
    virtual void pushFilter(const std::string& /*name*/) {}
    virtual void removeFilter(const std::string& /*name*/) {}
    virtual void clearFilters() {}
    virtual std::string filterId() const { return ""; }
    virtual void setAlpha(double /*a*/) {}
    // The base draws nothing and reports itself as fully transparent and not visible, while the
    // scales answer a neutral 1.
    virtual double alpha() const { return 0; }
    virtual void setVisible(bool /*on*/) {}
    virtual bool isVisible() const { return false; }
    // Reached from handleBroadcastMsg after the position component has stored the new value;
    // onSize works the same way for the size.
    virtual void onMove() {}
    virtual void onSize() {}
    virtual void setScaleX(double /*v*/) {}
    virtual void setScaleY(double /*v*/) {}
    virtual void setScaleZ(double /*v*/) {}
    virtual double scaleX() const { return 1; }
    virtual double scaleY() const { return 1; }
    virtual double scaleZ() const { return 1; }
    virtual void setDynamic(bool /*v*/) {}
    virtual void setZSortOffset(double /*v*/) {}
    virtual double zSortOffset() const { return 0; }
    void addMousePickOverride(std::function<bool(double, double)> fn);
    virtual bool isAnimation() const { return false; }
    virtual void stop() {}
    virtual void play() {}
    virtual void addUIElement(std::shared_ptr<platform::DisplayObject> /*o*/) {}
    virtual void removeUIElement(const platform::DisplayObject* /*o*/) {}

protected:
    // Not owned, and null before crosslink() or when the object has no such component.
    PositionComponent* m_posComp = nullptr;
    RotateComponent* m_rotComp = nullptr;
    std::unique_ptr<std::vector<std::function<bool(double, double)>>> m_mousePickOverrideFunctions;
    std::shared_ptr<void> m_asset;
    // Either these two slots are in use or m_multiStateProviders is, never both; stateProviders()
    // relies on that and looks at the list first.
    IStateTagProvider* m_primaryStateProvider = nullptr;
    IStateTagProvider* m_rotateStateProvider = nullptr;
    std::unique_ptr<std::vector<IStateTagProvider*>> m_multiStateProviders;
    // Starts as an empty object rather than null, so the first refresh already hands providers an
    // object to compare with.
    Json m_stateTags = Json::object();

private:
};

}  // namespace engine
