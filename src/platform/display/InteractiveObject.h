#pragma once
#include "platform/display/DisplayObject.h"

namespace platform {

/// A display object that can be the target of pointer and key events.
class InteractiveObject : public DisplayObject {
public:
    /// False: never the target of pointer events (its children may still be).
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    bool doubleClickEnabled() const { return m_doubleClick; }
    void setDoubleClickEnabled(bool v) { m_doubleClick = v; }
    bool tabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool v) { m_tabEnabled = v; }

    InteractiveObject* asInteractive() override { return this; }
    const InteractiveObject* asInteractive() const override { return this; }

private:
    bool m_mouseEnabled = true;
    bool m_doubleClick = false;
    bool m_tabEnabled = false;
};

}  // namespace platform
