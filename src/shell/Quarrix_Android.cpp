#include "shell/Quarrix_Android.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Engine/Config.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/TestWatch.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "config/ScreenClass.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/runtime/RunLoop.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"
#include "shell/GameEmbedsFactory.h"

namespace qrx {

// The Android class table is installed by wireGame, before this root is made.
Quarrix_Android::Quarrix_Android(std::optional<Json> params) : Quarrix_mobile(std::move(params)) {}

Quarrix_Android::Json Quarrix_Android::builtInParameters() {
    using engine::Config;
    const double now = nowSeconds();
    Json p = Json::object();
    p["testMode"] = true;
    p["assetPrefix"] = "Android/";
    p["bundlePrefix"] = "Android/assets/bundles/";
    p["particlePrefix"] = "particles/";
    p["localization_url"] = "en_RAW.xml";
    p["preferredLocale"] = "zh_TW";
    // The back end: the data client, unless a remoting gateway is chosen
    // (Config::REMOTING_APP_URL); without a data-service setting the blobs
    // stay on the device files.
    const bool remoting = !Config::REMOTING_APP_URL.empty();
    if (!remoting) p["corvane"] = true;
    if (!remoting && !Config::DATA_SERVICE_URL.empty()) {
        p["cv_services_url"] = Config::DATA_SERVICE_URL;
        p["mqs_url"] = Config::META_QUERY_URL.empty() ? Config::DATA_SERVICE_URL : Config::META_QUERY_URL;
    }
    p["app_url"] = remoting                          ? Config::REMOTING_APP_URL
                   : !Config::MOBILE_APP_URL.empty() ? Config::MOBILE_APP_URL
                                                     : Defines::appUrl;
    p["cms_rest_url"] = "cms_rest_url=" + Config::DEV_SETTINGS_URL;
    p["assetIndex_url"] = Config::DEV_ASSET_BASE_URL + "/assets/indexes/index_1602";
    p["asset_url"] = Config::DEV_ASSET_BASE_URL + "/assets/";
    p["local_debug"] = false;
    p["skipFacebook"] = true;
    p["forceUncached"] = false;
    // The one-time social-login values are left empty: nothing reads them.
    p["qtrackUrlVars"] = "_c=android,isOuterIframe=1,state=,code=";
    p["content_url"] = "gameSettings.json";
    p["serverTime"] = now;
    p["telvikSessionKey"] = false;
    for (const char* k : {"telvikDebug", "telvikSession", "telvikFPS", "telvikWait", "telvikWF", "telvikGPI"})
        p[k] = false;
    p["telvikSampleRate"] = 0;
    // A developer run may draw the performance overlay (QRX_TELVIK_DEBUG=1):
    // it measures and traces, and with no report kind asked for sends nothing.
    if (const char* v = std::getenv("QRX_TELVIK_DEBUG"); v && std::string(v) == "1") {
        p["telvikSessionKey"] = Config::DEV_TELVIK_SESSION_KEY;
        p["telvikDebug"] = "true";
    }
    p["skipFtue"] = true;
    p["disableACO"] = true;
    p["hardware_ac"] = 1;
    return p;
}

void Quarrix_Android::onAddedToStage() {
    TestWatch::HookStage(stage());
    parameters = builtInParameters();
    selectLocalizedFile();
    engine::Config::IOS_MODE = true;
    auto* st = stage();
    const int w = st ? st->stageWidth() : static_cast<int>(Defines::fullScreenWidth);
    const int h = st ? st->stageHeight() : static_cast<int>(Defines::fullScreenHeight);
    const ScreenClass screen = ScreenClass::of(w, h);
    screen.apply();
    if (screen.tall())
        GameEmbedsFactory::setInstance<GameEmbedsFactory_1280x720>();
    else
        GameEmbedsFactory::setInstance<GameEmbedsFactory_800x480>();
    EmbeddedArt::assetsClass() = {GameEmbedsFactory::getInstance().assetEmbeds()};
    Quarrix_mobile::onAddedToStage();
    // The developer watch, the local data manager and the picture preloading
    // arrive with their subsystems.
    if (st)
        m_keyConn =
            st->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onKeyBoardDown(e); });
}

bool Quarrix_Android::roundRunning() {
    return Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STARTED;
}

void Quarrix_Android::onKeyBoardDown(platform::Event& e) {
    if (!Global::initComplete || !Global::localizer) return;
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
    if (!key) return;
    if (key->keyCode == platform::Keyboard::SEARCH || key->keyCode == platform::Keyboard::MENU) {
        e.stopImmediatePropagation();
        e.preventDefault();
        return;
    }
    if (key->keyCode != platform::Keyboard::BACK) return;
    e.stopImmediatePropagation();
    e.preventDefault();
    auto& dialogs = NativeDialogManager::getInstance();
    // One quit dialog at a time: a second would answer for the paused round
    // while the first still shows.
    if (m_quitDialog && dialogs.isPending(m_quitDialog)) return;
    if (roundRunning() && !GemBoxModel::pauseGame) {
        m_pauseGameByNativeDialog = true;
        platform::Tween::pauseAll();
        if (m_gpuLayer) m_gpuLayer->stop();
        SoundManager::mute();
        Sounds::stopAnyLoopingSounds();
        // The round clock stops too: the quit dialog must not cost the
        // player seconds of the round.
        GemBoxModel::pauseGame = true;
    }
    dialogs.setHandler([this] { onQuitGame(); }, [this] { onQuitGameCancel(); });
    m_quitDialog = dialogs.showTwoButtonDialog(QLocalization::QLoc::t("Dialogs", "QuitGame_Title"),
                                               QLocalization::QLoc::t("Dialogs", "QuitGame_Content"));
}

void Quarrix_Android::onQuitGame() {
    m_quitDialog = 0;
    platform::Event exiting(platform::Event::EXITING);
    if (auto* st = stage()) st->dispatchEvent(exiting);
    Game::wiring().exitApplication();
}

void Quarrix_Android::onQuitGameCancel() {
    m_quitDialog = 0;
    if (!m_pauseGameByNativeDialog) return;
    if (!roundRunning()) {
        // The round ended meanwhile: nothing to resume, but the board must
        // not stay paused for the next one.
        m_pauseGameByNativeDialog = false;
        GemBoxModel::pauseGame = false;
        platform::Tween::resumeAll();
        if (m_gpuLayer) m_gpuLayer->start();
        return;
    }
    m_pauseGameByNativeDialog = false;
    GemBoxModel::pauseGame = false;
    platform::Tween::resumeAll();
    if (m_gpuLayer) m_gpuLayer->start();
    SoundManager::unmute();
    Sounds::setSoundManagerSFX();
}

void Quarrix_Android::onAppActive() {
    if (m_isActive) return;
    m_isActive = true;
    Quarrix_mobile::onAppActive();
    if (!GemBoxModel::pauseGame) {
        Sounds::setSoundManagerMusic();
        Sounds::setSoundManagerSFX();
    }
}

void Quarrix_Android::onAppDeactive() {
    if (!m_isActive) return;
    m_isActive = false;
    Quarrix_mobile::onAppDeactive();
    SoundManager::mute();
    Sounds::stopAnyLoopingSounds();
}

}  // namespace qrx
