#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qrx {

/// The social-login promotion's bookkeeping in the player's options: whether
/// the player ever logged in, when the login page was last offered, and the
/// login counter by where the login started.
class FBConnectionIncentiveManager {
public:
    static constexpr const char* HAS_LOGINED_KEY = "mobile_hasloginedFB";
    /// The option the saved-data merge keeps the larger of (ms since 1970).
    static constexpr const char* PROMO_TIME_KEY = "mobile_lastLoginedFB_Time";
    static constexpr int64_t PROMO_INTERVAL_MS = 7LL * 24 * 3600 * 1000;

    static FBConnectionIncentiveManager& instance();

    bool hasLoginedFacebook() const;
    /// Sets the option (and the merge's one-shot flag) and saves at once.
    void recordLoginFacebook();
    /// Stores now (ms, device clock) as the last promotion time.
    void setPromoTime();
    /// Not logged in, never logged in, and at least 7 days since the last promotion.
    bool checkoutPopUpPromoDialog() const;
    /// Only when `triggered`: counts "facebook_login" / source / "incentived" or "unincentived".
    void recordCounter(const std::string& source, bool triggered, bool incentivised);

private:
    /// The last promotion time, read from the option once a player exists.
    double lastTime() const;
    mutable std::optional<double> m_lastTime;
};

}  // namespace qrx
