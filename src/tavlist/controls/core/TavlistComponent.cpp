/*
 * Runs the life of a control: creation steps, a queue of deferred display work, the skin,
 * enablement and disposal. Most setters store their value and queue a closure, which reads the
 * component's state when it runs. The first request of a frame connects an ENTER_FRAME handler,
 * and render() then empties the queue from the front. Subclasses join in by overriding the
 * invalidate and display hooks that those closures call. Once the component is disposed, new
 * requests are dropped.
 */
#include "tavlist/controls/core/TavlistComponent.h"

#include "tavlist/enum/BasicStateEnum.h"

namespace tavlist {

TavlistComponent::~TavlistComponent() = default;

// The pool comes first so that requests queued by the virtual steps can use it. The last line only
// queues, so the first updateDisplay runs behind whatever those steps have queued.
void TavlistComponent::construct() {
    m_pool = std::make_unique<ObjectPool<PendingRenderRequest>>();
    initialize();
    createChildren();
    initializeDisplay();
    addStageHandlers();
    invalidate([this] { updateDisplay(); });
}

void TavlistComponent::initialize() {
    m_padding = BoxPadding::make();
    m_skinState = BasicStateEnum::NORMAL;
    m_enabled = m_requestedEnabled = true;
}

void TavlistComponent::listenForFrame() {
    if (!m_frameConn.connected())
        m_frameConn = addEventListener(
            platform::Event::ENTER_FRAME, [this](platform::Event&) { render(); }, false, 0, this);
}

void TavlistComponent::invalidate(std::function<void()> method) { invalidateAt(std::move(method), -1); }

void TavlistComponent::invalidateAt(std::function<void()> method, int index) {
    if (m_disposed) return;
    listenForFrame();
    auto r = m_pool ? m_pool->getInstance() : std::make_shared<PendingRenderRequest>();
    r->method = std::move(method);
    // With three requests waiting, index 0 runs before them, while index 3 or -1 goes to the end.
    if (index < 0 || static_cast<size_t>(index) >= m_queue.size())
        m_queue.push_back(std::move(r));
    else
        m_queue.insert(m_queue.begin() + index, std::move(r));
}

void TavlistComponent::render() {
    // Disconnecting first lets work that queues more work connect again. This loop still drains
    // such requests, so the next frame may find an empty queue.
    m_frameConn.disconnect();
    while (!m_queue.empty() && !m_disposed) {
        auto r = std::move(m_queue.front());
        m_queue.pop_front();
        r->execute();
        // The request just run may have disposed the component, which resets the pool.
        if (m_pool) m_pool->returnInstance(std::move(r));
    }
}

void TavlistComponent::addStageHandlers() {
    m_addedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { handleAddedToStage(); });
    m_removedConn =
        addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) { handleRemovedFromStage(); });
}

void TavlistComponent::removeStageHandlers() {
    m_addedConn.disconnect();
    m_removedConn.disconnect();
}

void TavlistComponent::initializeDisplay() {
    if (m_skin) m_skin->initializeDisplay(static_cast<int32_t>(m_width), static_cast<int32_t>(m_height));
}

void TavlistComponent::updateDisplay() {
    if (m_skin) m_skin->updateDisplay(static_cast<int32_t>(width()), static_cast<int32_t>(height()));
}

void TavlistComponent::setSkin(std::shared_ptr<ISkin> s) {
    if (s == m_skin) return;
    invalidate([this, s] { invalidateSkin(s); });
}

void TavlistComponent::setSkinState(int32_t s) {
    if (s == m_skinState) return;
    m_skinState = s;
    invalidate([this] { invalidateSkinState(); });
}

void TavlistComponent::setPadding(std::shared_ptr<BoxPadding> p) {
    if (!p || BoxPadding::equals(p.get(), m_padding.get())) return;
    m_padding = std::move(p);
    invalidate([this] { invalidateSize(); });
}

void TavlistComponent::setEnabled(bool v) {
    // Compared with the value stored last, and the request applies the value
    // stored last when it runs: off and on again within a frame ends on.
    if (v == m_requestedEnabled) return;
    m_requestedEnabled = v;
    invalidate([this] { invalidateEnablement(m_enabled, m_requestedEnabled); });
}

void TavlistComponent::setWidth(double v) {
    if (v == m_width) return;
    m_width = v;
    invalidate([this] { invalidateSize(); });
}

void TavlistComponent::setHeight(double v) {
    if (v == m_height) return;
    m_height = v;
    invalidate([this] { invalidateSize(); });
}

// Disabling from SELECTED remembers SELECTED and shows SELECTED_DISABLED; enabling again restores
// SELECTED. The old state must be saved before setSkinState overwrites it.
void TavlistComponent::invalidateEnablement(bool inForce, bool requested) {
    if (inForce == requested) return;
    m_enabled = requested;
    if (m_enabled) {
        setSkinState(m_previousSkinState);
        addDisplayHandlers();
    } else {
        m_previousSkinState = m_skinState;
        setSkinState(m_previousSkinState == BasicStateEnum::SELECTED ? BasicStateEnum::SELECTED_DISABLED
                                                                     : BasicStateEnum::DISABLED);
        removeDisplayHandlers();
    }
}

// A null skin is allowed and leaves the control without one. A new skin gets its target before it
// is asked to draw.
void TavlistComponent::invalidateSkin(std::shared_ptr<ISkin> skin) {
    if (m_skin) m_skin->dispose();
    m_skin = std::move(skin);
    if (m_skin) m_skin->setTarget(this);
    initializeDisplay();
    updateDisplay();
}

void TavlistComponent::updatePadding(int32_t left, int32_t top, int32_t right, int32_t bottom, bool update) {
    m_padding->left = left;
    m_padding->top = top;
    m_padding->right = right;
    m_padding->bottom = bottom;
    if (update) updateDisplay();
}

void TavlistComponent::handleAddedToStage() {
    if (m_enabled) addDisplayHandlers();
}

void TavlistComponent::handleRemovedFromStage() { removeDisplayHandlers(); }

// Safe to repeat here, but an override's own part runs again on a second call and needs its own
// null checks. Overrides call this first, because removeDisplayHandlers is virtual and may still
// use the subclass's members.
void TavlistComponent::dispose() {
    if (m_disposed) return;
    m_queue.clear();
    if (m_pool) m_pool->dispose();
    m_pool.reset();
    m_frameConn.disconnect();
    removeStageHandlers();
    removeDisplayHandlers();
    if (m_skin) m_skin->dispose();
    m_skin.reset();
    m_disposed = true;
}

}  // namespace tavlist
