#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The free edition's ads through the kit's ad facet: the banner, and a
/// full-screen ad (cached first on iOS; any time after the start on
/// Android) during which the game's sound is quiet. The outcome comes as the
/// facet's two status events; every wait for one of them has a time-out.
class AdManager : public platform::EventDispatcher, public platform::Singleton<AdManager> {
public:
    static constexpr const char* FullScreenAdCachedEvent = "cacheFullScreenAd";
    static constexpr const char* FullScreenAdPresentEvent = "presentFullScreenAd";
    static constexpr const char* FullScreenAdCloseEvent = "closeFullScreenAd";
    static constexpr const char* DISPLAY_EVENT = "VEK_BURSTLY_FS_DISPLAY_EVENT";
    static constexpr const char* CACHE_EVENT = "VEK_BURSTLY_FS_CACHE_EVENT";
    /// A cache failure (iOS) is retried after this long.
    static constexpr int64_t REFETCH_DELAY_MS = 60000;
    /// A fetch without a cache answer in this time counts as a failure.
    static constexpr int64_t FETCH_TIMEOUT_MS = 30000;
    /// A full-screen ad that is not on screen this long after the show, or
    /// not dismissed this long after it came up, counts as closed.
    static constexpr int64_t SHOW_TIMEOUT_MS = 10000;
    static constexpr int64_t DISMISS_TIMEOUT_MS = 300000;

    /// The network's ids for one platform.
    struct AdIds {
        std::string publisherId, bannerZoneId, interstitialZoneId;
    };
    /// The ids a platform starts the network with: settings of the build,
    /// replaced by the environment (QRX_AD_IDS_IOS, QRX_AD_IDS_ANDROID: three
    /// comma-separated ids) or here; a process reset restores them.
    static AdIds& idsFor(int platform);

    ~AdManager() override;

    bool fetching = false;
    bool showingBannerAd = false;
    bool showingFullScreenAd = false;
    bool canShowFullScreenAd = false;

    /// Starts the network (once the checks pass) and follows its status events.
    void init(const std::string& size, double x, double y);
    void showBannerAd();
    void hideBannerAd();
    /// Shows a full-screen ad; false when nothing is shown (ads off, nothing
    /// cached on iOS without `force`, one already up), and then no event follows.
    bool showFullScreenAd(bool force = false);
    /// Whether a full-screen ad can be shown now (the score dialog asks).
    bool fullScreenAdAvailable() const;
    /// Shows one and calls `closed` once when it closes (at once when none is shown).
    void showFullScreenAdThen(std::function<void()> closed);

    bool bannerShown() const { return showingBannerAd; }
    bool initialised() const { return m_initialised; }
    /// No ads: off the device, paid edition, or (Android, `removalTest`) ads removed.
    bool adsOff(bool removalTest = true) const;

    /// The facet's status events (the kit's context delivers them here).
    void onStatus(const std::string& code, const std::string& level);

private:
    void fetchFullScreenAd();
    void onDismissed();
    void clearTimer(uint64_t& id);
    bool ios() const;

    bool m_initialised = false;
    std::string m_size = "320x50";
    double m_x = 0, m_y = 0;
    platform::ScopedConnection m_statusConn;
    uint64_t m_refetchTimer = 0;
    uint64_t m_fetchTimer = 0;
    uint64_t m_showTimer = 0;
};

}  // namespace qrx
