/*
 * Passes mouse and key events from one source along a chain of handlers. initializeHandlers()
 * binds each event type to its on... method, which checks the lock, for most mouse events also the
 * ignored objects, and then calls offer() to walk the chain. The host page's wheel input joins the
 * same path through onHostMouseWheel().
 */
#include "Engine/Managers/InputManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Interfaces/IInputHandler.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"

namespace engine {

using platform::KeyboardEvent;
using platform::MouseEvent;

void InputManager::initializeHandlers(platform::EventDispatcher& source) {
    const std::pair<const char*, void (InputManager::*)(MouseEvent&)> mouseRoutes[] = {
        {MouseEvent::MOUSE_UP, &InputManager::onMouseUp},
        {MouseEvent::MOUSE_DOWN, &InputManager::onMouseDown},
        {MouseEvent::MOUSE_OUT, &InputManager::onMouseOut},
        {MouseEvent::MOUSE_WHEEL, &InputManager::onMouseWheel},
        {MouseEvent::DOUBLE_CLICK, &InputManager::onMouseDoubleClick},
        {MouseEvent::MOUSE_MOVE, &InputManager::onMouseMove},
    };
    // The init-capture copies the member pointer, because a structured binding cannot be captured
    // directly in C++17.
    for (const auto& [type, fn] : mouseRoutes)
        m_conns += source.addEventListener(type, [this, fn = fn](platform::Event& e) {
            // An event sent under this type name but of another class is dropped here.
            if (auto* m = dynamic_cast<MouseEvent*>(&e)) (this->*fn)(*m);
        });
    const std::pair<const char*, void (InputManager::*)(KeyboardEvent&)> keyRoutes[] = {
        {KeyboardEvent::KEY_DOWN, &InputManager::onKeyDown},
        {KeyboardEvent::KEY_UP, &InputManager::onKeyUp},
    };
    for (const auto& [type, fn] : keyRoutes)
        m_conns += source.addEventListener(type, [this, fn = fn](platform::Event& e) {
            if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) (this->*fn)(*k);
        });
}

void InputManager::addHandler(IInputHandler* handler, int position) {
    // Positions past the end also append: with 2 handlers, position 5 adds a third at index 2.
    if (position == -1 || position >= static_cast<int>(m_inputHandlers.size())) {
        m_inputHandlers.push_back(handler);
        return;
    }
    // Negative values other than -1 are clamped to the front, since an iterator before begin()
    // would be undefined.
    m_inputHandlers.insert(m_inputHandlers.begin() + std::max(position, 0), handler);
}

void InputManager::removeHandler(IInputHandler* handler) {
    auto it = std::find(m_inputHandlers.begin(), m_inputHandlers.end(), handler);
    if (it != m_inputHandlers.end()) m_inputHandlers.erase(it);
}

void InputManager::addIgnoredObject(const std::shared_ptr<platform::DisplayObject>& object) {
    m_ignoredObjects.push_back(object);
}

void InputManager::removeIgnoredObject(const platform::DisplayObject* object) {
    // Compares addresses through the weak pointers; only the first matching entry goes, so an
    // object listed twice stays ignored once.
    auto it = std::find_if(m_ignoredObjects.begin(), m_ignoredObjects.end(),
                           [object](const auto& w) { return w.lock().get() == object; });
    if (it != m_ignoredObjects.end()) m_ignoredObjects.erase(it);
}

bool InputManager::overIgnored(const MouseEvent& e) const {
    // Entries whose object is gone lock to null and are passed over.
    for (const auto& w : m_ignoredObjects)
        if (auto o = w.lock(); o && o->hitTestPoint(e.stageX, e.stageY, true)) return true;
    return false;
}

// `call` is a pointer to the IInputHandler method matching the event. The first handler to return
// true ends the walk, and the result tells the caller whether the event was consumed.
template <class E, class F>
bool InputManager::offer(E& e, F call) {
    // By position over the live chain: a handler may change it mid-walk.
    for (size_t i = 0; i < m_inputHandlers.size(); ++i) {
        // The index is checked against the current size on every step, so it stays valid if a
        // handler's change reallocates or shortens the vector, where an iterator would not.
        IInputHandler* h = m_inputHandlers[i];
        if (h && (h->*call)(e)) return true;
    }
    return false;
}

void InputManager::onHostMouseWheel(int delta) {
    MouseEvent e(MouseEvent::MOUSE_WHEEL, true, false, 0, 0);
    e.delta = delta;
    // Calling the normal route keeps the lock and the ignored objects in force; the hit test uses
    // the point 0, 0.
    onMouseWheel(e);
}

void InputManager::onMouseDown(MouseEvent& e) {
    // The lock is tested first, so no hit tests run while input is disabled.
    if (m_lock == 0 && !overIgnored(e)) offer(e, &IInputHandler::onMouseDown);
}
void InputManager::onMouseUp(MouseEvent& e) {
    if (m_lock == 0 && !overIgnored(e)) offer(e, &IInputHandler::onMouseUp);
}
void InputManager::onMouseOut(MouseEvent& e) {
    // No ignored-object test here, so handlers learn that the pointer left even when it is over an
    // ignored object.
    if (m_lock == 0) offer(e, &IInputHandler::onMouseOut);
}
void InputManager::onMouseMove(MouseEvent& e) {
    if (m_lock == 0 && !overIgnored(e)) offer(e, &IInputHandler::onMouseMove);
}
void InputManager::onMouseDoubleClick(MouseEvent& e) {
    if (m_lock == 0 && !overIgnored(e)) offer(e, &IInputHandler::onMouseDoubleClick);
}
void InputManager::onMouseWheel(MouseEvent& e) {
    if (m_lock == 0 && !overIgnored(e)) offer(e, &IInputHandler::onMouseWheel);
}
// A consumed key stops propagating; a consumed mouse event still reaches its other listeners.
void InputManager::onKeyDown(KeyboardEvent& e) {
    if (m_lock == 0 && offer(e, &IInputHandler::onKeyDown)) e.stopPropagation();
}
void InputManager::onKeyUp(KeyboardEvent& e) {
    if (m_lock == 0 && offer(e, &IInputHandler::onKeyUp)) e.stopPropagation();
}

}  // namespace engine
