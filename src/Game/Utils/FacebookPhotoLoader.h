#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Connection.h"

namespace platform {
class URLLoader;
class EventDispatcher;
}  // namespace platform

namespace qrx {

/// One social uid's profile picture: the picture types in order, then the
/// address without a type, each attempt after a stream error of the one
/// before (seven at most). The picture arrives as a FacebookPhotoEvent on
/// `target`. Each attempt is bounded in time and size.
class FacebookPhotoLoader : public std::enable_shared_from_this<FacebookPhotoLoader> {
public:
    static constexpr std::array<const char*, 6> PHOTO_TYPES = {"normal", "square",    "small",
                                                               "large",  "thumbnail", "album"};
    /// Longest wait for one attempt, and the largest picture taken.
    static constexpr int64_t ATTEMPT_TIMEOUT_MS = 20000;
    static constexpr uint64_t MAX_PICTURE_BYTES = 1u << 20;
    static constexpr int MAX_PICTURE_SIDE = 1024;

    explicit FacebookPhotoLoader(platform::EventDispatcher& target) : m_target(&target) {}
    void loadPhoto(const std::string& uid);
    /// The picture address of an attempt: base, the uid percent-encoded,
    /// "/picture", then "?type=" and the type while `typeIndex` names one.
    static std::string pictureUrl(const std::string& base, const std::string& uid, int typeIndex);
    int attempts() const { return m_cur_photo_type + (m_done ? 0 : 1); }
    bool done() const { return m_done; }

private:
    void attempt();
    void finish();

    platform::EventDispatcher* m_target;
    std::string m_uid;
    int m_cur_photo_type = 0;
    bool m_done = false;
    std::shared_ptr<platform::URLLoader> m_data_loader;
    platform::ScopedConnection m_complete, m_error, m_security, m_progress;
};

}  // namespace qrx
