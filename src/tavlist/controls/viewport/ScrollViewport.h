#pragma once
#include <deque>
#include <memory>

#include "platform/display/Rectangle.h"
#include "tavlist/controls/core/TavlistComponent.h"
#include "tavlist/controls/viewport/IScrollViewport.h"
#include "tavlist/controls/viewport/context/IScrollViewportContext.h"
#include "tavlist/model/PendingInitializationCommand.h"

namespace tavlist {

/// The clipped window of a scroll list: holds one content child and lets its
/// context's strategy move it. Scroll requests made while the context is not
/// active wait until the viewport is on the stage and enabled.
class ScrollViewport : public TavlistComponent, public IScrollViewport {
public:
    ScrollViewport();
    ~ScrollViewport() override;

    static std::shared_ptr<ScrollViewport> initWithScrollRect(const platform::Rectangle& r);

    double width() const override { return TavlistComponent::width(); }
    double height() const override { return TavlistComponent::height(); }
    void setWidth(double v) override { TavlistComponent::setWidth(v); }
    void setHeight(double v) override { TavlistComponent::setHeight(v); }
    bool enabled() const override { return TavlistComponent::enabled(); }
    void setEnabled(bool v) override { TavlistComponent::setEnabled(v); }
    bool isActiveOnDisplayList() const override { return TavlistComponent::isActiveOnDisplayList(); }

    void reset() override;
    /// Content back at its origin together with the strategy's position, so
    /// the next drag starts from the top and does not jump.
    void refresh() override;
    void scrollToPosition(const platform::Point& p) override;
    ScrollSignal& scrollStart() override { return m_scrollStart; }
    ScrollSignal& scrollEnd() override { return m_scrollEnd; }
    ScrollSignal& scrollChange() override { return m_scrollChange; }
    platform::Rectangle& scrollBounds() override { return m_bounds; }
    const std::shared_ptr<platform::DisplayObject>& content() const override { return m_content; }
    void setContent(std::shared_ptr<platform::DisplayObject> c) override;
    const std::shared_ptr<IScrollViewportContext>& context() const override { return m_context; }
    void setContext(std::shared_ptr<IScrollViewportContext> c) override;
    platform::DisplayObject& viewportDisplay() override { return *this; }
    /// Sets the size and the clipping rectangle from `r`.
    void setViewportRect(const platform::Rectangle& r);
    size_t pendingScrollRequests() const { return m_pendingContextActivationCommands.size(); }
    void dispose() override;

protected:
    virtual std::shared_ptr<IScrollViewportContext> getDefaultViewportContext();
    void createChildren() override;
    void addDisplayHandlers() override;
    void removeDisplayHandlers() override;
    void invalidateSize() override;
    void handleAddedToStage() override;
    void invalidateDisplay();

    platform::Rectangle m_bounds{0, 0, 100, 100};
    std::shared_ptr<platform::DisplayObject> m_content;
    std::shared_ptr<IScrollViewportContext> m_context;
    ScrollSignal m_scrollStart, m_scrollEnd, m_scrollChange;
    std::deque<std::unique_ptr<PendingInitializationCommand>> m_pendingContextActivationCommands;
};

}  // namespace tavlist
