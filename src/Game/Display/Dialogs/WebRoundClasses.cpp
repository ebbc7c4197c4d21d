#include "Game/Display/Dialogs/WebRoundClasses.h"

#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/hud/HUDTreasure.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerWebRoundClasses(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<PowerUpSelectionDialog>(r, "PowerUpSelectionDialog");
    r.registerClass<PowerItem>("PowerItem");
    r.registerClass<PowerUpSelectedOnDialogTop>("PowerUpSelectedOnDialogTop");
    r.registerClass<PowerUpItemHeader>("PowerUpItemHeader");
    r.registerClass<PowerUpItemKalithLockContainer>("PowerUpItemKalithLockContainer");
    r.registerClass<PowerUpSoldContainer>("PowerUpSoldContainer");
    r.registerClass<TipContainer>("TipContainer");
    r.registerClass<TipVLayout>("TipVLayout");
    r.registerClass<HUDTreasureEmptyContainer>("HUDTreasureEmptyContainer");
    r.registerClass<HUDTreasureItem>("HUDTreasureItem");
    norvo2::registerDialogClass<ScoreDialog>(r, "ScoreDialog");
}

}  // namespace qrx
