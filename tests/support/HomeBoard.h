#pragma once
// A returning player's way in, pressed as the player would: the first screen
// of the real start-up, its later button, and the home page with its
// leaderboard slid in (header only: for the binaries that link the game).
#include <functional>
#include <memory>

#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "config/Global.h"
#include "support/GameChain.h"
#include "support/StagePress.h"

namespace qrxtest {

/// The first screen (the social-login promotion) once the start-up made it.
inline std::shared_ptr<qrx::HomeScreen_iOS_iPhone> firstScreen() {
    auto& find = qrx::HomeParts::get().homeScreen;
    return find ? find() : nullptr;
}

/// The phone's home page once the scene installed it.
inline qrx::McHome_iOS_iPhone* homePage() {
    return qrx::Global::ui ? dynamic_cast<qrx::McHome_iOS_iPhone*>(qrx::Global::ui->homePage().get()) : nullptr;
}

/// The leaderboard is in its place with the resource bar over it.
inline bool boardIn() {
    auto* h = homePage();
    return h && h->leaderboardShown() && h->leaderBoard() && h->leaderBoard()->x() == 0 && h->hud() &&
           h->hud()->y() == 0;
}

/// From the start of `chain` to the leaderboard slid in, past the first
/// screen by its later button; `step` is one turn of the loop (the chain's
/// frame when empty). False, with nothing pressed after it, at the first
/// stage that does not come.
inline bool pastFirstScreenToBoard(GameChain& chain, std::function<void()> step = {}) {
    if (!step) step = [&chain] { chain.frame(); };
    auto until = [&step](auto done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    };
    if (!until([] { return qrx::Global::initComplete && firstScreen(); }, 900)) return false;
    auto screen = firstScreen();
    if (!screen->stage()) screen->show();
    step();
    if (!screen->laterBtn || !pressOn(*screen->laterBtn)) return false;
    return until(boardIn, 300);
}

}  // namespace qrxtest
