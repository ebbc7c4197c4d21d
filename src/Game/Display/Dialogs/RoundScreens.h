#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Stage;
class SymbolRegistry;
}  // namespace platform

namespace qrx {

class PauseGameDialog;
class PowerUpSelectionDialog_iOS_iPhone;

/// The screens around a round: power-up selection (where a round starts)
/// and the pause panel. Registers their art classes, opens the pause panel
/// for the play scene and the application's deactivation, and, while the
/// home page has no parts from the dialog registry, stands in for it: the
/// selection shows once the scene is built and again after each round, and
/// its Play starts the round.
class RoundScreens {
public:
    /// The art classes of both screens (before any dialog art is built).
    static void registerClasses(platform::SymbolRegistry& r);
    /// The stand-in home entry watches `stage`'s frames (wireGame calls it).
    static void install(platform::Stage* stage);
    /// The dialog registry's selection dialog; null before its art has arrived.
    static std::shared_ptr<PowerUpSelectionDialog_iOS_iPhone> selectionDialog();
    /// The registry's pause panel of the factory name ("PauseGame", "PauseGame_IPhone").
    static std::shared_ptr<PauseGameDialog> pauseDialog(const std::string& factoryName);
    /// Shows the pause panel of the factory name.
    static void openPausePanel(const std::string& factoryName);
    /// The home page's road into a round, while there is no home page: give
    /// the selection its callbacks and show it over the scene.
    static void showSelection();
    /// The home page's play callback: the picks become the round's power-ups
    /// and the round starts on the play scene.
    static void startRound(const std::vector<std::string>& picks);
};

}  // namespace qrx
