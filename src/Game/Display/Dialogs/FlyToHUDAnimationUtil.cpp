/*
 * Sends a group of small pictures from a stage point to an icon of the resource bar and reports
 * once when the whole group has arrived. fly() gives the group one shared Flight, fades each
 * picture in and sends it off with a staggered delay; land() removes it, squeezes the icon and
 * adds to the Flight's count. The icon's stored resting box is both the target and the place a
 * squeeze returns to. Icons that the barIcon hook cannot supply when the animator is made are
 * measured at their first flight instead.
 */
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"

#include <cmath>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace qrx {

using platform::DisplayObject;
using platform::Tween;
using platform::TweenVars;

namespace {
std::unique_ptr<FlyToHUDAnimationUtil>& slot() {
    static std::unique_ptr<FlyToHUDAnimationUtil> s;
    return s;
}
const platform::ProcessResetHook s_reset{[] {
    slot().reset();
    // A fresh hook carries no installed call: the copy puts the stand-in back.
    FlyToHUDAnimationUtil::barIcon() = FlyToHUDAnimationUtil::BarIcon("FlyToHUDAnimationUtil.barIcon", nullptr);
}};

constexpr double PI = 3.14159265358979323846;
}  // namespace

struct FlyToHUDAnimationUtil::Flight {
    Callback callback;
    int landings = 0;
};

FlyToHUDAnimationUtil::BarIcon& FlyToHUDAnimationUtil::barIcon() {
    static BarIcon f{"FlyToHUDAnimationUtil.barIcon",
                     [](const std::string&) { return std::shared_ptr<DisplayObject>(); }};
    return f;
}

FlyToHUDAnimationUtil& FlyToHUDAnimationUtil::getInstance() {
    if (!slot()) slot().reset(new FlyToHUDAnimationUtil());
    return *slot();
}

FlyToHUDAnimationUtil::FlyToHUDAnimationUtil() {
    // The bar's resting geometry, taken once: a pulse always returns an icon there.
    for (const char* name : {"gold", "xp", "cash", "treasure1", "treasure2"})
        if (auto icon = barIcon()(name)) m_boxes[name] = {icon->x(), icon->y(), icon->width(), icon->height()};
}

std::string FlyToHUDAnimationUtil::iconNameOf(const std::string& kind) {
    if (kind == TYPE_GOLD) return "gold";
    if (kind == TYPE_GREEN) return "treasure1";
    if (kind == TYPE_BLUE) return "treasure2";
    if (kind == TYPE_CASH) return "cash";
    return "";
}

std::string FlyToHUDAnimationUtil::pictureOf(const std::string& kind) {
    if (kind == TYPE_GOLD) return "Gold_20";
    if (kind == TYPE_GREEN) return "Treasure1_20";
    if (kind == TYPE_BLUE) return "Treasure2_20";
    if (kind == TYPE_CASH) return "Cash_20";
    return "";
}

// A stored box wins over the icon's present geometry, because measuring during a squeeze would
// record a shifted, shrunken icon as its resting place.
FlyToHUDAnimationUtil::IconBox FlyToHUDAnimationUtil::boxOf(const std::string& iconName, const DisplayObject& icon) {
    auto it = m_boxes.find(iconName);
    if (it == m_boxes.end())
        it = m_boxes.emplace(iconName, IconBox{icon.x(), icon.y(), icon.width(), icon.height()}).first;
    return it->second;
}

void FlyToHUDAnimationUtil::fly(const std::string& kind, platform::Point start, Callback callback) {
    auto flight = std::make_shared<Flight>();
    flight->callback = std::move(callback);
    const std::string iconName = iconNameOf(kind);
    auto icon = iconName.empty() ? nullptr : barIcon()(iconName);
    auto* stage = Global::stage;
    if (!icon || !stage || pictureOf(kind).empty()) {
        // Nothing can fly: whoever waits for the landing is not left waiting.
        if (flight->callback) flight->callback();
        return;
    }
    const IconBox box = boxOf(iconName, *icon);
    ++m_flights;
    for (int i = 0; i < FLY_COUNT; ++i) {
        auto picture = EmbeddedArt::getAssetInstance(pictureOf(kind));
        // The delay used here equals a real picture's travel time: 0.1 s fade, 0.1 + 0.1 * i s
        // wait and 0.5 s flight. Index 0 lands at 0.7 s, index 4 at 1.1 s.
        if (!picture) {
            // A missing picture still counts as landed.
            platform::Tween::delayedCall(0.7 + 0.1 * i, [this, flight] { land(flight, nullptr, nullptr, {}); });
            continue;
        }
        // Centres the picture on the icon, then converts to stage coordinates, because the picture
        // is a child of the stage. With a box 40 wide at x = 100 and a picture 20 wide, the offset
        // is 10 and the target 110 before conversion.
        platform::Point target{(box.width - picture->width()) / 2, (box.height - picture->height()) / 2};
        if (icon->parent()) target = icon->parent()->localToGlobal({box.x + target.x, box.y + target.y});
        picture->setX(start.x);
        picture->setY(start.y);
        picture->setAlpha(0);
        stage->addChild(picture);
        TweenVars fade;
        fade.onComplete = [this, flight, picture, icon, box, start, target, i] {
            TweenVars v;
            v.delay = 0.1 + 0.1 * i;
            auto last = std::make_shared<platform::Point>(start);
            v.onUpdate = [picture, last] {
                // Turns the picture along its movement since the last update: 3 right and 3 down
                // gives 45 degrees. Steps shorter than 0.001 are skipped, since atan2(0, 0) would
                // snap the rotation to 0.
                const double dx = picture->x() - last->x, dy = picture->y() - last->y;
                if (dx * dx + dy * dy > 1e-6) picture->setRotation(std::atan2(dy, dx) * 180 / PI);
                *last = {picture->x(), picture->y()};
            };
            v.onComplete = [this, flight, picture, icon, box] { land(flight, picture, icon, box); };
            displaytween::to(picture, 0.5, {{"x", target.x, {target.x}}, {"y", target.y, {start.y}}}, v);
        };
        displaytween::to(picture, 0.1, {{"alpha", 1.0}}, fade);
    }
}

void FlyToHUDAnimationUtil::land(const std::shared_ptr<Flight>& flight, const std::shared_ptr<DisplayObject>& picture,
                                 const std::shared_ptr<DisplayObject>& icon, const IconBox& box) {
    if (picture && picture->parent()) picture->parent()->removeChild(picture.get());
    auto counted = [this, flight] {
        // The count is lowered and the callback moved out before the call, so a callback that
        // starts another flight finds this one already finished.
        if (++flight->landings != FLY_COUNT) return;
        --m_flights;
        if (auto cb = std::move(flight->callback)) cb();
    };
    if (!icon) {
        counted();
        return;
    }
    // The landing counts when its squeeze ends; counted on its own clock, since
    // the squeeze of a later landing may take the icon's tween over.
    platform::Tween::delayedCall(0.1, counted);
    // The shift of 0.2 belongs to the scale of 0.6 and keeps the icon centred: 40 wide shrinks to
    // 24 and moves right by 8, leaving 8 on either side. Squeeze and return take 0.05 s each,
    // which makes up the 0.1 s counted above.
    platform::TweenVars squeeze;
    squeeze.onComplete = [icon, box] {
        displaytween::to(icon, 0.05, {{"x", box.x}, {"y", box.y}, {"scaleX", 1.0}, {"scaleY", 1.0}});
    };
    displaytween::to(
        icon, 0.05, {{"x", box.x + 0.2 * box.width}, {"y", box.y + 0.2 * box.height}, {"scaleX", 0.6}, {"scaleY", 0.6}},
        squeeze);
}

}  // namespace qrx
