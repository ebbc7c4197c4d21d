/*
 * Turns the launch text into referral fields in two passes: the constructor first fills m_url with
 * the key=value pairs, then derives the entries of m_results from it. Most fields take the first
 * present key of a priority list through pickPriority(), which also folds spelling variants with
 * the buckets() table. The order of the source rules matters, since a bookmark wins over a
 * notification or request, and adName depends on the source chosen before it.
 */
#include "Game/Utils/URLTaxonomy.h"

#include <unordered_map>

#include "platform/core/Text.h"

namespace qrx {

namespace {
// Five entries change their value: "ads", "bookmarks", "bookmarks_apps", "bookmarks_favorites" and
// "gift". The others map to themselves, as does a value missing from the table, since
// pickPriority() then returns it as it came.
const std::unordered_map<std::string, std::string>& buckets() {
    static const std::unordered_map<std::string, std::string> table = {
        {"ad", "ad"},
        {"ads", "ad"},
        {"feed", "feed"},
        {"wall_to_wall", "wall_to_wall"},
        {"appemail", "appemail"},
        {"request", "request"},
        {"sms", "sms"},
        {"bookmark", "bookmark"},
        {"bookmarks", "bookmark"},
        {"notif", "notif"},
        {"direct", "direct"},
        {"xpromo", "xpromo"},
        {"directory", "directory"},
        {"search", "search"},
        {"community", "community"},
        {"discovery", "discovery"},
        {"qpoints", "qpoints"},
        {"chat", "chat"},
        {"unknown", "unknown"},
        {"bookmarks_apps", "bookmark_apps"},
        {"bookmarks_favorites", "bookmark_favorites"},
        {"gift", "gifts"},
        {"toolbar", "toolbar"},
        {"msg_center", "msg_center"},
    };
    return table;
}

bool isBookmark(const std::string& v) {
    return v == "canvas_bkmk_top" || v == "canvas_bkmk_more" || v == "bookmark_apps" || v == "bookmark_favorites";
}
}  // namespace

URLTaxonomy::URLTaxonomy(const std::string& launchVars) {
    for (const std::string& piece : platform::splitList(launchVars)) {
        const size_t eq = piece.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // The value ends at a second '=', so "a=b=c" stores "b" under "a". A repeated key keeps
        // its last value.
        const size_t end = piece.find('=', eq + 1);
        m_url[piece.substr(0, eq)] = piece.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
    }
    m_results["sendKey"] = raw("sendKey");

    std::string source;
    const std::string first = pickPriority({"ref", "fb_source"});
    if (isBookmark(first)) {
        source = BOOKMARK;
    } else if (has("request_ids") && has("ref") && has("notif_t")) {
        source = NOTIF;
    } else if (has("request_ids") && !has("ref")) {
        // Reached when request_ids comes without ref. With ref but no notif_t, neither request
        // rule applies and the general list below decides.
        source = REQUEST;
    } else {
        const std::string v = pickPriority({"src", "ref", "fb_source", "type"});
        // A value such as "feed" becomes the source itself; "ts" becomes "search", and no value
        // becomes "direct".
        source = v == "gamesdash_toplists" ? DIRECTORY : v == "ts" ? SEARCH : v.empty() ? DIRECT : v;
    }
    m_results["source"] = source;

    const std::string ref = raw("ref");
    // This tests the raw ref, while the source rule tests the bucketed one: ref "bookmarks_apps"
    // gives source "bookmark" but is not copied to the affiliate here.
    m_results["affiliate"] = has("ref") && (isBookmark(ref) || ref == "ts")
                                 ? ref
                                 : pickPriority({"aff", "fb_ticker_mod", "notif_t", "fb_source", "bookmarks_apps"});
    m_results["creative"] = pickPriority({"crt", "count", "fb_action_types"});
    m_results["family"] = pickPriority({"fb_bmpos", "achievement_type"});
    m_results["genus"] = pickPriority({"achievement_id"});

    std::string adName = raw("adn");
    if (source == BOOKMARK && has("fb_bmpos")) adName = raw("fb_bmpos");
    // The search starts at index 1, so a leading underscore does not empty the name: "spring_02"
    // becomes "spring" and "_x_y" becomes "_x".
    if (const size_t us = adName.find('_', 1); us != std::string::npos) adName = adName.substr(0, us);
    m_results["adName"] = adName;

    // The text was split at commas first, so the send id is the whole value.
    std::string sendId;
    if (has("request_ids")) {
        const std::string ids = raw("request_ids");
        sendId = ids.substr(ids.rfind(',') == std::string::npos ? 0 : ids.rfind(',') + 1);
    }
    m_results["external_send_id"] = sendId;
}

std::string URLTaxonomy::raw(const std::string& key) const {
    auto it = m_url.find(key);
    return it == m_url.end() ? "" : it->second;
}

// Presence decides, not content: a key given as "ref=" ends the search with "" and hides the keys
// after it.
std::string URLTaxonomy::pickPriority(std::initializer_list<const char*> keys) const {
    for (const char* k : keys) {
        auto it = m_url.find(k);
        if (it == m_url.end()) continue;
        auto b = buckets().find(it->second);
        return b == buckets().end() ? it->second : b->second;
    }
    return "";
}

}  // namespace qrx
