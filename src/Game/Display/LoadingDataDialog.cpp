/*
 * Prepares the loading overlay once, in its constructor: the localized waiting text in the
 * library's font, then the layout.
 */
#include "Game/Display/LoadingDataDialog.h"

#include "QLocalization/QLoc.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/TextField.h"

namespace qrx {

LoadingDataDialog::LoadingDataDialog() {
    // The art's children are attached before this body runs.
    text = findChild<platform::TextField>("text");
    loadingLayout = getChildByName("loadingLayout");
    if (text) {
        norvo2::FontLibrary::instance().setTextFormat(*text);
        text->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Waiting_Info"));
    }
    // Laid out last, once the text has its font and wording; a child of another kind stays as
    // placed.
    if (auto* layout = dynamic_cast<norvo2::ILayout*>(loadingLayout.get())) layout->doLayout();
}

}  // namespace qrx
