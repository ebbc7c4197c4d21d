#pragma once
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/ui/UI.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/PlayerData.h"
#include "QLocalization/LocFixture.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "shell/GameEmbedsFactory.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"

namespace webroundtest {

using qrxtest::readFile;

inline std::string webArt(const std::string& package) {
    return readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/web/") + package + ".json");
}

/// The player on real device files with the shipped configuration and
/// texts, the dialog toolkit on a headless 760 x 600 stage and the browser
/// packages; a resource bar with the treasure drop-down when asked for.
struct WebRoundEnv : qrxtest::ProcessReset {
    WebRoundEnv() {
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::GameConfig().loadConfigWithText(readFile(QRX_ASSETS_DIR "/configs/Config.xml"));
        qrx::SavedData::install();
        auto cm = engine::ContentManager::create<qrx::GameContentManager>();
        cm->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
        engine::GlobalEngine::parseFlashVars(nlohmann::ordered_json{{"corvane", "1"}});
        corvaneInit = std::make_shared<engine::CorvaneInit>();
        corvaneInit->execute();
        modelInit = std::make_shared<qrx::GameModelInit>();
        modelInit->execute();
        platform::Scheduler::current().drainLater();
        qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
        qrx::EmbeddedArt::assetsClass().push_back(qrx::GameEmbedsFactory::getInstance().assetEmbeds());
        loctest::localizerFromXml(readFile(QRX_ASSETS_DIR "/en_US.xml"));
        qrx::Global::stage = &driver.stage();
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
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
    ~WebRoundEnv() {
        qrx::Global::player.reset();
        qrx::GameEmbedsFactory::resetInstance();
        qrx::Global::stage = nullptr;
        engine::GlobalEngine::resetAll();
        engine::ContentManager::resetInstance();
        platform::File::setStorageRoot({});
    }
    qrx::Player& player() { return *qrx::Global::player; }
    qrx::PlayerData& record() { return *qrx::Player::record(); }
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
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    /// The "count" rows of the statistics batch with this counter, kingdom and phylum, as "class|family|genus".
    std::string loadErrors;
    qrxtest::TempDir dir;
    qrxtest::StageDriver driver{760, 600};
    std::shared_ptr<engine::CorvaneInit> corvaneInit;
    std::shared_ptr<qrx::GameModelInit> modelInit;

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
