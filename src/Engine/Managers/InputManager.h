#pragma once
#include <memory>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace platform {
class DisplayObject;
class EventDispatcher;
class MouseEvent;
class KeyboardEvent;
}  // namespace platform

namespace engine {

class IInputHandler;

/// The input router: offers each mouse and key event of its source to an
/// ordered chain of handlers until one consumes it. Objects on the ignore
/// list swallow the mouse events that fall on their drawn pixels, and a
/// counted lock switches routing off while it is held.
class InputManager : public platform::Singleton<InputManager> {
public:
    /// Listens on `source` for the eight mouse and key events.
    void initializeHandlers(platform::EventDispatcher& source);

    void disableInput() { ++m_lock; }
    /// Never below 0.
    void enableInput() {
        if (m_lock > 0) --m_lock;
    }
    int lockCount() const { return m_lock; }
    bool inputEnabled() const { return m_lock == 0; }
    bool isInputEnabled() const { return inputEnabled(); }

    /// Inserts at `position` (0 = consulted first); -1 appends. The same
    /// handler may be listed twice. Handlers are not owned.
    void addHandler(IInputHandler* handler, int position = 0);
    /// Takes out the first occurrence, if any.
    void removeHandler(IInputHandler* handler);
    void addIgnoredObject(const std::shared_ptr<platform::DisplayObject>& object);
    void removeIgnoredObject(const platform::DisplayObject* object);

    /// A wheel delta from the host page, routed as a wheel event at 0, 0.
    void onHostMouseWheel(int delta);

    void onMouseDown(platform::MouseEvent& e);
    void onMouseUp(platform::MouseEvent& e);
    void onMouseOut(platform::MouseEvent& e);
    void onMouseMove(platform::MouseEvent& e);
    void onMouseDoubleClick(platform::MouseEvent& e);
    void onMouseWheel(platform::MouseEvent& e);
    void onKeyDown(platform::KeyboardEvent& e);
    void onKeyUp(platform::KeyboardEvent& e);

private:
    bool overIgnored(const platform::MouseEvent& e) const;
    template <class E, class F>
    bool offer(E& e, F call);

    std::vector<IInputHandler*> m_inputHandlers;
    // Weak, so an object dropped without being unlisted is skipped as empty.
    std::vector<std::weak_ptr<platform::DisplayObject>> m_ignoredObjects;
    int m_lock = 0;
    platform::ConnectionBag m_conns;
};

}  // namespace engine
