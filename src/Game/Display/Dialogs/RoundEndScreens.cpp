#include "Game/Display/Dialogs/RoundEndScreens.h"

#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "norvo2/rad/RadClasses.h"

namespace qrx {

void registerRoundEndScreens(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<ScoreDialog_iOS_iPhone>(r, "ScoreDialog_iOS_iPhone");
    norvo2::registerDialogClass<LevelUpDialog_iOS_iPhone>(r, "LevelUpDialog_iOS_iPhone");
    norvo2::registerDialogClass<PowerUpUnlock_iOS_iPhone>(r, "PowerUpUnlock_iOS_iPhone");
}

}  // namespace qrx
