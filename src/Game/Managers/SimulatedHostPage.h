#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Result.h"
#include "platform/runtime/PageBridge.h"

namespace platform {
class Sprite;
class Stage;
class URLLoader;
}  // namespace platform

namespace qrx {

/// The browser edition's host page, simulated in process (as the simulated
/// phone stands in for the device's native side): the page functions the
/// game calls through the runtime's page bridge, answered from a seeded
/// player and friends, and the page's callbacks into the game, posted to the
/// bridge and so delivered on the next frame.
///
/// Settings (a JSON object, every key optional):
///   "player"            the user record getUserInfo answers (null: none)
///   "friends"           what getFriendData answers (an array of records)
///   "appFriendIds"      what getAppFriendIds answers
///   "launchParameters"  over the page's own launch parameters
///   "throws"            names of page functions that throw
///   "requestAnswer"     "accept" (every recipient), "cancel" or "never"
///   "feedAnswer"        "posted", "closed", "skipped" or "never"
///   "permissionAnswer"  true, false or "never"
///   "paymentAnswer"     the index of the pack bought, "cancel" or "never"
///   "packs"             the payment frame's packs [{"id", "cash", "price"}]
///   "purchaseService"   {"url", "key"}: a bought pack is credited as a
///                       purchase delta there (POST url + qid + "/purchase",
///                       the key in "Q-Grant-Key") before "goodsGranted";
///                       without it "goodsGranted" follows at once
///   "authToken"         what "Q.auth.getAuthToken" answers: the data
///                       service's token for the player (none: null)
///   "leaderboard"       [{"qid", "score"}], the page's score table
///   "leaderboards"      {metric: [{"qid", "score"}]}, a metric's own table;
///                       "setLeaderboard" keeps the player's best there
///   "experiments"       what getExperiments answers
///   "userAgent"         what the user-agent script answers
///   "dialogs"           "window": its dialogs are drawn and wait for a press
class SimulatedHostPage : public platform::PageBridge::Page {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* SETTINGS_ENV = "QRX_HOST_PAGE_SETTINGS";
    /// The developer keys (F5 to F12) and the callbacks they send.
    static constexpr const char* DEVELOPER_KEYS[] = {"sendGift",         "updateQyParams",  "enableAllInput",
                                                     "exportScreenshot", "setSurveyUrl",    "waitStateChange",
                                                     "gameStateChange",  "testSuperPowerUp"};
    /// The same keys with Shift held, from F5 on.
    static constexpr const char* SHIFT_DEVELOPER_KEYS[] = {"testCraft", "testSocialLeaderboard"};
    static constexpr uint32_t FIRST_DEVELOPER_KEY = 116;  // F5

    /// Makes a page from a settings file ("" for the built-in seed) and
    /// installs it as the bridge's page. An unreadable or non-JSON file, and
    /// each member of the wrong type, is named on stderr and the defaults
    /// stay in its place.
    /// `window`: its dialogs are drawn unless the settings say "dialogs".
    static platform::Result<std::shared_ptr<SimulatedHostPage>> install(const std::string& settingsFile,
                                                                        platform::Stage& stage, bool window = false);
    /// The installed page, or null.
    static SimulatedHostPage* installed();
    /// The seed: a player and twelve friends, six of whom play.
    static Json defaultSettings();
    /// What each settings member may hold (platform::dropMistyped).
    static Json settingsShape();
    /// A settings file's text as the page takes it over its seed: a JSON
    /// object without its members of the wrong type (each named on stderr
    /// with `source`); an empty object for anything else.
    static Json checkedSettings(std::string_view text, const std::string& source);

    SimulatedHostPage(Json settings, platform::Stage* stage);
    ~SimulatedHostPage() override;

    Json call(const std::string& name, const Json& args) override;
    /// What the page hands the game at launch.
    Json launchParameters() const;
    const Json& settings() const { return m_settings; }
    Json& mutableSettings() { return m_settings; }

    struct Call {
        std::string name;
        Json args;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    size_t callsOf(const std::string& name) const;

    /// The developer key's callback by name; its answer (the screenshot, the
    /// gift's acceptance) when the game answers.
    Json pressDeveloperKey(const std::string& name);
    /// What a window's dialog on top offers ("request", "feed", "payment";
    /// "" when none) and a press on its button `index` (the pack, or 0
    /// accept / 1 cancel for the others).
    std::string openDialog() const;
    void answerDialog(int index);

private:
    /// The rows of a metric's board ({"qid", "score"}, best first).
    Json boardOf(const std::string& metric) const;
    /// Stores the player's score on the metric's board; the value kept.
    Json keepScore(const std::string& metric, double value, bool force);
    /// Posts the weekly reset when a score metric names a later week than
    /// the one the player's scores went into; a set (`scoreSet`) notes its week.
    void noteWeekOf(const std::string& metric, bool scoreSet);
    void requestSend(const Json& args);
    void determinePermission(const Json& args);
    void showStreamPermissions();
    void callPaymentFrame(const Json& args);
    void displayInbox();
    void finishRequest(bool accept);
    void finishFeed(const std::string& result);
    void finishPayment(int pack);
    void draw(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);
    void dropDialog();
    bool windowDialogs() const;
    std::string answerOf(const char* key, const char* fallback) const;

    Json m_settings;
    platform::Stage* m_stage = nullptr;
    std::vector<Call> m_calls;
    Json m_pageFriends;
    /// The latest week's end (Unix seconds) the player's scores went into, or
    /// that the table turned over to; 0 before any.
    double m_week = 0;
    /// The dialog waiting for an answer.
    struct Pending {
        std::string kind;
        Json args;
    };
    std::vector<Pending> m_open;
    std::shared_ptr<platform::Sprite> m_view;
    /// Purchases on their way to the data service.
    std::vector<std::shared_ptr<platform::URLLoader>> m_grants;
    platform::ScopedConnection m_keys;
    /// What the developer keys last told the game: the page waiting, a workflow running.
    bool m_pageWaiting = false, m_pageWorkflow = false;
};

}  // namespace qrx
