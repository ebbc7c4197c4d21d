#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qrx {

/// The web page's console: values go to the page function "console.log" in
/// the browser edition; silent on the phone, which has no page.
class WebDebug {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* CFG_ON = "CFG_ON";
    static constexpr const char* CFG_OFF = "CFG_OFF";

    /// By convention a list: the reporting class and routine, then values.
    /// The page's answer, or none (no page, or the console switched off).
    static std::optional<Json> jslog(const Json& value);
    static std::optional<Json> errorlog(const Json& value) { return jslog(value); }
    /// 1 switches the console on; any other value changes nothing.
    static void setConfig(double n);
    /// Called by the browser edition's start-up once its page callbacks are
    /// registered: the console hooks the page's console may call ("debugSocial").
    static void hookCLI();
    /// Console hook "debugSocial": the logged-in id, the friends and the
    /// friends who play as the social layer holds them.
    static Json debugSocial();
    static std::string& CFG();

    /// Console hook "testSocialLeaderboard" ([depth list], depth): fills the
    /// player's depth list (records {"qid", "value"}; none given: the social
    /// layer's friends at depths 2, 4, 6 ...), builds Global::slbManager and
    /// prints the index and the next friend below the depth (default 0).
    static std::string testSocialLeaderboard(const Json& args);
    /// Console hook "testViralCombo": closes every popup and queues an
    /// after-round combo dialog without a queue.
    static void testViralCombo();
    /// Console hook "testSuperPowerUp": opens the power-up selection unless it
    /// is up and places the super power-up entrance under its slots, whose
    /// button opens the picker. False when their art has not arrived.
    static bool testSuperPowerUp();
    /// Console hook "testCraft": shows the super power-up picker and opens
    /// the crafting dialog from one of its cells. False when their art has
    /// not arrived.
    static bool testCraft();
};

}  // namespace qrx
