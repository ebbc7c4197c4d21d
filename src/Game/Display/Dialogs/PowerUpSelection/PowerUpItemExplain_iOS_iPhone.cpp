/*
 * Switches a power-up's caption between two exclusive containers: lock shows the unlock level,
 * unlock shows the price. unlock also adds the currency icon to expenseImage, whose child count
 * then tells later calls that the icon is in place.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItemExplain_iOS_iPhone.h"

#include <algorithm>

#include "Game/Classes/EmbeddedArt.h"
#include "QLocalization/QLoc.h"
#include "config/PowerUpValueObject.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

PowerUpItemExplain_iOS_iPhone::PowerUpItemExplain_iOS_iPhone() {
    declareMember("expenseEmptyContainer", expenseEmptyContainer);
    declareMember("expenseTextContainer", expenseTextContainer);
    declareMember("expenseTxt", expenseTxt);
    declareMember("expenseImage", expenseImage);
    declareMember("levelEmptyContainer", levelEmptyContainer);
    declareMember("levelTxt", levelTxt);
    norvo2::QuiUtil::setNamedInstances(*this);
}

void PowerUpItemExplain_iOS_iPhone::lock(const std::string& levelText) {
    if (levelTxt) levelTxt->setText(QLocalization::QLoc::t("Dialogs", "Level", {{"level", levelText}}));
    if (levelEmptyContainer) levelEmptyContainer->setVisible(true);
    if (expenseEmptyContainer) expenseEmptyContainer->setVisible(false);
}

void PowerUpItemExplain_iOS_iPhone::unlock(const std::string& currency, const std::string& priceText) {
    if (expenseEmptyContainer) expenseEmptyContainer->setVisible(true);
    if (levelEmptyContainer) levelEmptyContainer->setVisible(false);
    if (!expenseImage) return;
    // The art holds one placeholder; a second child is the icon an earlier call added.
    if (expenseImage->numChildren() > 1) return;
    // With another currency icon stays null, so no child is added and a later call still reaches
    // the price text.
    std::shared_ptr<platform::DisplayObject> icon;
    if (currency == PowerUpValueObject::MONEY_TYPE_GOLD)
        icon = EmbeddedArt::getAssetInstance("CoinIcon_36");
    else if (currency == PowerUpValueObject::MONEY_TYPE_TREATURE1)
        icon = EmbeddedArt::getAssetInstance("EmeraldIcon_36");
    if (icon) {
        // The picture fits the art's placeholder, clear of the price beside it.
        const auto holder = expenseImage->numChildren() > 0 ? expenseImage->getChildAt(0) : nullptr;
        // The smaller placeholder side is the limit and the larger icon side is measured against
        // it. For a 30 x 24 placeholder and a 36 x 36 icon the factor is 24 / 36, which leaves the
        // icon 24 x 24; a smaller icon keeps its size.
        const double side = holder ? std::min(holder->width(), holder->height()) : 0;
        const double big = std::max(icon->width(), icon->height());
        if (side > 0 && big > side) {
            // The factor multiplies the scale already set, since width() and height() were
            // measured with it.
            icon->setScaleX(icon->scaleX() * side / big);
            icon->setScaleY(icon->scaleY() * side / big);
        }
        expenseImage->addChild(icon);
    }
    if (expenseTxt) expenseTxt->setText(priceText);
}

}  // namespace qrx
