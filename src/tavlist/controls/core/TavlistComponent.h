#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"
#include "tavlist/controls/core/ISimpleDisplayObject.h"
#include "tavlist/core/PendingRenderRequest.h"
#include "tavlist/model/BoxPadding.h"
#include "tavlist/model/IDisposable.h"
#include "tavlist/skin/ISkin.h"
#include "tavlist/util/ObjectPool.h"

namespace tavlist {

/// Base of every touch control: a sprite with a stored logical size, a skin,
/// a skin state, a padding and an enabled flag. Setters store and queue; the
/// queued display work runs at the next frame (or at draw()), one run per
/// request, in queue order, never merged.
///
/// Made through create<T>(), which runs the creation steps after the object
/// exists (initialize, createChildren, initializeDisplay, stage handlers and
/// a first updateDisplay request), so subclasses' overrides take part.
class TavlistComponent : public platform::Sprite, public ISimpleDisplayObject, public IDisposable, public ISkinnable {
public:
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        p->construct();
        return p;
    }
    ~TavlistComponent() override;

    bool isOnDisplayList() const { return stage() != nullptr; }
    bool isActiveOnDisplayList() const { return stage() != nullptr && visible(); }
    /// Runs the pending display work now.
    void draw() { render(); }
    void dispose() override;
    bool disposed() const { return m_disposed; }

    const std::shared_ptr<ISkin>& skin() const override { return m_skin; }
    void setSkin(std::shared_ptr<ISkin> s) override;
    int32_t skinState() const override { return m_skinState; }
    void setSkinState(int32_t s) override;
    const std::shared_ptr<BoxPadding>& padding() const override { return m_padding; }
    void setPadding(std::shared_ptr<BoxPadding> p) override;
    /// The value in force (a change takes effect when its request runs).
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool v) override;
    /// The logical size: stored, never measured, never scales the display.
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void setWidth(double v) override;
    void setHeight(double v) override;

    /// Requests waiting for the next frame.
    size_t pendingRequests() const { return m_queue.size(); }

protected:
    TavlistComponent() = default;
    void construct();

    virtual void initialize();
    virtual void createChildren() {}
    /// Queues `method` at the end of the queue.
    void invalidate(std::function<void()> method);
    /// Queues at `index` (-1 or past the end: at the end).
    void invalidateAt(std::function<void()> method, int index = -1);
    /// Drains the queue (the frame handler).
    virtual void render();
    void addStageHandlers();
    void removeStageHandlers();
    virtual void addDisplayHandlers() {}
    virtual void removeDisplayHandlers() {}
    virtual void initializeDisplay();
    virtual void updateDisplay();
    /// Applies the enabled value stored last (`requested`) when it differs
    /// from the one in force.
    virtual void invalidateEnablement(bool inForce, bool requested);
    virtual void invalidateSize() { updateDisplay(); }
    virtual void invalidateSkinState() { updateDisplay(); }
    virtual void invalidateSkin(std::shared_ptr<ISkin> skin);
    void updatePadding(int32_t left, int32_t top, int32_t right, int32_t bottom, bool update = false);
    virtual void handleAddedToStage();
    virtual void handleRemovedFromStage();

    std::shared_ptr<BoxPadding> m_padding = BoxPadding::make();
    std::shared_ptr<ISkin> m_skin;
    int32_t m_skinState = 0;
    int32_t m_previousSkinState = 0;
    bool m_enabled = true;
    double m_width = 100;
    double m_height = 100;

private:
    void listenForFrame();

    bool m_requestedEnabled = true;
    bool m_disposed = false;
    std::deque<std::shared_ptr<PendingRenderRequest>> m_queue;
    std::unique_ptr<ObjectPool<PendingRenderRequest>> m_pool;
    platform::ScopedConnection m_frameConn, m_addedConn, m_removedConn;
};

}  // namespace tavlist
