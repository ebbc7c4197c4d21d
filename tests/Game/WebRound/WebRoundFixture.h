#pragma once
#include <nlohmann/json.hpp>

#include "../RoundScreens/ScreensFixture.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/ui/UI.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"

namespace webroundtest {

using qrxtest::readFile;

inline std::string webArt(const std::string& package) {
    return readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/web/") + package + ".json");
}

/// The player, configuration, texts and toolkit of the round screens'
/// fixture, with the browser packages loaded; a resource bar with the
/// treasure drop-down when asked for.
class WebRoundTest : public screenstest::ScreensTest {
protected:
    WebRoundTest() {
        qrx::UI::SIZE_NORMAL = qrx::UI::Size{760, 600};
        for (const char* pkg : {"PowerUpSelectionDialog", "powerUpTip", "ScoreDialog"}) load(pkg, webArt(pkg));
        // A bar of the browser layout holding the drop-down as its "hud_treasure".
        auto hud = nlohmann::json::parse(webArt("HUDTreasure"));
        hud["symbols"].push_back(
            {{"name", "TestWebHud"},
             {"kind", "movieclip"},
             {"class", "HUD"},
             {"children", {{{"symbol", "HUDTreasure"}, {"name", "hud_treasure"}, {"x", 20}, {"y", 40}}}}});
        load("HUDTreasure", hud.dump());
    }
    void load(const std::string& pkg, const std::string& description) {
        auto p = platform::ArtPackage::fromDescription(description);
        ASSERT_TRUE(p.ok()) << pkg << ": " << (p.ok() ? "" : p.error().message);
        platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/web/" + pkg + ".qxa", p->write(true));
    }
    std::shared_ptr<qrx::HUD> makeHud() {
        auto hud = platform::ArtLibrary::getInstance().createAs<qrx::HUD>("TestWebHud");
        if (hud) driver.stage().addChild(hud);
        return hud;
    }
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    /// The "count" rows of the statistics batch with this counter, kingdom and phylum, as "class|family|genus".
    static std::vector<std::string> counts(const std::string& counter, const std::string& kingdom,
                                           const std::string& phylum) {
        std::vector<std::string> out;
        for (const auto& r : engine::StatsManager::getInstance().rows())
            if (r.counter == counter && r.kingdom == kingdom && r.phylum == phylum)
                out.push_back(r.classis + "|" + r.family + "|" + r.genus);
        return out;
    }
};

}  // namespace webroundtest
