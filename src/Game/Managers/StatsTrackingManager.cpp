/*
 * Turns game events into rows for the engine's StatsManager and into tracking pixels fired by the
 * host page. The one manager is built on first use by instance(), which is when the launch URL
 * variables and the pixel settings are read; install and visit reports draw on those variables.
 * Balance changes enter through onEconomyUpdate, which picks a path by currency name.
 * Global::player may be null, so code that reads it checks first. Pixel URLs are built by pixelsOf
 * and handed to the page one by one by fire.
 */
#include "Game/Managers/StatsTrackingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "config/Global.h"
#include "platform/codec/Uri.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;
using engine::StatsManager;

// Holds the single manager. The hook is registered once, on first use, and empties the slot, so
// the next instance() builds a new manager and reads its settings again.
std::shared_ptr<StatsTrackingManager>& slot() {
    static std::shared_ptr<StatsTrackingManager> s;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}
// True only while instance() is constructing. make_shared needs a constructor it can reach, so
// this flag is what tells its call from a direct one.
bool s_making = false;

StatsManager& stats() { return StatsManager::getInstance(); }

/// Whole amounts of the rows; NaN and infinities (a balance not loaded) count as 0.
int64_t whole(double v) { return engine::Utilities::toInt64Checked(v); }

/// The taxonomy text's first five levels, padded with "".
std::vector<std::string> levels(const std::string& taxonomy) {
    std::vector<std::string> t;
    size_t from = 0;
    // Stops after five levels: "a|b|c|d|e|f" keeps "e" as the fifth and drops "f". An empty text
    // still gives five empty levels, so callers index 0 to 4 without checking.
    while (t.size() < 5) {
        const size_t bar = taxonomy.find('|', from);
        t.push_back(taxonomy.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    t.resize(5);
    return t;
}

std::string envOr(const char* name) {
    // getenv gives null for an unset variable, which must not reach a std::string. Unset and empty
    // variables look the same to the caller.
    const char* v = std::getenv(name);
    return v ? v : "";
}

void counter(std::initializer_list<std::string> l) {
    std::vector<std::string> v(l);
    // Callers list only the levels they use; the padding keeps the six reads below in range.
    v.resize(6);
    stats().count(v[0], v[1], v[2], v[3], v[4], v[5]);
}
}  // namespace

// An empty host turns that tracker's pixels off. The values are read once per manager, so a later
// change to the environment has no effect on one already built.
StatsTrackingManager::PixelSettings StatsTrackingManager::PixelSettings::fromEnvironment() {
    PixelSettings p;
    p.hostA = envOr("QRX_PIXEL_A_HOST");
    p.appIdA = envOr("QRX_PIXEL_A_APP_ID");
    p.hostB = envOr("QRX_PIXEL_B_HOST");
    p.trackerIdB = envOr("QRX_PIXEL_B_TRACKER_ID");
    p.offerIdB = envOr("QRX_PIXEL_B_OFFER_ID");
    p.markIdB = envOr("QRX_PIXEL_B_MARK_ID");
    p.hostC = envOr("QRX_PIXEL_C_HOST");
    p.adIdC = envOr("QRX_PIXEL_C_AD_ID");
    return p;
}

StatsTrackingManager& StatsTrackingManager::instance() {
    auto& s = slot();
    if (!s) {
        // The flag covers just the construction and is lowered on a throw as well. Left up after a
        // failure, it would let a direct construction pass the constructor's check.
        s_making = true;
        try {
            s = std::make_shared<StatsTrackingManager>();
        } catch (...) {
            s_making = false;
            throw;
        }
        s_making = false;
    }
    return *s;
}

std::shared_ptr<StatsTrackingManager> StatsTrackingManager::shared() {
    // Fills the slot if it is empty, so the pointer returned is not null. A caller holding it
    // keeps the manager alive after the slot is reset.
    instance();
    return slot();
}

namespace {
std::string launchVars() {
    // The variable may be absent or of another type; the taxonomy is then built from an empty
    // text.
    const Json v = engine::GlobalEngine::getFlashVar("qtrackUrlVars");
    return v.is_string() ? v.get<std::string>() : "";
}
}  // namespace

// Members are initialised before the body can check the flag, so the launch variables are looked
// up only when instance() is building. A direct construction gets an empty taxonomy and then
// throws.
StatsTrackingManager::StatsTrackingManager()
    : m_taxonomy(s_making ? launchVars() : ""), m_pixels(PixelSettings::fromEnvironment()) {
    if (!s_making) throw platform::ProgrammingError("use instance method to get a StatsTrackingManager");
}

// ---------------------------------------------------------------- session

StatsTrackingManager::UserAgent StatsTrackingManager::parseUserAgent(const std::string& ua) {
    // Placeholders for whatever is not found. "Mozilla/5.0 (X11; Linux) Chrome/90.0 Safari/537.36"
    // gives the name "Chrome", the version "90.0" and the system "(X11; Linux)", parentheses
    // included. An empty text keeps both placeholders and an empty system.
    UserAgent out{"[Unknown Browser]", "[Unknown Version]", ""};
    if (const size_t open = ua.find('('); open != std::string::npos) {
        const size_t close = ua.find(')', open);
        out.system = ua.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    // The order decides: Chrome's text also contains "Safari", so Chrome has to be tried first.
    // The first name found ends the search.
    for (const char* b : {"Opera", "MSIE", "Chrome", "Firefox", "Safari"}) {
        const size_t at = ua.find(b);
        if (at == std::string::npos) continue;
        const size_t end = ua.find_first_of("/ ", at);
        out.name = ua.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A version is taken only when a slash follows the name directly; otherwise the
        // placeholder stays.
        if (end != std::string::npos && ua[end] == '/') {
            const size_t vend = ua.find(' ', end + 1);
            out.version = ua.substr(end + 1, vend == std::string::npos ? std::string::npos : vend - end - 1);
        }
        break;
    }
    return out;
}

void StatsTrackingManager::onStartSession() {
    auto& st = stats();
    // Without a player the four balance rows are left out, and the rest of the session report
    // still goes out.
    if (auto& p = Global::player) {
        st.count("start_session", "coins", "", "", "", "", whole(p->gold()));
        st.count("start_session", "cash", "", "", "", "", whole(p->cash()));
        st.count("start_session", "energy", "", "", "", "", whole(p->energy()));
        st.count("start_session", "max_energy", "", "", "", "", whole(p->energyMax()));
    }
    // The phone build's social layer lists no friends.
    st.count("start_session", "num_sn_friends", "", "", "", "", 0);
    st.count("start_session", "num_friends_with_app", "", "", "", "", 0);

    // "AND 11,7,700,202": platform tag, major, minor, build.
    const std::vector<std::string> parts = platform::splitList(engine::Capabilities::current().version);
    std::string tag, major, minor, build;
    if (!parts.empty()) {
        const size_t blank = parts[0].find(' ');
        // "AND 11" splits into the tag "AND" and major "11". With no blank the whole field becomes
        // the tag and major stays empty. Fields that are missing leave their level empty, and a
        // fourth one is not reported.
        tag = parts[0].substr(0, blank);
        major = blank == std::string::npos ? "" : parts[0].substr(blank + 1);
    }
    if (parts.size() > 1) minor = parts[1];
    if (parts.size() > 2) build = parts[2];
    st.count("flash_version", major, minor, build, tag);
    st.count("flash_game_mode", major, Global::gameMode);

    std::string ua;
    // A failed call or an answer that is not text leaves ua empty, and the row is then counted
    // with the placeholders of parseUserAgent.
    if (auto r = engine::GlobalEngine::callExternal("function a() {return navigator.userAgent;}");
        r && r.value().is_string())
        ua = r.value().get<std::string>();
    const UserAgent parsed = parseUserAgent(ua);
    st.count("useragent", parsed.name, parsed.version, parsed.system, "", ua);
}

void StatsTrackingManager::onInitializeUserBlob(double cash, double coins) {
    // The starting balance is booked as a credit that is wholly free: paid part 0, free part equal
    // to the amount.
    stats().economy(whole(cash), "cash", "earn", "install", "", "", "", "free_credit", 0, whole(cash));
    stats().economy(whole(coins), "coins", "earn", "install", "", "", "", "free_credit", 0, whole(coins));
}

void StatsTrackingManager::Milestone(const std::string& name, double value) { stats().milestone(name, value); }

void StatsTrackingManager::onPermissionDialogClosed(bool granted) {
    // A refusal records nothing.
    if (granted) Milestone("installed_app", 1);
}

void StatsTrackingManager::onInstall() {
    // at() throws on a missing key, so the taxonomy has to hold each key read here and in onVisit,
    // with an empty value where the launch gave none.
    const auto& r = m_taxonomy.qtrResults();
    // No campaign field: the fifth value stays empty.
    stats().install({r.at("source"), r.at("affiliate"), r.at("creative"), r.at("adName"), "", r.at("sendKey"),
                     r.at("external_send_id")});
}

void StatsTrackingManager::onVisit() {
    const auto& r = m_taxonomy.qtrResults();
    const auto& source = r.at("source");
    stats().visit(
        {source, r.at("affiliate"), r.at("creative"), r.at("family"), r.at("genus"), r.at("external_send_id")});
    stats().count("game_entry_point", source, r.at("affiliate"), r.at("creative"), r.at("family"), r.at("genus"));
    // A visit also counts as a message click when it came from a notification or request and the
    // launch URL carried request ids. The source alone is not enough.
    if ((source == URLTaxonomy::NOTIF || source == URLTaxonomy::REQUEST) && m_taxonomy.qtrURL().count("request_ids"))
        stats().qtrackMessageClick({"request", source, r.at("affiliate"), "", r.at("creative"), "", r.at("family"),
                                    r.at("genus"), source, r.at("external_send_id")});
}

// ---------------------------------------------------------------- economy

void StatsTrackingManager::economyUpdateCurrency(const std::string& currency, double change, double balance,
                                                 double paidBalance, const std::string& taxonomy,
                                                 const std::string& item) {
    const auto t = levels(taxonomy);
    const int64_t d = whole(change);
    if (d > 0) {
        // A gain is booked as free in full and uses all five levels. The spends below put their
        // kind in the first place, which moves the taxonomy along by one and leaves out its fifth
        // level.
        stats().economy(d, currency, t[0], t[1], t[2], t[3], t[4], "free_credit", 0, d);
        return;
    }
    // No row for a change of 0, which includes NaN and infinity, as whole turns them into 0.
    if (d == 0) return;
    const int64_t spent = -d;
    // A negative or unloaded paid balance counts as 0. Paid money is spent first: a change of -10
    // with a paid balance of 4 gives paid 4 and free 6, a mixed spend; with a paid balance of 25
    // it gives 10 and 0, a paid one.
    const int64_t paidBal = std::max<int64_t>(0, whole(paidBalance));
    const int64_t bal = whole(balance);
    const int64_t paid = std::min(spent, paidBal);
    const int64_t free = spent - paid;
    if (paid > 0) {
        const std::string kind = free > 0 ? "spend_mix" : "spend_true";
        const std::string flow = free > 0 ? "mixed_spend" : "paid_spend";
        // The item text reads "name|count|type", so "hammer|3|PowerUp" is three of them. A missing
        // count means 1, and levels keeps the reads in range when parts are absent.
        const auto parts = levels(item);
        const std::string& name = parts[0];
        const int64_t count = parts[1].empty() ? 1 : engine::Utilities::toInt64Checked(platform::toNumber(parts[1]), 1);
        const std::string& type = parts[2];
        stats().economy(d, currency, kind, t[0], t[1], t[2], t[3], flow, -paid, -free);
        Player* player = Global::player.get();
        // Reading the serial also advances the player's counter, so it is done once per spend and
        // only in this branch; free spends do not use up a number. Without a player it is 0.
        const int serial = player ? player->getAndIncPaidSpendCounter() : 0;
        // The values are positional, so inserting or moving one shifts the meaning of those after
        // it. The balances passed in are from before the spend and the row carries what is left:
        // change -10, balance 50 and paid balance 4 give a paid balance of 0 and a free balance of
        // 50 - 4 - 6 = 40.
        stats().goodsPurchase({name,
                               "consumable",
                               count,
                               std::to_string(serial),
                               1,
                               kind,
                               t[0],
                               t[1],
                               0,
                               currency,
                               flow,
                               t[2],
                               t[3],
                               nullptr,
                               "",
                               "",
                               0,
                               "",
                               0,
                               -paid,
                               paidBal - paid,
                               -free,
                               bal - paidBal - free,
                               type});
        // For a payer these goods get a second row with the count negated, which books them as
        // used right after the purchase row above.
        if ((name == "extra_time" || type == "PowerUp") && player && player->isPayer())
            stats().goodsPurchase(
                {name, "consumable", -count, "", 1, "spend", t[0], t[1], 0, "", "Quarrix_Counter", t[2], t[3]});
    } else if (free > 0) {
        // With no paid part the whole price is free, so the free part is d itself. No goods row is
        // sent here.
        stats().economy(d, currency, "spend_free", t[0], t[1], t[2], t[3], "free_spend", 0, d);
    }
}

namespace {
// Energy and treasures have no paid part, so both directions are booked as free. A loss goes under
// "spend" with the first four levels, and for a payer it adds a goods row whose count is d,
// already negative. A gain uses all five levels, and a change of 0 sends nothing.
void otherChange(const std::string& currency, double change, const std::string& taxonomy) {
    const auto t = levels(taxonomy);
    const int64_t d = whole(change);
    if (d < 0) {
        stats().economy(d, currency, "spend", t[0], t[1], t[2], t[3], "free_spend", 0, d);
        if (Global::player && Global::player->isPayer())
            stats().goodsPurchase(
                {currency, "consumable", d, "", 1, "spend", t[0], t[1], 0, "", "Quarrix_Counter", t[2], t[3]});
    } else if (d > 0) {
        stats().economy(d, currency, t[0], t[1], t[2], t[3], t[4], "free_credit", 0, d);
    }
}
}  // namespace

void StatsTrackingManager::economyUpdateEnergy(double change, const std::string& taxonomy) {
    otherChange("energy", change, taxonomy);
}

void StatsTrackingManager::economyUpdateTreasure(const std::string& name, double change, const std::string& taxonomy) {
    otherChange(name, change, taxonomy);
}

void StatsTrackingManager::onEconomyUpdate(const EconomyUpdate& u) {
    auto& m = instance();
    // Only cash and coins carry a paid balance; one that is not finite becomes 0, which makes the
    // spend free. A name other than these two and "energy" is taken as a treasure's name.
    if (u.currency == "cash" || u.currency == "coins")
        m.economyUpdateCurrency(u.currency, u.amount, u.balance, std::isfinite(u.paid) ? u.paid : 0, u.source, u.goods);
    else if (u.currency == "energy")
        m.economyUpdateEnergy(u.amount, u.source);
    else
        m.economyUpdateTreasure(u.currency, u.amount, u.source);
}

// ---------------------------------------------------------------- interface counters

void StatsTrackingManager::onPlayBtnClicked() { counter({"ui", "play", "click"}); }
// The counters from here on are told apart only by their level texts, so a changed text is counted
// separately from what came before.
void StatsTrackingManager::onBuyTimeToPassFriendShown() {
    counter({"ui", "dialog", "extra_time", "show", "pass_friend"});
}
void StatsTrackingManager::onBuyTimeToCollectSuperKalithShown() {
    counter({"ui", "dialog", "extra_time", "show", "super_kalith"});
}
void StatsTrackingManager::onBuyTimeDialogClosed() { counter({"ui", "dialog", "extra_time", "close"}); }
void StatsTrackingManager::onBuyTimeDialogPayBtnClicked() { counter({"ui", "dialog", "extra_time", "pay"}); }
void StatsTrackingManager::onTryToCollectSuperKalithShown() { counter({"ui", "aspiration", "show", "super_kalith"}); }
void StatsTrackingManager::onTryToPassFriendShown() { counter({"ui", "aspiration", "show", "exceed_friend"}); }
void StatsTrackingManager::onTryToWinWeeklyPrizeShown() { counter({"ui", "aspiration", "show", "weekly_reward"}); }
void StatsTrackingManager::onTryToLevelUpShown() { counter({"ui", "aspiration", "show", "level_up"}); }
// The round number becomes a level of its own: n = 3 counts under ui, dialog, mfs_50_invite, 3,
// show. The matching close has to be given the same n to pair up with it.
void StatsTrackingManager::onMFSWallInviteShownAfterOneRound(int n) {
    counter({"ui", "dialog", "mfs_50_invite", std::to_string(n), "show"});
}
void StatsTrackingManager::onMFSWallInviteClosedAfterOneRound(int n) {
    counter({"ui", "dialog", "mfs_50_invite", std::to_string(n), "close"});
}
void StatsTrackingManager::onMFSWallGiftShown() { counter({"ui", "dialog", "mfs_50_gift", "refresh", "show"}); }
void StatsTrackingManager::onMFSWallGiftClosed() { counter({"ui", "dialog", "mfs_50_gift", "refresh", "close"}); }
void StatsTrackingManager::onFtueInviteShownAfterOneRound(int n) {
    counter({"ui", "dialog", "mfs_12_invite", std::to_string(n), "show"});
}
void StatsTrackingManager::onFtueInviteClosedAfterOneRound(int n) {
    counter({"ui", "dialog", "mfs_12_invite", std::to_string(n), "close"});
}
// "ftue" stands where the round number goes in the two functions above, which keeps these counts
// apart from the per-round ones.
void StatsTrackingManager::onFtueInviteShownInFTUE() { counter({"ui", "dialog", "mfs_12_invite", "ftue", "show"}); }
void StatsTrackingManager::onFtueInviteClosedInFTUE() { counter({"ui", "dialog", "mfs_12_invite", "ftue", "close"}); }
void StatsTrackingManager::onFacebookRequestSend() { counter({"ui", "fb", "send"}); }
void StatsTrackingManager::onFacebookRequestClose() { counter({"ui", "fb", "close"}); }
// The two add buttons count under "ui_nav", not "ui" like the other interface counters.
void StatsTrackingManager::onAddCoinClicked() { counter({"ui_nav", "hud", "kalith_coin_add"}); }
void StatsTrackingManager::onAddCashClicked() { counter({"ui_nav", "hud", "kalith_cash_add"}); }

void StatsTrackingManager::recordMusicAndSoundStatusPerRound() {
    Player* p = Global::player.get();
    // Without a player both settings are reported as "on".
    counter({"ui", "control", "music", p && p->musicDisabled() ? "off" : "on"});
    counter({"ui", "control", "sound", p && p->sfxDisabled() ? "off" : "on"});
}

// ---------------------------------------------------------------- pixels

std::string StatsTrackingManager::urlA(const std::string& type, const std::string& name,
                                       const std::string* value) const {
    // An empty text means this tracker is off; pixelsOf removes such entries. type, name and value
    // are joined without encoding, so they must be plain texts, as the literals and digits from
    // pixelsOf are.
    if (m_pixels.hostA.empty()) return "";
    // The user id goes in percent-encoded: a page-supplied id cannot add fields.
    std::string u = "//" + m_pixels.hostA +
                    "/event.php?app_id=" + platform::QueryString::encodeComponent(m_pixels.appIdA) + "&type=" + type +
                    "&name=" + name + "&user_id=" + platform::QueryString::encodeComponent(Global::loggedInUserId);
    // A null pointer leaves the field out altogether, which differs from sending a value of 0.
    if (value) u += "&value=" + *value;
    return u;
}

std::string StatsTrackingManager::urlC(const std::string& flag) const {
    if (m_pixels.hostC.empty()) return "";
    // The flag is used as a parameter name and is not encoded, so it has to be URL-ready like the
    // literals passed by pixelsOf.
    return "https://" + m_pixels.hostC + "/ad/bk/" + platform::QueryString::encodeComponent(m_pixels.adIdC) + "?" +
           flag + "=1&amp;mpuid=" + platform::QueryString::encodeComponent(Global::loggedInUserId);
}

// Builds the URLs of one kind of event, at most one per tracker. currency and quantity matter only
// for purchases, and an unknown kind gives an empty list.
std::vector<std::string> StatsTrackingManager::pixelsOf(const std::string& kind, const std::string& currency,
                                                        double quantity) const {
    std::vector<std::string> out;
    const std::string b = m_pixels.hostB.empty() ? "" : "https://" + m_pixels.hostB;
    auto enc = [](const std::string& s) { return platform::QueryString::encodeComponent(s); };
    if (kind == "tutorial_completion_pixel") {
        out.push_back(urlA("user", "tutorial", nullptr));
        if (!b.empty())
            out.push_back(b + "/_tracker/" + enc(m_pixels.trackerIdB) +
                          "?__noscript=true&propname=%7Cadvertiser_offer_id&propvalue=" + enc(m_pixels.offerIdB));
        out.push_back(urlC("Quarrix_Tutorial_Complete"));
    } else if (kind == "purchase_pixel") {
        // Cash counts one for one and "coin" by the hundred, with the remainder cut off: 2550
        // gives 25. Another currency text leaves the value at 0, and the pixels are still built.
        int64_t value = 0;
        if (currency == "cash") value = whole(quantity);
        if (currency == "coin") value = whole(std::trunc(quantity / 100));
        const std::string v = std::to_string(value);
        out.push_back(urlA("purchase", "main", &v));
        if (!b.empty()) out.push_back(b + "/mark/" + enc(m_pixels.markIdB) + "?time=$$timestamp$$");
        out.push_back(urlC("Quarrix_Depositors"));
    } else if (kind == "invite_pixel") {
        out.push_back(urlC("Quarrix_Viral_Invite"));
        out.push_back(urlA("viral", "invite", nullptr));
    } else if (kind == "wall_post_pixel") {
        out.push_back(urlC("Quarrix_Viral_WallPost"));
        out.push_back(urlA("install", "wallpost", nullptr));
    }
    // urlA and urlC give "" for a tracker without a host. Removing those here keeps fire from
    // handing the page an empty URL; the others stay in order.
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

// Makes one page call per URL, in list order. Results are dropped, so a pixel that fails does not
// hold back those after it.
void StatsTrackingManager::fire(const std::string& kind, const std::vector<std::string>& urls) {
    // Without a host page the call fails and nothing fires.
    for (const auto& u : urls) (void)engine::GlobalEngine::callExternal("fireTrackingPixel", Json::array({kind, u}));
}

void StatsTrackingManager::fireTutorialCompletionPixels() {
    const Json v = engine::GlobalEngine::getFlashVar("visitSource");
    // Only players who arrived through an ad are reported. The type is tested first because get
    // would throw on a value that is not text.
    if (!v.is_string() || v.get<std::string>() != "ad") return;
    fire("tutorial_completion_pixel", pixelsOf("tutorial_completion_pixel"));
}
void StatsTrackingManager::firePurchasePixels(const std::string& currency, double quantity) {
    fire("purchase_pixel", pixelsOf("purchase_pixel", currency, quantity));
}
void StatsTrackingManager::fireInvitePixels() { fire("invite_pixel", pixelsOf("invite_pixel")); }
void StatsTrackingManager::fireWallPostPixel() { fire("wall_post_pixel", pixelsOf("wall_post_pixel")); }

}  // namespace qrx
