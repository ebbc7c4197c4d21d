/*
 * Builds a drill image followed by a row of friend frames on the GPU layer, slides the row in from
 * the right, and closes it up as friends are taken out. show() makes the whole content anew from
 * GemBoxModel's planned list: child 0 is the drill and child i + 1 is friend i, an order that
 * friendAt(), slotX() and the closing-up loop rely on. Pictures come through a callback, at once
 * or later, and are dropped when their item is gone. hide() empties the bar only when its fade has
 * ended.
 */
#include "Game/Display/ui/FriendsInDirtBar.h"

#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
constexpr uint32_t DEPTH_COLOUR = 0xF8BC39;
constexpr double ITEM_GAP = 3;

/// The pixels of a picture the picture service or the photo cache gave.
std::shared_ptr<platform::BitmapData> pixelsOf(const platform::DisplayObject& picture) {
    // A bitmap with data hands over its own pixels without a copy. Another kind of object is drawn
    // into a new transparent bitmap, and a size under one pixel gives null.
    if (auto* bmp = dynamic_cast<const platform::Bitmap*>(&picture); bmp && bmp->bitmapData()) return bmp->bitmapData();
    const int w = static_cast<int>(picture.width()), h = static_cast<int>(picture.height());
    if (w < 1 || h < 1) return nullptr;
    auto data = std::make_shared<platform::BitmapData>(w, h, true, 0);
    data->draw(picture);
    return data;
}

// The stage width in the scaled layer's own units: 640 at a scale of 2 gives 320. A scale of zero
// or less counts as 1.
double screenWidth() { return UI::SIZE_NORMAL.x / (Defines::scaleXY > 0 ? Defines::scaleXY : 1); }
}  // namespace

// ---- one friend ------------------------------------------------------------------

FriendItem::FriendItem(std::string id) : fqid(std::move(id)) {
    setName(fqid);
    setTouchable(false);
    iconHolder = std::make_shared<gpu::Sprite>();
    iconHolder->setTouchable(false);
    if (auto frame = EmbeddedArt::getGpuAssetInstance("friend_in_dirt_frame")) iconHolder->addChild(frame);
    addChild(iconHolder);
}

void FriendItem::loadPicture(const std::shared_ptr<FriendItem>& item) {
    // The callback keeps a weak pointer, so a pending load does not hold a removed item alive and
    // a late answer finds nothing to change.
    std::weak_ptr<FriendItem> weak = item;
    auto arrive = [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
        if (auto self = weak.lock()) self->onPicture(picture, id);
    };
    const std::string id = item->fqid;
    if (const SocialFIDNPCRecord* npc = GameConfig::getSocialFIDNPC(id); npc && !npc->qid.empty()) {
        EmbeddedArt::loadPackagePicture(npc->qid, npc->url, arrive);
        return;
    }
    // A cached photo is delivered before loadPicture() returns. A photo without pixels falls
    // through to the picture service.
    if (auto photo = FriendDrill_iOS_iPhone::photoByQid()(id); photo && photo->width() * photo->height() >= 1) {
        arrive(std::make_shared<platform::Bitmap>(photo), id);
        return;
    }
    EmbeddedArt::loadUserPicture(id, arrive);
}

void FriendItem::onPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& id) {
    if (id != fqid || !picture) return;
    auto pixels = pixelsOf(*picture);
    if (!pixels) return;
    auto image = EmbeddedArt::getImageFormEmbed(*pixels);
    image->setPosition(5, 16);
    // The picture is forced to 40 by 40, so one that is not square is stretched. It is added after
    // the frame and therefore lies over it.
    image->setWidth(40);
    image->setHeight(40);
    iconHolder->addChild(image);
    flatten();
}

void FriendItem::setDepth(int depth) {
    // 7 becomes 8 and 8 stays. Testing for != 0 also catches negative odd values, whose remainder
    // is -1.
    if (depth % 2 != 0) ++depth;
    m_depthText = UI_iOS_iPhone::formatDepth(depth);
    auto text = std::make_shared<gpu::TextField>(50, 25, m_depthText, EmbeddedArt::NUMBER_FONT_NAME, 14, DEPTH_COLOUR);
    text->setAutoScale(true);
    text->setTouchable(false);
    text->setPosition(0, 59);
    addChild(text);
    flatten();
}

// ---- the bar ------------------------------------------------------------------------

FriendsInDirtBar::FriendsInDirtBar() {
    setTouchable(false);
    setVisible(false);
}

std::shared_ptr<FriendItem> FriendsInDirtBar::friendAt(int i) const {
    // With a drill and two friends there are three children: i = 1 reads child 2, and i = 2 gives
    // null.
    return i >= 0 && i + 1 < numChildren() ? std::dynamic_pointer_cast<FriendItem>(getChildAt(i + 1)) : nullptr;
}

double FriendsInDirtBar::slotX(int k) const {
    auto first = friendAt(0);
    // The first friend's width stands for every frame. With a drill 60 wide and frames 50 wide,
    // the slots start at 43, 96 and 149.
    const double itemWidth = first ? first->width() : 0;
    return (m_drill ? m_drill->width() : 0) + GAP_IN_DRILL_AND_FRIEND + k * (itemWidth + ITEM_GAP);
}

void FriendsInDirtBar::show() {
    if (!GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT) return;
    const std::vector<std::string> planned = GemBoxModel::friendUidsWillHelp;
    const int next = GemBoxModel::getNextFriendInDirtDepth();
    if (planned.empty() || next <= 0) return;
    // Stops a slide or fade still under way; the completion of an earlier hide() would otherwise
    // empty the content built below.
    platform::Tween::killTweensOf(platform::TweenTarget(static_cast<gpu::DisplayObject*>(this)));
    removeChildren(0, -1, true);
    m_drill = EmbeddedArt::getGpuAssetInstance("friend_in_dirt_drill");
    if (!m_drill) m_drill = std::make_shared<gpu::Sprite>();  // the items keep their places without the art
    m_drill->setTouchable(false);
    addChild(m_drill);
    for (size_t i = 0; i < planned.size(); ++i) {
        auto item = std::make_shared<FriendItem>(planned[i]);
        addChild(item);
        item->setPosition(slotX(static_cast<int>(i)), -2);
        if (i == 0) item->setDepth(next);
        FriendItem::loadPicture(item);
    }
    // A finished hide() leaves the alpha at 0.
    setAlpha(1);
    setVisible(true);
    const double w = screenWidth();
    // Measured after the items are in. With a screen width of 320 and a bar 200 wide, it waits at
    // 720 and slides to 80.
    setX(w + 2 * width());
    setY(395);
    platform::TweenVars v;
    v.delay = 2;
    v.ease = platform::Ease::quadIn;
    auto self = std::static_pointer_cast<gpu::DisplayObject>(shared_from_this());
    fx::tween(self, 0.5, {fx::X(this, w - 240)}, v);
}

void FriendsInDirtBar::hide() {
    if (!visible()) return;
    platform::TweenVars v;
    v.onComplete = [this] {
        setVisible(false);
        removeChildren(0, -1, true);
        m_drill = nullptr;
    };
    auto self = std::static_pointer_cast<gpu::DisplayObject>(shared_from_this());
    fx::tween(self, 0.5, {fx::Alpha(this, 0)}, v);
}

std::shared_ptr<gpu::Sprite> FriendsInDirtBar::getFriendIconByQid(const std::string& id) const {
    // The cast gives null both for an unknown id and for a child that is not a friend item, such
    // as the drill.
    auto item = std::dynamic_pointer_cast<FriendItem>(getChildByName(id));
    return item ? item->iconHolder : nullptr;
}

void FriendsInDirtBar::removeFriendItemByQid(const std::string& id) {
    if (auto item = getChildByName(id); item && std::dynamic_pointer_cast<FriendItem>(item))
        removeChild(item.get(), true);
    // Without friends the drill has no use, so it goes too.
    if (numChildren() <= 1) {
        removeChildren(0, -1, true);
        m_drill = nullptr;
        return;
    }
    // The frames close up from the left, one after another.
    for (int k = 1; k < numChildren(); ++k) {
        auto child = getChildAt(k);
        platform::TweenVars v;
        // Three remaining frames start at 0.2, 0.4 and 0.6 s. Each moves for 0.3 s, so neighbours
        // overlap by 0.1 s.
        v.delay = k * 0.2;
        fx::tween(child, 0.3, {fx::X(child.get(), slotX(k - 1))}, v);
    }
}

void FriendsInDirtBar::showNextFriendInDirtDepth() {
    if (numChildren() <= 1) return;
    const int next = GemBoxModel::getNextFriendInDirtDepth();
    if (next > 0)
        if (auto first = friendAt(0)) first->setDepth(next);
}

}  // namespace qrx
