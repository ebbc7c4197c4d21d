/*
 * Opens the friend request dialog through PopupManager, handing over the caller's type, item,
 * source and both id lists as one MFSDialog::Data.
 */
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "config/GameConfig.h"

namespace qrx {

void UI::showFriendDialog(const std::string& type, const std::string& item, const std::string& source,
                          const std::vector<std::string>& defaultIds, const std::vector<std::string>& preferredIds,
                          bool queued) {
    // Both conditions must hold: a gift while the incentive is off still opens the plain dialog.
    const bool prize = type == MFSRequests::GIFT && GameConfig::ENABLE_INCENTIVE_GIFT;
    PopupManager::getInstance().oldShowDialog(prize ? "MFSWithPrizeDialog" : "MFSDialog", queued,
                                              MFSDialog::Data{type, item, source, defaultIds, preferredIds});
}

}  // namespace qrx
