/*
 * Builds a square button that runs a callback, and a small screen that holds one such button. Both
 * keep their listener connections in a member bag, because the handlers capture the object itself
 * and must not outlive it. The screen's button calls whatever function socialTest holds at the
 * moment of the press.
 */
#include "Game/Test/TestButton.h"

#include <cstdlib>

#include "platform/core/Singleton.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace qrx {

TestButton::TestButton(std::function<void()> callback, const std::string& label, uint32_t color, int size)
    : m_callback(std::move(callback)) {
    graphics().beginFill(color);
    graphics().drawRect(0, 0, size, size);
    graphics().endFill();
    m_label = std::make_shared<platform::TextField>();
    m_label->setSelectable(false);
    // Keeps the text from becoming the mouse target, so a press on the label counts for the
    // square.
    m_label->setMouseEnabled(false);
    m_label->setText(label);
    addChild(m_label);
    auto run = [this](platform::Event&) {
        // An empty callback is allowed; the redraw is still requested.
        if (m_callback) m_callback();
        // The runtime redraws after the event.
        platform::DisplayObject::touchDisplay();
    };
    m_conns += addEventListener(platform::MouseEvent::CLICK, run);
    m_conns += addEventListener(platform::TouchEvent::TOUCH_TAP, run);
}

std::function<void(const std::string&)>& Main::socialTest() {
    static std::function<void(const std::string&)> f;
    static const platform::ProcessResetHook hook([] { socialTest() = nullptr; });
    return f;
}

Main::Main() {
    m_button = std::make_shared<TestButton>(
        [] {
            const char* id = std::getenv("QRX_TEST_APP_ID");
            // The function is looked up on each press, so it can be set after the screen is built.
            // An unset variable is passed as "", since building a string from a null pointer is
            // undefined.
            if (auto& f = socialTest()) f(id ? id : "");
        },
        "MiSocialTest");
    addChild(m_button);
    // The stage is not available in the constructor, so its settings wait until this object is
    // added to it.
    m_conns += addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        if (auto* st = stage()) {
            st->setAlign(platform::StageAlign::TOP_LEFT);
            st->setScaleMode(platform::StageScaleMode::NO_SCALE);
        }
    });
}

}  // namespace qrx
