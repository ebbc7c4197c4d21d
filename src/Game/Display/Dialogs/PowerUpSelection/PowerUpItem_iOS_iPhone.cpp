/*
 * Draws one offered power-up and decides whether it can be picked. setItemData stores the record
 * without touching the display; refreshUI then derives lock, caption and usability from it. m_lock
 * and m_canUse are separate: setUseable changes the second for picks and for the three-pick limit,
 * but cannot make a locked item usable.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItemExplain_iOS_iPhone.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
/// Scales `image` uniformly to `width` and smooths it when it is a picture.
void fitIconWidth(platform::DisplayObject& image, double width) {
    // Dividing by the present scale gives the unscaled width, so fitting the same image twice
    // yields the same result: 80 unscaled to 40 is a scale of 0.5 either way.
    const double w = image.width() / (image.scaleX() != 0 ? image.scaleX() : 1);
    if (w > 0) {
        image.setScaleX(width / w);
        image.setScaleY(width / w);
    }
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(&image)) bmp->setSmoothing(true);
}
}  // namespace

PowerUpItem_iOS_iPhone::PowerUpItem_iOS_iPhone() {
    declareMember("powerUpItemImage", powerUpItemImage);
    declareMember("powerUpItemDisabled", powerUpItemDisabled);
    declareMember("powerUpItemLock", powerUpItemLock);
    declareMember("powerUpItemPickedContainer", powerUpItemPickedContainer);
    declareMember("powerUpItemPickedTxt", powerUpItemPickedTxt);
    declareMember("powerUpItemExplain", powerUpItemExplain);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (powerUpItemPickedTxt)
        powerUpItemPickedTxt->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_PUSelect_Sold"));
    // The picked label, veil and lock stay hidden until setUseable or the lock test shows them.
    if (powerUpItemPickedContainer) powerUpItemPickedContainer->setVisible(false);
    if (powerUpItemDisabled) powerUpItemDisabled->setVisible(false);
    if (powerUpItemLock) powerUpItemLock->setVisible(false);
}

void PowerUpItem_iOS_iPhone::setItemIcon(const std::shared_ptr<platform::DisplayObject>& image) {
    if (!image) return;
    fitIconWidth(*image, 40 * Defines::Offset_Ratio);
    if (powerUpItemImage) {
        // Centred in the holder's drawn box (the art's placeholder).
        auto box = powerUpItemImage->getBounds(powerUpItemImage.get());
        // The box was taken before the icon joined the holder, so the icon cannot widen it. A box
        // at x 10 and 60 wide puts a 40-wide icon at 10 + (60 - 40) / 2 = 20.
        image->setX(box.x + (box.width - image->width()) / 2);
        image->setY(box.y + (box.height - image->height()) / 2);
        powerUpItemImage->addChild(image);
    }
    m_icon = image;
}

void PowerUpItem_iOS_iPhone::setItemData(const PowerUpValueObject& record) { m_data = record; }

void PowerUpItem_iOS_iPhone::refreshUI() {
    if (m_data.isLock()) {
        setKalithGemLock();
        return;
    }
    // An item without a lock still shows what it costs.
    if (powerUpItemExplain) powerUpItemExplain->unlock(m_data.moneyType, std::to_string(m_data.price));
    setUseable(true);
}

void PowerUpItem_iOS_iPhone::setKalithGemLock() {
    double xp = Global::player && Player::record() ? Global::player->xp() : 0;
    // Converting a NaN or infinite double to int is undefined behaviour, so such a value counts as
    // no experience.
    if (!std::isfinite(xp)) xp = 0;
    if (m_data.lockType != PowerUpValueObject::LOCK_NONE && m_data.checkWhetherUnlock(static_cast<int>(xp))) {
        // m_lock has to be cleared first, because setUseable(true) returns early while it is set.
        m_lock = false;
        if (powerUpItemLock) powerUpItemLock->setVisible(false);
        if (powerUpItemExplain) powerUpItemExplain->unlock(m_data.moneyType, std::to_string(m_data.price));
        setUseable(true);
        return;
    }
    m_lock = true;
    const std::string level = m_data.type == "SplatterBomb"
                                  ? std::string("?")
                                  : std::to_string(GameConfig::getPowerUpUnlockLevel(m_data.type));
    // The lock goes up before setUseable(false), which looks at its visibility to keep the picked
    // label off a locked item.
    if (powerUpItemLock) powerUpItemLock->setVisible(true);
    if (powerUpItemExplain) powerUpItemExplain->lock(level);
    setUseable(false);
}

void PowerUpItem_iOS_iPhone::setUseable(bool usable, bool showPicked) {
    // Button mode belongs to Sprite, so a holder of another kind gives null here and skips it.
    auto* iconSprite = dynamic_cast<platform::Sprite*>(powerUpItemImage.get());
    if (!usable) {
        m_canUse = false;
        if (iconSprite) iconSprite->setButtonMode(false);
        if (powerUpItemDisabled) powerUpItemDisabled->setVisible(true);
        const bool lockShown = powerUpItemLock && powerUpItemLock->visible();
        if (!lockShown && showPicked && powerUpItemPickedContainer) {
            powerUpItemPickedContainer->setVisible(true);
            powerUpItemPickedContainer->doLayout();
        }
        return;
    }
    // A locked item keeps its veil even when the dialog resets its cells on closing.
    if (m_lock) return;
    m_canUse = true;
    if (iconSprite) iconSprite->setButtonMode(true);
    if (powerUpItemDisabled) powerUpItemDisabled->setVisible(false);
    if (powerUpItemPickedContainer) powerUpItemPickedContainer->setVisible(false);
}

bool PowerUpItem_iOS_iPhone::pickedShown() const {
    return powerUpItemPickedContainer && powerUpItemPickedContainer->visible();
}

}  // namespace qrx
