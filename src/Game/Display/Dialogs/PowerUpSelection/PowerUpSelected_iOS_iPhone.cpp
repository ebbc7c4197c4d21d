/*
 * Holds a picked icon in a slot as a named child of powerUpSelectedItemImage. addPowerUp places
 * and animates it and marks the slot taken, while the caller sets the tile type separately;
 * removePowerUp clears icon, type and mark together.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelected_iOS_iPhone.h"

#include "Game/Display/Dialogs/PowerUpSelection/PowerUpCatalog.h"

#include "config/Defines.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qrx {

PowerUpSelected_iOS_iPhone::PowerUpSelected_iOS_iPhone() {
    declareMember("powerUpSelectedItemImage", powerUpSelectedItemImage);
    norvo2::QuiUtil::setNamedInstances(*this);
}

void PowerUpSelected_iOS_iPhone::addPowerUp(const std::shared_ptr<platform::DisplayObject>& image) {
    // A null image or a missing holder leaves the slot as it was.
    if (!image || !powerUpSelectedItemImage) return;
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(image.get())) bmp->setSmoothing(true);
    // Measured before the icon is added, so the centre comes from the holder's own content.
    auto box = powerUpSelectedItemImage->getBounds(powerUpSelectedItemImage.get());
    image->setName(ICON_NAME);
    powerUpSelectedItemImage->addChild(image);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(powerUpSelectedItemImage.get())) sprite->setButtonMode(true);
    popInPickIcon(image, {box.x + box.width / 2, box.y + box.height / 2}, 40 * Defines::Offset_Ratio);
    m_free = false;
}

std::shared_ptr<platform::DisplayObject> PowerUpSelected_iOS_iPhone::getIcon() const {
    return powerUpSelectedItemImage ? powerUpSelectedItemImage->getChildByName(ICON_NAME) : nullptr;
}

void PowerUpSelected_iOS_iPhone::removePowerUp() {
    m_free = true;
    m_tileType.clear();
    // getIcon looks the icon up by name, so one that has moved to another parent is not found and
    // is left alone.
    if (auto icon = getIcon()) powerUpSelectedItemImage->removeChild(icon.get());
    if (auto* sprite = dynamic_cast<platform::Sprite*>(powerUpSelectedItemImage.get())) sprite->setButtonMode(false);
}

}  // namespace qrx
