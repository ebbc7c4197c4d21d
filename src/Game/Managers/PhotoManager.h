#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class BitmapData;
class Bitmap;
}  // namespace platform

namespace qrx {

class FacebookPhotoLoader;

/// Friends' profile pictures by game user id: from the local database when
/// stored, otherwise downloaded once per social uid and process and stored
/// back. The device user ("LOCAL_DEVICE") gets one of five built-in icons,
/// picked once a run.
class PhotoManager : public platform::EventDispatcher, public platform::Singleton<PhotoManager> {
public:
    static constexpr std::array<const char*, 5> NPC_ASSET_NAMES = {"npcIconKalith", "npcIconAngel", "npcIconDemon",
                                                                   "npcIconJoker", "npcIconMonkey"};
    PhotoManager();
    ~PhotoManager() override;
    /// Makes the manager (start-up, right after the local database) and
    /// lets the screens' photo slot ask it.
    static void PRELOAD();

    /// The picture of `qid`, or none while it is not stored (a download
    /// starts then, once).
    std::shared_ptr<platform::BitmapData> getPhotoData(const std::string& qid);
    /// A new picture object around getPhotoData on every call.
    std::shared_ptr<platform::Bitmap> getPhotoByQid(const std::string& qid);
    /// A number in [0, 1) for the device user's icon (tests replace it).
    static std::function<double()>& random();
    /// The loader of a uid, or null (tests).
    std::shared_ptr<FacebookPhotoLoader> loaderOf(const std::string& uid) const;

private:
    void startDownload(const std::string& qid);
    std::map<std::string, std::string> m_dict_fb_uid_to_qid;
    std::map<std::string, std::shared_ptr<FacebookPhotoLoader>> m_dict_loader_by_uid;
    int m_deviceIcon = -1;
    std::shared_ptr<platform::BitmapData> m_deviceIconData;
    platform::ScopedConnection m_loaded;
};

}  // namespace qrx
