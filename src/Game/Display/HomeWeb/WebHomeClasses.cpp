/*
 * Ties the names used in the browser home's art to the C++ classes that stand behind them, so that
 * symbols created from the art come out as these types.
 */
#include "Game/Display/HomeWeb/WebHomeClasses.h"

#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/Aspiration/GoalCards.h"
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"
#include "Game/Display/HomeWeb/HomeControls.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerWebHomeClasses(platform::SymbolRegistry& r) {
    r.registerClass<PlayComponent>("PlayComponent");
    norvo2::registerDialogClass<SettingsMenu>(r, "SettingsMenu");
    // FlyingObjContainer asks the art library for this very name and casts the result to
    // FlyingCoin, so the two strings must agree. FlyingCoin and PlayComponent are plain containers
    // and use registerClass, while SettingsMenu is a QBaseDialog and goes through
    // registerDialogClass.
    r.registerClass<FlyingCoin>("FlyingCoin");
    r.registerClass<SocialFIDItem>("SocialFIDItem");
    norvo2::registerDialogClass<SocialFIDBar>(r, "SocialFIDBar");
    r.registerClass<AspirationScoreEmptycontainer>("AspirationScoreEmptycontainer");
    r.registerClass<AspirationTryToCollectSuperKalithAllEmptycontainer>(
        "AspirationTryToCollectSuperKalithAllEmptycontainer");
    r.registerClass<AspirationTryToLevelUpEmptyContainer>("AspirationTryToLevelUpEmptyContainer");
    norvo2::registerDialogClass<AspirationDialog>(r, "AspirationDialog");
    norvo2::registerDialogClass<TryToPassFriend>(r, "TryToPassFriend");
    norvo2::registerDialogClass<TryToWinWeeklyPrize>(r, "TryToWinWeeklyPrize");
    norvo2::registerDialogClass<TryToLevelUp>(r, "TryToLevelUp");
    norvo2::registerDialogClass<TryToCollectSuperKalith>(r, "TryToCollectSuperKalith");
}

}  // namespace qrx
