/*
 * Shows content through a clipped rectangle and leaves scrolling to a context object. A size
 * change is written to m_bounds and the scroll rectangle alike, and the context is told to update.
 * The context is activated when display handlers are added and deactivated when they are removed;
 * positions asked for while it is inactive wait in a queue that is replayed after the handlers are
 * added.
 */
#include "tavlist/controls/viewport/ScrollViewport.h"

#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/controls/viewport/context/ScrollViewportMouseContext.h"

namespace tavlist {

ScrollViewport::ScrollViewport() = default;
ScrollViewport::~ScrollViewport() = default;

std::shared_ptr<ScrollViewport> ScrollViewport::initWithScrollRect(const platform::Rectangle& r) {
    auto v = create<ScrollViewport>();
    v->setViewportRect(r);
    return v;
}

std::shared_ptr<IScrollViewportContext> ScrollViewport::getDefaultViewportContext() {
    return std::make_shared<ScrollViewportMouseContext>(std::make_shared<BaseScrollViewportStrategy>());
}

void ScrollViewport::createChildren() {
    m_context = getDefaultViewportContext();
    m_context->initialize(this);
    setScrollRect(platform::Rectangle(0, 0, m_width, m_height));
    invalidate([this] { invalidateSize(); });
}

void ScrollViewport::setViewportRect(const platform::Rectangle& r) {
    m_width = r.width;
    m_height = r.height;
    // Only the size is taken over, so the origin of m_bounds stays: a rectangle at 10, 20 sized
    // 200 by 300 gives bounds 0, 0, 200, 300.
    m_bounds.width = r.width;
    m_bounds.height = r.height;
    setScrollRect(platform::Rectangle(0, 0, r.width, r.height));
    invalidate([this] { invalidateDisplay(); });
}

void ScrollViewport::invalidateSize() {
    m_bounds = platform::Rectangle(0, 0, m_width, m_height);
    setScrollRect(m_bounds);
    invalidate([this] { invalidateDisplay(); });
    if (m_context) m_context->update();
}

void ScrollViewport::invalidateDisplay() {
    if (m_context) m_context->update();
}

void ScrollViewport::setContent(std::shared_ptr<platform::DisplayObject> c) {
    // The old content may have moved to another parent meanwhile, so it is removed only while it
    // is still a child here.
    if (m_content && m_content->parent() == this) removeChild(m_content.get());
    m_content = std::move(c);
    if (m_content && m_content->parent() != this) addChild(m_content);
    invalidate([this] { invalidateDisplay(); });
}

void ScrollViewport::setContext(std::shared_ptr<IScrollViewportContext> c) {
    // Setting the current context again must stop here, or it would be disposed and then put back
    // to use.
    if (c == m_context) return;
    if (m_context) m_context->dispose();
    m_context = std::move(c);
    if (!m_context) return;
    m_context->initialize(this);
    // Off stage, activation is left to addDisplayHandlers().
    if (stage()) m_context->activate();
}

void ScrollViewport::reset() {
    if (m_content) {
        m_content->setX(0);
        m_content->setY(0);
    }
    if (m_context) m_context->reset();
}

void ScrollViewport::refresh() {
    // Refreshing also gives up the scroll position, as reset() puts the content back at 0, 0.
    reset();
    if (m_context) m_context->update();
}

void ScrollViewport::scrollToPosition(const platform::Point& p) {
    if (m_context && m_context->isActive()) {
        m_context->setPosition(p);
        return;
    }
    // The point is captured by value because a caller may pass a reused one, such as the layout's,
    // which can change before the command runs.
    m_pendingContextActivationCommands.push_back(
        std::make_unique<PendingInitializationCommand>([this, p] { scrollToPosition(p); }));
}

void ScrollViewport::addDisplayHandlers() {
    if (!m_context) return;
    m_context->activate();
    // The queue is moved out first because a command calls scrollToPosition(), which appends to
    // the member again if the context is still inactive; that would upset a loop over the member
    // itself. Activation comes earlier so that the positions can be applied.
    auto queue = std::move(m_pendingContextActivationCommands);
    m_pendingContextActivationCommands.clear();
    for (auto& c : queue) c->execute();
}

void ScrollViewport::removeDisplayHandlers() {
    if (m_context) m_context->deactivate();
}

void ScrollViewport::handleAddedToStage() {
    TavlistComponent::handleAddedToStage();
    draw();
}

void ScrollViewport::dispose() {
    TavlistComponent::dispose();
    if (m_context) m_context->dispose();
    // Later size changes and refreshes skip the context by their null tests, and
    // scrollToPosition() only queues.
    m_context.reset();
    m_scrollStart.removeAll();
    m_scrollEnd.removeAll();
    m_scrollChange.removeAll();
}

}  // namespace tavlist
