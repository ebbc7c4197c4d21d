#include "shell/WireGame.h"

#include "Game/Bundles/SoundBundle.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Classes/GameBoard_mobile.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/SceneRoundServices.h"
#include "Game/Classes/SceneServices.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/HomeClasses.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/Guide/GuideWiring.h"
#include "Game/Init/StartupActionTable.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PlayerProfile.h"
#include "Game/Managers/SavedData.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/WebDebug.h"
#include "Game/Utils/DelayedAssetLoader_mobile.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Hook.h"
#include "shell/Quarrix_mobile.h"

namespace qrx {

namespace {

Player* player() { return Global::player.get(); }

/// What the phone shell reads of the player, the social layer and the scene.
void wireShell() {
    auto& h = Quarrix_mobile::hooks();
    h.playerUpdate = [] {
        if (auto* p = player()) p->update();
    };
    h.updateEnergyTimer = [] {
        if (auto* p = player()) p->updateEnergyTimer();
    };
    h.stopEnergyTimer = [] {
        if (auto* p = player()) p->stopEnergyTimer();
    };
    h.playerStats = [] {
        Quarrix_mobile::PlayerStats s;
        auto* p = player();
        if (!p) return s;
        s.kaliths = p->xp();
        s.coins = p->gold();
        s.energy = p->energy();
        s.cash = p->cash();
        s.treasure1 = p->collections.getCollectableCount("treasure1");
        s.level = p->level();
        auto& board = LeaderBoardManager::getInstance();
        s.score = board.myScore();
        s.rank = board.getMyRankByScore();
        return s;
    };
    h.playerOption = [](const std::string& key) {
        auto* p = player();
        return p && p->getOption(key);
    };
    h.socialLoggedIn = [] { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; };
    h.userIsNew = [] { return GameModelManager::userIsNew(); };
    h.tutorialOver = [] { return ScreenServices::get().tutorialSection() == ScreenServices::SECTION_OVER; };
    h.showPauseDialog = [] {
        if (auto* board = dynamic_cast<GameBoard_iOS_iPhone*>(Global::gameBoard)) board->showPauseDialog();
    };
    GameBoard_mobile::phoneHooks().openPausePanel = [](const std::string& name) { RoundScreens::openPausePanel(name); };
}

/// The board's neighbours in the running game and the slots the scene and
/// the loaders call through.
void wireScene() {
    // The scene's effects, sounds and round flow. No store yet: no extra-time
    // offer is shown.
    BoardServices::install(std::make_shared<SceneServices>());
    RoundServices::install(std::make_shared<SceneRoundServices>());
    ExtraTimeOffers::install(std::make_shared<ExtraTimeOffers>());
    // Texts on the scene come from the localiser.
    AwardTimeEffect::setTextSource([](const std::string& key, int num) {
        QLocalization::LocMap values{{"num", QLocalization::LocValue(num)}};
        return QLocalization::QLoc::t("Main", key, &values);
    });
    // The phone scene runs the second phase once the first completes.
    GameBoard_mobile::deferredActions() = [] {
        std::vector<std::shared_ptr<engine::InitializationAction>> out;
        for (const char* id : {"DelayedAssetsInit_delay", "EmbeddedArtInit_delay", "UIDialogsInit_delay"})
            if (auto a = StartupActionTable::make(id)) out.push_back(a);
        return out;
    };
    DelayedAssetLoader_mobile::onSoundBundle = [](const SoundBundle& b) {
        Sounds::initSoundAssets(Sounds::loadBundleFromDir(b.directory(), b.ids()));
    };
    // The configuration's "EnableConsoleLog" switches the page console.
    GameConfig::consoleLogSwitch = [](double n) { WebDebug::setConfig(n); };
}

}  // namespace

void wireGame(platform::Stage* stage) {
    // The saved data first: the root's start-up asks for the model manager.
    SavedData::install();
    PlayerProfile::install();
    wireShell();
    wireScene();
    HomeClasses::wire();
    GuideWiring::wire();
    RoundScreens::install(stage);
}

std::vector<std::string> wiringStandIns() { return platform::HookRegistry::standIns(); }

}  // namespace qrx
