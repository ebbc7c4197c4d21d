/*
 * Drives full-screen and banner ads through the native ad extension and turns its status events
 * into game events. On iOS each full-screen ad is fetched first, shown, and fetched again after it
 * closes; elsewhere the network caches by itself. Every wait for the network has a timer, so a
 * missing answer cannot leave the game muted or a fetch pending for good. The flags for fetching,
 * ready and showing decide which calls and events count.
 */
#include "Game/Managers/AdManager.h"
#include "platform/codec/Json.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "Game/Classes/Player.h"
#include "Game/Managers/RemoveAdManager.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/time/Scheduler.h"
#include "vek/AirVek.h"

namespace qrx {

using Json = nlohmann::json;

namespace {
platform::Scheduler& sched() { return platform::Scheduler::current(); }

// The status member: at the top on iOS, inside the answer envelope's data on Android.
std::string statusOf(const std::string& level) {
    // {"data":{"status":"READY"}} and {"status":"READY"} both give "READY". Once a data object
    // exists only that is searched, and text that cannot be parsed, or a status that is not a
    // string, gives "".
    Json j = platform::Json::parseOrDiscarded<Json>(level);
    if (!j.is_object()) return "";
    const Json* at = &j;
    if (j.contains("data") && j["data"].is_object()) at = &j["data"];
    if (!at->contains("status") || !(*at)["status"].is_string()) return "";
    return (*at)["status"].get<std::string>();
}
}  // namespace

namespace {
// The build's ids, one set a platform; a build or the environment replaces
// them ("publisher,banner zone,interstitial zone").
AdManager::AdIds fromSetting(const char* name, AdManager::AdIds ids) {
    const char* e = std::getenv(name);
    if (!e || !*e) return ids;
    const auto parts = platform::splitList(e);
    // The ids are replaced as a whole set or not at all: a setting that splits into two parts
    // leaves all three defaults in place.
    if (parts.size() != 3) return ids;
    return {parts[0], parts[1], parts[2]};
}
AdManager::AdIds defaultIds(int platform) {
    if (platform == Defines::PLATFORM_IOS)
        return fromSetting("QRX_AD_IDS_IOS", {"q7Rk2-XbN4vL_9sTcWm3Ha", "0952118350176244071", "0952118350176244072"});
    return fromSetting("QRX_AD_IDS_ANDROID", {"Zp4mW8-cYt2Qn_7bKd5Lre", "0417730925518833061", "0417730925518833062"});
}
struct IdSettings {
    AdManager::AdIds ios = defaultIds(Defines::PLATFORM_IOS);
    AdManager::AdIds android = defaultIds(Defines::PLATFORM_ANDROID);
};
IdSettings& idSettings() {
    static IdSettings s;
    // After a process reset the defaults are built again, which reads the environment anew and
    // drops changes made through idsFor().
    static const platform::ProcessResetHook resetHook([] { idSettings() = IdSettings{}; });
    return s;
}
}  // namespace

AdManager::AdIds& AdManager::idsFor(int platform) {
    return platform == Defines::PLATFORM_IOS ? idSettings().ios : idSettings().android;
}

// The timers' callbacks hold `this`, so none may stay scheduled after the manager is gone.
AdManager::~AdManager() {
    clearTimer(m_refetchTimer);
    clearTimer(m_fetchTimer);
    clearTimer(m_showTimer);
}

// Zero means no timer. Resetting the id makes a second call harmless, and callbacks zero their own
// id first so that a fired timer is not cancelled later.
void AdManager::clearTimer(uint64_t& id) {
    if (id) sched().clearTimeout(id);
    id = 0;
}

bool AdManager::ios() const { return Defines::getPlatform() == Defines::PLATFORM_IOS; }

// The removal test applies off iOS only; hideBannerAd() leaves it out by passing false.
bool AdManager::adsOff(bool removalTest) const {
    if (!Defines::IsRunOnDevice || Defines::isPaid) return true;
    if (removalTest && !ios() && RemoveAdManager::removed()) return true;
    return false;
}

void AdManager::init(const std::string& size, double x, double y) {
    // Returning before m_initialised is set lets a later call succeed once the extension is up.
    // After that, further calls change nothing, not even size or position.
    if (adsOff() || m_initialised || !vek::AirVek::initialized()) return;
    m_initialised = true;
    m_size = size;
    m_x = x;
    m_y = y;
    const AdIds ids = idsFor(Defines::getPlatform());
    vek::AirVek::adNetwork().call("startWithApplicationIds", {{"publisherId", ids.publisherId},
                                                              {"bannerZoneId", ids.bannerZoneId},
                                                              {"interstitialZoneId", ids.interstitialZoneId}});
    // Subscribed before the first fetch, so that its answer is heard.
    if (auto ext = vek::AirVek::ext())
        m_statusConn = ext->addEventListener(platform::StatusEvent::STATUS, [this](platform::Event& e) {
            if (auto* s = e.as<platform::StatusEvent>()) onStatus(s->code, s->level);
        });
    if (ios())
        fetchFullScreenAd();
    else
        canShowFullScreenAd = true;  // the network caches by itself
}

void AdManager::fetchFullScreenAd() {
    fetching = true;
    canShowFullScreenAd = false;
    // Restarts the time limit for this fetch. The timer is set before the native call, so an
    // answer arriving inside that call can still cancel it.
    clearTimer(m_fetchTimer);
    // No cache answer in time is taken as a failure: fetch again later.
    m_fetchTimer = sched().setTimeout(
        [this] {
            m_fetchTimer = 0;
            onStatus(CACHE_EVENT, R"({"status":"FAILURE"})");
        },
        FETCH_TIMEOUT_MS);
    vek::AirVek::adNetwork().call("fetchFullScreenAd");
}

bool AdManager::fullScreenAdAvailable() const {
    return m_initialised && !adsOff() && canShowFullScreenAd && !showingFullScreenAd;
}

// `force` skips only the iOS test for a cached ad. It does not get past switched-off ads, a
// missing init or an ad already showing. True means the request was sent, not that the ad is on
// screen.
bool AdManager::showFullScreenAd(bool force) {
    if (adsOff() || !m_initialised) return false;
    if (ios() && !canShowFullScreenAd && !force) return false;
    if (showingFullScreenAd) return false;
    showingFullScreenAd = true;
    SoundManager::mute();
    Sounds::stopAnyLoopingSounds();
    clearTimer(m_showTimer);
    // If the network never reports the ad, this ends it as though it had been dismissed, which
    // brings the sound back and sends the close event.
    m_showTimer = sched().setTimeout(
        [this] {
            m_showTimer = 0;
            if (showingFullScreenAd) onDismissed();
        },
        SHOW_TIMEOUT_MS);
    vek::AirVek::adNetwork().call("showFullScreenAdView");
    return true;
}

void AdManager::showFullScreenAdThen(std::function<void()> closed) {
    // The listener holds its own connection, which keeps it subscribed after this function returns
    // and until it disconnects itself.
    auto conn = std::make_shared<platform::ScopedConnection>();
    auto cb = std::make_shared<std::function<void()>>(std::move(closed));
    *conn = addEventListener(FullScreenAdCloseEvent, [conn, cb](platform::Event&) {
        // The listener ends itself: the copy outlives the closure that holds `conn`.
        auto keep = conn;  // NOLINT(performance-unnecessary-copy-initialization)
        keep->disconnect();
        if (*cb) (*cb)();
    });
    // The listener is already in place here, so a close during the call is caught. When no ad
    // starts, `closed` runs at once, which includes the case where another ad is still on screen.
    if (!showFullScreenAd()) {
        conn->disconnect();
        if (*cb) (*cb)();
    }
}

void AdManager::onStatus(const std::string& code, const std::string& level) {
    if (code == DISPLAY_EVENT) {
        // Ignores late reports, so a DISMISSED that follows the timeout does not send a second
        // close event.
        if (!showingFullScreenAd) return;
        const std::string status = statusOf(level);
        if (status == "READY") {
            // On screen: now it waits for the player's close, bounded too.
            clearTimer(m_showTimer);
            m_showTimer = sched().setTimeout(
                [this] {
                    m_showTimer = 0;
                    if (showingFullScreenAd) onDismissed();
                },
                DISMISS_TIMEOUT_MS);
            dispatchEventType(FullScreenAdPresentEvent);
        } else if (status == "DISMISSED") {
            onDismissed();
        }
    } else if (code == CACHE_EVENT) {
        // Off iOS the ready flag is set once in init() and cache reports play no part.
        if (!ios()) return;
        clearTimer(m_fetchTimer);
        // The fetch timeout also arrives here, with a FAILURE text made by fetchFullScreenAd(), so
        // both kinds of failure share one delayed retry.
        if (statusOf(level) == "FAILURE") {
            clearTimer(m_refetchTimer);
            m_refetchTimer = sched().setTimeout(
                [this] {
                    m_refetchTimer = 0;
                    fetchFullScreenAd();
                },
                REFETCH_DELAY_MS);
            return;
        }
        // Any status other than FAILURE counts as cached, even an empty one. The flag limits this
        // to one cached event for each fetch.
        if (fetching) {
            canShowFullScreenAd = true;
            dispatchEventType(FullScreenAdCachedEvent);
        }
        fetching = false;
    }
}

// Shared end for a real dismissal and for both timeouts. The showing flag falls and the sound
// settings return before the close event, so listeners find the ad already gone.
void AdManager::onDismissed() {
    clearTimer(m_showTimer);
    showingFullScreenAd = false;
    Sounds::setSoundManagerMusic();
    Sounds::setSoundManagerSFX();
    dispatchEventType(FullScreenAdCloseEvent);
    if (ios()) fetchFullScreenAd();
}

void AdManager::showBannerAd() {
    // The flag makes repeated calls harmless and lets hideBannerAd() act only on a banner that was
    // asked for.
    if (adsOff() || !m_initialised || showingBannerAd) return;
    showingBannerAd = true;
    vek::AirVek::adNetwork().call("showAdView");
}

void AdManager::hideBannerAd() {
    // No removal test: a banner can still be hidden after the removal.
    if (adsOff(false) || !m_initialised || !showingBannerAd) return;
    showingBannerAd = false;
    vek::AirVek::adNetwork().call("hideAdView");
}

}  // namespace qrx
