#pragma once
#include <string>

#include "norvo2/BaseObject.h"
#include "platform/events/Event.h"

namespace norvo2 {

/// The two-look toggle of QToggleButton and the game's common toggle
/// button: frames "toggled" and "untoggled" on the button's own clip.
template <class Button>
class ToggleBehaviour : public Button {
public:
    ToggleBehaviour() {
        toolkitAssert(this->frameOfLabel("toggled") > 0,
                      "Toggle Button with name " + this->name() + " does not have a \"toggled\" frame");
        toolkitAssert(this->frameOfLabel("untoggled") > 0,
                      "Toggle Button with name " + this->name() + " does not have an \"untoggled\" frame");
    }
    /// Shows "toggled" unless already toggled; no callback, no event.
    void setToggled() {
        if (m_isToggled) return;
        m_isToggled = true;
        this->gotoAndStop(std::string("toggled"));
    }
    void setUntoggled() {
        if (!m_isToggled) return;
        m_isToggled = false;
        this->gotoAndStop(std::string("untoggled"));
    }
    void toggle() {
        if (m_isToggled)
            setUntoggled();
        else
            setToggled();
    }
    bool isToggled() const { return m_isToggled; }
    bool toggleable() const { return m_isToggleable; }
    void setToggleable(bool v) { m_isToggleable = v; }

protected:
    /// Flips first (when toggleable), so the release's listeners see the new state.
    void onRelease(platform::Event& e) override {
        if (m_isToggleable) toggle();
        Button::onRelease(e);
    }

    bool m_isToggled = false;
    bool m_isToggleable = true;
};

}  // namespace norvo2
