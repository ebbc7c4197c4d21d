/*
 * Switches the hint between two exclusive views, a default text and the title and tip of one
 * power-up. The last type shown is remembered in mType, so callers may ask for the same type
 * repeatedly at no cost.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpTipContainer_iOS_iPhone.h"

#include "QLocalization/QLoc.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PowerUpTipContainer_iOS_iPhone::PowerUpTipContainer_iOS_iPhone() {
    declareMember("defaultTextContainer", defaultTextContainer);
    declareMember("titleTextContainer", titleTextContainer);
    declareMember("detailEmptyContainer", detailEmptyContainer);
    declareMember("tipDefault", tipDefault);
    declareMember("tipTitle", tipTitle);
    declareMember("tipDetail", tipDetail);
    norvo2::QuiUtil::setNamedInstances(*this);
}

void PowerUpTipContainer_iOS_iPhone::fillByType(const std::string& type) {
    // mType starts as "Invalid", so the first reset() differs from "Default" and does fill the
    // texts; a second reset() returns here.
    if (type == mType) return;
    mType = type;
    const bool isDefault = type == POWERUP_TIP_DEFAULT;
    if (defaultTextContainer) defaultTextContainer->setVisible(isDefault);
    if (titleTextContainer) titleTextContainer->setVisible(!isDefault);
    if (detailEmptyContainer) detailEmptyContainer->setVisible(!isDefault);
    if (isDefault) {
        if (tipDefault)
            tipDefault->setText(
                QLoc::t("Dialogs", "UI_Dialog_PUSelect_Info",
                        {{"number", 1}, {"powerup", QLoc::tk("Dialogs", "UI_Dialog_PUSelect_AdditionalPU", "", 1)}}));
        // Laid out after the text is set, as the new text can differ in size.
        if (defaultTextContainer) defaultTextContainer->doLayout();
        return;
    }
    // The type itself is the key of the name, and the type plus "_Tip" the key of the description,
    // so a new power-up needs both entries.
    if (tipTitle)
        tipTitle->setText(QLoc::t("PowerUpTips", "PowerUpName", {{"powerUp", QLoc::tk("PowerUpTips", type, "", 1)}}));
    if (tipDetail) tipDetail->setText(QLoc::t("PowerUpTips", type + "_Tip"));
    if (titleTextContainer) titleTextContainer->doLayout();
    if (detailEmptyContainer) detailEmptyContainer->doLayout();
}

}  // namespace qrx
