#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/native/NativeSide.h"
#include "platform/native/RemoteNotifier.h"

namespace vek {

/// The phone's half of the native kit, simulated: it answers as an Android
/// device would, asynchronously (status events a few ms later), from its
/// settings, so the game gets sensible answers offline.
///
/// Settings (JSON; every member optional, defaults in defaults()): "qid",
/// "aqid", "loginErrorCode", "anonymousErrorCode", "answerDelayMs",
/// "profile", "profileErrorCode", "profileDelayMs" (a late profile reply),
/// "friends", "friendPageErrors" ({"<page>": code}), "friendPageSilent"
/// ([page, ...], never answered), "nonAppFriends", "requestErrorCode",
/// "requestChooses", "authToken" (the session's), "pushToken", "dialogButton" (the
/// button index a native alert is closed with after "answerDelayMs"; null:
/// the alert waits for press(), a click in the window), "reachable" (the
/// network-information answer), "adsReady", "adShowMs", "launchNotification"
/// (the userinfo of a notification the app was opened from, or null),
/// "buildInfo" (the device-information extension's answers by key,
/// "phoneNumber"), "launchPush" (the payload of a push the app was opened
/// from, or null; an empty "pushToken" makes the push registration fail),
/// "launchLink" (the URL the app was opened through, brought by the
/// runtime's app-invoke event once the social facet starts; "": none),
/// "remoteStyles" (the styles its remote notifier offers; empty: none, so
/// nothing subscribes to it), "billing" (the billing extension: "supported",
/// "outcome" and "outcomes" {"<item>": ...}: "succeed", "cancel", "fail",
/// "refund" or "never", null for the purchase sheet that waits for the
/// player; "delayMs"; "keyFile", the PEM private key the store signs
/// purchase data with; "unconfirmed", purchases bought before and not yet
/// confirmed, delivered again when the service starts).
///
/// It is also the device behind the runtime's remote notifier: a
/// subscription gets "pushToken" (or fails without one) and deliverPush()
/// reaches every subscribed notifier as well.
class SimulatedDeviceSide : public platform::NativeSide, public platform::RemoteNotificationService {
public:
    using Json = nlohmann::json;
    explicit SimulatedDeviceSide(Json settings = Json::object());
    ~SimulatedDeviceSide() override;

    static Json defaults();
    /// The defaults, overlaid by the JSON file named by the setting
    /// QRX_DEVICE_SETTINGS when there is one.
    static Json settingsFromEnvironment();
    /// What the settings' keys may hold: the defaults and the optional keys.
    static Json shape();
    /// `over` without its members of the wrong type, each named on stderr
    /// with `source`; an object in any case.
    static Json checked(Json over, const std::string& source);
    /// Installs a side for the kit's extension id; false in desktop mode
    /// (the setting QRX_DEVICE is "desktop"), where nothing is installed.
    /// The same side answers the device-information extension; `buildInfo`
    /// gives its default answers (the runtime's device facts).
    static bool installForGame(const Json& buildInfo = Json::object());
    static bool desktopMode();

    nlohmann::ordered_json call(const platform::NativeLink& from, const std::string& functionName,
                                const std::vector<nlohmann::ordered_json>& args) override;

    std::vector<std::string> supportedStyles() const override;
    void subscribed(const platform::RemoteNotifierLink& notifier, const std::vector<std::string>& styles) override;

    struct Call {
        std::string function;
        std::vector<nlohmann::ordered_json> args;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    /// Notifications queued and not cancelled (decoded records).
    const std::vector<Json>& queuedNotifications() const { return m_queued; }
    const Json& settings() const { return m_settings; }
    /// Settings changed between calls (a test's next page, error or delay).
    Json& mutableSettings() { return m_settings; }
    /// Feed stories posted ({"snid","feedName","caption","description","trackData","options"}).
    const std::vector<Json>& feedPosts() const { return m_feed; }
    /// The id lists of the request dialogs shown, in order.
    const std::vector<Json>& requestDialogs() const { return m_requests; }

    /// The player opens a push: its payload reaches every open context of
    /// the push extension and every subscribed remote notifier as their
    /// notification event.
    static void deliverPush(const Json& payload, int64_t delayMs = 0);

    /// A native alert on the screen, as shown: its id, texts and button labels.
    struct OpenDialog {
        int32_t id = 0;
        std::string title, message;
        std::vector<std::string> labels;
    };
    /// The alerts open, oldest first (the last one is on top).
    const std::vector<OpenDialog>& openDialogs() const { return m_dialogs; }
    /// The player presses button `index` of the open alert `id`: it closes
    /// and the close is answered at once (the press is itself a loop event).
    /// False when no such alert is open.
    bool press(int32_t id, int index);
    /// Draws the open alerts in the window; the wiring pass installs the game's. Called
    /// with the side after every change of openDialogs().
    static platform::Hook<void(SimulatedDeviceSide&)>& dialogScreen();
    /// The simulated side answering the native-dialog extension, or null.
    static std::shared_ptr<SimulatedDeviceSide> dialogSide();

    /// A purchase sheet of the billing extension on the screen: the item
    /// bought, waiting for Buy or Cancel.
    struct OpenSheet {
        int32_t id = 0;
        std::string itemId;
    };
    const std::vector<OpenSheet>& purchaseSheets() const { return m_sheets; }
    /// The player presses Buy (true) or Cancel on sheet `id`; false when no
    /// such sheet is open.
    bool pressSheet(int32_t id, bool buy);
    /// Draws the open purchase sheets; called after every change of them.
    static platform::Hook<void(SimulatedDeviceSide&)>& sheetScreen();
    /// The simulated side answering the billing extension, or null.
    static std::shared_ptr<SimulatedDeviceSide> billingSide();
    /// Purchases answered as bought and not confirmed yet (their answer levels).
    const std::vector<Json>& unconfirmedPurchases() const { return m_unconfirmed; }

    /// The ad network's banner and full-screen ad as the phone shows them.
    bool bannerShown() const { return m_bannerUp; }
    bool fullScreenAdShown() const { return m_adUp; }
    /// The player closes the full-screen ad (a click): dismissed now, not
    /// after "adShowMs". False when none is up.
    bool closeFullScreenAd();
    /// Draws the banner and the full-screen ad; called after every change.
    static platform::Hook<void(SimulatedDeviceSide&)>& adScreen();
    /// The simulated side answering the kit (and its ad facet), or null.
    static std::shared_ptr<SimulatedDeviceSide> kitSide();

    /// The player opens the game through a link (a login's return, a shared
    /// page): the runtime's app-invoke event with the URL, a little later.
    void openThroughLink(const std::string& url) const;

private:
    using Args = std::vector<nlohmann::ordered_json>;
    nlohmann::ordered_json pushCall(const platform::NativeLink& from, const std::string& fn);
    /// Answers the key at `keyAt` with `data` in the answer envelope.
    nlohmann::ordered_json answerWith(const platform::NativeLink& from, const Args& args, size_t keyAt, Json data);
    nlohmann::ordered_json connect(const platform::NativeLink& from, const Args& args);
    static nlohmann::ordered_json friendsPage(SimulatedDeviceSide& s, const platform::NativeLink& from,
                                              const Args& args);
    static nlohmann::ordered_json requestToFriends(SimulatedDeviceSide& s, const platform::NativeLink& from,
                                                   const Args& args);
    nlohmann::ordered_json fetchAd(const platform::NativeLink& from);
    nlohmann::ordered_json showAd(const platform::NativeLink& from);
    void answer(const platform::NativeLink& from, const std::string& key, const Json& level) const;
    nlohmann::ordered_json dialogCall(const platform::NativeLink& from, const std::string& fn,
                                      const std::vector<nlohmann::ordered_json>& args);
    void closeAnswer(int32_t id, int index, int64_t delayMs);
    nlohmann::ordered_json billingCall(const platform::NativeLink& from, const std::string& fn, const Args& args);
    void endPurchase(const std::string& itemId, const std::string& outcome, int64_t delayMs);
    Json billing(const char* key, Json fallback) const;
    void redraw();
    Json m_settings;
    std::vector<Call> m_calls;
    std::vector<OpenDialog> m_dialogs;
    platform::NativeLink m_closeLink;
    std::string m_closeKey;
    std::vector<Json> m_queued;
    std::vector<Json> m_feed;
    std::vector<Json> m_requests;
    bool m_loggedIn = false;
    platform::NativeLink m_billingLink;
    std::vector<OpenSheet> m_sheets;
    std::vector<Json> m_unconfirmed;
    int32_t m_sheetIds = 0;
    bool m_bannerUp = false;
    bool m_adUp = false;
    uint64_t m_adTimer = 0;
    platform::NativeLink m_adLink;
    void dismissAd();
    void redrawAds();
};

}  // namespace vek
