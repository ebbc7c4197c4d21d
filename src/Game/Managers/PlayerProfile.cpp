/*
 * Connects engine and board code to this game's profile: a single install call sets the delta blob
 * handler, the player hooks and GameBoard's hooks. The hooks are lambdas that look up their state
 * when called, not at install time.
 */
#include "Game/Managers/PlayerProfile.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/GameDeltaBlobHandler.h"
#include "Game/Managers/GameModelManager.h"
#include "Global.h"

namespace qrx {

void PlayerProfile::install() {
    engine::DeltaBlobHandler::setInstance(std::make_unique<GameDeltaBlobHandler>());
    GameModelInit::installPlayerHooks();
    auto& h = GameBoard::hooks();
    h.blobIsNew = [] { return GameModelManager::userIsNew(); };
    h.userIsNew = [] { return GameModelManager::userIsNew(); };
    // The player is checked on each call, so install may run before one exists; until then flags
    // read as unseen and setting one does nothing.
    h.hasSeenFlag = [](const std::string& name) { return Global::player && Global::player->getSeenFlag(name); };
    h.setSeenFlag = [](const std::string& name) {
        if (Global::player) Global::player->setSeenFlag(name, true);
    };
}

}  // namespace qrx
