#include "shell/Quarrix_mobile.h"

#include <cmath>
#include <map>

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/StartupActionTable.h"
#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "Game/Test/TestCodes.h"
#include "Game/Utils/DateTimeUtil.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/ByteArray.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
TrackManager& track() { return TrackManager::getInstance(); }
/// A player value as a counter value: not-a-number (no player data) and
/// infinities count as 0.
int64_t counted(double value) { return engine::Utilities::toInt64Checked(value); }
}  // namespace

Quarrix_mobile::Hooks& Quarrix_mobile::hooks() {
    static Hooks h;
    static const platform::ProcessResetHook hook([] { hooks() = Hooks(); });
    return h;
}

Quarrix_mobile::Quarrix_mobile(std::optional<Json> params, std::shared_ptr<engine::QEngineOptions> options)
    : Game(std::move(params), std::move(options)) {
    // On a device: the native-extension kit opens, stubs off, with the app id.
    // The compressed-texture switch of a device stays off: this runtime has
    // no compressed GPU texture format, so the atlases are PNG pictures that
    // the load queue fetches and decodes.
    if (Defines::IsRunOnDevice) NativeServices::startKit();
}

Quarrix_mobile::~Quarrix_mobile() {
    if (m_energyResync) platform::clearTimeout(m_energyResync);
}

double Quarrix_mobile::nowSeconds() { return DateTimeUtil::nowSeconds(); }

void Quarrix_mobile::init() {
    auto* st = stage();
    if (st) {
        st->setScaleMode(platform::StageScaleMode::NO_SCALE);
        st->setAlign(platform::StageAlign::TOP_LEFT);
    }
    // The preloader covers the screen until start-up phase 1 has completed;
    // the dialogs built meanwhile go in just below it. The GPU layer shows
    // the board scene; the game's start-up waits for its first context.
    if (!getChildByName(UI::PRELOADER_LAYER_NAME)) {
        auto preloader = std::make_shared<Preloader_iOS_iPhone>();
        preloader->setName(UI::PRELOADER_LAYER_NAME);
        addChild(preloader);
    }
    if (!m_gpuLayer) {
        m_gpuLayer = std::make_unique<platform::gpu::GpuLayer>(
            [] {
                return GameClassFactory::getInstance().createInstanceByName<platform::gpu::DisplayObject>("GameBoard");
            },
            static_cast<int>(Defines::fullScreenWidth), static_cast<int>(Defines::fullScreenHeight));
        Global::gameGpuLayer = m_gpuLayer.get();
        m_gpuLayer->stage().setColor(0x1A120C);
    }
    m_gpuLayer->multitouchEnabled = true;
    m_gpuLayer->setHandleLostContext(true);
    m_gpuLayer->simulateMultitouch = false;
    m_gpuLayer->enableErrorChecking = false;
    m_gpuLayer->showStats = Defines::showStats;
    m_contextConn = m_gpuLayer->addEventListener(platform::gpu::GpuLayer::CONTEXT3D_CREATE,
                                                 [this](platform::Event&) { onContextCreated(); });
    m_gpuLayer->start();
}

void Quarrix_mobile::onContextCreated() {
    if (m_contextAlreadyCreated) {
        m_gpuLayer->start();
        return;
    }
    m_contextAlreadyCreated = true;
    if (auto* st = stage()) {
        m_appConns += st->addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) { onAppActive(); });
        m_appConns += st->addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) { onAppDeactive(); });
    }
    Game::init();
}

void Quarrix_mobile::startInitManager(int mode) {
    // Shares "CorvaneInit" with the engine's action, which completes in the
    // first pass before the walk reaches this one.
    if (auto a = StartupActionTable::make(StartupActionTable::STORAGE_CALLBACKS))
        engine::GlobalEngine::initializationManager->add(a);
    Game::startInitManager(mode);
    // Identity: the anonymous road while no user id is stored, else the
    // social login; then the app store, whose completed purchases are
    // credited from now on (kept ones of an earlier run too).
    NativeServices::identify();
    IAPManager::getInstance().init();
    BuySuitableProductManager::getInstance();
}

void Quarrix_mobile::onAllInitComplete(platform::Event& e) {
    if (Defines::IsRunOnDevice && !Defines::isPaid) {
        const std::string& os = engine::Capabilities::current().os;
        for (const char* old : {"iPhone1", "iPhone2", "iPod1", "iPod2", "iPod3", "iPod4", "iPad1"})
            if (os.find(old) != std::string::npos) {
                NativeDialogManager::getInstance().showOneButtonDialog(
                    "", QLocalization::QLoc::t("Dialogs", "UI_Dialog_NotSupported"));
                break;
            }
    }
    Game::onAllInitComplete(e);
    Global::initComplete = true;
    StatsTrackingManager::instance().onStartSession();
    hooks().playerUpdate();
    recordLaunchStats();
    NativeServices::onInitComplete();
    IAPManager::getInstance().loadProducts();
    // The social session, then last week's result, the trophies and the
    // week's board for a returning player.
    FacebookManager::getInstance().autoLogin();
    if (!hooks().userIsNew()) {
        ResultPageManager::CHECK();
        TrophyManager::CHECK();
        LeaderBoardManager::SYNC_ON_APP_ACTIVE();
    }
}

std::string Quarrix_mobile::languageCode(const std::string& locale) {
    static const std::map<std::string, std::string> codes = {
        {"en_US", "en"}, {"de_DE", "de"}, {"es_ES", "es"},   {"fr_FR", "fr"}, {"it_IT", "it"},
        {"ja_JP", "ja"}, {"ko_KR", "ko"}, {"zh_CN", "zchn"}, {"zh_TW", "zh"}, {"nb_NO", "nb"},
        {"da_DK", "da"}, {"sv_SE", "sv"}, {"pt_BR", "pt"},   {"tr_TR", "tr"}};
    auto it = codes.find(locale);
    return it == codes.end() ? "en" : it->second;
}

void Quarrix_mobile::recordLaunchStats() {
    track().count("sku", Defines::appVersion, Defines::deviceType, "", Defines::platformOS);
    track().associate("device_launch", "", Defines::appVersion, Defines::platformOS, Defines::deviceType);
    const std::string locale = engine::GlobalEngine::hasFlashVar("preferredLocale")
                                   ? engine::GlobalEngine::getFlashVar("preferredLocale").get<std::string>()
                                   : Global::preferredLocale;
    track().demographic({"", "", "", "", "", "", locale});
    // The last reported locale, stored as a length-prefixed UTF-8 text. Only
    // a hint for the report: lost to a power cut, the next start reports the
    // locale as first seen, so it is written without syncs.
    bool changed = false;
    bool first = true;
    auto file = platform::File::applicationStorageDirectory().resolvePath(LANGUAGE_FILE);
    if (file) {
        if (auto bytes = file.value().read(); bytes && !bytes.value().empty()) {
            try {
                platform::ByteArray stored(bytes.value());
                const std::string previous = stored.readUTF();
                first = false;
                changed = previous != locale;
            } catch (const std::exception&) {
                first = true;  // unreadable: written again below
            }
        }
        if (first || changed) {
            platform::ByteArray out;
            out.writeUTF(locale);
            (void)file.value().write(out.bytes(), platform::File::Sync::ProcessOnly);
        }
    }
    track().language(languageCode(locale), changed);
}

void Quarrix_mobile::recordActiveStats(double previousStart) {
    const double d = Global::startSessionTime - previousStart;
    auto& h = hooks();
    if (d >= 14400) {
        const PlayerStats p = h.playerStats();
        const std::pair<const char*, double> balances[] = {
            {"kaliths", p.kaliths},     {"coins", p.coins}, {"energy", p.energy}, {"cash", p.cash},
            {"treasure1", p.treasure1}, {"score", p.score}, {"rank", p.rank}};
        for (const auto& [kingdom, value] : balances)
            track().count("start_session", kingdom, "", "", "", "", counted(value));
    }
    if (d >= 86400) {
        track().count("start_session", "fb_login", h.socialLoggedIn() ? "facebook" : "anonymous");
        const std::pair<const char*, const char*> settings[] = {{"notif_energy_enable", Defines::FULL_ENERGY_KEY},
                                                                {"notif_reminder_enable", Defines::KALITH_REMINDER_KEY},
                                                                {"notif_tournament_enable", Defines::TOURNAMENT_KEY},
                                                                {"notif_friends_enable", Defines::FRIENDS_KEY},
                                                                {"notif_newfeature_enable", Defines::NEW_FEATURES_KEY}};
        for (auto& [name, key] : settings)
            track().count("start_session", "settings", name, h.playerOption(key) ? "on" : "off");
        if (h.socialLoggedIn())
            if (const auto friends = h.appFriends())
                track().count("start_session", "app_friends", "", "", "", "", *friends);
    }
}

void Quarrix_mobile::onAppActive() {
    Global::stageClickedTime = nowSeconds();
    if (Global::launchMode == Global::DIRECT_LAUNCH) track().visit("DIRECT", "", true);
    if (!Global::initComplete) {
        NativeServices::onActivate();  // the notification cancel
        return;
    }
    const double previous = Global::startSessionTime;
    Global::startSessionTime = nowSeconds();
    Global::startSessionTimeFormat = DateTimeUtil::formatString();
    Global::sessionRound = 0;
    recordActiveStats(previous);
    // The notification cancel, then the survey address and the update check.
    NativeServices::onActivate();
    FacebookManager::getInstance().onAppActive();
    ResultPageManager::CHECK();
    TrophyManager::CHECK();
    LeaderBoardManager::SYNC_ON_APP_ACTIVE();
    TestCodes::activeTest();
    if (m_energyResync) platform::clearTimeout(m_energyResync);
    m_energyResync = platform::setTimeout(
        [this] {
            m_energyResync = 0;
            hooks().updateEnergyTimer();
        },
        ENERGY_RESYNC_DELAY_MS);
    track().associate("device_start", "", Defines::appVersion, Defines::platformOS, Defines::deviceType);
}

void Quarrix_mobile::onAppDeactive() {
    NativeServices::onDeactivate();
    auto& h = hooks();
    GameBoard* board = Global::gameBoard;
    if (board && board->GameState() == GameBoard::GAME_STARTED && !GemBoxModel::pauseGame && !h.userIsNew() &&
        h.tutorialOver())
        h.showPauseDialog();
    // A re-sync still pending would start the energy timer again after it
    // is stopped here.
    if (m_energyResync) {
        platform::clearTimeout(m_energyResync);
        m_energyResync = 0;
    }
    if (Global::initComplete) h.stopEnergyTimer();
    Global::endSessionTime = nowSeconds();
    Global::endSessionTimeFormat = DateTimeUtil::formatString();
    if (Global::initComplete)
        track().count("session_end", std::to_string(counted(h.playerStats().level)),
                      std::to_string(counted(Global::endSessionTime - Global::startSessionTime)),
                      std::to_string(Global::sessionRound), Global::startSessionTimeFormat);
    Global::launchMode = Global::DIRECT_LAUNCH;
}

void Quarrix_mobile::selectLocalizedFile() {
    static const std::map<std::string, std::string> locales = {
        {"fr", "fr_FR"}, {"de", "de_DE"}, {"it", "it_IT"}, {"es", "es_ES"}, {"pt", "pt_BR"}, {"zh-TW", "zh_TW"},
        {"ja", "ja_JP"}, {"ko", "ko_KR"}, {"tr", "tr_TR"}, {"no", "nb_NO"}, {"da", "da_DK"}, {"sv", "sv_SE"}};
    auto it = locales.find(engine::Capabilities::current().language);
    const std::string locale = it == locales.end() ? "en_US" : it->second;
    if (!parameters || !parameters->is_object()) parameters = Json::object();
    (*parameters)["preferredLocale"] = locale;
    (*parameters)["localization_url"] = locale + ".xml";
    Defines::DeviceLanguage = locale;
}

}  // namespace qrx
