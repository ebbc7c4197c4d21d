#include "platform/gpu/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/TreeEventListeners.h"

namespace platform::gpu {

/// What an object drew at its last recording, in stage space, and the
/// painter state it drew under.
struct DisplayObject::Retained {
    Painter::State state;
    uint64_t recordedAt = 0;  ///< clock at the recording's look
    bool replayable = false;  ///< false: the subtree changed the clip, which quads alone cannot replay
    /// A recording made while the object moved could not follow moves (a
    /// render in it sets the matrix itself): it is not recorded while moving.
    bool fixed = false;
    Painter::Recording quads;
};

namespace {
/// Whether `now` is the state `kept` was recorded under. Mostly it is, bit
/// for bit: the matrix and alpha are compared as one block first (bits
/// alike are values alike, and a fresh draw from them sends the same quads).
bool sameState(const Painter::State& kept, const Painter::State& now) {
    static_assert(offsetof(Painter::State, alpha) == sizeof(Matrix));
    constexpr size_t block = sizeof(Matrix) + sizeof(double);
    if (std::memcmp(&kept.matrix, &now.matrix, block) == 0 && kept.blend == now.blend && kept.clip == now.clip)
        return true;
    return kept == now;
}

/// Whether a recording made under `kept` can be moved to `now`: the two
/// differ at most in the matrix's translation.
bool movedOnly(const Painter::State& kept, const Painter::State& now) {
    return kept.matrix.sameLinear(now.matrix) && kept.alpha == now.alpha && kept.blend == now.blend &&
           kept.clip == now.clip;
}
}  // namespace

namespace {
int s_treeEventListeners = 0;
uint64_t s_frameReachVersion = 1;
constexpr const char* TREE_EVENTS[] = {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE};
}  // namespace

int treeEventListeners() { return s_treeEventListeners; }

uint64_t frameReachVersion() { return s_frameReachVersion; }
void frameReachChanged() { ++s_frameReachVersion; }

bool isTreeEvent(const std::string& type) {
    // Asked on every listener added or removed: the four differ in length.
    switch (type.size()) {
        case 5:
            return type == Event::ADDED;
        case 7:
            return type == Event::REMOVED;
        case 12:
            return type == Event::ADDED_TO_STAGE;
        case 16:
            return type == Event::REMOVED_FROM_STAGE;
        default:
            return false;
    }
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // A dying dispatcher does not report its listeners gone: give them back
    // (with none anywhere, this object has none).
    if (s_treeEventListeners == 0) return;
    for (const char* t : TREE_EVENTS) s_treeEventListeners -= static_cast<int>(listenerCount(t));
}

void DisplayObject::setRotation(double radians) {
    constexpr double PI = 3.14159265358979323846;
    while (radians < -PI) radians += 2 * PI;
    while (radians > PI) radians -= 2 * PI;
    setTransformValue(m_rotation, radians);
}

void DisplayObject::alignPivotCenter() {
    Rectangle b = getBounds(this);
    setTransformValue(m_pivotX, b.x + b.width / 2);
    setTransformValue(m_pivotY, b.y + b.height / 2);
}

double DisplayObject::width() const { return getBounds(m_parent).width; }
double DisplayObject::height() const { return getBounds(m_parent).height; }

void DisplayObject::setWidth(double w) {
    // Scale from the unscaled width so a zero scale can be undone.
    const double sx = m_scaleX;
    setScaleX(1);
    const double actual = width();
    setScaleX(actual != 0 ? w / actual : sx);
}

void DisplayObject::setHeight(double h) {
    const double sy = m_scaleY;
    setScaleY(1);
    const double actual = height();
    setScaleY(actual != 0 ? h / actual : sy);
}

GpuStage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return dynamic_cast<GpuStage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

void DisplayObject::removeFromParent(bool dispose_) {
    if (m_parent)
        m_parent->removeChild(this, dispose_);
    else if (dispose_)
        dispose();
}

void DisplayObject::dispose() { removeAllEventListeners(); }

const Matrix& DisplayObject::transformationMatrix() const {
    if (m_matrixValid) return m_matrix;
    m_matrixValid = true;
    if (m_rotation == 0) {
        m_matrix = {m_scaleX, 0, 0, m_scaleY, m_x - m_pivotX * m_scaleX, m_y - m_pivotY * m_scaleY};
        return m_matrix;
    }
    const double cs = std::cos(m_rotation), sn = std::sin(m_rotation);
    const double a = m_scaleX * cs, b = m_scaleX * sn, c = -m_scaleY * sn, d = m_scaleY * cs;
    m_matrix = {a, b, c, d, m_x - m_pivotX * a - m_pivotY * c, m_y - m_pivotX * b - m_pivotY * d};
    return m_matrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    // Starts from this object's own matrix, not from the identity times it.
    Matrix toRoot = transformationMatrix();
    for (const DisplayObject* o = m_parent; o; o = o->m_parent) {
        if (o == target) return toRoot;
        toRoot = toRoot.then(o->transformationMatrix());
    }
    if (!target) return toRoot;
    // target is not an ancestor: go through the common root.
    Matrix targetToRoot;
    for (const DisplayObject* o = target; o; o = o->m_parent)
        targetToRoot = targetToRoot.then(o->transformationMatrix());
    return toRoot.then(targetToRoot.inverted());
}

uint64_t DisplayObject::latestMoveToStage() const {
    uint64_t latest = 0;
    for (const DisplayObject* o = this; o; o = o->m_parent) latest = std::max(latest, o->m_movedAt);
    return latest;
}

DisplayObject* DisplayObject::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!m_visible || !m_touchable)) return nullptr;
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

Point DisplayObject::localToGlobal(const Point& p) const { return getTransformationMatrix(nullptr).transform(p); }
Point DisplayObject::globalToLocal(const Point& p) const {
    return getTransformationMatrix(nullptr).inverted().transform(p);
}

EventDispatcher* DisplayObject::propagationParent() const { return m_parent; }

void DisplayObject::listenerCountChanged(const std::string& type, int delta) {
    if (isTreeEvent(type)) {
        s_treeEventListeners += delta;
        return;
    }
    if (type != EnterFrameEvent::ENTER_FRAME) return;
    m_ownEnterFrameListeners += delta;
    addEnterFrameListeners(delta);
    frameReachChanged();
}

void DisplayObject::addEnterFrameListeners(int delta) {
    for (DisplayObject* o = this; o; o = o->m_parent) o->m_enterFrameListeners += delta;
}

void DisplayObject::setParent(DisplayObjectContainer* p) {
    if (m_parent == p) return;
    const int mine = m_enterFrameListeners;
    if (m_parent && mine) m_parent->addEnterFrameListeners(-mine);
    m_parent = p;
    markMoved();
    if (m_parent && mine) m_parent->addEnterFrameListeners(mine);
    if (mine) frameReachChanged();
}

void DisplayObject::discardRetainedQuads() { s_keptSince = ++s_changeClock; }

void DisplayObject::dropKeptBounds(DisplayObject* o) {
    for (; o; o = o->m_parent) {
        o->m_boundsKept = false;
        if (!o->m_inKeptBounds) return;
        o->m_inKeptBounds = false;
    }
}

void DisplayObject::movedInKeptBounds() {
    m_inKeptBounds = false;
    dropKeptBounds(m_parent);
}

void DisplayObject::markChangedUpwards() {
    // Stop at the first ancestor already marked since the latest look: its
    // own ancestors were marked with it.
    const uint64_t now = ++s_changeClock;
    for (DisplayObject* o = this; o && o->m_changedAt <= s_lastLook; o = o->m_parent) o->m_changedAt = now;
}

bool DisplayObject::retextureRecording(const TextureData* oldRoot, const TexCoords& oldUv, const TextureData* root,
                                       const TexCoords& uv) {
    Retained* r = m_retained.get();
    if (!r || !r->replayable || m_changedAt > r->recordedAt || r->recordedAt < s_keptSince) return false;
    auto& quads = r->quads.quads;
    if (quads.size() != 1) return false;
    // The quad drawRect made from that texture (corners 0 to 3: top-left,
    // top-right, bottom-left, bottom-right), and nothing else. An image's
    // one quad is drawRect's, whose corners 1 and 2 take their coordinates
    // from corners 0 and 3: those two tell.
    auto& v = quads[0].v;
    const bool same = quads[0].texture == oldRoot && v[0].u == oldUv.u0 && v[0].v == oldUv.v0 && v[3].u == oldUv.u1 &&
                      v[3].v == oldUv.v1;
    if (!same) return false;
    quads[0].texture = root;
    v[0].u = uv.u0;
    v[0].v = uv.v0;
    v[1].u = uv.u1;
    v[1].v = uv.v0;
    v[2].u = uv.u0;
    v[2].v = uv.v1;
    v[3].u = uv.u1;
    v[3].v = uv.v1;
    boundsChanged();
    // The ancestors' recordings hold the quad as it was.
    if (m_parent) m_parent->markDrawnOnly();
    return true;
}

void DisplayObject::renderRetained(Painter& painter) {
    const uint64_t now = s_changeClock;
    s_lastLook = now;
    // Draws in a row with nothing changed since the one before.
    const bool wasStill = m_stillDraws > 0;
    if (m_changedAt > m_drawnAt)
        m_stillDraws = 0;
    else if (m_stillDraws < STILL_BEFORE_RECORDING)
        ++m_stillDraws;
    m_drawnAt = now;
    Retained* r = m_retained.get();
    const Painter::State& st = painter.state();
    const bool recordingHolds = r && m_changedAt <= r->recordedAt && r->recordedAt >= s_keptSince;
    if (recordingHolds && r->replayable) {
        if (sameState(r->state, st)) {
            painter.sendRecording(r->quads);
            return;
        }
        if (r->quads.movable && movedOnly(r->state, st)) {
            // Only the parent moved (a shake, a scrolling layer): the same
            // quads, placed where a fresh draw would put them, kept as the
            // recording under the new state.
            r->state = st;
            painter.moveRecording(r->quads, st.matrix.tx, st.matrix.ty);
            return;
        }
    }
    // Record what kept still for a while, and what changes every other draw
    // (a clip stepping at half the frame rate: a change that follows a still
    // draw is recorded, and the still draw after it replays), under the state
    // it had last time. An object that changes or moves every frame (a
    // tween) would copy its quads for nothing.
    const bool alternates = m_stillDraws == 0 && wasStill;
    if ((m_stillDraws < STILL_BEFORE_RECORDING && !alternates) || (recordingHolds && !r->replayable)) {
        renderPlaced(painter);
        return;
    }
    // Under a state that changed since the last draw, record only what can
    // follow moves, and only when it moved (a fade or a scale waits for the
    // state to keep still); such a recording keeps what moving it takes.
    const bool moving = r && r->state != st;
    if (moving && (r->fixed || !movedOnly(r->state, st))) {
        r->state = st;
        r->recordedAt = 0;  // void, but remembers where the object was drawn
        renderPlaced(painter);
        return;
    }
    record(painter, now, moving);
}

void DisplayObject::record(Painter& painter, uint64_t now, bool moving) {
    const bool first = !m_retained;
    if (first) m_retained = std::make_unique<Retained>();
    Retained& r = *m_retained;
    // Made again under the state it was made under (a clip stepping), the
    // recording keeps the one it has.
    if (first || moving) r.state = painter.state();
    r.recordedAt = now;
    const auto capture = painter.beginCapture(moving);
    renderPlaced(painter);
    r.replayable = painter.endCapture(capture, r.quads);
    if (moving) r.fixed = !r.quads.movable;
}

void DisplayObject::renderPlaced(Painter& painter) {
    // Saved here rather than on the painter's stack: this runs for every
    // drawn object of every frame. The clip is the object's own business: a
    // render that narrows it puts it back before returning.
    auto& st = painter.state();
    const Painter::Placement saved = painter.placement();
    const Matrix& local = transformationMatrix();
    st.matrix = local.then(saved.matrix);
    st.alpha *= m_alpha;
    if (m_blend != BlendMode::Auto) st.blend = m_blend;
    const int32_t outer = painter.enterPlace(local, saved.matrix);
    render(painter);
    painter.leavePlace(outer);
    painter.setPlacement(saved);
}

}  // namespace platform::gpu
