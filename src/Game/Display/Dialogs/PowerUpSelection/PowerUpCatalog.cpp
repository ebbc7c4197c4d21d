/*
 * Maps power-up types to icon art, creates and animates those icons, and tests whether a player
 * can pay a total in a given currency. The PowerUpCatalog template builds on these functions: its
 * newIcon goes through newPowerUpIcon and its affordable through canAffordPowerUps.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpCatalog.h"

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Classes/Player.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

namespace qrx {

const std::map<std::string, std::string>& powerUpIconClasses() {
    static const std::map<std::string, std::string> m = {{"StarFallBomb", "SelectClear3ColsClass"},
                                                         {"FireBall", "RainbowIcon"},
                                                         {"SplatterBomb", "NuclearIcon"},
                                                         {"Super", "SelectOneColClass"},
                                                         {"ScrambleBomb", "SelectScrambleClass"}};
    return m;
}

std::shared_ptr<platform::DisplayObject> newPowerUpIcon(const PowerupBundle* icons, const std::string& type) {
    auto it = powerUpIconClasses().find(type);
    if (it == powerUpIconClasses().end() || !icons) return nullptr;
    return icons->create(it->second);
}

std::shared_ptr<PowerupBundle> screenPowerUpIcons() { return PowerupBundle::forScreen(); }

void popInPickIcon(const std::shared_ptr<platform::DisplayObject>& icon, platform::Point centre, double width) {
    if (!icon) return;
    // width() includes the current scale, so dividing by it gives the unscaled size; a scale of 0
    // counts as 1 to avoid dividing by zero.
    const double w = icon->width() / (icon->scaleX() != 0 ? icon->scaleX() : 1);
    const double h = icon->height() / (icon->scaleY() != 0 ? icon->scaleY() : 1);
    const double s = w > 0 ? width / w : 1;
    const double baseW = w * s, baseH = h * s;
    // The weak pointer keeps the tweens from holding a removed icon alive. Position follows size:
    // a 40 x 20 icon at k = 1.25 is 50 x 25 and starts 25 left of the centre.
    auto place = [baseW, baseH, centre, weak = std::weak_ptr<platform::DisplayObject>(icon)](double k) {
        auto o = weak.lock();
        if (!o) return;
        o->setWidth(baseW * k);
        o->setHeight(baseH * k);
        o->setX(centre.x - baseW * k / 2);
        o->setY(centre.y - baseH * k / 2);
    };
    place(0.2);
    auto k = std::make_shared<double>(0.2);
    const std::pair<double, double> steps[] = {{0, 0.02}, {1.4, 0.2}, {1, 0.1}, {1.25, 0.05}, {1, 0.1}};
    double at = 0;
    for (auto [to, sec] : steps) {
        platform::TweenVars v;
        v.delay = at;
        // The five tweens share one value and are queued by delay (0, 0.02, 0.22, 0.32 and 0.37
        // s), so none may overwrite the others.
        v.overwrite = false;
        v.onUpdate = [place, k] { place(*k); };
        platform::Tween::to(platform::TweenTarget(k), sec,
                            {platform::TweenProp{platform::TweenAccessor::of(k.get()), to}}, v);
        at += sec;
    }
}

bool canAffordPowerUps(const Player& player, const std::string& currency, int total) {
    if (currency == PowerUpValueObject::MONEY_TYPE_GOLD) return player.canAffordGoldCost(total);
    // A treasure total counts as affordable when the result is 0 or more; an unknown currency is
    // not affordable.
    if (currency == PowerUpValueObject::MONEY_TYPE_TREATURE1 || currency == PowerUpValueObject::MONEY_TYPE_TREATURE2)
        return player.canAffordCollection(total, currency) >= 0;
    return false;
}

}  // namespace qrx
