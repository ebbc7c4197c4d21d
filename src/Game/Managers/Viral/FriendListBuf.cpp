#include "Game/Managers/Viral/FriendListBuf.h"

#include <memory>

#include "Game/Managers/FacebookManager.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
void phoneSource(const std::string& type, const FriendListBuf::Callback& done) {
    if (type != FriendListBuf::PRESELECTED_INVITE) return;
    done({FriendGroup{MFSManager::GROUP_LIKES_GAMES, FacebookManager::getInstance().nonPlayingFriendQids}});
}

struct Slot {
    std::unique_ptr<FriendListBuf> buf;
    FriendListBuf::Source source = phoneSource;
};
Slot& slot() {
    static Slot s;
    static const platform::ProcessResetHook hook([] { slot() = Slot(); });
    return s;
}
}  // namespace

FriendListBuf& FriendListBuf::getInstance() {
    auto& s = slot();
    if (!s.buf) s.buf = std::make_unique<FriendListBuf>();
    return *s.buf;
}

FriendListBuf::Source& FriendListBuf::source() { return slot().source; }

void FriendListBuf::requestFriendList(const std::string& type, Callback callback) {
    if (auto it = m_buffer.find(type); it != m_buffer.end()) {
        if (callback) callback(it->second);
        return;
    }
    auto& src = source();
    if (!src) return;
    src(type, [this, type, callback](const Answer& answer) {
        m_buffer[type] = answer;
        if (callback) callback(answer);
    });
}

}  // namespace qrx
