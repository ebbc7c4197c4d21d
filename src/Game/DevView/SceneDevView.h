#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Components/EngineObject.h"
#include "Engine/Components/IRenderer.h"
#include "Engine/Components/RenderComponent.h"
#include "platform/core/Connection.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}
namespace mobile::ui {
class ListView;
class TextView;
}  // namespace mobile::ui
namespace engine {
class EngineObjectContainer;
class Viewport;
}  // namespace engine

namespace qrx {

/// Draws scene objects as boxes with an arrow to where they face, into one sprite.
class DebugRenderer : public engine::IRenderer {
public:
    DebugRenderer() : m_canvas(std::make_shared<platform::Sprite>()) {}
    std::string name() const override { return "debug"; }
    void* renderer() const override { return m_canvas.get(); }
    std::shared_ptr<engine::RenderComponent> createRenderComponent() override;
    std::shared_ptr<void> getAsset(const std::string&) override { return nullptr; }
    const std::shared_ptr<platform::Sprite>& canvas() const { return m_canvas; }

private:
    std::shared_ptr<platform::Sprite> m_canvas;
};

/// A box on the debug renderer's canvas, at its object's position.
class DebugRenderComponent : public engine::RenderComponent {
public:
    explicit DebugRenderComponent(std::shared_ptr<platform::Sprite> canvas);
    void attach() override;
    void detach() override;
    bool isAttached() const override { return m_shape->parent() != nullptr; }
    bool isVisible() const override { return isAttached(); }
    void onMove() override;
    void onImageStateChanged() override;
    std::shared_ptr<platform::DisplayObject> drawObject() const override { return m_shape; }
    /// The direction id the arrow shows.
    const std::string& drawnDirection() const { return m_drawn; }

private:
    std::shared_ptr<platform::Sprite> m_canvas;
    std::shared_ptr<platform::Shape> m_shape;
    std::string m_drawn;
};

/// The demo scene object: a position, a facing and a debug box. It turns
/// towards the pointer whenever its shard is in turn.
class DemoBox : public engine::EngineObject {
public:
    static constexpr const char* CLASS_NAME = "DemoBox";
    explicit DemoBox(std::string itemName) : m_itemName(std::move(itemName)) {}
    const std::string& itemName() const { return m_itemName; }
    /// Registers the class as "Classes.DemoBox".
    static void registerClass();
    /// Seconds of update this object was given (its shard's deltas summed).
    double updatedSeconds() const { return m_updatedSeconds; }

protected:
    void addComponents() override;
    void initializeComponents() override;
    std::string qualifiedClassName() const override { return "qrx::DemoBox"; }

private:
    std::string m_itemName;
    double m_updatedSeconds = 0;
};

/// `quarrix --dev-view scene`: the engine's viewport on the stage with its
/// layers, a few hundred demo objects in two groups on 16 shards, and a
/// list of them beside. Keys: S saves every object as a record, L loads
/// the records back, N changes the number of shards in rotation.
class SceneDevView {
public:
    static constexpr const char* NAME = "scene";
    static constexpr int OBJECTS_PER_GROUP = 160;
    static constexpr const char* SECOND_GROUP = "drift";

    /// Waits for the engine's viewport, then mounts it on the stage.
    static std::shared_ptr<SceneDevView> start(platform::Stage& stage);
    explicit SceneDevView(platform::Stage& stage);
    ~SceneDevView();

    bool mounted() const { return m_mounted; }
    engine::EngineObjectContainer* container() const { return m_container.get(); }
    mobile::ui::ListView* list() const { return m_list.get(); }
    const nlohmann::ordered_json& savedRecords() const { return m_saved; }
    void save();
    /// Loads the saved records back into the objects of the same id.
    int load();
    /// The next shard count in rotation: 1, 2, 4, 8, 16.
    void nextShardCount();
    std::vector<std::shared_ptr<DemoBox>> objects() const { return m_objects; }

private:
    void tryMount();
    void build();
    void onFrame();
    void onKey(uint32_t keyCode);
    void updateStatus();

    platform::Stage& m_stage;
    bool m_mounted = false;
    std::shared_ptr<engine::Viewport> m_viewport;
    std::unique_ptr<engine::EngineObjectContainer> m_container;
    std::shared_ptr<DebugRenderer> m_renderer;
    std::vector<std::shared_ptr<DemoBox>> m_objects;
    std::shared_ptr<mobile::ui::ListView> m_list;
    std::shared_ptr<mobile::ui::TextView> m_status;
    nlohmann::ordered_json m_saved;
    int m_frames = 0;
    platform::ScopedConnection m_frameConn, m_keyConn;
};

}  // namespace qrx
