#pragma once
#include <functional>

#include "platform/core/Singleton.h"

namespace qrx {

/// The Android ad removal: the count of closed full-screen ads, the
/// remove-ads offer after ten of them and the paid removal, kept in the
/// device record "remove_ad" (AMF 3 {"times", "paid"}, outside the user's
/// folder, so a sign-out keeps it) as well as in the player's option.
class RemoveAdManager : public platform::Singleton<RemoveAdManager> {
public:
    static constexpr int REMOVE_AD_COST = 10;
    /// Ads closed since the last offer before the next offer may come.
    static constexpr int ADS_BEFORE_OFFER = 10;
    /// Round-end popups since the previous ad close that hold the offer back.
    static constexpr int POPUPS_HOLDING_OFFER = 2;
    static constexpr const char* PAID_OPTION = "mobile_has_android_paid";
    /// The device record's name.
    static constexpr const char* RECORD = "remove_ad";

    /// Reads the device record (on Android).
    RemoveAdManager();
    virtual ~RemoveAdManager() = default;
    /// With enough cash: spends it, runs `onDone`, tells the player, hides the
    /// banner and records the removal. Short of cash: the direct purchase of
    /// the rest, after which the removal completes. Once removed, refused.
    virtual void removeAd(std::function<void()> onDone);
    /// A full-screen ad was dismissed: the leaderboard, or the remove-ads
    /// popup when enough ads have closed and few popups came between.
    virtual void onFullScreenAdClosed();
    /// Whether the removal was bought (on this device, or by this player).
    static bool removed();
    int adsClosed() const { return m_adsClosed; }
    int adTimes() const { return m_adsClosed; }
    bool isPaid() const { return m_paid; }
    void resetAdCount() { m_adsClosed = 0; }
    /// The achievements' check at a removal (nothing until they exist).
    static std::function<void()>& checkAdRemove();

    /// The device record as kept: {times, paid}; a missing or damaged one reads 0 and false.
    struct Record {
        int times = 0;
        bool paid = false;
    };
    static Record readRecord();
    static bool writeRecord(const Record& r);

private:
    int m_adsClosed = 0;
    bool m_paid = false;
};

}  // namespace qrx
