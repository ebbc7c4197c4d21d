/*
 * Polls the board services for a friend's picture: a request starts a timer, and a firing either
 * shows the picture, sets the next timer or ends the chain.
 */
#include "Game/GemBox/tile/Gem_iOS_iPhone.h"

#include "Game/GemBox/BoardServices.h"
#include "platform/time/Scheduler.h"

namespace qrx {

Gem_iOS_iPhone::~Gem_iOS_iPhone() = default;

void Gem_iOS_iPhone::requestFriendPicture(const std::string& uid) {
    m_attempts = 0;
    if (m_timer) platform::clearTimeout(m_timer);
    // A weak pointer lets the gem die while the timer is pending.
    std::weak_ptr<Gem_iOS_iPhone> weak = std::static_pointer_cast<Gem_iOS_iPhone>(shared_from_this());
    m_timer = platform::setTimeout(
        [weak, uid] {
            if (auto g = weak.lock()) g->attempt(uid);
        },
        RETRY_INTERVAL);
}

void Gem_iOS_iPhone::attempt(const std::string& uid) {
    m_timer = 0;
    // A reused gem may hold other data by now; the old request then ends here, uncounted.
    if (disposed() || data() != uid) return;
    ++m_attempts;
    if (BoardServices::get().getPhotoByQid(uid)) {
        showFriendPicture(uid);
        return;
    }
    if (m_attempts >= MAX_RETRY_TIMES) return;  // given up in silence
    std::weak_ptr<Gem_iOS_iPhone> weak = std::static_pointer_cast<Gem_iOS_iPhone>(shared_from_this());
    m_timer = platform::setTimeout(
        [weak, uid] {
            if (auto g = weak.lock()) g->attempt(uid);
        },
        RETRY_INTERVAL);
}

}  // namespace qrx
