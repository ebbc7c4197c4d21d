/*
 * Runs the root of the display list: it advances clips once a frame, computes the
 * content-to-window transform, and turns raw pointer, touch, wheel and key input into events on
 * objects of the tree. Pointer input searches children from the top for a target, updates the
 * remembered chain of objects under the pointer, then dispatches. A touch sends its own events
 * first and, for the primary point, goes on through the mouse path. Focus, pressed objects and the
 * chain are held weakly, so remembering an object does not keep it alive; pointer and touch
 * targets are locked while their listeners run.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace platform {

// The content size starts equal to the window size, so scaling has no effect until one of them
// changes. The stage is registered as its own stage because the routing code compares stage() with
// this, and the stage itself can be a pointer target.
Stage::Stage(int width, int height) : m_width(width), m_height(height), m_contentW(width), m_contentH(height) {
    setName("stage");
    setStageRecursive(this);
}

Stage::~Stage() = default;

void Stage::setStageSize(int width, int height) {
    // An unchanged size sends no event. Otherwise both fields are stored before the dispatch, so a
    // "resize" listener already reads the new size.
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    touchDisplay();
    dispatchEventType(Event::RESIZE);
}

void Stage::setContentSize(int w, int h) {
    m_contentW = w;
    m_contentH = h;
    touchDisplay();
}

void Stage::setScaleMode(std::string m) {
    m_scaleMode = std::move(m);
    touchDisplay();
}

void Stage::setAlign(std::string a) {
    m_align = std::move(a);
    touchDisplay();
}

Matrix Stage::viewMatrix() const {
    // Besides noScale, an empty content size gives the identity, which keeps the divisions below
    // from dividing by zero.
    if (m_scaleMode == StageScaleMode::NO_SCALE || m_contentW <= 0 || m_contentH <= 0) return Matrix();
    double sx = double(m_width) / m_contentW, sy = double(m_height) / m_contentH;
    // For a window of 800 x 480 and content of 400 x 300, sx is 2 and sy is 1.6. showAll takes 1.6
    // for both and leaves 160 free pixels across; noBorder takes 2 and overflows by 120 down.
    // Other modes keep the two factors apart.
    if (m_scaleMode == StageScaleMode::SHOW_ALL) sx = sy = std::min(sx, sy);
    if (m_scaleMode == StageScaleMode::NO_BORDER) sx = sy = std::max(sx, sy);
    double freeX = m_width - m_contentW * sx, freeY = m_height - m_contentH * sy;
    // Each letter is looked for on its own. Without L or R the free space is halved, so the 160
    // above gives tx = 80; a negative rest is halved too, which crops both sides evenly. L wins
    // over R, and T over B.
    bool l = m_align.find('L') != std::string::npos, r = m_align.find('R') != std::string::npos;
    bool t = m_align.find('T') != std::string::npos, b = m_align.find('B') != std::string::npos;
    double tx = l ? 0 : r ? freeX : freeX / 2;
    double ty = t ? 0 : b ? freeY : freeY / 2;
    return Matrix(sx, 0, 0, sy, tx, ty);
}

void Stage::setFrameRate(double fps) {
    // Clamping keeps zero and negative rates from reaching the loop: 0 becomes 0.01. The hook is
    // empty until attachTo has run, which then passes the stored rate itself.
    m_frameRate = std::clamp(fps, 0.01, 1000.0);
    if (m_setLoopRate) m_setLoopRate(m_frameRate);
}

void Stage::setDisplayState(std::string s) {
    if (s == m_displayState) return;
    m_displayState = std::move(s);
    dispatchEventType(Event::FULLSCREEN);
}

// Gives null once the focused object has been destroyed, as the handle is weak.
InteractiveObject* Stage::focus() const {
    auto f = m_focus.lock();
    return f ? f->asInteractive() : nullptr;
}

void Stage::setFocus(InteractiveObject* o) {
    if (!o) {
        m_focus.reset();
        return;
    }
    // The object must already be owned by a shared_ptr, or shared_from_this throws.
    m_focus = std::static_pointer_cast<DisplayObject>(o->shared_from_this());
}

// Declared in DisplayObjectContainer.cpp.
uint64_t childListRevision();

namespace {
/// The clips of the tree (the objects whose advanceFrame does anything), as
/// weak handles. A handle taken, locked and dropped for every object each
/// frame was most of a still frame's cost.
void collectPlaying(DisplayObject& o, std::vector<std::weak_ptr<EventDispatcher>>& out) {
    // A clip is a container: the cast is asked of containers alone.
    if (auto* c = o.asContainer()) {
        if (dynamic_cast<MovieClip*>(c)) out.push_back(o.weak_from_this());
        for (auto& k : c->children()) collectPlaying(*k, out);
    }
}
}  // namespace

void Stage::frame() {
    ++m_frames;
    // Clips on the stage advance, parents before children: listed first, as a
    // frame script may change the tree; one destroyed by then is skipped. The
    // tree is walked again only after a child list changed somewhere, or for
    // another stage (by its serial: an address may be reused).
    struct Listed {
        uint64_t stage = 0, at = 0;  ///< 0: none yet
        std::vector<std::weak_ptr<EventDispatcher>> clips;
    };
    // One list serves all stages, so frames that alternate between two stages walk the tree each
    // time.
    static Listed listed;
    if (listed.stage != serial() || listed.at != childListRevision()) {
        listed.clips.clear();
        for (auto& k : children()) collectPlaying(*k, listed.clips);
        listed.stage = serial();
        listed.at = childListRevision();
    }
    for (auto& w : listed.clips) {
        // A clip that a script took off the tree in this frame still advances if something else
        // holds it; only a destroyed one fails to lock. The cast holds because collectPlaying
        // lists nothing but display objects.
        if (auto o = w.lock()) static_cast<DisplayObject&>(*o).advanceFrame();
    }
    broadcast(Event::ENTER_FRAME);
    broadcast(Event::EXIT_FRAME);
}

// ---- pointer routing ----

namespace {
// False for an object that is not interactive, such as a plain shape: a hit on it belongs to its
// container and must not fall through.
bool takesNoInput(DisplayObject& o) {
    auto* io = o.asInteractive();
    return io && !io->mouseEnabled();
}

/// The deepest object drawing at the stage point, and the interactive object
/// that takes the pointer for it. Children are searched top first.
bool findTarget(DisplayObject& o, const Point& global, InteractiveObject*& target, bool parentTakesAll) {
    // The result and target answer different questions. True means something was hit here; target
    // stays null when nothing hit may take the pointer, and the caller then decides between its
    // own container and whatever lies beneath. With parentTakesAll set, the search still reports
    // hits but names no target.
    if (!o.visible()) return false;
    Point l = o.globalToLocal(global);
    auto* c = o.asContainer();
    auto* io = o.asInteractive();
    // A hit area replaces the sprite's own drawing and children altogether, so neither is
    // searched, and a miss on it is a miss on the sprite.
    if (auto* sp = dynamic_cast<Sprite*>(&o); sp && sp->hitArea()) {
        const auto& ha = sp->hitArea();
        Point hl = ha->globalToLocal(global);
        if (ha->hitTestLocal(hl.x, hl.y, true)) {
            if (!parentTakesAll && io->mouseEnabled()) target = io;
            return true;
        }
        return false;
    }
    if (o.mask()) {
        Point ml = o.mask()->globalToLocal(global);
        if (!o.mask()->hitTestLocal(ml.x, ml.y, true)) return false;
    }
    if (auto& sr = o.scrollRect()) {
        Point sl = o.concatenatedMatrix().inverted().transformPoint(global);
        // The left and top edges are inside and the right and bottom edges outside: with a width
        // of 100, x = 99.9 can hit and x = 100 cannot.
        if (sl.x < 0 || sl.y < 0 || sl.x >= sr->width || sl.y >= sr->height) return false;
    }
    if (c) {
        // Children are searched even when they may not take the pointer, since their drawing still
        // makes up the container's hit shape. They then yield no sub, and the container takes the
        // hit unless its own parent takes all.
        bool childrenTakePointer = c->mouseChildren() && !parentTakesAll;
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto& k = *it;
            if (!k->visible()) continue;
            // Objects used as masks are not hit.
            InteractiveObject* sub = nullptr;
            if (findTarget(*k, global, sub, !childrenTakePointer)) {
                // An object that takes no input (and nothing in it that does)
                // lets the pointer through to what lies beneath it.
                if (!sub && childrenTakePointer && takesNoInput(*k)) continue;
                if (sub) {
                    target = sub;
                } else if (!parentTakesAll && io->mouseEnabled()) {
                    target = io;
                }
                return true;
            }
        }
    }
    // The container's own drawing lies beneath its children, so it is tried last.
    if (o.hitTestContent(l.x, l.y, true)) {
        if (!parentTakesAll && io && io->mouseEnabled()) target = io;
        return true;
    }
    return false;
}
}  // namespace

InteractiveObject* Stage::pointerTarget(double x, double y) {
    InteractiveObject* target = nullptr;
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        InteractiveObject* sub = nullptr;
        if (findTarget(**it, {x, y}, sub, !mouseChildren())) {
            // The same pass-through rule as in findTarget, for the stage's direct children.
            if (!sub && mouseChildren() && takesNoInput(**it)) continue;
            // A hit shape or bitmap with no interactive owner: the stage takes it.
            target = sub;
            break;
        }
    }
    // Never null: a miss everywhere, or a hit without a taker, ends at the stage.
    return target ? target : this;
}

// Looks at visibility and drawn content alone; masks, hit areas and mouseEnabled play no part. A
// container is listed before its children, which gives the bottom-to-top order, and the stage
// itself is left out. The pointers are not owning.
std::vector<DisplayObject*> Stage::getObjectsUnderPoint(const Point& p) {
    std::vector<DisplayObject*> out;
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        if (!o.visible()) return;
        Point l = o.globalToLocal(p);
        if (!o.asContainer() && o.hitTestContent(l.x, l.y, true)) out.push_back(&o);
        if (auto* c = o.asContainer()) {
            if (c != this && c->hitTestContent(l.x, l.y, true)) out.push_back(&o);
            for (auto& k : c->children()) walk(*k);
        }
    };
    walk(*this);
    return out;
}

std::shared_ptr<DisplayObject> Stage::lockTarget(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<DisplayObject>(o->shared_from_this());
}

void Stage::dispatchPointer(InteractiveObject* target, const std::string& type, Modifiers mods, int delta,
                            InteractiveObject* related) {
    if (!target) return;
    // Roll events do not bubble because updateOver sends them to each object entered or left;
    // bubbling would deliver them again to the ancestors.
    bool bubbles = type != MouseEvent::ROLL_OVER && type != MouseEvent::ROLL_OUT;
    Point l = target->globalToLocal({m_px, m_py});
    MouseEvent e(type, bubbles, false, l.x, l.y);
    e.stageX = m_px;
    e.stageY = m_py;
    e.buttonDown = m_down;
    e.ctrlKey = mods.ctrl;
    e.altKey = mods.alt;
    e.shiftKey = mods.shift;
    e.delta = delta;
    e.relatedObject = related;
    // Holds the target until its listeners return, even if one of them removes it.
    auto keep = lockTarget(target);
    target->dispatchEvent(e);
}

std::vector<std::weak_ptr<DisplayObject>> Stage::chainOf(InteractiveObject* o) {
    std::vector<std::weak_ptr<DisplayObject>> chain;
    for (DisplayObject* p = o; p; p = p->parent()) {
        chain.push_back(std::static_pointer_cast<DisplayObject>(p->shared_from_this()));
    }
    return chain;
}

void Stage::updateOver(InteractiveObject* target, Modifiers mods) {
    auto oldTarget = m_overChain.empty() ? nullptr : m_overChain.front().lock();
    InteractiveObject* oldIo = oldTarget ? oldTarget->asInteractive() : nullptr;
    // The same target needs no events, unless it has left this stage, in which case the chain is
    // built afresh.
    if (oldIo == target && (target == nullptr || oldTarget->stage() == this)) return;
    auto newChain = target ? chainOf(target) : std::vector<std::weak_ptr<DisplayObject>>{};
    auto inChain = [](const std::vector<std::weak_ptr<DisplayObject>>& ch, const DisplayObject* o) {
        return std::any_of(ch.begin(), ch.end(), [o](const std::weak_ptr<DisplayObject>& w) {
            auto s = w.lock();
            return s.get() == o;
        });
    };
    auto oldChain = m_overChain;
    // Stored before any dispatch, so a listener that injects input meets the new state. The copy
    // in oldChain still drives the events below.
    m_overChain = newChain;
    // Moving from A to B, both inside P, gives mouseOut and rollOut on A, then mouseOver and
    // rollOver on B. P and the stage are in both chains and get no roll event. An object taken off
    // the stage gets no mouseOut.
    if (oldIo && oldTarget->stage() == this) dispatchPointer(oldIo, MouseEvent::MOUSE_OUT, mods, 0, target);
    // Roll out of what we left, innermost first.
    for (auto& w : oldChain) {
        auto o = w.lock();
        if (!o || inChain(newChain, o.get())) continue;
        if (auto* io = o->asInteractive()) dispatchPointer(io, MouseEvent::ROLL_OUT, mods, 0, target);
    }
    if (target) dispatchPointer(target, MouseEvent::MOUSE_OVER, mods, 0, oldIo);
    // Roll over what we entered, outermost first.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        auto o = it->lock();
        if (!o || inChain(oldChain, o.get())) continue;
        if (auto* io = o->asInteractive()) dispatchPointer(io, MouseEvent::ROLL_OVER, mods, 0, oldIo);
    }
}

void Stage::injectPointer(Pointer type, double x, double y, Modifiers mods) {
    // While a mouse button stands in for a finger, the call goes to injectTouch, which calls back
    // here with m_inTouch set; that flag ends the loop. Moves without a press stay ordinary mouse
    // moves.
    if (m_mouseTouchPoints && !m_inTouch && (type == Pointer::Down || m_mouseTouchDown)) {
        m_mouseTouchDown = type != Pointer::Up;
        injectTouch(type, MOUSE_TOUCH_ID, x, y);
        return;
    }
    m_px = x;
    m_py = y;
    m_pointerInside = true;
    InteractiveObject* target = pointerTarget(x, y);
    auto keep = lockTarget(target);
    updateOver(target, mods);
    switch (type) {
        case Pointer::Move:
            dispatchPointer(target, MouseEvent::MOUSE_MOVE, mods);
            break;
        case Pointer::Down:
            m_down = true;
            m_pressTarget = keep;
            dispatchPointer(target, MouseEvent::MOUSE_DOWN, mods);
            break;
        case Pointer::Up: {
            m_down = false;
            dispatchPointer(target, MouseEvent::MOUSE_UP, mods);
            auto pressed = m_pressTarget.lock();
            m_pressTarget.reset();
            // A click needs press and release on the same object, still on this stage after the
            // mouseUp listeners have run.
            if (pressed && pressed.get() == keep.get() && pressed->stage() == this) {
                dispatchPointer(target, MouseEvent::CLICK, mods);
            }
            break;
        }
    }
}

void Stage::injectWheel(double x, double y, int delta) {
    m_px = x;
    m_py = y;
    InteractiveObject* target = pointerTarget(x, y);
    auto keep = lockTarget(target);
    dispatchPointer(target, MouseEvent::MOUSE_WHEEL, Modifiers(), delta);
}

void Stage::injectPointerLeave() {
    // A second leave without pointer input in between sends nothing.
    if (!m_pointerInside) return;
    m_pointerInside = false;
    updateOver(nullptr, Modifiers());
    MouseEvent e(MouseEvent::MOUSE_LEAVE, false);
    dispatchEvent(e);
}

void Stage::injectTouch(Pointer type, int touchId, double x, double y) {
    // The first finger down becomes the primary one and stays so until it lifts; later fingers get
    // touch events only.
    if (type == Pointer::Down && m_primaryTouch < 0) m_primaryTouch = touchId;
    bool primary = touchId == m_primaryTouch;
    InteractiveObject* target = pointerTarget(x, y);
    auto keep = lockTarget(target);
    const char* t = type == Pointer::Down ? TouchEvent::TOUCH_BEGIN
                    : type == Pointer::Up ? TouchEvent::TOUCH_END
                                          : TouchEvent::TOUCH_MOVE;
    auto send = [&](const char* ty) {
        TouchEvent e(ty, true, false, touchId, primary);
        Point l = target->globalToLocal({x, y});
        e.localX = l.x;
        e.localY = l.y;
        e.stageX = x;
        e.stageY = y;
        target->dispatchEvent(e);
    };
    send(t);
    // The remainder takes the sign of the id in C++, so 16 is added to keep the index in 0 to 15:
    // id 18 gives slot 2, and -3 gives 13.
    int slot = ((touchId % 16) + 16) % 16;
    if (type == Pointer::Down) m_touchPress[slot] = keep;
    if (type == Pointer::Up) {
        auto pressed = m_touchPress[slot].lock();
        m_touchPress[slot].reset();
        if (pressed && pressed.get() == keep.get()) send(TouchEvent::TOUCH_TAP);
    }
    if (primary) {
        // Marks the nested call as coming from a touch, so it is handled as mouse input and not
        // turned back into a touch.
        m_inTouch = true;
        injectPointer(type, x, y);
        m_inTouch = false;
        if (type == Pointer::Up) {
            m_primaryTouch = -1;
            // A lifted finger leaves no pointer over anything.
            updateOver(nullptr, Modifiers());
        }
    }
}

void Stage::injectKey(bool down, uint32_t keyCode, uint32_t charCode, Modifiers mods) {
    KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, true, charCode, keyCode);
    e.ctrlKey = mods.ctrl;
    e.altKey = mods.alt;
    e.shiftKey = mods.shift;
    auto f = m_focus.lock();
    // Focus on an object that was destroyed or taken off this stage does not swallow keys; they go
    // to the stage.
    if (f && f->stage() == this) {
        f->dispatchEvent(e);
    } else {
        dispatchEvent(e);
    }
}

void Stage::injectActivate(bool active) { broadcast(active ? Event::ACTIVATE : Event::DEACTIVATE); }

}  // namespace platform
