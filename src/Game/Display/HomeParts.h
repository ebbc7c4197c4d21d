#pragma once
#include <functional>
#include <memory>
#include <string>

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

class HUD_iOS_iPhone;
class HUDBelowDialog;
class LeaderBoardDialogMobile;
class HomeScreen_iOS_iPhone;

/// Where the home screens find one another: the shared instances of the
/// dialog registry (null before a part's art has arrived). Tests install
/// their own sources; a process reset puts the registry's back.
struct HomeParts {
    std::function<std::shared_ptr<HUD_iOS_iPhone>()> hud;
    std::function<std::shared_ptr<HUDBelowDialog>()> bottomBar;
    std::function<std::shared_ptr<LeaderBoardDialogMobile>()> leaderBoard;
    /// "HomeScreen" or "HomeScreen_IPhone" (tall screens).
    std::function<std::shared_ptr<HomeScreen_iOS_iPhone>()> homeScreen;
    /// A dialog of the registry by class name ("PowerUpSelectionDialog",
    /// "ScoreDialog", "SettingsPanel", "ShopDialog", "PowerUpUnlock_iOS_iPhone").
    std::function<std::shared_ptr<norvo2::QBaseDialog>(const std::string&)> dialog;

    static HomeParts& get();
};

}  // namespace qrx
