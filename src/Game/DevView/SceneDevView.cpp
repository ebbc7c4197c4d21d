/*
 * Shows a developer scene: two groups of boxes that turn towards the pointer, a list describing
 * them and a status line. The constructor only connects stage listeners; mounting waits for the
 * engine's viewport and is tried by `start`, then on each frame. `build` sets the global renderer
 * before it makes boxes, because each box asks that renderer for its render component. Once
 * mounted, a frame updates the container, the boxes turn in their update listener, and the keys
 * save, load or change the shard count.
 */
#include "Game/DevView/SceneDevView.h"

#include <cmath>
#include <numbers>

#include "Engine/Components/EngineObjectContainer.h"
#include "Engine/Components/PositionComponent.h"
#include "Engine/Components/RotateComponent.h"
#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "mobile/ui/view/ScrollView.h"
#include "mobile/ui/view/TextView.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

namespace qrx {

using Json = nlohmann::ordered_json;

namespace {

constexpr double BOX = 14;
// Width of the box area on the left, and so also the x at which the list starts.
constexpr double AREA_WIDTH = 290;
constexpr double TOP = 28;
/// The direction table's angles are the world's, whose x axis the compass
/// names north-east (the world is drawn turned by an eighth of a turn): on
/// the flat screen a facing is drawn, and the pointer read, that much round.
constexpr double SCREEN_TURN = std::numbers::pi / 4;

/// One list row: the object's id, shard, facing and position.
class DevRow : public mobile::ui::IItemRenderer {
public:
    DevRow() : m_text(std::make_shared<mobile::ui::TextView>()) {
        platform::TextFormat f;
        f.size = 11;
        f.color = 0x102010;
        m_text->setDefaultTextFormat(f);
        m_text->setSelectable(false);
        m_text->setMouseEnabled(false);
        m_text->setWidth(180);
        addChild(m_text);
    }
    const mobile::ui::DataItem& data() const override { return m_data; }
    void setData(mobile::ui::DataItem item) override {
        m_data = std::move(item);
        refresh();
    }
    bool isSelected() const override { return m_selected; }
    void setSelected(bool on) override {
        m_selected = on;
        draw();
    }
    void refresh() override {
        // The unchecked cast relies on `build` filling the list with DemoBox objects and nothing
        // else.
        auto* box = static_cast<DemoBox*>(m_data.get());
        if (!box) return;
        auto* pos = box->lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
        auto* rot = box->lookup<engine::RotateComponent>(engine::RotateComponent::NAME);
        char line[160];
        // Positions are cut to whole numbers, and a line over 159 characters is truncated to fit
        // the buffer. A missing component shows as "?" or as zeros.
        std::snprintf(line, sizeof line, "%s  shard %d  %-2s  (%d, %d)", box->itemName().c_str(), box->shard(),
                      rot ? rot->directionId().c_str() : "?", pos ? static_cast<int>(pos->x()) : 0,
                      pos ? static_cast<int>(pos->y()) : 0);
        m_text->setText(line);
        draw();
    }
    // The old text stays visible until the next item is set; a `refresh` in between returns early.
    void clear() override { m_data = nullptr; }
    void setWidth(double v) override {
        m_width = v;
        m_text->setWidth(v);
        draw();
    }

private:
    void draw() {
        auto& g = graphics();
        g.clear();
        g.beginFill(m_selected ? 0xC8E6C8 : 0xF4F8F4, 1);
        g.drawRect(0, 0, m_width, 20);
        g.endFill();
    }
    std::shared_ptr<mobile::ui::TextView> m_text;
    mobile::ui::DataItem m_data;
    bool m_selected = false;
    double m_width = 180;
};

}  // namespace

// All components made here share one canvas, so moving that canvas, as `build` does, moves every
// box drawn.
std::shared_ptr<engine::RenderComponent> DebugRenderer::createRenderComponent() {
    return std::make_shared<DebugRenderComponent>(m_canvas);
}

DebugRenderComponent::DebugRenderComponent(std::shared_ptr<platform::Sprite> canvas)
    : m_canvas(std::move(canvas)), m_shape(std::make_shared<platform::Shape>()) {}

void DebugRenderComponent::attach() {
    // A shape that already has a parent is not added again, so a repeated attach keeps its place
    // in the drawing order.
    if (!m_shape->parent()) m_canvas->addChild(m_shape);
    onMove();
    refreshImageState(true);
}

void DebugRenderComponent::detach() {
    if (auto* p = m_shape->parent()) p->removeChild(m_shape.get());
}

void DebugRenderComponent::onMove() {
    if (!m_posComp) return;
    m_shape->setX(m_posComp->x());
    m_shape->setY(m_posComp->y());
}

void DebugRenderComponent::onImageStateChanged() {
    auto it = m_stateTags.find(engine::StateTags::DIR);
    // A missing or non-text direction tag counts as no direction. If the table has no angle for
    // the direction, the box is drawn without an arrow.
    m_drawn = it != m_stateTags.end() && it->is_string() ? it->get<std::string>() : "";
    auto& g = m_shape->graphics();
    g.clear();
    g.lineStyle(1, 0x1B3A1B, 1);
    g.beginFill(0xE8F0C0, 1);
    g.drawRect(-BOX / 2, -BOX / 2, BOX, BOX);
    g.endFill();
    if (const double* a = engine::RotateComponent::rotationRadians(m_drawn)) {
        // The angle table counts counter-clockwise with y up; the screen's y runs down.
        const double dx = std::cos(*a + SCREEN_TURN), dy = -std::sin(*a + SCREEN_TURN);
        // For a table angle of 0, dx is about 0.71 and dy about -0.71: the tip lies near (8.9,
        // -8.9), up and to the right, outside the box edge at 7. The two barbs end at 60 percent
        // of the length, 3 pixels to either side of the shaft.
        const double L = BOX * 0.9;
        g.lineStyle(2, 0xB01818, 1);
        g.moveTo(0, 0);
        g.lineTo(dx * L, dy * L);
        g.lineTo(dx * L * 0.6 - dy * 3, dy * L * 0.6 + dx * 3);
        g.moveTo(dx * L, dy * L);
        g.lineTo(dx * L * 0.6 + dy * 3, dy * L * 0.6 - dx * 3);
    }
}

// Has to run before `getInstance` is asked for CLASS_NAME, since this registers the factory for
// that name.
void DemoBox::registerClass() {
    engine::EngineObject::registerClass(CLASS_NAME, [](const std::string& itemName) {
        return std::static_pointer_cast<engine::EngineObject>(engine::EngineObject::create<DemoBox>(itemName));
    });
}

void DemoBox::addComponents() {
    addComponent(std::make_shared<engine::PositionComponent>());
    addComponent(std::make_shared<engine::RotateComponent>());
    // Without a renderer the box gets no render component, and its update listener then stops
    // before turning it.
    if (auto r = engine::GlobalEngine::renderer) addComponent(r->createRenderComponent());
}

void DemoBox::initializeComponents() {
    engine::EngineObject::initializeComponents();
    // The content carries no model transactions: a turn is only shown.
    if (auto* rot = lookup<engine::RotateComponent>(engine::RotateComponent::NAME)) rot->disableTransactions();
    addEventListener(
        engine::UpdateEvent::UPDATE,
        [this](platform::Event& e) {
            // Added up ahead of the checks below, so time counts even while the box cannot be
            // turned.
            if (auto* u = e.as<engine::UpdateEvent>()) m_updatedSeconds += u->delta();
            auto* pos = lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
            auto* rot = lookup<engine::RotateComponent>(engine::RotateComponent::NAME);
            auto* render = dynamic_cast<DebugRenderComponent*>(renderComp());
            if (!pos || !rot || !render) return;
            // The canvas is reached through the shape's parent, so a detached box has none and
            // keeps its facing.
            auto* canvas = render->drawObject() ? render->drawObject()->parent() : nullptr;
            if (!canvas) return;
            // The pointer's offset on the screen (y up), turned into the world's axes.
            const double sx = canvas->mouseX() - pos->x(), sy = pos->y() - canvas->mouseY();
            const double c = std::cos(SCREEN_TURN), s = std::sin(SCREEN_TURN);
            // A pointer 10 to the right at equal height gives about (7.07, -7.07), an eighth of a
            // turn clockwise. Drawing adds SCREEN_TURN back, so the arrow points right on the
            // screen.
            rot->setDirectionFromDelta(sx * c + sy * s, sy * c - sx * s, 0);
        },
        this);
}

std::shared_ptr<SceneDevView> SceneDevView::start(platform::Stage& stage) {
    auto view = std::make_shared<SceneDevView>(stage);
    view->tryMount();
    return view;
}

SceneDevView::SceneDevView(platform::Stage& stage) : m_stage(stage) {
    m_frameConn = stage.addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    m_keyConn = stage.addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
        if (auto* k = e.as<platform::KeyboardEvent>()) onKey(k->keyCode);
    });
}

SceneDevView::~SceneDevView() {
    for (auto& o : m_objects) o->cleanUp();
    // Cleared only while it is still this view's renderer, so one installed later by other code
    // stays in place.
    if (engine::GlobalEngine::renderer == m_renderer) engine::GlobalEngine::renderer = nullptr;
}

void SceneDevView::tryMount() {
    if (m_mounted || !engine::GlobalEngine::viewport) return;
    m_viewport = engine::GlobalEngine::viewport;
    m_stage.addChild(m_viewport);
    // The list reads touch points; on a desktop the mouse is the finger.
    m_stage.setMouseTouchPoints(true);
    build();
    // Set last, because `onFrame` and `onKey` use the container and the list without null checks
    // once this is true.
    m_mounted = true;
}

void SceneDevView::build() {
    m_renderer = std::make_shared<DebugRenderer>();
    engine::GlobalEngine::renderer = m_renderer;
    m_container = std::make_unique<engine::EngineObjectContainer>();
    m_container->addGroup(
        std::make_shared<engine::EngineObjectGroup>(engine::EngineObjectContainer::DEFAULT_GROUP_NAME));
    m_container->addGroup(std::make_shared<engine::EngineObjectGroup>(SECOND_GROUP));
    m_container->initialize();
    auto canvas = m_renderer->canvas();
    canvas->setY(TOP);
    m_viewport->uiBase()->addChild(canvas);

    DemoBox::registerClass();
    const int cols = 10;
    for (int i = 0; i < 2 * OBJECTS_PER_GROUP; ++i) {
        const std::string name = "box" + std::to_string(i + 1);
        auto made = std::dynamic_pointer_cast<DemoBox>(engine::EngineObject::getInstance(DemoBox::CLASS_NAME, &name));
        // A box that could not be made is skipped; its id and grid place stay empty and the others
        // do not move up.
        if (!made) continue;
        made->setId(i + 1);
        auto* pos = made->lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
        pos->setSize(BOX, BOX, BOX);
        const int row = i / cols;
        // Ten columns spread from x 16 to 282, with rows 23 apart. For i = 13, column 3 of row 1,
        // this gives x of about 104.7 and y 37.
        pos->setPosition2D(16 + (i % cols) * (AREA_WIDTH - 24) / (cols - 1), 14 + row * 23.0);
        made->setOuter(m_container.get());
        if (i < OBJECTS_PER_GROUP) {
            made->attach();
        } else {
            // This half joins its group directly instead of through `attach`, so its render
            // component is attached by hand to get the shape onto the canvas.
            m_container->addObject(made, SECOND_GROUP);
            if (auto* r = made->renderComp()) r->attach();
        }
        m_objects.push_back(made);
    }

    mobile::ui::ItemRendererClass rows;
    rows.construct = [] { return std::make_shared<DevRow>(); };
    m_list = mobile::ui::ScrollView::create<mobile::ui::ListView>(rows, nullptr, 1);
    m_list->setX(AREA_WIDTH);
    m_list->setY(TOP);
    // At least 100 each way, even if that runs off the stage: a stage 360 wide leaves 70 beside
    // the boxes, yet the list is 100 wide.
    const double listHeight = std::max(100, m_stage.stageHeight() - static_cast<int>(TOP));
    m_list->setViewPort(std::max(100, m_stage.stageWidth() - static_cast<int>(AREA_WIDTH)), listHeight);
    m_list->setStyle("bgColor", 0xDDE8DD);
    std::vector<mobile::ui::DataItem> items;
    for (const auto& o : m_objects) items.push_back(o);
    m_list->setDataProvider(std::move(items));
    m_viewport->hudBase()->addChild(m_list);

    m_status = std::make_shared<mobile::ui::TextView>();
    platform::TextFormat f;
    f.size = 13;
    f.color = 0xFFFFFF;
    m_status->setDefaultTextFormat(f);
    m_status->setSelectable(false);
    m_status->setMouseEnabled(false);
    m_status->setX(4);
    m_status->setY(4);
    m_status->setWidth(std::max(100, m_stage.stageWidth() - 8));
    m_viewport->overlayBase()->addChild(m_status);
    updateStatus();
}

void SceneDevView::onFrame() {
    if (!m_mounted) {
        // The frame that mounts the view does no update; the first one comes with the next frame.
        tryMount();
        return;
    }
    // The game's screens join the stage after the view; it stays above them.
    if (m_viewport && m_viewport->parent() == &m_stage) {
        const int top = m_stage.numChildren() - 1;
        if (m_stage.getChildIndex(m_viewport.get()) != top) m_stage.setChildIndex(m_viewport.get(), top);
    }
    m_container->update();
    // Rows read facing and position only when refreshed, so the list may trail the boxes by up to
    // 30 frames.
    if (++m_frames % 30 == 0) m_list->refreshAll();
}

void SceneDevView::onKey(uint32_t keyCode) {
    if (!m_mounted) return;
    // A letter key's code equals its capital letter, so these match with or without shift.
    if (keyCode == 'S') save();
    if (keyCode == 'L') load();
    if (keyCode == 'N') nextShardCount();
}

void SceneDevView::save() {
    // Replaces the previous save as a whole; the records are held in memory by this view.
    m_saved = Json::array();
    for (const auto& o : m_objects) m_saved.push_back(o->getSaveObject());
    updateStatus();
}

int SceneDevView::load() {
    int loaded = 0;
    for (const auto& rec : m_saved) {
        const auto id = rec.find("id");
        // Records without a numeric id are passed over, as are those whose id matches no object
        // below; neither counts in the result.
        if (id == rec.end() || !id->is_number()) continue;
        if (auto* o = m_container->getObjectById(static_cast<int32_t>(id->get<double>()))) {
            o->loadObject(rec);
            ++loaded;
        }
    }
    // Shows the restored values at once instead of at the next 30-frame refresh.
    m_list->refreshAll();
    updateStatus();
    return loaded;
}

void SceneDevView::nextShardCount() {
    // Doubles up to the maximum, then starts over: with a maximum of 8 the counts run 1, 2, 4, 8,
    // 1.
    const int next = m_container->numShards() >= m_container->maxNumShards() ? 1 : m_container->numShards() * 2;
    m_container->setNumShards(next);
    updateStatus();
}

void SceneDevView::updateStatus() {
    if (!m_status) return;
    m_status->setText("scene: " + std::to_string(m_container->getNumObjects()) + " objects, " +
                      std::to_string(m_container->numShards()) + " of " + std::to_string(m_container->maxNumShards()) +
                      " shards in turn, " + std::to_string(m_saved.is_array() ? m_saved.size() : 0) +
                      " saved  [S save, L load, N shards]");
}

}  // namespace qrx
