#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/ui/UI.h"
#include "platform/art/ArtLibrary.h"

namespace qrx {

const std::shared_ptr<CraftDialog>& UI::craftDialog() {
    // Only from its art: the class alone would make an empty dialog.
    auto& art = platform::ArtLibrary::getInstance();
    if (!m_craftDialog && art.locate("CraftDialog").symbol) m_craftDialog = art.createAs<CraftDialog>("CraftDialog");
    return m_craftDialog;
}

}  // namespace qrx
