#pragma once
// The browser's reward dialogs on a 760 x 600 stage: the shipped
// configuration, English texts and browser art, the player on device files,
// the game server double on loopback behind the remoting gateway, and a page
// that records every call (feeds reach it as "determinePermission").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Viral/ViralFixture.h"
#include "QLocalization/FastLocalizer.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sound/Sound.h"
#include "shell/GameEmbedsFactory.h"
#include "support/DialogScreen.h"
#include "support/FileText.h"
#include "support/SilentWav.h"
#include "support/StageDriver.h"

namespace rewardstest {

using Json = nlohmann::ordered_json;

inline std::string shippedConfig() { return qrxtest::readFile(QRX_ASSETS_DIR "/configs/Config.xml"); }

/// A mono 16-bit WAV of silence, long enough to be still playing when looked at.
using qrxtest::silence;

struct RewardsFixture : viraltest::ViralFixture {
    /// `config`: the configuration text (the shipped one by default).
    explicit RewardsFixture(const std::string& config = shippedConfig()) {
        qrx::GameConfig().loadConfigWithText(config);
        // The player on device files; the server calls (feeds) through the double's gateway.
        Json launch = server.launchParameters();
        launch["corvane"] = "1";
        engine::GlobalEngine::parseFlashVars(launch);
        engine::TransactionManager::initialize();
        startUp(launch);
        network = std::make_shared<viraltest::PageSocialNetwork>(server.routes().seed());
        engine::GlobalEngine::socialNetwork = network;
        qrx::Global::mfsManager = std::make_shared<qrx::MFSManager>();
        qrx::Global::mfsManager->initFriendsData();
        qrx::MFSManager::registerPageCallbacks();
        setServerTime(0);
        qrx::Global::viralManager = std::make_shared<qrx::ViralManager>();
        qrx::Player::blob()->setIsNew(false);
        qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
        qrx::EmbeddedArt::assetsClass().push_back(qrx::GameEmbedsFactory::getInstance().assetEmbeds());
        qrx::UI::SIZE_NORMAL = {760, 600};
        qrx::Global::stage = &driver.stage();
        engine::GlobalEngine::stage = &driver.stage();
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        localizer = qrxtest::installEnglish();
        auto back = std::make_shared<platform::Sprite>();
        back->graphics().beginFill(0x1E3A5A);
        back->graphics().drawRect(0, 0, 760, 600);
        back->graphics().endFill();
        driver.stage().addChild(back);
        dialogLayer = std::make_shared<platform::Sprite>();
        dialogLayer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(dialogLayer);
        qrx::Sounds::initSoundAssets({{qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare, silence(8000)},
                                      {qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Applause, silence(8000)}});
    }
    ~RewardsFixture() override {
        QLocalization::QLoc::setInstance(nullptr);
        norvo2::RadStage::stage = nullptr;
        qrx::Global::stage = nullptr;
        qrx::Global::viralManager.reset();
        qrx::GameEmbedsFactory::resetInstance();
        engine::GlobalEngine::stage = nullptr;
        engine::GlobalEngine::initializationManager = nullptr;
    }
    /// Loads browser art packages as the registry would.
    static void loadWebArt(const std::vector<std::string>& packages) {
        for (const auto& name : packages) {
            auto p = platform::ArtPackage::fromDescription(
                qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/web/" + name + ".json"));
            ASSERT_TRUE(p.ok()) << name << ": " << (p.ok() ? "" : p.error().message);
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/web/" + name + ".qxa", p->write(true));
        }
    }
    /// Stage frames for at least `ms` of the clock, the engine's timers run after each.
    void run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += driver.frameMs()) {
            driver.step();
            engine::GlobalEngine::updateTimers();
        }
    }
    /// A press and release at the centre of a display object, where a player would.
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.press(b.x + b.width / 2, b.y + b.height / 2);
        driver.release(b.x + b.width / 2, b.y + b.height / 2);
    }
    qrx::PlayerData& data() { return *qrx::Player::record(); }
    /// The player's experience, with the level it reaches.
    void reachXp(int xp) {
        data().setXp(xp);
        data().setKeyValue("level", qrx::GameConfig::getLevelByXP(xp));
    }
    static bool playing(const char* sound) { return qrx::SoundManager::getSoundObjectById(sound) != nullptr; }
    static std::shared_ptr<platform::DisplayObject> shown() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? d->getDisplayObject() : nullptr;
    }
    /// The feeds the page was handed, as (creative, data).
    std::vector<std::pair<std::string, Json>> feeds() {
        std::vector<std::pair<std::string, Json>> out;
        for (const auto& c : server.routes().feedCalls()) out.emplace_back(c[1].get<std::string>(), c[2]);
        return out;
    }
    /// Waits for server answers (generously: the machine may be busy).
    /// The clock moves on meanwhile, so a batch waiting for its timer goes out.
    bool waitLong(const std::function<bool()>& cond) {
        for (int i = 0; i < 300; ++i) {
            if (qrxtest::pumpNetworkUntil(cond, 50)) return true;
            run(50);
        }
        return cond();
    }
    /// Waits for `n` feeds at the page.
    bool pageFeeds(size_t n) {
        return waitLong([&] {
            size_t k = 0;
            for (const auto& [name, args] : pageCalls) k += name == "determinePermission";
            return k >= n;
        });
    }
    static std::vector<std::string> statRows(const std::string& phylum) {
        std::vector<std::string> out;
        for (const auto& r : engine::StatsManager::getInstance().rows())
            if (r.counter == "ui" && r.kingdom == "dialog" && r.phylum == phylum)
                out.push_back(r.classis + (r.family.empty() ? "" : "|" + r.family));
        return out;
    }

    qrxtest::StageDriver driver{760, 600};
    std::shared_ptr<QLocalization::FastLocalizer> localizer;
    std::shared_ptr<platform::Sprite> dialogLayer;
};

}  // namespace rewardstest
