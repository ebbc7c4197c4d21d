/*
 * Answers picture requests from the local database and starts a download when a picture is
 * missing. A request never waits: it returns null, the loader runs, and a FACEBOOK_PHOTO_LOADED
 * event dispatched on this manager stores the picture, so a later request finds it. Loaders know
 * only the social uid, so the uid-to-qid map filled by startDownload leads the event back to the
 * right database row.
 */
#include "Game/Managers/PhotoManager.h"

#include <random>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Events/FacebookPhotoEvent.h"
#include "Game/Utils/FacebookPhotoLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace qrx {

using engine::LocalDataManager;

std::function<double()>& PhotoManager::random() {
    static std::function<double()> f;
    // A process reset empties the function, and the check below then puts the default generator
    // back on the next call.
    static const platform::ProcessResetHook resetHook([] { random() = nullptr; });
    if (!f)
        f = [] {
            static std::mt19937 gen(std::random_device{}());
            return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
        };
    return f;
}

PhotoManager::PhotoManager() {
    // Events without a uid, without a bitmap or with a uid that startDownload never recorded are
    // ignored, so nothing is saved under an empty qid.
    m_loaded = addEventListener(FacebookPhotoEvent::FACEBOOK_PHOTO_LOADED, [this](platform::Event& ev) {
        auto* e = dynamic_cast<FacebookPhotoEvent*>(&ev);
        if (!e || e->uid.empty() || !e->bmp_data) return;
        auto it = m_dict_fb_uid_to_qid.find(e->uid);
        if (it == m_dict_fb_uid_to_qid.end() || it->second.empty()) return;
        LocalDataManager::getInstance().savePhoto(it->second, e->bmp_data);
    });
}

PhotoManager::~PhotoManager() = default;

void PhotoManager::PRELOAD() { getInstance(); }

std::shared_ptr<platform::BitmapData> PhotoManager::getPhotoData(const std::string& qid) {
    // Handled before the database check, so the device user has an icon even when no database
    // exists.
    if (qid == LocalDataManager::LOCAL_DEVICE) {
        // Picked once a run: the player's row keeps its face between repaints.
        if (m_deviceIcon < 0) {
            // The cast cuts the fraction: 0.5 gives 2.5, then 2, which is "npcIconDemon". A
            // replaced random() that returns 1.0 gives 5, and the next line turns that into 0 to
            // stay inside the array.
            m_deviceIcon = static_cast<int>(5 * random()());
            if (m_deviceIcon < 0 || m_deviceIcon > 4) m_deviceIcon = 0;
            auto art = EmbeddedArt::getAssetInstance(NPC_ASSET_NAMES[static_cast<size_t>(m_deviceIcon)]);
            if (auto* b = dynamic_cast<platform::Bitmap*>(art.get())) m_deviceIconData = b->bitmapData();
        }
        return m_deviceIconData;
    }
    if (!LocalDataManager::hasInstance()) return nullptr;
    auto& db = LocalDataManager::getInstance();
    if (auto photo = db.getPhotoData(qid)) return photo;
    if (!db.checkPhotoPreparing(qid)) startDownload(qid);
    return nullptr;
}

std::shared_ptr<platform::Bitmap> PhotoManager::getPhotoByQid(const std::string& qid) {
    auto data = getPhotoData(qid);
    return data ? std::make_shared<platform::Bitmap>(data) : nullptr;
}

void PhotoManager::startDownload(const std::string& qid) {
    auto row = LocalDataManager::getInstance().getSnInfoFriendByQid(qid);
    if (!row || row->uid().empty()) return;
    const std::string uid = row->uid();
    // Recorded before loadPhoto, because the loaded listener needs this entry to find the qid. It
    // is also refreshed when a loader already exists, so the latest qid asked for a uid receives
    // the picture.
    m_dict_fb_uid_to_qid[uid] = qid;
    // Loaders stay in the map, finished or not, so a uid gets one loader in the manager's
    // lifetime.
    if (m_dict_loader_by_uid.count(uid)) return;
    auto loader = std::make_shared<FacebookPhotoLoader>(*this);
    m_dict_loader_by_uid[uid] = loader;
    loader->loadPhoto(uid);
}

std::shared_ptr<FacebookPhotoLoader> PhotoManager::loaderOf(const std::string& uid) const {
    auto it = m_dict_loader_by_uid.find(uid);
    return it == m_dict_loader_by_uid.end() ? nullptr : it->second;
}

}  // namespace qrx
