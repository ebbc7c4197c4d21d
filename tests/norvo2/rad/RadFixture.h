/*
 * Gives the toolkit tests a common base: small functions that describe art symbols as JSON, a
 * recorder for button events, and a fixture that turns the descriptions into a loaded package and
 * creates objects from it. A test builds its symbols with these functions, passes them to load()
 * and then calls make() with a symbol name. The fixture owns the stage that the toolkit uses
 * through a static pointer.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"

namespace radtest {

using nlohmann::json;

/// A box of w x h at (x, y): the 1 x 1 "Unit" sprite scaled, so setting its
/// width or height changes its scale as editor art does.
inline json box(const std::string& name, double x, double y, double w, double h) {
    return {{"symbol", "Unit"}, {"name", name}, {"x", x}, {"y", y}, {"scaleX", w}, {"scaleY", h}};
}
// Scales in x only; the height of the placed symbol is left alone.
inline json place(const std::string& symbol, const std::string& name, double x = 0, double y = 0, double sx = 1) {
    return {{"symbol", symbol}, {"name", name}, {"x", x}, {"y", y}, {"scaleX", sx}};
}
inline json text(const std::string& name, double x, double y, double w, double h, const std::string& t,
                 double size = 20, const std::string& font = "_sans") {
    return {{"kind", "text"}, {"name", name}, {"x", x},    {"y", y},
            {"width", w},     {"height", h},  {"text", t}, {"format", {{"font", font}, {"size", size}}}};
}
inline json symbol(const std::string& name, const std::string& cls, std::vector<json> children,
                   const std::string& kind = "movieclip") {
    return {{"name", name}, {"class", cls}, {"kind", kind}, {"children", children}};
}
// Each inner list holds the children of one frame, and the labels give frame numbers that start at
// 1.
inline json clip(const std::string& name, const std::string& cls, std::vector<std::vector<json>> frames,
                 std::vector<std::pair<std::string, int>> labels) {
    // Made as arrays from the start because a default json value is null, and an empty list would
    // then be written as null.
    json f = json::array(), l = json::array();
    for (auto& fr : frames) f.push_back(fr);
    for (auto& [n, i] : labels) l.push_back({{"name", n}, {"frame", i}});
    return {{"name", name}, {"class", cls}, {"kind", "movieclip"}, {"frames", f}, {"labels", l}};
}

/// Records the button events a button sends, in order.
struct Recorder {
    // The listeners capture `this`, so a recorder must stay at its address while it is connected.
    // `bag` is declared after `events` and is therefore destroyed before it.
    explicit Recorder(norvo2::QButton& b) {
        using norvo2::QButtonEvent;
        for (const char* t :
             {QButtonEvent::PRESS, QButtonEvent::RELEASE, QButtonEvent::ROLL_OVER, QButtonEvent::ROLL_OUT,
              QButtonEvent::RELEASE_OUTSIDE, QButtonEvent::DRAG_OVER, QButtonEvent::DRAG_OUT})
            bag += b.addEventListener(t, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    std::vector<std::string> events;
    platform::ConnectionBag bag;
};

/// Fresh process state, a headless stage installed as the toolkit's stage,
/// the toolkit kinds registered and the "Unit" box symbol loaded.
class RadTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    RadTest() {
        norvo2::registerClasses(platform::SymbolRegistry::getInstance());
        // A plain pointer into the fixture's own driver, good for as long as the fixture exists.
        // The driver is declared further down, but members are built before this body runs.
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
    }
    /// Loads a package of `symbols` (the "Unit" box comes with each).
    void load(std::vector<json> symbols) {
        json unit = {
            {"name", "Unit"},
            {"kind", "sprite"},
            {"graphics", {{{"op", "beginFill"}, {"color", 0x808080}}, {{"op", "rect"}, {"args", {0, 0, 1, 1}}}}}};
        symbols.push_back(unit);
        json pkg = {{"symbols", symbols}};
        auto p = platform::ArtPackage::fromDescription(pkg.dump());
        // A failed assertion leaves load() only; the calling test or constructor carries on
        // without the package.
        ASSERT_TRUE(p.ok()) << p.error().message;
        platform::ArtLibrary::getInstance().add("test/pkg" + std::to_string(++m_packages) + ".qxa",
                                                std::make_shared<const platform::ArtPackage>(std::move(p.value())));
    }
    // Returns null when the object isn't a T, so a test that depends on the class checks the
    // result first.
    template <class T = platform::DisplayObject>
    std::shared_ptr<T> make(const std::string& symbolName) {
        auto o = platform::ArtLibrary::getInstance().create(symbolName);
        return std::dynamic_pointer_cast<T>(o);
    }
    // Centring tests rely on this stage size of 800 x 480.
    qrxtest::StageDriver driver{800, 480};

private:
    int m_packages = 0;
};

}  // namespace radtest
