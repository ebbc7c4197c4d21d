/*
 * Asks PopupManager for the shop dialog by name, always queued, with source and tab as its data.
 */
#include <string>

#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"

namespace qrx {

void UI::showShopDialog(const std::string& source, const std::string& tab) {
    PopupManager::getInstance().oldShowDialog("ShopDialog", true, ShopDialog::Data{source, tab});
}

}  // namespace qrx
