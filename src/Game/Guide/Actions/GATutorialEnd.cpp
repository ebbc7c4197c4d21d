/*
 * Runs the steps that end the tutorial or decide how it starts, each action doing its work in one
 * update and then calling removeState(). Both end actions clear the new-player mark, restore the
 * round settings and reset the popup scheduler through the shared helpers, and they leave their
 * result in Global flags read elsewhere. The plain end also builds a home page and resets the
 * board, while the phone end keeps its page, counts the round and reports completion. The skip
 * action picks between the first screen and an immediate tutorial start.
 */
#include "Game/Guide/Actions/GATutorialEnd.h"

#include "Engine/Model/ModelManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PaidAward/PaidAwardDialog_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/McHome.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/time/Scheduler.h"

namespace qrx {

// Returns false before changing anything when there is no user record. The plain end builds its
// home page only on true; the phone end ignores the result.
bool GATutorialEnd::clearNewPlayerMark() {
    auto blob = GameModelManager::loggedInUserBlob();
    if (!blob) return false;
    blob->setIsNew(false);
    if (Global::gameBoard) Global::gameBoard->userIsNew = false;
    // Once this frame's work is done.
    platform::setTimeout([] { engine::ModelManager::getInstance().saveBlobsNow(); }, 0);
    return true;
}

// The rollback comes first, so the dirt rules for the level are set on top of the restored
// configuration. Without a player, level 1 is used.
void GATutorialEnd::restoreRoundSettings() {
    GameConfig::rollBackConfig();
    const int level = Global::player ? static_cast<int>(Global::player->level()) : 1;
    GameConfig::setCurrentDirtGenerateRulesForLevel(level);
}

void GATutorialEnd::popupsBackToNormal() {
    // The lessons stacked QUIET: a round's later pop must not bring it back.
    PopupManager::getInstance().resetState();
}

void GATutorialEnd::update(double) {
    // Keeps the action alive until update() returns, even if removeState() drops the last other
    // reference.
    auto keep = shared_from_this();
    // The mark is tested first, so it is cleared even when there is no UI or class factory to
    // build a page with.
    if (clearNewPlayerMark() && Global::ui && GameClassFactory::hasInstance()) {
        auto home = GameClassFactory::getInstance().createInstanceByName<McHome>("McHome");
        UI::current()->setHomePage(home);
        if (home) home->init();
    }
    Global::startIdle = true;
    restoreRoundSettings();
    if (Global::gameBoard) Global::gameBoard->reset();
    if (Global::ui && Global::ui->homePage()) Global::ui->showHomePage();
    popupsBackToNormal();
    removeState();
}

void GATutorialEnd_iOS_iPhone::update(double) {
    auto keep = shared_from_this();
    clearNewPlayerMark();
    Global::startIdle = true;
    restoreRoundSettings();
    Global::firstPlay = false;
    if (Global::ui && Global::ui->homePage()) {
        // The round is counted only when a home page exists, so a run without UI leaves the
        // player's count alone.
        if (Global::player) Global::player->increaseRoundPlayedByOne();
        Global::ui->homePage()->resetCallToActionDialog();
    }
    if (auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get()); hud && hud->getScoreBar()) {
        Global::pauseEnable = true;
        if (auto* bar = dynamic_cast<ScoreBar_iOS_iPhone*>(hud->getScoreBar().get())) bar->checkoutPauseButton();
    }
    popupsBackToNormal();
    removeState();
    auto& fb = FacebookManager::getInstance();
    if (fb.LoginState == FacebookManager::LoginState_Logon) {
        TrackManager::getInstance().FTUEcompleted(fb.qid, Defines::snId);
    } else {
        // The id arrives through a callback that captures nothing, so it does not depend on this
        // action still existing.
        AnonymousManager::getInstance().getAQIDFunc(
            [](const std::string& id) { TrackManager::getInstance().FTUEcompleted(id, Defines::AnonymousId); });
    }
}

void GATutorialSkip::update(double) {
    auto keep = shared_from_this();
    auto* home = McHome_iOS_iPhone::installed();
    // Without an installed home or a home page there is nothing to show, so the action just ends.
    if (!home || !Global::ui || !Global::ui->homePage()) {
        removeState();
        return;
    }
    home->initMC();
    const bool loggedOn = FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon;
    if (!loggedOn) {
        if (auto& find = HomeParts::get().homeScreen)
            if (auto screen = find()) screen->show();
        if (Defines::isPaid && !PaidAwardDialog_iOS_iPhone::isShowOnce()) {
            if (auto& find = HomeParts::get().dialog)
                if (auto award = find("PaidAwardDialog_iOS_iPhone")) award->show();
            PaidAwardDialog_iOS_iPhone::hadShowOnce();
        }
    } else if (GameModelManager::userIsNew()) {
        // Reached only by a logged-in player who is still new; a logged-in player who isn't new
        // gets neither screen nor trigger.
        home->setVisible(false);
        if (m_guide) m_guide->notify("MobileTutorialStartForSkipHomeScreen");
        Global::startIdle = false;
    }
    removeState();
}

}  // namespace qrx
