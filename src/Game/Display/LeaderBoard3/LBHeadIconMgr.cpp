/*
 * Loads profile pictures once per id and hands out five separate bitmaps over the same pixels. A
 * request checks for a finished picture, then for a load in progress, and only then calls
 * userLoader or packageLoader. The arrival fills m_bmp_dict and m_copies and then notifies the
 * registered panel, which redraws and fetches the copies through getBmp1 to getBmp5. Until then
 * those getters return one shared blank bitmap.
 */
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/LeaderBoard3/LB3FriendData.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"

namespace qrx {

namespace {
std::unique_ptr<LBHeadIconMgr>& slot() {
    static std::unique_ptr<LBHeadIconMgr> s;
    // Registered on first use; when run, it empties the slot, so the next getInstance builds a new
    // manager.
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}

/// The pixels of a delivered picture: a bitmap's own, anything else drawn once.
std::shared_ptr<platform::BitmapData> pixelsOf(const std::shared_ptr<platform::DisplayObject>& picture) {
    if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(picture))
        if (b->bitmapData()) return b->bitmapData();
    // Art need not begin at its own origin. With bounds from (-20, -20) to (20, 20), the matrix
    // moves the drawing by +20 on both axes, so the corner lands on pixel (0, 0). The lower limit
    // of 1 gives an empty picture a valid bitmap size.
    const auto r = picture->getBounds(picture.get());
    const int w = std::max(1, static_cast<int>(std::lround(r.width))),
              h = std::max(1, static_cast<int>(std::lround(r.height)));
    auto data = std::make_shared<platform::BitmapData>(w, h, true, 0);
    data->draw(*picture, platform::Matrix(1, 0, 0, 1, -r.x, -r.y));
    return data;
}
}  // namespace

LBHeadIconMgr& LBHeadIconMgr::getInstance() {
    auto& s = slot();
    // The keyed constructor is public because make_unique has to reach it; the private Key type
    // marks it as the manager's own route.
    if (!s) s = std::make_unique<LBHeadIconMgr>(Key{});
    return *s;
}

LBHeadIconMgr* LBHeadIconMgr::existing() { return slot().get(); }

void LBHeadIconMgr::setInstance(std::unique_ptr<LBHeadIconMgr> mgr) {
    auto& s = slot();
    // When a manager already exists, the one passed in is destroyed on return.
    if (!s) s = std::move(mgr);
}

LBHeadIconMgr::LBHeadIconMgr() {
    throw std::logic_error("Cannot call LeadBoardHeadIconMgr constructor directly - use getInstance() instead.");
}

LBHeadIconMgr::LBHeadIconMgr(Key)
    : m_blank_bmp(std::make_shared<platform::Bitmap>(
          std::make_shared<platform::BitmapData>(PICTURE_SIZE, PICTURE_SIZE, true, 0))) {
    userLoader = [](const std::string& uid, const std::string& url, auto done) {
        EmbeddedArt::loadUserPicture(uid, std::move(done), url);
    };
    packageLoader = [](const std::string& id, const std::string& path, auto done) {
        EmbeddedArt::loadPackagePicture(id, path, std::move(done));
    };
}

LBHeadIconMgr::~LBHeadIconMgr() = default;

std::shared_ptr<platform::DisplayObject> LBHeadIconMgr::copy(size_t n, const std::string& qid) const {
    auto it = m_copies.find(qid);
    if (it == m_copies.end()) return m_blank_bmp;
    return it->second[n];
}

void LBHeadIconMgr::notify(const std::string& qid) {
    if (m_leaderboard3) m_leaderboard3->headIconLoadedCallback(qid);
}

void LBHeadIconMgr::request(const PictureLoader& loader, const std::string& id, const std::string& url) {
    if (!loader) return;
    // Marked before the loader is called, so a loader that answers at once finds the mark to
    // erase.
    m_loading.insert(id);
    std::weak_ptr<int> alive = m_alive;
    loader(id, url, [this, alive, id](std::shared_ptr<platform::DisplayObject> picture, const std::string& got) {
        // The manager may be gone when the answer comes; m_alive dies with it, so this test must
        // precede any use of this.
        if (alive.expired()) return;
        // Erased even when no picture came, so a failed load can be asked for again.
        m_loading.erase(id);
        if (picture) onEmbeddedArtLoadComplete(std::move(picture), got.empty() ? id : got);
    });
}

void LBHeadIconMgr::loadHeadIcon(const std::string& qid) {
    // "0" is the id a row has by default, as the goal row does, and stands for no user.
    if (qid == "0" || qid.empty()) return;
    if (has(qid)) {
        // A picture already held is reported too, so the caller gets its redraw either way.
        notify(qid);
        return;
    }
    // One load per id: the arrival notifies the panel for every asker.
    if (isLoading(qid)) return;
    auto net = engine::GlobalEngine::socialNetwork;
    if (!net) return;
    std::shared_ptr<engine::SocialNetworkUser> user;
    if (net->getLoggedInUserId() == qid)
        user = net->getLoggedInUser();
    else
        user = net->getFriendById(qid);
    if (!user) return;
    request(userLoader, user->uid(), user->picture);
}

void LBHeadIconMgr::loadNPCIcon(const LB3FriendData& npc) {
    if (has(npc.qid)) {
        notify(npc.qid);
        return;
    }
    if (isLoading(npc.qid)) return;
    const NPCRecord* rec = GameConfig::getNPC(npc.qid);
    // An id without a configured record starts no load, and its rows keep the blank picture.
    if (!rec) return;
    request(packageLoader, npc.qid, rec->url);
}

void LBHeadIconMgr::onEmbeddedArtLoadComplete(std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
    if (!picture) return;
    auto pixels = pixelsOf(picture);
    m_bmp_dict[id] = picture;
    auto& copies = m_copies[id];
    // Every copy fills the rows' picture square, whatever size the picture came in.
    for (auto& c : copies) {
        c = std::make_shared<platform::Bitmap>(pixels, platform::PixelSnapping::AUTO, true);
        c->setWidth(PICTURE_SIZE);
        c->setHeight(PICTURE_SIZE);
    }
    // Comes last, because the panel redraws during this call and reads the copies just stored.
    notify(id);
}

}  // namespace qrx
