#pragma once
#include <memory>
#include <string>

#include "platform/gpu/Sprite.h"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace qrx {

/// One friend on the friends-in-dirt bar: a frame with the friend's picture
/// and, under the first friend, the depth at which that friend waits. Its
/// name is the friend's user id, so the bar finds it by id.
class FriendItem : public platform::gpu::Sprite {
public:
    explicit FriendItem(std::string id);
    /// Asks for the friend's picture: an NPC's configured icon, else the
    /// photo cache (the friend drill's), else the picture service, whose
    /// answer is the default picture when it has no address.
    static void loadPicture(const std::shared_ptr<FriendItem>& item);
    /// Writes the depth text for `depth` rows (an odd depth shows the next even one).
    void setDepth(int depth);
    /// Shows the picture when it is still this friend's.
    void onPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& id);
    std::string fqid;
    /// The frame and the picture; the board takes it out for the flight into the tile.
    std::shared_ptr<platform::gpu::Sprite> iconHolder;
    const std::string& depthText() const { return m_depthText; }

private:
    std::string m_depthText;
};

/// The friends planned for the round's dirt, shown before they are reached:
/// a drill image, then one frame per friend in hiding order, the first with
/// the depth of its row. Built from the board model at every show; a GPU
/// widget that takes no touches.
class FriendsInDirtBar : public platform::gpu::Sprite {
public:
    /// The first frame overlaps the drill image by this much.
    static constexpr double GAP_IN_DRILL_AND_FRIEND = -17;
    FriendsInDirtBar();
    /// Builds the content and slides it in 2 s later, when friends are planned
    /// (switch on, a planned list, a next depth); otherwise leaves the bar as it is.
    void show();
    /// Fades out (0.5 s) and empties the bar, while it is visible.
    void hide();
    /// The icon holder of the friend's item, or null.
    std::shared_ptr<platform::gpu::Sprite> getFriendIconByQid(const std::string& id) const;
    /// Removes the friend's item; the others close up from the left.
    void removeFriendItemByQid(const std::string& id);
    /// Writes the next friend's depth under the first remaining friend.
    void showNextFriendInDirtDepth();
    /// The friend items on the bar, in order.
    int friendCount() const { return numChildren() > 0 ? numChildren() - 1 : 0; }
    std::shared_ptr<FriendItem> friendAt(int i) const;

private:
    double slotX(int k) const;
    std::shared_ptr<platform::gpu::DisplayObject> m_drill;
};

}  // namespace qrx
