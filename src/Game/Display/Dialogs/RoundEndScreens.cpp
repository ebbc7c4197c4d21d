/*
 * Ties the linkage names in the round-end art to the C++ classes that drive it. It has to run
 * before that art is built, since the registry is how a name leads to its class.
 */
#include "Game/Display/Dialogs/RoundEndScreens.h"

#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "norvo2/rad/RadClasses.h"

namespace qrx {

// Each string equals its class name here, but it is the string that the art refers to. Renaming a
// class in C++ must leave the string alone unless the art changes with it, and a new round-end
// dialog needs its own entry.
void registerRoundEndScreens(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<ScoreDialog_iOS_iPhone>(r, "ScoreDialog_iOS_iPhone");
    norvo2::registerDialogClass<LevelUpDialog_iOS_iPhone>(r, "LevelUpDialog_iOS_iPhone");
    norvo2::registerDialogClass<PowerUpUnlock_iOS_iPhone>(r, "PowerUpUnlock_iOS_iPhone");
    // The popups after a round and their avatar slot.
    norvo2::registerDialogClass<PopupThankFriends_iOS_iPhone>(r, "PopupThankFriends_iOS_iPhone");
    norvo2::registerDialogClass<PopupNewHighScore_iOS_iPhone>(r, "PopupNewHighScore_iOS_iPhone");
    norvo2::registerDialogClass<PopupExceedFriend_iOS_iPhone>(r, "PopupExceedFriend_iOS_iPhone");
    norvo2::registerDialogClass<PopupNewRank_iOS_iPhone>(r, "PopupNewRank_iOS_iPhone");
    norvo2::registerDialogClass<SendGiftToFriend_iOS_iPhone>(r, "SendGiftToFriend_iOS_iPhone");
    norvo2::registerDialogClass<PopupRemoveAd_iOS_iPhone>(r, "PopupRemoveAd_iOS_iPhone");
    // The avatar slot is a part inside the popups and not a dialog, hence the plain registration.
    r.registerClass<PopupUserItem_iOS_iPhone>("PopupUserItem_iOS_iPhone");
}

}  // namespace qrx
