#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

namespace qrx {

/// A coloured square with a label that runs its callback on a click or a tap
/// (the stand-alone test screen's button).
class TestButton : public platform::Sprite {
public:
    /// Made with std::make_shared.
    TestButton(std::function<void()> callback, const std::string& label, uint32_t color = 0xFFCC00, int size = 50);
    const std::shared_ptr<platform::TextField>& labelField() const { return m_label; }

private:
    std::function<void()> m_callback;
    std::shared_ptr<platform::TextField> m_label;
    platform::ConnectionBag m_conns;
};

/// The stand-alone test build's document class: one button, "MiSocialTest",
/// that would start a social facet this program does not contain; its work
/// is the seam `socialTest` (nothing by default). The game never makes it.
class Main : public platform::Sprite {
public:
    /// Made with std::make_shared; sets the stage up once on it.
    Main();
    /// What the button runs, with the test application id (setting QRX_TEST_APP_ID).
    static std::function<void(const std::string& appId)>& socialTest();
    const std::shared_ptr<TestButton>& button() const { return m_button; }

private:
    std::shared_ptr<TestButton> m_button;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
