/*
 * Gives a console some debugging commands and a way to print JSON values. Printing goes through
 * jslog, which obeys the shared CFG switch and yields no value when the switch is off or the
 * external call fails. The commands act on the live game: they close popups, replace the player's
 * depth list or swap the global leaderboard manager.
 */
#include "Game/Test/WebDebug.h"

#include <algorithm>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/SocialLeaderboardManager.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

// hookCLI and the hooks that open dialogs are defined with the display
// (Game/Display/WebConsoleHooks.cpp).
namespace qrx {

std::string& WebDebug::CFG() {
    static std::string cfg = CFG_ON;
    static const platform::ProcessResetHook hook([] { CFG() = CFG_ON; });
    return cfg;
}

std::optional<WebDebug::Json> WebDebug::jslog(const Json& value) {
    if (CFG() != CFG_ON) return std::nullopt;
    // The outer array is the argument list, so a value that is itself a list reaches the page as
    // one argument.
    auto r = engine::GlobalEngine::callExternal("console.log", Json::array({value}));
    if (!r) return std::nullopt;
    return r.value();
}

WebDebug::Json WebDebug::debugSocial() {
    Json out = Json::object();
    const auto& sn = engine::GlobalEngine::socialNetwork;
    // Without a social network the result is an empty object, not one with empty fields.
    if (!sn) return out;
    out["user"] = sn->getLoggedInUserId().value_or("");
    out["friends"] = sn->getFriendUsers().size();
    out["appFriends"] = sn->getAppFriendsIds().size();
    return out;
}

void WebDebug::testViralCombo() {
    auto& popups = PopupManager::getInstance();
    popups.closeAllPopups();
    // A combo without a queue: its Share and Skip close it.
    popups.oldShowDialog("ViralComboDialog", true, {});
}

void WebDebug::setConfig(double n) {
    // No number switches the console off; that takes a direct write to CFG().
    if (n == 1) CFG() = CFG_ON;
}

std::string WebDebug::testSocialLeaderboard(const Json& args) {
    if (!Global::player) return "no player";
    std::vector<Player::LeaderBoardEntry> list;
    const Json given = args.is_array() && !args.empty() ? args[0] : Json();
    // Any array counts as given, even an empty one, which leaves the list empty instead of falling
    // back to the friends.
    if (given.is_array()) {
        for (const auto& e : given)
            if (e.is_object() && e.contains("qid") && e.value("value", Json()).is_number())
                list.push_back(
                    {e["qid"].is_string() ? e["qid"].get<std::string>() : e["qid"].dump(), e["value"].get<double>()});
    } else if (const auto& sn = engine::GlobalEngine::socialNetwork) {
        double depth = 2;
        for (const auto& f : sn->getFriendUsers()) {
            list.push_back({f.uid(), depth});
            depth += SocialLeaderboardManager::SLB_DEPTH_INDENT;
        }
    }
    // Replaces the player's real list, and does so before the manager is built and queried below.
    Global::player->leaderBoardListByDepth = list;
    Global::slbManager = std::make_shared<SocialLeaderboardManager>();
    std::string from = "0";
    if (args.is_array() && args.size() > 1) from = args[1].is_string() ? args[1].get<std::string>() : args[1].dump();
    Json index = Json::object();
    // Includes the maximum depth; depths without a user get no entry in the index.
    for (int d = 0; d <= SocialLeaderboardManager::SLB_MAX_DEPTH; ++d)
        if (auto id = Global::slbManager->getUserIDByDepthX(std::to_string(d))) index[std::to_string(d)] = *id;
    Json next = nullptr;
    if (auto n = Global::slbManager->getNextUserItemByDepthX(from)) next = Json{{"depth", n->depth}, {"uid", n->uid}};
    const Json report = Json::array({"WebDebug.testSocialLeaderboard", index, from, next});
    jslog(report);
    // The caller gets the report even when jslog printed nothing.
    return report.dump();
}

}  // namespace qrx
