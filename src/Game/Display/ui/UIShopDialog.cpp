#include <any>
#include <string>

#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"

namespace qrx {

void UI::showShopDialog(const std::string& source, const std::string& tab) {
    PopupManager::getInstance().oldShowDialog("ShopDialog", true, {std::any(source), std::any(tab)});
}

}  // namespace qrx
