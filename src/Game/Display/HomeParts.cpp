/*
 * Supplies the default ways for the home screens to reach each other, as closures that look a part
 * up at the time of the call, so one that arrives late is found by a later call. get() hands out a
 * single mutable set, whose sources can be replaced one by one. With no UI manager the registry
 * lookups give null.
 */
#include "Game/Display/HomeParts.h"

#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {

template <class T>
std::shared_ptr<T> fromRegistry(const std::string& cls) {
    return Global::uiManager ? Global::uiManager->getSingleDialogAs<T>(cls) : nullptr;
}

HomeParts defaults() {
    HomeParts p;
    p.hud = [] { return fromRegistry<HUD_iOS_iPhone>("HUD"); };
    p.bottomBar = [] { return fromRegistry<HUDBelowDialog>("HUDBelowDialog"); };
    p.leaderBoard = [] { return LeaderBoardDialogMobile::getSharedInstance(); };
    p.homeScreen = []() -> std::shared_ptr<HomeScreen_iOS_iPhone> {
        // The tall form has no row of its own in the package map: asked for
        // before the package has arrived, the registry would keep a screen
        // without art.
        if (!Global::uiManager || !Global::uiManager->packageArrived(UIManager_iOS_iPhone::HOMESCREEN_URL))
            return nullptr;
        const char* logical = Defines::is_IPhone5 ? "HomeScreen_IPhone" : "HomeScreen";
        const std::string cls = GameClassFactory::getInstance().classNameOf(logical);
        // With no class mapped to the logical name, the base form is asked for, on tall screens
        // too.
        return fromRegistry<HomeScreen_iOS_iPhone>(cls.empty() ? "HomeScreen_iOS_iPhone" : cls);
    };
    p.dialog = [](const std::string& cls) { return fromRegistry<norvo2::QBaseDialog>(cls); };
    return p;
}

}  // namespace

HomeParts& HomeParts::get() {
    static HomeParts p = defaults();
    // The reset assigns into the same object, so references taken from get() earlier stay valid
    // and see the defaults again.
    static const platform::ProcessResetHook hook([] { get() = defaults(); });
    return p;
}

}  // namespace qrx
