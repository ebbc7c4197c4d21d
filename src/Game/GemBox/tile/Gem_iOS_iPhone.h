#pragma once
#include <cstdint>

#include "Game/GemBox/tile/Gem.h"

namespace qrx {

/// The phone gem: the friend's picture comes from the photo manager,
/// asked again every 500 ms, at most ten times.
class Gem_iOS_iPhone : public Gem {
public:
    static constexpr int MAX_RETRY_TIMES = 10;
    static constexpr int RETRY_INTERVAL = 500;
    ~Gem_iOS_iPhone() override;
    int pictureAttempts() const { return m_attempts; }

protected:
    void requestFriendPicture(const std::string& uid) override;

private:
    void attempt(const std::string& uid);
    int m_attempts = 0;
    uint64_t m_timer = 0;
};

}  // namespace qrx
