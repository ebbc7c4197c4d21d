#pragma once
#include <functional>

#include "platform/core/Singleton.h"

namespace qrx {

/// The Android ad removal as the screens use it: the paid removal itself
/// and, at each full-screen ad's close, the choice between the leaderboard
/// and the remove-ads offer. The store subsystem's purchase flow stands
/// behind the direct purchase; this build shows no full-screen ads, so the
/// ad close is reached only where an ad network reports one.
class RemoveAdManager : public platform::Singleton<RemoveAdManager> {
public:
    static constexpr int REMOVE_AD_COST = 10;
    /// Ads closed since the last offer before the next offer may come.
    static constexpr int ADS_BEFORE_OFFER = 10;
    /// Round-end popups since the previous ad close that hold the offer back.
    static constexpr int POPUPS_HOLDING_OFFER = 2;
    static constexpr const char* PAID_OPTION = "mobile_has_android_paid";

    virtual ~RemoveAdManager() = default;
    /// With enough cash: spends it, runs `onDone`, tells the player, hides the
    /// banner and records the removal (one save). Short of cash: the direct
    /// purchase of the rest, after which the removal completes without `onDone`.
    virtual void removeAd(std::function<void()> onDone);
    /// A full-screen ad was dismissed: the leaderboard, or the remove-ads
    /// popup when enough ads have closed and few popups came between.
    virtual void onFullScreenAdClosed();
    /// Whether the player paid for the removal.
    static bool removed();
    int adsClosed() const { return m_adsClosed; }
    void resetAdCount() { m_adsClosed = 0; }

private:
    int m_adsClosed = 0;
};

}  // namespace qrx
