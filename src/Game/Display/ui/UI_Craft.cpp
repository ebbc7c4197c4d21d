#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/ui/UI.h"
#include "platform/art/ArtLibrary.h"

namespace qrx {

const std::shared_ptr<CraftDialog>& UI::craftDialog() {
    if (!m_craftDialog) m_craftDialog = platform::ArtLibrary::getInstance().createAs<CraftDialog>("CraftDialog");
    return m_craftDialog;
}

}  // namespace qrx
