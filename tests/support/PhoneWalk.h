#pragma once
// Header only, for the window tests that walk the phone edition as a new
// player meets it: the phone `scripts/play` sets up against the loopback
// services, what the simulated phone's tracker was told, and the checks of
// what is drawn (a figure whole on the screen, a box holding drawn pixels).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/SocialPhone.h"
#include "support/WindowShot.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrxtest {

/// The phone of `scripts/play`: the social service with its data service in
/// the same process, every setting it prints handed to the game, a new
/// account's copy as the live service answers it.
inline std::unique_ptr<SocialPhone> playScriptPhone() {
    auto o = SocialPhone::options();
    o.withDataService = true;
    auto phone = std::make_unique<SocialPhone>(o);
    phone->svc.dataService()->setNewAccountCopy("null");
    phone->useAllGameSettings();
    return phone;
}

/// The simulated phone's native side of the running game.
inline std::shared_ptr<vek::SimulatedDeviceSide> simulatedSide() {
    return std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
}

/// Whether the game told the phone's tracker the milestone with `value`.
inline bool trackedMilestone(const std::string& value) {
    auto side = simulatedSide();
    if (!side) return false;
    for (const auto& c : side->calls()) {
        if (c.function.find("milestone") == std::string::npos) continue;
        for (const auto& a : c.args)
            if (a.dump().find(value) != std::string::npos) return true;
    }
    return false;
}

/// `o` drawn whole inside the stage.
inline ::testing::AssertionResult wholeOnScreen(const platform::DisplayObject& o, const platform::Stage& stage) {
    const auto b = o.getBounds(&stage);
    const bool in = b.width > 0 && b.height > 0 && b.x >= -0.5 && b.y >= -0.5 &&
                    b.x + b.width <= stage.stageWidth() + 0.5 && b.y + b.height <= stage.stageHeight() + 0.5;
    if (in) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << o.name() << " at " << b.x << "," << b.y << " size " << b.width << "x"
                                         << b.height << " on a " << stage.stageWidth() << "x" << stage.stageHeight()
                                         << " screen";
}

/// Pixels in a box of the picture brighter than the panels' faces (drawn text, a button's face).
inline int brightPixels(const Shot& s, const platform::Rectangle& r) {
    int n = 0;
    for (double y = r.y; y < r.y + r.height; y += 1)
        for (double x = r.x; x < r.x + r.width; x += 1) {
            if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) continue;
            const uint32_t c = s.at(x, y);
            if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 360) ++n;
        }
    return n;
}

}  // namespace qrxtest
