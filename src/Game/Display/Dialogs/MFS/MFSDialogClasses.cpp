/*
 * Ties the friend dialogs to the rest of the game in two steps. One binds symbol names of the art
 * to the C++ classes built for them. The other installs handlers in slots that MFSManager and
 * McHome_Web expose, so a press there ends in one of these dialogs. The handlers run when a slot
 * is invoked, not at installation, and look up the UI only then.
 */
#include "Game/Display/Dialogs/MFS/MFSDialogClasses.h"

#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerMFSDialogArt(platform::SymbolRegistry& r) {
    // The strings must match the symbol names exactly: the wall's cells are created later by
    // asking the art library for these same names.
    norvo2::registerDialogClass<MFSDialog>(r, "MFSDialog");
    norvo2::registerDialogClass<MFSWithPrizeDialog>(r, "MFSWithPrizeDialog");
    r.registerClass<MFSListItem>("MFSListItem");
    norvo2::registerDialogClass<MFSWallDialog>(r, "MFSWallDialog");
    r.registerClass<MFSCheckButtonContainer>("MFSCheckButtonContainer");
    r.registerClass<MFSFriendNameEMContainer>("MFSFriendNameEMContainer");
    norvo2::registerDialogClass<SendGiftDialog>(r, "SendGiftDialog");
    r.registerClass<SendGiftItem>("SendGiftItem");
}

void installFriendDialogOpener(const platform::WiringKey& key) {
    MFSManager::friendDialogOpener().install(
        key, [](const std::string& eventId, const std::string& item, const std::string& source) {
            // The pointer is tested on each call, so a request made while there is no UI does
            // nothing.
            if (Global::ui) Global::ui->showFriendDialog(eventId, item, source);
        });
    auto& home = McHome_Web::actions();
    home.gifts.install(key, [] {
        PopupManager::getInstance().oldShowDialog(
            "SendGiftDialog", true, SendGiftDialog::Data{GameConfig::FREE_GIFT_ITEMS, GiftRequest::FROM_TAB});
    });
    home.invite.install(key, [] {
        // An invitation names no item, hence the empty second argument.
        if (Global::ui) Global::ui->showFriendDialog(NeighborRequest::NEIGHBOR_REQUEST, "", "hud");
    });
}

}  // namespace qrx
