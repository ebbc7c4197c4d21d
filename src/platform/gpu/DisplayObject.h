#pragma once
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/gpu/Geometry.h"
#include "platform/gpu/RenderSink.h"

namespace platform::gpu {

class DisplayObjectContainer;
class GpuStage;

/// Per-frame event broadcast to every object of the GPU tree that listens.
class EnterFrameEvent : public Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    explicit EnterFrameEvent(double passedTime_) : Event(ENTER_FRAME), passedTime(passedTime_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<EnterFrameEvent>(*this); }
    double passedTime;  ///< seconds since the previous frame
};

/// A node of the GPU-layer tree. Position, pivot, scale, rotation (radians),
/// alpha, visibility, blend mode and touchability; bounds and hit tests in
/// any node's space. Parents own children (shared_ptr); `parent()` is a plain
/// back pointer.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double v) { setTransformValue(m_x, v); }
    void setY(double v) { setTransformValue(m_y, v); }
    void setPosition(double px, double py) {
        setTransformValue(m_x, px);
        setTransformValue(m_y, py);
    }
    double pivotX() const { return m_pivotX; }
    double pivotY() const { return m_pivotY; }
    void setPivotX(double v) { setTransformValue(m_pivotX, v); }
    void setPivotY(double v) { setTransformValue(m_pivotY, v); }
    /// Moves the pivot to the centre of the object's own bounds.
    void alignPivotCenter();
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v) {
        setTransformValue(m_scaleX, v);
        keepShown();
    }
    void setScaleY(double v) {
        setTransformValue(m_scaleY, v);
        keepShown();
    }
    void setScale(double v) {
        setTransformValue(m_scaleX, v);
        setTransformValue(m_scaleY, v);
        keepShown();
    }
    /// Radians, normalised to (-pi, pi].
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    double alpha() const { return m_alpha; }
    void setAlpha(double a) {
        setDrawnValue(m_alpha, a < 0 ? 0 : (a > 1 ? 1 : a));
        keepShown();
    }
    bool visible() const { return m_visible; }
    void setVisible(bool v) {
        setDrawnValue(m_visible, v);
        keepShown();
    }
    bool touchable() const { return m_touchable; }
    void setTouchable(bool t) { m_touchable = t; }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode m) { setDrawnValue(m_blend, m); }

    /// Width and height of the bounds in the parent's space; setting them scales.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return m_parent; }
    /// The GPU stage this object is on, or null.
    GpuStage* stage() const;
    /// The topmost ancestor.
    DisplayObject* base();
    /// Removes this object from its parent (it may die if nobody else holds it).
    void removeFromParent(bool dispose = false);
    /// Frees what the object holds and removes its listeners.
    virtual void dispose();

    /// Local-to-parent transform, kept until the position, pivot, scale or
    /// rotation changes (most objects keep theirs for many frames).
    const Matrix& transformationMatrix() const;
    /// Local to `target`'s space (null: global/stage space).
    Matrix getTransformationMatrix(const DisplayObject* target) const;
    /// The latest change to the transform of this object or of an ancestor,
    /// or to which objects those are: getTransformationMatrix(nullptr) is the
    /// same as when this answered the same, so a caller keeping that matrix
    /// asks this instead of working it out again.
    uint64_t latestMoveToStage() const;
    /// Bounds in `target`'s space (null: global).
    virtual Rectangle getBounds(const DisplayObject* target) const = 0;
    /// The object at `local` (own coordinates), or null. Invisible and
    /// untouchable objects are never hit when `forTouch` is set.
    virtual DisplayObject* hitTest(const Point& local, bool forTouch = false);
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;

    /// Draws the object in the painter's current space.
    virtual void render(Painter& painter) = 0;
    /// This object as a container, or null: the per-frame walks ask it of
    /// every object, where a dynamic_cast was most of their cost.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    /// Voids every object's retained quads (what they draw depends on
    /// something outside the tree that changed, such as the font registry).
    static void discardRetainedQuads();
    /// ENTER_FRAME listeners on this object and its descendants, kept
    /// exact as listeners come and go and subtrees move: the frame
    /// broadcast skips every subtree that has none.
    int enterFrameListenersInSubtree() const { return m_enterFrameListeners; }

protected:
    friend class DisplayObjectContainer;
    /// Records that what this object draws changed, so neither it nor an
    /// ancestor replays its retained quads. Every setter of drawn state calls
    /// it (through setDrawnValue when the value really changes).
    void markDrawChanged() {
        boundsChanged();
        markDrawnOnly();
    }
    /// Says that what this object encloses changed (kept bounds that hold
    /// it go void). markDrawChanged calls it; a setter of state that moves
    /// the bounds without changing what is drawn calls it alone.
    void boundsChanged() {
        if (m_boundsKept || m_inKeptBounds) dropKeptBounds(this);
    }
    /// Sets `field` and marks the change when the value differs.
    template <class T, class V>
    void setDrawnValue(T& field, const V& v) {
        if (field == v) return;
        field = v;
        markDrawChanged();
    }
    /// What a change of the one quad's texture alone marks (an image showing
    /// another texture of the same size and place: a clip's next frame) when
    /// the quad was drawn with `oldRoot` and `oldUv`: the ancestors are marked
    /// changed, and a recording of this object that still holds and is that
    /// one quad takes the new texture and coordinates, so it holds on (the
    /// same quad a fresh draw makes). False when there is no such recording:
    /// the caller marks the change as any other.
    bool retextureRecording(const TextureData* oldRoot, const TexCoords& oldUv, const TextureData* root,
                            const TexCoords& uv);
    /// Subclasses whose every drawn input goes through a marking setter say
    /// so; the others (a render of their own over state we do not see) are
    /// taken as changed after every draw and are never replayed.
    bool m_drawTracked = false;
    EventDispatcher* propagationParent() const override;
    void listenerCountChanged(const std::string& type, int delta) override;
    /// Moves this subtree's listener count from the old parent chain to the new.
    void setParent(DisplayObjectContainer* p);
    /// Renders this object with its transform, alpha and blend applied.
    friend void renderChild(Painter& painter, DisplayObject& child);

private:
    std::string m_name;
    double m_x = 0, m_y = 0, m_pivotX = 0, m_pivotY = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_touchable = true;
    BlendMode m_blend = BlendMode::Auto;
    /// Whether renderChild draws the object at all: visible, not fully
    /// transparent, not scaled to nothing. Asked of every object every
    /// frame, so the four setters keep it rather than renderChild work it out.
    bool m_shown = true;
    void keepShown() { m_shown = m_visible && !(m_alpha <= 0) && m_scaleX != 0 && m_scaleY != 0; }
    DisplayObjectContainer* m_parent = nullptr;
    int m_enterFrameListeners = 0;
    /// ENTER_FRAME listeners on this object itself: the broadcast asks it of
    /// every object it passes instead of looking the type up.
    int m_ownEnterFrameListeners = 0;
    mutable Matrix m_matrix;
    mutable bool m_matrixValid = false;
    /// Counts transform and parent changes (latestMoveToStage); an object
    /// new or given another parent counts as moved.
    static inline uint64_t s_moveClock = 0;
    uint64_t m_movedAt = ++s_moveClock;
    void markMoved() { m_movedAt = ++s_moveClock; }
    /// Adds `delta` to this object's count and every ancestor's.
    void addEnterFrameListeners(int delta);
    void setTransformValue(double& field, double v) {
        if (field == v) return;
        field = v;
        m_matrixValid = false;
        markMoved();
        // A move changes where this object lies in its parent, not what it
        // encloses: its own kept bounds hold.
        if (m_inKeptBounds) movedInKeptBounds();
        markDrawnOnly();
    }
    void markDrawnOnly() {
        // An object marked since the latest look is already newer than every
        // kept recording, and so are its ancestors: nothing to do.
        if (m_changedAt > s_lastLook) return;
        markChangedUpwards();
    }

    // Kept bounds (DisplayObjectContainer::keptBounds). A container that
    // keeps its bounds flags every object beneath it (m_inKeptBounds); a
    // change to a flagged object voids the kept bounds of each ancestor up to
    // the first object not flagged, clearing the flags on the way. An object
    // not flagged has no ancestor with kept bounds (a container keeping
    // bounds flags all it holds, and each void walks up to the first object
    // not flagged), so the walk stops there.
    mutable bool m_boundsKept = false;  ///< containers: m_keptBounds holds
    bool m_inKeptBounds = false;        ///< an ancestor's kept bounds include this object
    /// Voids the kept bounds of `o` and of its ancestors that include it.
    static void dropKeptBounds(DisplayObject* o);
    /// Voids the kept bounds of the ancestors that include this object.
    void movedInKeptBounds();

    // Retained drawing (see renderChild). The clock counts change marks; an
    // object's m_changedAt is newer than every look taken before the latest
    // change to what it or a descendant draws, so "nothing changed since the
    // look at t" is m_changedAt <= t.
    static inline uint64_t s_changeClock = 1;
    static inline uint64_t s_lastLook = 0;   ///< clock at the latest look
    static inline uint64_t s_keptSince = 0;  ///< recordings older than this are void
    uint64_t m_changedAt = ++s_changeClock;  ///< new objects count as changed
    uint64_t m_drawnAt = 0;                  ///< clock when last drawn by a retaining painter
    static constexpr uint8_t STILL_BEFORE_RECORDING = 2;
    uint8_t m_stillDraws = 0;  ///< draws in a row that found nothing changed (up to STILL_BEFORE_RECORDING)
    struct Retained;
    std::unique_ptr<Retained> m_retained;
    void markChangedUpwards();
    /// Draws through the retained quads when they still hold, else afresh
    /// (recording when the object kept still for a while). The state kept
    /// with the quads is the parent's: the object's own transform, alpha and
    /// blend are drawn state, marked by their setters.
    void renderRetained(Painter& painter);
    /// Draws afresh keeping what is sent as the recording made at `now`,
    /// under the painter's state (`moving`: with what moving it takes).
    /// Apart from renderRetained, which mostly replays or draws as it is.
    [[gnu::noinline]] void record(Painter& painter, uint64_t now, bool moving);
    /// Renders with this object's transform, alpha and blend applied.
    void renderPlaced(Painter& painter);
};

/// Renders `child` under the painter's current state with its own transform.
/// With a retaining painter, a child whose subtree did not change since it
/// recorded its quads, drawn under the same painter state, sends those quads
/// again in one batch instead of walking its subtree; a child records after
/// keeping still for a couple of draws. Every setter of drawn state marks its
/// object and ancestors changed; objects that draw for themselves (not
/// m_drawTracked) count as changed after each draw. Inline: containers call
/// it for every child of every frame.
inline void renderChild(Painter& painter, DisplayObject& child) {
    if (!child.m_shown) return;
    if (!child.m_drawTracked) {
        child.renderPlaced(painter);
        // Its drawing is its own: take it as changed, so nothing above replays it.
        child.markDrawChanged();
    } else if (painter.retaining()) {
        child.renderRetained(painter);
    } else {
        child.renderPlaced(painter);
    }
}

}  // namespace platform::gpu
