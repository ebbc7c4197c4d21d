#pragma once
// The dialog toolkit on a headless stage, for the tests of editor-drawn
// dialogs (header only): the stage driver as the game's, the engine's and
// the toolkit's stage, the dialog classes and fonts, the shipped English
// texts, a start-up manager for the popup queue, and the statistics rows
// the dialogs count. Make it after the player (it sets globals that the
// player's set-up resets).
#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "platform/display/DisplayObject.h"
#include "support/DialogScreen.h"
#include "support/StageDriver.h"

namespace qrxtest {

struct DialogStage {
    DialogStage(int width, int height) : driver(width, height) {
        qrx::Global::stage = &driver.stage();
        engine::GlobalEngine::stage = &driver.stage();
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        localizer = installEnglish();
    }
    virtual ~DialogStage() {
        QLocalization::QLoc::setInstance(nullptr);
        norvo2::RadStage::stage = nullptr;
        qrx::Global::stage = nullptr;
        engine::GlobalEngine::stage = nullptr;
        engine::GlobalEngine::initializationManager = nullptr;
    }
    DialogStage(const DialogStage&) = delete;
    DialogStage& operator=(const DialogStage&) = delete;

    /// A press and release at the centre of a display object, where a player would.
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    /// The statistics rows counted so far, as "counter/kingdom/phylum/classis/family/genus"
    /// without the empty levels at the end.
    static std::vector<std::string> statRows() {
        std::vector<std::string> out;
        for (const auto& r : engine::StatsManager::getInstance().rows()) {
            std::string s = r.counter + "/" + r.kingdom + "/" + r.phylum;
            for (const auto* p : {&r.classis, &r.family, &r.genus}) s += "/" + *p;
            while (!s.empty() && s.back() == '/') s.pop_back();
            out.push_back(s);
        }
        return out;
    }

    StageDriver driver;
    std::shared_ptr<QLocalization::FastLocalizer> localizer;
};

}  // namespace qrxtest
