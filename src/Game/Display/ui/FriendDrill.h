#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/display/Sprite.h"

namespace platform {
class BitmapData;
}

namespace qrx {

class Gem;

/// The drill with a friend's picture that sweeps two rows of the board: it
/// parks left of its friend gem's row and follows the gem when it falls,
/// crosses the first row left to right and the second right to left on the
/// GPU layer's clock, then leaves. The bought drill uses it with no gem and
/// a substitute head. A classic display object in the HUD controller's layer.
class FriendDrill : public platform::Sprite {
public:
    FriendDrill();
    ~FriendDrill() override;
    /// Parks the drill beside `tile`'s row (no tile: keeps its row, the
    /// substitute picture) and starts following the row.
    virtual void show(const std::shared_ptr<Gem>& tile, const std::string& id);
    /// First pass, left to right over 1 s; returns its length in s.
    double playFirstLineExplodeEffect(int row);
    /// Second pass, mirrored, right to left, then out of view and the end.
    void playSecondLineExplodeEffect(int row);
    /// Slides out (0.2 s of the tween clock) and ends; only while shown.
    void hide();
    int row() const { return m_row; }
    bool hasFriend() const { return m_hasFriend; }
    bool following() const { return m_following; }
    const std::string& friendUid() const { return m_friendUid; }
    /// The stage point of the drill's start beside `row` (its top-left corner).
    platform::Point startPosition() const;
    const std::shared_ptr<platform::Sprite>& pictureHolder() const { return m_pictureHolder; }

protected:
    virtual void fillFriendDrill();
    void onLoadFriendPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& id,
                             double side);
    void end();
    void startFollowing();
    void stopFollowing();
    void onFrame();

    std::shared_ptr<Gem> m_friendTile;
    std::string m_friendUid;
    std::shared_ptr<platform::Sprite> m_pictureHolder;
    int m_row = 0;
    bool m_hasFriend = false;
    bool m_following = false;
    platform::ScopedConnection m_frameConn;
};

/// The phone drill: polls the photo cache for the picture (10 tries, 500 ms
/// apart) and uses the friend gem when the drill itself is tapped. The tap
/// listener stays for the drill's whole life; each tap tests the state.
class FriendDrill_iOS_iPhone : public FriendDrill {
public:
    static constexpr int MAX_RETRY_TIMES = 10;
    static constexpr int64_t RETRY_INTERVAL = 500;
    /// The social layer's photo cache: a friend's stored photo, or null
    /// while it is not loaded (the stand-in: never a photo).
    static platform::Hook<std::shared_ptr<platform::BitmapData>(const std::string& uid)>& photoByQid();

    FriendDrill_iOS_iPhone();
    ~FriendDrill_iOS_iPhone() override;
    /// A tap on the drill (the pointer's press on it calls this).
    void onTap();
    int retryCount() const { return m_retry_count; }

protected:
    void fillFriendDrill() override;

private:
    void retry();
    int m_retry_count = 0;
    uint64_t m_retryTimer = 0;
    platform::ScopedConnection m_tapConn;
};

}  // namespace qrx
