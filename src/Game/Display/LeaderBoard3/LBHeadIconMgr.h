#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {
class Bitmap;
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace qrx {

class LeaderBoard3;
struct LB3FriendData;

/// The side-panel leaderboard's profile pictures. A face may stand in up to
/// three places at once (the row column and both tiles of a flip item), and
/// a picture object stands in one place only, so each user gets five
/// picture objects over one set of pixels. Users without a picture yet share
/// one blank 40 x 40 picture.
class LBHeadIconMgr {
public:
    /// The side of the rows' picture square; every picture is shown at it.
    static constexpr int PICTURE_SIZE = 40;
    static LBHeadIconMgr& getInstance();
    /// Installs `mgr` only when no instance exists yet.
    static void setInstance(std::unique_ptr<LBHeadIconMgr> mgr);
    /// The instance if one exists; never makes one.
    static LBHeadIconMgr* existing();

    /// Asks for a loader of a user picture: (user id, address, arrival).
    using PictureLoader =
        std::function<void(const std::string& uid, const std::string& url,
                           std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string& id)>)>;

    void registLeaderBoard3(LeaderBoard3* panel) { m_leaderboard3 = panel; }
    LeaderBoard3* leaderBoard3() const { return m_leaderboard3; }
    /// The player's or a friend's picture, from their social-network address.
    void loadHeadIcon(const std::string& qid);
    /// A configured non-player entry's picture, from the game's own assets.
    void loadNPCIcon(const LB3FriendData& npc);

    std::shared_ptr<platform::DisplayObject> getBmp1(const std::string& qid) const { return copy(0, qid); }
    std::shared_ptr<platform::DisplayObject> getBmp2(const std::string& qid) const { return copy(1, qid); }
    std::shared_ptr<platform::DisplayObject> getBmp3(const std::string& qid) const { return copy(2, qid); }
    std::shared_ptr<platform::DisplayObject> getBmp4(const std::string& qid) const { return copy(3, qid); }
    std::shared_ptr<platform::DisplayObject> getBmp5(const std::string& qid) const { return copy(4, qid); }
    const std::shared_ptr<platform::Bitmap>& blank() const { return m_blank_bmp; }
    bool has(const std::string& qid) const { return m_bmp_dict.count(qid) != 0; }
    bool isLoading(const std::string& qid) const { return m_loading.count(qid) != 0; }

    /// The loader's arrival.
    void onEmbeddedArtLoadComplete(std::shared_ptr<platform::DisplayObject> picture, const std::string& id);

    /// Test seams: where pictures come from (the game's picture loader by default).
    PictureLoader userLoader;
    PictureLoader packageLoader;

    ~LBHeadIconMgr();

private:
    struct Key {};

public:
    explicit LBHeadIconMgr(Key);
    /// Any other construction fails.
    LBHeadIconMgr();

private:
    std::shared_ptr<platform::DisplayObject> copy(size_t n, const std::string& qid) const;
    void notify(const std::string& qid);
    void request(const PictureLoader& loader, const std::string& id, const std::string& url);

    LeaderBoard3* m_leaderboard3 = nullptr;
    std::shared_ptr<platform::Bitmap> m_blank_bmp;
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> m_bmp_dict;
    std::map<std::string, std::array<std::shared_ptr<platform::Bitmap>, 5>> m_copies;
    /// Ids whose picture is on its way: a second request waits for it.
    std::set<std::string> m_loading;
    /// Bumped on each arrival, so a late answer of an old request is told apart.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qrx
