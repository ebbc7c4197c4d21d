#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelected_iOS_iPhone.h"

#include "config/Defines.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

PowerUpSelected_iOS_iPhone::PowerUpSelected_iOS_iPhone() {
    declareMember("powerUpSelectedItemImage", powerUpSelectedItemImage);
    norvo2::QuiUtil::setNamedInstances(*this);
}

void PowerUpSelected_iOS_iPhone::addPowerUp(const std::shared_ptr<platform::DisplayObject>& image) {
    if (!image || !powerUpSelectedItemImage) return;
    const double w = image->width() / (image->scaleX() != 0 ? image->scaleX() : 1);
    const double h = image->height() / (image->scaleY() != 0 ? image->scaleY() : 1);
    const double s = w > 0 ? 40 * Defines::Offset_Ratio / w : 1;
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(image.get())) bmp->setSmoothing(true);
    auto box = powerUpSelectedItemImage->getBounds(powerUpSelectedItemImage.get());
    m_baseW = w * s;
    m_baseH = h * s;
    m_centreX = box.x + box.width / 2;
    m_centreY = box.y + box.height / 2;
    image->setName(ICON_NAME);
    powerUpSelectedItemImage->addChild(image);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(powerUpSelectedItemImage.get())) sprite->setButtonMode(true);
    playAddPowerUpAnimation(image);
    m_free = false;
}

void PowerUpSelected_iOS_iPhone::playAddPowerUpAnimation(const std::shared_ptr<platform::DisplayObject>& icon) {
    // Width and height go to a multiple of the icon's size around the holder's
    // centre: 0.2 at once, then 0, 1.4, 1, 1.25 and 1 (0.47 s in all).
    auto place = [this, weak = std::weak_ptr<platform::DisplayObject>(icon)](double k) {
        auto o = weak.lock();
        if (!o) return;
        o->setWidth(m_baseW * k);
        o->setHeight(m_baseH * k);
        o->setX(m_centreX - m_baseW * k / 2);
        o->setY(m_centreY - m_baseH * k / 2);
    };
    place(0.2);
    auto k = std::make_shared<double>(0.2);
    const std::pair<double, double> steps[] = {{0, 0.02}, {1.4, 0.2}, {1, 0.1}, {1.25, 0.05}, {1, 0.1}};
    double at = 0;
    for (auto [to, sec] : steps) {
        platform::TweenVars v;
        v.delay = at;
        v.overwrite = false;
        v.onUpdate = [place, k] { place(*k); };
        platform::Tween::to(platform::TweenTarget(k), sec,
                            {platform::TweenProp{platform::TweenAccessor::of(k.get()), to}}, v);
        at += sec;
    }
}

std::shared_ptr<platform::DisplayObject> PowerUpSelected_iOS_iPhone::getIcon() const {
    return powerUpSelectedItemImage ? powerUpSelectedItemImage->getChildByName(ICON_NAME) : nullptr;
}

void PowerUpSelected_iOS_iPhone::removePowerUp() {
    m_free = true;
    m_tileType.clear();
    if (auto icon = getIcon()) powerUpSelectedItemImage->removeChild(icon.get());
    if (auto* sprite = dynamic_cast<platform::Sprite*>(powerUpSelectedItemImage.get())) sprite->setButtonMode(false);
}

}  // namespace qrx
