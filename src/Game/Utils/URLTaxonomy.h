/*
 * Names the tracking vocabulary as string constants and holds the parsed referral data of one
 * launch. The constructor fills m_url from the text and then m_results from m_url; the public
 * methods after that only read. Some constants share one text, so code that compares values can't
 * tell those names apart.
 */
#pragma once
#include <map>
#include <string>

namespace qrx {

/// The referral fields of the launch parameter "qtrackUrlVars", a comma list
/// of key=value pairs that says how the player arrived.
class URLTaxonomy {
public:
    // Buckets and sources the referral rules use.
    static constexpr const char* AD = "ad";
    // Same text as AD, matching the bucket table, which folds "ads" into "ad".
    static constexpr const char* ADS = "ad";
    static constexpr const char* FEED = "feed";
    static constexpr const char* WALL_TO_WALL = "wall_to_wall";
    static constexpr const char* APPEMAIL = "appemail";
    // The source when request_ids is present without ref, unless fb_source names a bookmark.
    static constexpr const char* REQUEST = "request";
    static constexpr const char* SMS = "sms";
    // The source for four bucketed values of ref or fb_source, such as "canvas_bkmk_top"; it also
    // lets fb_bmpos replace the ad name.
    static constexpr const char* BOOKMARK = "bookmark";
    // The source when request_ids, ref and notif_t are all present and ref is not a bookmark
    // value.
    static constexpr const char* NOTIF = "notif";
    // The fallback source, used when the general priority list yields an empty value.
    static constexpr const char* DIRECT = "direct";
    static constexpr const char* TOOLBAR = "toolbar";
    static constexpr const char* XPROMO = "xpromo";
    static constexpr const char* MSG_CENTER = "msg_center";
    // The source that the value "gamesdash_toplists" is turned into.
    static constexpr const char* DIRECTORY = "directory";
    // The source that the value "ts" is turned into; the affiliate keeps "ts" when it came in ref.
    static constexpr const char* SEARCH = "search";
    static constexpr const char* COMMUNITY = "community";
    static constexpr const char* DISCOVERY_FEED = "discovery";
    static constexpr const char* QPOINTS = "qpoints";
    static constexpr const char* CHAT = "chat";
    static constexpr const char* UNKNOWN = "unknown";
    // Plural, as the bucket table writes it: an incoming "gift" comes out as "gifts".
    static constexpr const char* GIFTS = "gifts";
    // Message channels.
    static constexpr const char* ONE_LINE_FEED = "onelinefeed";
    static constexpr const char* SHORT_FEED = "shortfeed";
    static constexpr const char* APP_TO_USER_NOTIF = "appuser";
    // Same text as NOTIF, so a channel and a source with this value look alike.
    static constexpr const char* USER_TO_USER_NOTIF = "notif";
    static constexpr const char* STATUS = "status";
    static constexpr const char* SMS_INBOUND = "sms_inbound";
    static constexpr const char* SMS_OUTBOUND = "sms_outbound";
    static constexpr const char* STREAM_PUBLISH = "stream_publish";
    static constexpr const char* STREAM_STORY = "stream_story";
    static constexpr const char* FB_COUNTER = "counter";
    // Same text as APPEMAIL above.
    static constexpr const char* APP_EMAIL = "appemail";
    // Sources.
    static constexpr const char* OTHER = "other";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* QLIVE = "qlive";
    static constexpr const char* GOOGLE = "google";
    static constexpr const char* YAHOO = "yahoo";
    static constexpr const char* NEWS = "news";
    static constexpr const char* QBAR = "qbar";
    static constexpr const char* INTEGRATED = "integrated";
    static constexpr const char* SPONSORS = "sponsors";
    static constexpr const char* PAID = "paid";
    static constexpr const char* APP_PAGE = "app_page";
    static constexpr const char* FAN_PAGE = "fan_page";
    static constexpr const char* DASHBOARD = "dashboard";
    static constexpr const char* INVITES = "invites";
    // Outcomes.
    static constexpr const char* STATUS_OK = "ok";
    static constexpr const char* STATUS_FAIL = "fail";
    static constexpr const char* STATUS_SKIP = "skip";
    static constexpr const char* STATUS_CLOSE = "close";
    static constexpr int USER_NONE = 0;

    /// Parses the launch-variable text and derives every referral field.
    explicit URLTaxonomy(const std::string& launchVars);

    /// The launch variables (key to value).
    const std::map<std::string, std::string>& qtrURL() const { return m_url; }
    /// "sendKey", "source", "affiliate", "creative", "family", "genus",
    /// "adName", "external_send_id".
    const std::map<std::string, std::string>& qtrResults() const { return m_results; }
    // Throws std::out_of_range for a name outside the eight result keys. Those are written on
    // every construction, so an absent field reads as "" and does not throw. The reference lives
    // as long as this object.
    const std::string& result(const std::string& key) const { return m_results.at(key); }

private:
    // True also for a key with an empty value, which raw() can't tell from a missing key.
    bool has(const std::string& key) const { return m_url.count(key) != 0; }
    std::string raw(const std::string& key) const;
    /// The first present key's value through the bucket table, or "".
    std::string pickPriority(std::initializer_list<const char*> keys) const;

    std::map<std::string, std::string> m_url;
    // Derived once from m_url in the constructor and not updated afterwards.
    std::map<std::string, std::string> m_results;
};

}  // namespace qrx
