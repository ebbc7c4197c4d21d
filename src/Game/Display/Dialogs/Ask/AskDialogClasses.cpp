/*
 * Connects the power-up selection to the ask dialogs. One function registers the dialog classes
 * under their art names; the other fills the selection's hooks with calls that open a dialog by
 * such a name through PopupManager. The name and the Data type passed along must both belong to
 * the same dialog, since the compiler does not check that they match.
 */
#include "Game/Display/Dialogs/Ask/AskDialogClasses.h"

#include <any>

#include "Game/Display/Dialogs/Ask/AskForEnergyDialog.h"
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"
#include "Game/Display/Dialogs/Ask/OOSDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Managers/PopupManager.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerAskDialogArt(platform::SymbolRegistry& r) {
    // These strings are the keys the hooks below pass to oldShowDialog; a name changed in one
    // place must change in the other.
    norvo2::registerDialogClass<AskForHelpDialog>(r, "AskForHelpDialog");
    norvo2::registerDialogClass<AskForEnergyDialog>(r, "AskForEnergyDialog");
    norvo2::registerDialogClass<CustomMessageDialog>(r, "CustomMessageDialog");
    norvo2::registerDialogClass<OOSDialog>(r, "OOSDialog");
}

void installSelectionAsks(const platform::WiringKey& key) {
    auto& hooks = PowerUpSelectionDialog::askHooks();
    // The shortfall and the buy callback travel together in Data, in its field order: type, item,
    // tip, amount, buy. The dialog later calls `buy` with the type and amount given here.
    hooks.askForHelp.install(key, [](const std::string& type, const std::string& item, const std::string& tip,
                                     int amount, std::function<void(const std::string&, int)> buy) {
        PopupManager::getInstance().oldShowDialog("AskForHelpDialog", true,
                                                  AskForHelpDialog::Data{type, item, tip, amount, std::move(buy)});
    });
    hooks.askForEnergy.install(key, [](const std::string& source) {
        PopupManager::getInstance().oldShowDialog("AskForEnergyDialog", true, AskForEnergyDialog::Data{source});
    });
    // At once, over the selection: the choice is about the picks on it.
    hooks.remind.install(key, [](std::function<void()> without, std::function<void()> with, const std::string& message,
                                 const std::string& withoutLabel, const std::string& withLabel) {
        // The order matters, as both callbacks have the same type: playing without picks comes
        // first, then playing with them, and the labels follow in the same order.
        PopupManager::getInstance().oldShowDialog(
            "CustomMessageDialog", false,
            CustomMessageDialog::Data{std::move(without), std::move(with), message, withoutLabel, withLabel});
    });
}

}  // namespace qrx
