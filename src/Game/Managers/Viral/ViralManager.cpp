/*
 * Publishes feed posts by one of two routes. With a host page, the post becomes a TFeedPublish
 * transaction; without one, its texts are localised here and handed to SocialShareManager with the
 * dialog. Both routes add the player's first name unless the caller supplied a playerName.
 */
#include "Game/Managers/Viral/ViralManager.h"

#include <cctype>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/SocialShareManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Test/WebDebug.h"
#include "Game/Virals/TFeedPublish.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

ViralManager& ViralManager::getInstance() {
    // Created on first use and owned by Global, so the returned reference lasts only as long as
    // Global keeps that object.
    if (!Global::viralManager) Global::viralManager = std::make_shared<ViralManager>();
    return *Global::viralManager;
}

namespace {
/// The texts of a feed kind: "ftue_over" -> "FtueOverAttachment{Name,Caption,Desc}".
std::string feedKey(const std::string& creative, const char* part) {
    std::string base;
    bool up = true;
    for (char c : creative) {
        if (c == '_') {
            // The underscore itself is dropped and only raises the next letter, so two in a row
            // act like one.
            up = true;
            continue;
        }
        base += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return base + "Attachment" + part;
}
}  // namespace

void ViralManager::sendFeed(const std::string& creative, nlohmann::ordered_json tokens,
                            const std::optional<std::string>& targetId) {
    using Json = nlohmann::ordered_json;
    StatsTrackingManager::instance().fireWallPostPixel();
    WebDebug::jslog(Json::array({"ViralManager.sendFeed", "creativeType,data,targetId", creative, tokens,
                                 targetId ? Json(*targetId) : Json()}));
    if (!tokens.is_object()) tokens = Json::object();
    if (!tokens.contains("playerName")) {
        std::string first;
        if (const auto& sn = engine::GlobalEngine::socialNetwork)
            if (auto me = sn->getLoggedInUser()) first = me->firstName;
        // Set even when nobody is logged in, so the token is present but empty.
        tokens["playerName"] = first;
    }
    // Without a target the post goes to the player's own id. A target that is given is used
    // unchanged, even when empty.
    const std::string target = targetId ? *targetId : Global::loggedInUserId;
    engine::TransactionManager::addTransaction(
        std::make_shared<TFeedPublish>(VIRAL_TYPE_FEED, creative, std::move(tokens), nullptr, nullptr, target), true);
}

void ViralManager::sendFeed(const std::string& creative, nlohmann::ordered_json data, norvo2::QBaseDialog* target) {
    // The browser's posts go through the game server and the page.
    if (engine::HostPage::available()) {
        // The typed empty optional selects the other overload; nullptr would match the dialog
        // pointer and call this one again.
        sendFeed(creative, std::move(data), std::optional<std::string>());
        return;
    }
    if (!data.is_object()) data = nlohmann::ordered_json::object();
    if (!data.contains("playerName")) data["playerName"] = FacebookManager::getInstance().myFirstName;
    QLocalization::LocMap tokens;
    // Only string values can fill placeholders in the texts; the others still reach publishFeed
    // through `data`.
    for (auto& [k, v] : data.items())
        if (v.is_string()) tokens[k] = v.get<std::string>();
    auto text = [&](const char* part) {
        // The lookup takes a non-const pointer, so each text gets its own copy and cannot affect
        // the next.
        QLocalization::LocMap m = tokens;
        return QLocalization::QLoc::t("Feeds", feedKey(creative, part), &m);
    };
    // Only this route needs the dialog; without one nothing is published.
    if (!target) return;
    SocialShareManager::getInstance().publishFeed(*target, text("Name"), text("Caption"), text("Desc"), data, "");
}

}  // namespace qrx
