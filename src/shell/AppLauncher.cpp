#include "shell/AppLauncher.h"

#include <cstdlib>
#include <filesystem>

#include "Engine/Config.h"
#include "Engine/Device/Capabilities.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/McHome.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "config/ScreenClass.h"
#include "platform/core/ErrorSink.h"
#include "platform/display/Font.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/runtime/PageBridge.h"
#include "shell/Game.h"
#include "shell/GameEmbedsFactory.h"
#include "shell/Game_mobile.h"
#include "shell/Quarrix_Android.h"
#include "shell/WireGame.h"

namespace qrx {

namespace fs = std::filesystem;

std::optional<std::string> AppLauncher::deviceLanguageOf(const std::string& locale) {
    if (!engine::LaunchParamCheck::isShippedLocale(locale)) return std::nullopt;
    if (locale == "zh_TW") return "zh-TW";
    if (locale == "nb_NO") return "no";
    return locale.substr(0, 2);
}

std::string AppLauncher::deviceLanguageOfEnvironment(const char* lang) {
    if (!lang || !*lang) return "en";
    std::string s(lang);
    s = s.substr(0, s.find_first_of(".@"));
    if (auto code = deviceLanguageOf(s)) return *code;
    const std::string part = s.substr(0, s.find('_'));
    return part.size() == 2 ? part : "en";
}

std::optional<AppLauncher::Edition> AppLauncher::editionNamed(const std::string& name) {
    if (name == "phone") return Edition::Phone;
    if (name == "web") return Edition::Web;
    return std::nullopt;
}

platform::Status AppLauncher::startWeb(AppLauncher& app, const Options& options) {
    app.m_edition = Edition::Web;
    auto* stage = app.m_stage.get();
    // The edition keeps its own saved games beside the phone's.
    platform::File::setStorageRoot(platform::File::storageRoot() / "web");
    // The page: its settings, its player and the launch parameters it hands the game.
    std::string settings = options.hostPageSettings;
    if (settings.empty())
        if (const char* env = std::getenv("QRX_HOST_PAGE_SETTINGS"); env && *env) settings = env;
    auto page = SimulatedHostPage::install(settings, *stage, options.pageDialogsInWindow);
    if (!page) return page.error();
    // The browser takes its language from the page: --locale is the page's choice.
    if (options.locale) {
        auto& launch = page.value()->mutableSettings()["launchParameters"];
        if (!launch.is_object()) launch = nlohmann::ordered_json::object();
        launch["preferredLocale"] = *options.locale;
        launch["localization_url"] = *options.locale + ".xml";
    }
    engine::BaseGame::setLoaderParameters(page.value()->launchParameters());
    // The page's player is a real one (no local debug), its art the package's.
    Global::packageAssets = true;
    // A browser on a desktop: the stage is the page's 760 x 600 frame, the
    // art the package's small class at its own scale.
    engine::Capabilities caps = engine::Capabilities::current();
    caps.os = "Linux";
    engine::Capabilities::setCurrent(caps);
    Defines::fullScreenWidth = static_cast<uint32_t>(stage->stageWidth());
    Defines::fullScreenHeight = static_cast<uint32_t>(stage->stageHeight());
    Defines::appVersion = "v1.1.3";
    Defines::IsRunOnDevice = false;
    Defines::deviceType = "Web";
    Defines::platformOS = caps.os;
    ScreenClass::of(480, 800).apply();
    Defines::scaleXY = 1;
    GameEmbedsFactory::setInstance<GameEmbedsFactory_800x480>();
    EmbeddedArt::assetsClass() = {GameEmbedsFactory::getInstance().assetEmbeds()};
    engine::Config::IOS_MODE = false;
    wireGame(stage, WireEdition::Web);
    app.m_web = std::make_shared<Game>();
    stage->addChild(app.m_web);
    engine::LocalDataManager::INIT();
    engine::LocalDataManager::getInstance().watchStage(*stage);
    UnattendedRun::Options ro;
    ro.rounds = options.rounds;
    ro.autoplay = false;
    app.m_rounds = UnattendedRun::start(*stage, ro);
    return {};
}

std::string AppLauncher::findPackageNear(const std::string& binaryPath) {
    std::error_code ec;
    for (fs::path p = fs::path(binaryPath).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "package/Android/assets/textures", ec)) return (p / "package").string();
    return {};
}

platform::Result<std::unique_ptr<AppLauncher>> AppLauncher::start(const std::shared_ptr<platform::Stage>& stage,
                                                                  const Options& options) {
    std::error_code ec;
    if (options.packageDir.empty() || !fs::exists(fs::path(options.packageDir) / "Android/assets/textures", ec))
        return platform::Error{-1, "no application package at '" + options.packageDir + "'"};
    std::unique_ptr<AppLauncher> app(new AppLauncher());
    app->m_stage = stage;
    // The first launch writes a dozen small files, each synced with its
    // folder: together, after the board is shown, the player does not wait
    // for the disk.
    if (!platform::File::holdingWrites()) {
        platform::File::holdWrites();
        app->m_holding = true;
        app->m_holdUntil = std::chrono::steady_clock::now() + options.maxWriteHold;
        app->m_frame =
            stage->addEventListener(platform::Event::ENTER_FRAME, [a = app.get()](platform::Event&) { a->onFrame(); });
    }
    platform::NetworkPump::getInstance().setBaseDirectory(options.packageDir);
    // The package's own faces first, wherever the package was moved.
    platform::Font::setFontsDir((fs::path(options.packageDir) / "assets/fonts").string());

    // The device: an Android phone with the stage's screen.
    engine::Capabilities caps = engine::Capabilities::current();
    caps.screenResolutionX = stage->stageWidth();
    caps.screenResolutionY = stage->stageHeight();
    if (options.locale) {
        auto code = deviceLanguageOf(*options.locale);
        if (!code) return platform::Error{-1, "not a shipped locale: " + *options.locale};
        caps.language = *code;
    }
    engine::Capabilities::setCurrent(caps);

    if (options.edition == Edition::Web) {
        if (auto s = startWeb(*app, options); !s) return s.error();
        return app;
    }
    UnattendedRun::prepare();
    Game_mobile::setRootFactory([](std::optional<nlohmann::ordered_json> params) {
        return std::make_shared<Quarrix_Android>(std::move(params));
    });
    app->m_entry = std::make_shared<Game_mobile>();
    stage->addChild(app->m_entry);
    UnattendedRun::Options ro;
    ro.rounds = options.rounds;
    ro.autoplay = options.autoplay;
    app->m_rounds = UnattendedRun::start(*stage, ro);
    return app;
}

void AppLauncher::onFrame() {
    if (!m_holding) return;
    // Bounded: a player on the first screen may start buying or playing
    // before any board is drawn.
    const bool board = boardShown();
    if ((m_boardSeen && board) || std::chrono::steady_clock::now() >= m_holdUntil) {
        commitWrites();
        return;
    }
    // Seen here, drawn by this frame's GPU turn: written on the next.
    m_boardSeen = board;
}

void AppLauncher::commitWrites() {
    if (!m_holding) return;
    m_holding = false;
    m_frame.disconnect();
    if (auto s = platform::File::commitHeldWrites(); !s)
        platform::ErrorSink::report("AppLauncher", "start-up writes: " + s.error().message);
}

AppLauncher::~AppLauncher() {
    commitWrites();
    m_rounds.reset();
    if (m_web && m_stage) m_stage->removeChild(m_web.get());
    m_web.reset();
    if (m_edition == Edition::Web) platform::PageBridge::uninstall();
    if (m_entry && m_stage) {
        if (auto root = m_entry->root()) m_stage->removeChild(root.get());
        m_stage->removeChild(m_entry.get());
    }
}

namespace {
/// On its stage, and neither it nor any parent hidden (either tree).
template <class Node>
bool showing(const Node* o) {
    if (!o || !o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}
}  // namespace

bool AppLauncher::homeShown() const {
    const auto* ui = Global::ui.get();
    const auto* home = ui ? ui->homePage().get() : nullptr;
    if (!home) return false;
    if (m_edition == Edition::Web) return home->isShown();
    // The phone's home: one of its screens up, with no round under way.
    const auto* phone = McHome_iOS_iPhone::installed();
    const GameBoard* s = scene();
    if (!phone || !s || !s->built() || s->gemBox() || !showing<platform::DisplayObject>(phone)) return false;
    const std::string& state = phone->uiState();
    return state == McHome_iOS_iPhone::UI_STATE_HOMESCREEN || state == McHome_iOS_iPhone::UI_STATE_LEADERBOARD ||
           state == McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION;
}

bool AppLauncher::boardShown() const {
    // Started is not yet drawn: the round's gems come in once its entrance is
    // over (until then its scene shows the dirt alone, or the loading screen).
    const GameBoard* s = scene();
    return s && s->built() && s->gemBox() && s->GameState() == GameBoard::GAME_STARTED &&
           !GemBoxState::inInitializing && showing<platform::gpu::DisplayObject>(s);
}

GameBoard* AppLauncher::scene() const { return Global::gameBoard; }

Quarrix_Android* AppLauncher::root() const {
    return m_entry ? dynamic_cast<Quarrix_Android*>(m_entry->root().get()) : nullptr;
}

}  // namespace qrx
