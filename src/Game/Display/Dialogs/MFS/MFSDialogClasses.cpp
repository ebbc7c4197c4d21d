#include "Game/Display/Dialogs/MFS/MFSDialogClasses.h"

#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerMFSDialogArt(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<MFSDialog>(r, "MFSDialog");
    norvo2::registerDialogClass<MFSWithPrizeDialog>(r, "MFSWithPrizeDialog");
    r.registerClass<MFSListItem>("MFSListItem");
    norvo2::registerDialogClass<MFSWallDialog>(r, "MFSWallDialog");
    r.registerClass<MFSCheckButtonContainer>("MFSCheckButtonContainer");
    r.registerClass<MFSFriendNameEMContainer>("MFSFriendNameEMContainer");
    norvo2::registerDialogClass<SendGiftDialog>(r, "SendGiftDialog");
    r.registerClass<SendGiftItem>("SendGiftItem");
}

}  // namespace qrx
