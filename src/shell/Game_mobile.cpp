#include "shell/Game_mobile.h"

#include <algorithm>

#include "Engine/BaseGame.h"
#include "Engine/Device/Capabilities.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeMiscManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/PhotoManager.h"
#include "Game/Utils/HardwareInfo.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "shell/Quarrix_mobile.h"
#include "shell/WireGame.h"

namespace qrx {

namespace {
Game_mobile::RootFactory& rootFactory() {
    static Game_mobile::RootFactory f;
    static const platform::ProcessResetHook resetHook([] { rootFactory() = nullptr; });
    return f;
}
bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

}  // namespace

void Game_mobile::setRootFactory(RootFactory f) { rootFactory() = std::move(f); }

Game_mobile::Game_mobile(std::optional<Json> params) : mParams(std::move(params)) {
    m_addedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void Game_mobile::onAddedToStage() {
    m_addedConn.disconnect();
    // The phone's native sides answer from here on (none in desktop mode).
    NativeServices::installDevice();
    getDeviceInformation();
    createRoot();
}

void Game_mobile::getDeviceInformation() {
    auto* st = stage();
    const int w = st ? st->stageWidth() : 0, h = st ? st->stageHeight() : 0;
    Defines::fullScreenWidth = static_cast<uint32_t>(std::min(w, h));
    Defines::fullScreenHeight = static_cast<uint32_t>(std::max(w, h));
    Defines::appVersion = "v1.1.3";

    const std::string& os = engine::Capabilities::current().os;
    if (has(os, "iPhone")) {
        Defines::IsRunOnDevice = true;
        size_t at = os.rfind("iPad");
        if (at == std::string::npos) at = os.rfind("iPod");
        if (at == std::string::npos) at = os.rfind("iPhone");
        Defines::platformOS = os.substr(0, at > 0 ? at - 1 : 0);
        Defines::deviceType = os.substr(at);
    } else if (has(os, "Mac") || has(os, "Window")) {
        Defines::IsRunOnDevice = false;
        Defines::platformOS = os;
        const uint32_t s = Defines::fullScreenWidth, l = Defines::fullScreenHeight;
        if ((s == 320 && l == 480) || (s == 640 && l == 960) || (s == 640 && l == 1136))
            Defines::deviceType = "iPhone";
        else if ((s == 768 && l == 1024) || (s == 1536 && l == 2048))
            Defines::deviceType = "iPad";
        else
            Defines::deviceType = "Android";
    } else {
        Defines::IsRunOnDevice = true;
        Defines::platformOS = NativeMiscManager::getSdkVersion();
        Defines::deviceType = NativeMiscManager::getModel();
    }
    HardwareInfo::getInstance().SET_STAGE_SIZE(w, h);
}

void Game_mobile::createRoot() {
    const std::string& d = Defines::deviceType;
    // The phone build has no root for iOS device names: nothing is started.
    if (has(d, "iPhone") || has(d, "iPod") || has(d, "iPad")) return;
    // Before the root: every seam, hook and slot the root's start-up asks for.
    wireGame(stage());
    auto& f = rootFactory();
    m_root = f ? f(mParams) : std::make_shared<engine::BaseGame>(mParams);
    auto* st = stage();
    if (!st || !m_root) return;
    st->addChild(m_root);
    // Once the root is on the stage: the local database is opened and read,
    // and its queued writes are flushed whenever the app is put away.
    engine::LocalDataManager::INIT();
    engine::LocalDataManager::getInstance().watchStage(*st);
    PhotoManager::PRELOAD();
    FacebookManager::getInstance().loadFromDatabase();
    m_root->setScaleX(Defines::scaleXY);
    m_root->setScaleY(Defines::scaleXY);
    m_root->setName("main_game");
    // The phone shell (Quarrix_mobile) starts the native services: the kit
    // in its constructor, identity after the start-up scheduler, the update
    // check at completion, notifications with activation and deactivation.
}

}  // namespace qrx
