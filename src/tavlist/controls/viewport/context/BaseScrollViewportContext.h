/*
 * Passes activation, updates and position requests from a viewport on to a replaceable strategy
 * and remembers whether it is active. Calls that need a strategy do nothing when there is none.
 * initialize() has to supply the viewport before activate(), because that pointer is what the
 * strategy is mediated with.
 */
#pragma once
#include <memory>

#include "tavlist/controls/viewport/context/IScrollViewportContext.h"
#include "tavlist/controls/viewport/context/IScrollViewportStrategy.h"

namespace tavlist {

/// Forwards a viewport's life to its strategy; listens to no input.
class BaseScrollViewportContext : public IScrollViewportContext {
public:
    explicit BaseScrollViewportContext(std::shared_ptr<IScrollViewportStrategy> strategy)
        : m_strategy(std::move(strategy)) {}
    void initialize(IScrollViewport* viewport) override { m_viewport = viewport; }
    void reset() override {
        if (m_strategy) m_strategy->reset();
    }
    // Mediating again makes the strategy read the viewport's current content and bounds. While
    // inactive this is skipped, since activate() will mediate anyway.
    void update() override {
        if (m_isActive && m_strategy) m_strategy->mediate(m_viewport);
    }
    void activate() override {
        m_isActive = true;
        if (m_strategy) m_strategy->mediate(m_viewport);
    }
    void deactivate() override {
        m_isActive = false;
        if (m_strategy) m_strategy->unmediate();
    }
    bool isActive() const override { return m_isActive; }
    void dispose() override {
        // The call is virtual, so a subclass that listens to input cleans up its own part before
        // the strategy is disposed.
        deactivate();
        if (m_strategy) m_strategy->dispose();
    }
    const platform::Point& position() const override {
        // Static, so the returned reference stays valid after the call.
        static const platform::Point none;
        return m_strategy ? m_strategy->position() : none;
    }
    void setPosition(const platform::Point& p) override {
        if (m_strategy) m_strategy->setPosition(p);
    }
    const std::shared_ptr<IScrollViewportStrategy>& strategy() const override { return m_strategy; }
    void setStrategy(std::shared_ptr<IScrollViewportStrategy> s) override { m_strategy = std::move(s); }

protected:
    bool m_isActive = false;
    // Borrowed from the caller of initialize(), not owned.
    IScrollViewport* m_viewport = nullptr;
    std::shared_ptr<IScrollViewportStrategy> m_strategy;
};

}  // namespace tavlist
