#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/WebRound/WebRoundFixture.h"
#include "platform/display/Sprite.h"

namespace webstoretest {

/// The browser round's environment with the store's and the offers'
/// packages, a dialog layer on the stage and a page that records its calls.
struct WebStoreEnv : webroundtest::WebRoundEnv {
    using Json = nlohmann::ordered_json;
    WebStoreEnv() {
        for (const char* pkg : {"BuyTime", "ShopDialog"}) load(pkg, webroundtest::webArt(pkg));
        layer = std::make_shared<platform::Sprite>();
        layer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(layer);
        engine::GlobalEngine::stage = &driver.stage();
        // Nothing left to start: queued dialogs show.
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        engine::GlobalEngine::externalCallArgsHandler = [this](const std::string& name, const Json& args) {
            pageCalls.push_back(name + " " + args.dump());
            return Json();
        };
    }
    ~WebStoreEnv() {
        engine::GlobalEngine::externalCallArgsHandler = nullptr;
        engine::GlobalEngine::initializationManager = nullptr;
        engine::GlobalEngine::stage = nullptr;
    }
    /// The dialog of type T last added to the dialog layer.
    template <class T>
    std::shared_ptr<T> onLayer() const {
        std::shared_ptr<T> shown;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto d = std::dynamic_pointer_cast<T>(layer->getChildAt(i))) shown = d;
        return shown;
    }
    /// The page calls of that name, as "name args".
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& c : pageCalls)
            if (c.rfind(name + " ", 0) == 0) out.push_back(c);
        return out;
    }
    std::shared_ptr<platform::Sprite> layer;
    std::vector<std::string> pageCalls;
};

class WebStoreTest : public ::testing::Test, protected WebStoreEnv {
protected:
    WebStoreTest() { EXPECT_EQ(loadErrors, ""); }
};

}  // namespace webstoretest
