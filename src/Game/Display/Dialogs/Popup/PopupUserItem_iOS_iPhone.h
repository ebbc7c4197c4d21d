#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// An avatar slot of the popups: it asks the photo cache for a user's
/// picture every RETRY_INTERVAL ms, MAX_RETRY_TIMES times at most, and shows
/// it as the child "picture" of `userImage`.
class PopupUserItem_iOS_iPhone : public norvo2::EmptyContainer {
public:
    static constexpr int MAX_RETRY_TIMES = 10;
    static constexpr int64_t RETRY_INTERVAL = 500;
    static constexpr const char* PICTURE_NAME = "picture";

    PopupUserItem_iOS_iPhone();
    ~PopupUserItem_iOS_iPhone() override;

    /// Shows `userId`'s picture (the same id again: nothing); none clears the slot.
    void setUser(const std::optional<std::string>& userId);
    const std::optional<std::string>& userId() const { return m_userId; }
    int retries() const { return m_retry; }

    std::shared_ptr<platform::DisplayObjectContainer> userImage;

private:
    void retry();
    void stopRetry();
    std::optional<std::string> m_userId;
    int m_retry = 0;
    uint64_t m_timer = 0;
};

}  // namespace qrx
