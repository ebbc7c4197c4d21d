#pragma once
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/ui/UI.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "shell/GameEmbedsFactory.h"
#include "support/DialogStage.h"
#include "support/FileText.h"
#include "support/PlayerOnDevice.h"
#include "support/TestWiring.h"

namespace webroundtest {

using qrxtest::readFile;

inline std::string webArt(const std::string& package) {
    return readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/web/") + package + ".json");
}

/// The player on real device files with the shipped configuration and
/// texts, the dialog toolkit on a headless 760 x 600 stage and the browser
/// packages; a resource bar with the treasure drop-down when asked for.
struct WebRoundEnv : qrxtest::PlayerOnDevice, qrxtest::DialogStage {
    WebRoundEnv() : PlayerOnDevice(readFile(QRX_ASSETS_DIR "/configs/Config.xml")), DialogStage(760, 600) {
        startUp();
        // The bar drops presses while the score dialog is up, as the wiring has it.
        qrx::HUD::scoreDialogShowing().install(qrxtest::wiringKey(), [] { return qrx::ScoreDialog::blocking(); });
        qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
        qrx::GameEmbedsFactory::installBundleMaker(qrxtest::wiringKey());
        qrx::EmbeddedArt::assetsClass().push_back(qrx::GameEmbedsFactory::getInstance().assetEmbeds());
        qrx::UI::SIZE_NORMAL = qrx::UI::Size{760, 600};
        for (const char* pkg : {"PowerUpSelectionDialog", "powerUpTip", "ScoreDialog"}) load(pkg, webArt(pkg));
        // A bar of the browser layout holding the drop-down as its "hud_treasure".
        auto hud = nlohmann::json::parse(webArt("HUD"));
        hud["symbols"].push_back(
            {{"name", "TestWebHud"},
             {"kind", "movieclip"},
             {"class", "HUD"},
             {"children", {{{"symbol", "HUDTreasure"}, {"name", "hud_treasure"}, {"x", 20}, {"y", 40}}}}});
        load("HUD", hud.dump());
    }
    ~WebRoundEnv() override { qrx::GameEmbedsFactory::resetInstance(); }
    /// Frames for `seconds` of the clock.
    void run(double seconds) { driver.step(static_cast<int>(seconds * 60) + 1); }
    void load(const std::string& pkg, const std::string& description) {
        auto p = platform::ArtPackage::fromDescription(description);
        if (!p.ok()) {
            loadErrors += pkg + ": " + p.error().message + "\n";
            return;
        }
        platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/web/" + pkg + ".qxa", p->write(true));
    }
    std::shared_ptr<qrx::HUD> makeHud() {
        auto hud = platform::ArtLibrary::getInstance().createAs<qrx::HUD>("TestWebHud");
        if (hud) driver.stage().addChild(hud);
        return hud;
    }
    std::string loadErrors;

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

/// The environment as a test fixture; the packages must have loaded.
class WebRoundTest : public ::testing::Test, protected WebRoundEnv {
protected:
    WebRoundTest() { EXPECT_EQ(loadErrors, ""); }
};

}  // namespace webroundtest
