#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../WebRound/WebRoundFixture.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Test/WebDebug.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/Sprite.h"
#include "support/DialogScreen.h"

namespace webdialogtest {

using Json = nlohmann::ordered_json;

/// The browser round's environment with the ask, reminder, out-of-sync and
/// energy-offer packages, the friend selector's art, a dialog layer on the
/// stage, a HUD controller and the page's calls recorded.
struct WebDialogsEnv : webroundtest::WebRoundEnv {
    WebDialogsEnv() {
        for (const char* pkg : {"AskForHelp", "CustomMessageDialog", "OOSDialog", "OutOfEnergy", "ShopDialog"})
            load(pkg, webroundtest::webArt(pkg));
        qrxtest::loadDialogArt({"ShareButton", "MFS"});
        dialogLayer = std::make_shared<platform::Sprite>();
        dialogLayer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(dialogLayer);
        engine::GlobalEngine::stage = &driver.stage();
        // A finished start-up: the popup queue shows what is queued.
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        qrx::Global::ui = std::make_shared<qrx::UI>();
        qrx::WebDebug::CFG() = qrx::WebDebug::CFG_ON;
        engine::GlobalEngine::externalCallArgsHandler = [this](const std::string& name, const Json& args) {
            page.push_back({name, args});
            return Json(nullptr);
        };
    }
    ~WebDialogsEnv() {
        engine::GlobalEngine::externalCallArgsHandler = nullptr;
        qrx::Global::ui.reset();
        engine::GlobalEngine::initializationManager = nullptr;
        engine::GlobalEngine::stage = nullptr;
    }
    /// The dialog the popup queue shows now.
    static std::shared_ptr<platform::DisplayObject> shown() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? d->getDisplayObject() : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> shownAs() {
        return std::dynamic_pointer_cast<T>(shown());
    }
    /// Opens a dialog through the popup scheduler, at once, and lets it slide in.
    template <class T>
    std::shared_ptr<T> open(const std::string& cls, const norvo2::DialogData& data = {}) {
        qrx::PopupManager::getInstance().oldShowDialog(cls, false, data);
        run(0.6);
        return shownAs<T>();
    }
    /// Counts the close events of `d` into `closes`.
    platform::ScopedConnection countCloses(norvo2::QBaseDialog& d) {
        return d.addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
    }
    /// The page console's entries that start with `head`.
    std::vector<Json> console(const std::string& head) const {
        std::vector<Json> out;
        for (const auto& [name, args] : page)
            if (name == "console.log" && args.is_array() && !args.empty() && args[0].is_array() && !args[0].empty() &&
                args[0][0] == head)
                out.push_back(args[0]);
        return out;
    }

    /// The dialog counters the page console got: counter, kingdom, phylum, class, family, genus.
    std::vector<std::vector<std::string>> counts() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& e : console("DialogCount.count")) {
            std::vector<std::string> row;
            for (size_t i = 1; i < 7 && i < e.size(); ++i)
                row.push_back(e[i].is_string() ? e[i].get<std::string>() : "");
            out.push_back(row);
        }
        return out;
    }

    std::shared_ptr<platform::Sprite> dialogLayer;
    std::vector<std::pair<std::string, Json>> page;
    int closes = 0;
};

class WebDialogsTest : public ::testing::Test, protected WebDialogsEnv {
protected:
    WebDialogsTest() { EXPECT_EQ(loadErrors, ""); }
};

}  // namespace webdialogtest
