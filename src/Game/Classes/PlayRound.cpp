#include "Game/Classes/PlayRound.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClassRegistry.h"
#include "Defines.h"
#include "Engine/BaseGame.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/QEngineOptions.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Classes/SceneArt.h"
#include "Game/Classes/SceneClasses.h"
#include "Game/Classes/SceneRoundServices.h"
#include "Game/Classes/SceneServices.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Models/UserData.h"
#include "Game/Sounds/Sounds.h"
#include "GameClassFactory.h"
#include "GameClassFactory_Android.h"
#include "GameConfig.h"
#include "Game_mobile.h"
#include "Global.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

void PlayRound::setScreenFacts(int w, int h) {
    Defines::fullScreenWidth = static_cast<uint32_t>(std::min(w, h));
    Defines::fullScreenHeight = static_cast<uint32_t>(std::max(w, h));
    const double W = Defines::fullScreenWidth, H = Defines::fullScreenHeight;
    const bool big = W >= 720;
    Defines::Offset_Ratio = big ? 2.25 : 1.5;
    Defines::Display_Suffix = big ? "-1280x720" : "-800x480";
    Defines::scaleXY = W / (320 * Defines::Offset_Ratio);
    Defines::is_IPhone5 = H / W >= 1136.0 / 640.0;
    // The entry class, when on the stage, has named the device already.
    if (Defines::deviceType.empty()) Defines::deviceType = "Android";
}

void PlayRound::useBareEngineRoot() {
    // The phones always use the data client (device files alone without a service address).
    engine::BaseGame::setLoaderParameters(engine::BaseGame::Json{{"corvane", "1"}});
    Game_mobile::setRootFactory([](std::optional<engine::BaseGame::Json> params) {
        auto options = std::make_shared<engine::QEngineOptions>();
        // The player's model action, waiting only for the back-end client:
        // the content the full start-up would load first is made here.
        options->modelInit = [] {
            return std::make_shared<GameModelInit>(std::vector<std::string>{engine::CorvaneInit::INIT_ID});
        };
        return std::make_shared<engine::BaseGame>(std::move(params), options);
    });
}

platform::Result<std::unique_ptr<PlayRound>> PlayRound::start(platform::Stage& stage, const Options& options) {
    std::unique_ptr<PlayRound> pr(new PlayRound());
    pr->m_options = options;
    setScreenFacts(stage.stageWidth(), stage.stageHeight());
    Global::stage = &stage;
    Global::gameMode = Global::GAME_MODE_SOFTWARE;
    StageEvents::scaleXY() = Defines::scaleXY;

    if (!GameClassFactory::hasInstance()) GameClassFactory::setInstance<GameClassFactory_Android>();
    registerBoardClasses(ClassRegistry::instance());
    registerSceneClasses(ClassRegistry::instance());

    std::ifstream in(options.configPath, std::ios::binary);
    if (!in) return platform::Error{-1, "cannot read " + options.configPath};
    std::stringstream ss;
    ss << in.rdbuf();
    GameConfig reader;
    auto status = reader.loadConfigWithText(ss.str());
    if (!status.ok()) return status.error();

    const std::string tex = options.generatedDir + "/textures";
    for (const char* base : {"bgTexture", "effectTextureNoHA1", "effectTextureNoHA2", "gridTexture", "sceneTexture"})
        if (std::filesystem::exists(tex + "/" + base + Defines::Display_Suffix + ".png"))
            (void)SceneArt::loadAtlas(tex, base, Defines::Display_Suffix);
    // The HUD's texts: the player's locale from the shipped files, next to the configuration's folder.
    if (!Global::localizer) {
        const auto assets = std::filesystem::path(options.configPath).parent_path().parent_path();
        pr->m_locale = std::make_unique<LocalizationInit>(Global::preferredLocale + ".xml", assets.string());
        pr->m_locale->execute();
    }
    Sounds::initSoundAssets(Sounds::loadBundleFromDir(options.generatedDir + "/sounds", Sounds::fullBundleIds()));
    // The toolkit's stage, fonts, art kinds and dialog art, before any dialog is built.
    DialogArtSetup::install(stage, Global::preferredLocale, options.generatedDir + "/rad_kalith_dialog");
    BoardServices::install(std::make_shared<SceneServices>());
    RoundServices::install(std::make_shared<SceneRoundServices>());
    // No store yet: every extra-time offer counts as not shown.
    ExtraTimeOffers::install(std::make_shared<ExtraTimeOffers>());

    // The board takes the stage's frames and presses.
    pr->m_conns += stage.addEventListener(platform::Event::ENTER_FRAME, [self = pr.get()](platform::Event&) {
        StageEvents::frame().dispatch();
        // The phone scene builds once the start-up actions complete,
        // which may be frames after the GPU layer made it.
        if (!self->m_ready && self->scene() && self->scene()->built()) {
            self->m_ready = true;
            self->onSceneReady();
        }
    });
    pr->m_conns += stage.addEventListener(platform::MouseEvent::MOUSE_DOWN, [](platform::Event& e) {
        if (auto* m = dynamic_cast<platform::MouseEvent*>(&e)) StageEvents::press().dispatch(m->stageX, m->stageY);
    });

    // The blob definitions come from the configuration's blob settings.
    if (!engine::ContentManager::getInstance()) {
        auto content = engine::ContentManager::create<GameContentManager>();
        content->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
    }
    if (!engine::GlobalEngine::initializationManager)
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
    // The phone build's storage callbacks, after the back-end client's action.
    engine::GlobalEngine::initializationManager->add(std::make_shared<CorvaneStubInit_mobile>());
    pr->m_layer = std::make_unique<gpu::GpuLayer>(
        [] { return GameClassFactory::getInstance().createInstanceByName<gpu::DisplayObject>("GameBoard"); },
        stage.stageWidth(), stage.stageHeight());
    pr->m_layer->stage().setColor(0x1A120C);
    pr->m_conns += pr->m_layer->addEventListener(gpu::GpuLayer::ROOT_CREATED, [](platform::Event&) {
        // The start-up actions run now; the phone scene builds itself once
        // they complete.
        engine::GlobalEngine::initializationManager->execute();
    });
    pr->m_layer->start();
    return pr;
}

PlayRound::~PlayRound() {
    BoardServices::install(nullptr);
    RoundServices::install(nullptr);
    ExtraTimeOffers::install(nullptr);
    StageEvents::frame().removeAll();
    Global::stage = nullptr;
}

GameBoard* PlayRound::scene() const { return Global::gameBoard; }

void PlayRound::onSceneReady() {
    auto* board = scene();
    if (!board) return;
    m_state = board->addEventListener(GameEvent::GAME_STATE_CHANGE, [this](platform::Event&) {
        auto* b = scene();
        if (!b) return;
        // The HUD controller ends the round (the way back, rewards, the
        // bookkeeping); the next round starts a while after the stop.
        if (b->GameState() == GameBoard::GAME_OVER) {
            // The first-time tutorial would end here and mark the player as
            // no longer new; without it a new player's start would put the
            // starting values back on every launch.
            if (auto* blob = Player::blob(); blob && blob->is_new) {
                blob->setIsNew(false);
                if (Global::player) Global::player->triggerSave();
            }
        } else if (b->GameState() == GameBoard::GAME_STOPPED) {
            if (m_options.rounds == 0 || m_started < m_options.rounds)
                platform::Tween::delayedCall(m_options.pause, [this] { beginRound(); });
        }
    });
    beginRound();
}

void PlayRound::beginRound() {
    auto* b = scene();
    if (!b) return;
    ++m_started;
    // What power-up selection takes before a round. The loop plays on when
    // the energy runs out, as there is no screen yet to wait on.
    RoundRewards::startRound();
    b->setGameState(GameBoard::GAME_STARTED);
    b->startGame();
}

}  // namespace qrx
