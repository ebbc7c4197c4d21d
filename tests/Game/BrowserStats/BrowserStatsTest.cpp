// The browser statistics: the launch-URL taxonomy, the economy and goods rows
// of currency changes (directly and from the player's own changes), the
// session rows and the attribution pixels through the host page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Managers/StatsManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Player/PlayerFixture.h"
#include "Game/Utils/URLTaxonomy.h"
#include "platform/core/ProgrammingError.h"

using qrx::StatsTrackingManager;
using qrx::URLTaxonomy;
using Json = nlohmann::ordered_json;

namespace {

/// The rows of one statistics function, data only.
std::vector<Json> rowsOf(const std::string& fn) {
    std::vector<Json> out;
    // Rows keep the order of the batch, so back() on the result is the newest row of that
    // function.
    for (const auto& r : engine::StatsManager::getInstance().batch())
        if (r["statfunction"] == fn) out.push_back(r["data"]);
    return out;
}

}  // namespace

// The launch text is a comma-separated list of key=value pairs, and the cases fix which key wins
// when several could name the source. A bare request_ids gives "request", a ref beside it replaces
// that with its own value, and adding notif_t turns the source into "notif" with notif_t as the
// affiliate. When a key is repeated, the later value holds.
TEST(URLTaxonomyTest, ReferralFieldsFromTheLaunchVariables) {
    using M = std::map<std::string, std::string>;
    struct Case {
        const char* text;
        M want;  // the fields that must hold; the others are ""
    } cases[] = {
        {"src=ads,aff=x", {{"source", "ad"}, {"affiliate", "x"}}},
        {"request_ids=7", {{"source", "request"}, {"external_send_id", "7"}}},
        {"request_ids=7,ref=x,notif_t=y", {{"source", "notif"}, {"affiliate", "y"}, {"external_send_id", "7"}}},
        {"request_ids=7,ref=x", {{"source", "x"}, {"external_send_id", "7"}}},
        {"ref=bookmarks_apps,fb_bmpos=2_top", {{"source", "bookmark"}, {"family", "2_top"}, {"adName", "2"}}},
        {"ref=canvas_bkmk_top", {{"source", "bookmark"}, {"affiliate", "canvas_bkmk_top"}}},
        {"ref=", {{"source", "direct"}}},
        {"", {{"source", "direct"}}},
        {"src=gamesdash_toplists", {{"source", "directory"}}},
        {"type=ts,ref=ts", {{"source", "search"}, {"affiliate", "ts"}}},
        {"src=gift,crt=c1,achievement_id=9", {{"source", "gifts"}, {"creative", "c1"}, {"genus", "9"}}},
        {"adn=summer_sale", {{"source", "direct"}, {"adName", "summer"}}},
        {"adn=_x", {{"source", "direct"}, {"adName", "_x"}}},
        {"code=a=b,=skip,noequals,sendKey=k1", {{"source", "direct"}, {"sendKey", "k1"}}},
        {"src=a,src=b", {{"source", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        URLTaxonomy t(c.text);
        // Starting from all eight fields empty makes a case fail when a field it does not list is
        // filled, not just when a listed one is wrong.
        M want = {{"sendKey", ""}, {"source", ""}, {"affiliate", ""}, {"creative", ""},
                  {"family", ""},  {"genus", ""},  {"adName", ""},    {"external_send_id", ""}};
        for (const auto& [k, v] : c.want) want[k] = v;
        EXPECT_EQ(t.qtrResults(), want);
    }
    // The parsed pairs themselves: a second equals sign cuts the value, so code=a=b keeps "a",
    // while an entry with an empty key or no equals sign is dropped.
    URLTaxonomy t("code=a=b,=skip,noequals");
    EXPECT_EQ(t.qtrURL(), (M{{"code", "a"}}));
}

struct BrowserStatsTest : playertest::PlayerFixture {
    StatsTrackingManager& stm() { return StatsTrackingManager::instance(); }
};

TEST_F(BrowserStatsTest, TheManagerIsOneAndReadsTheLaunchParameter) {
    // The launch variables are put in place before this test first asks for the manager, whose
    // taxonomy must show them.
    engine::GlobalEngine::parseFlashVars(Json{{"qtrackUrlVars", "src=feed,aff=wall"}});
    EXPECT_EQ(stm().taxonomy().result("source"), "feed");
    EXPECT_EQ(&StatsTrackingManager::instance(), &stm());
    EXPECT_EQ(StatsTrackingManager::shared().get(), &stm());
    try {
        // Direct construction must throw; FAIL is reached only if it does not.
        StatsTrackingManager direct;
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "use instance method to get a StatsTrackingManager");
    }
    stm().onVisit();
    ASSERT_EQ(rowsOf("visit").size(), 1u);
    // Source and affiliate from the launch text lead the row, and fields the launch did not give
    // stay as empty strings.
    EXPECT_EQ(rowsOf("visit")[0], Json::array({"feed", "wall", "", "true", "", "", ""}));
    EXPECT_TRUE(rowsOf("qtrackMessageClick").empty());
}

TEST_F(BrowserStatsTest, CurrencyChangesBecomeEconomyAndGoodsRows) {
    startUp();
    player().setIsPayer(true);
    // Taken after startUp, which writes rows of its own, so the comparison at the end counts only
    // this test's rows.
    const size_t before = engine::StatsManager::getInstance().batch().size();
    // A mixed spend: 30 coins with 10 paid of 50.
    stm().economyUpdateCurrency("coins", -30, 50, 10, "power_up|Super", "extra_time|2");
    auto eco = rowsOf("economy");
    ASSERT_FALSE(eco.empty());
    // Of the 30 coins, 10 are paid and the remaining 20 free, hence the last two columns -10 and
    // -20. For a spend the kind is put in front of the path, whose parts are split at the bar and
    // padded with empty strings to four columns.
    EXPECT_EQ(eco.back(),
              Json::array({"coins", "spend_mix", "power_up", "Super", "", "", -30, "mixed_spend", -10, -20}));
    auto goods = rowsOf("goodsPurchase");
    ASSERT_EQ(goods.size(), 2u);
    const Json& g = goods[0];
    // The goods text "extra_time|2" is split into the item and its quantity.
    EXPECT_EQ(g[0], "extra_time");
    EXPECT_EQ(g[2], 2);
    EXPECT_EQ(g[3], "1");  // the first paid spend
    EXPECT_EQ(g[5], "spend_mix");
    EXPECT_EQ(g[13], nullptr);
    EXPECT_EQ(g[19], -10);
    EXPECT_EQ(g[20], 0);  // paid balance after
    EXPECT_EQ(g[21], -20);
    // The balance of 50 held 10 paid and so 40 free; spending 20 of those leaves 20.
    EXPECT_EQ(g[22], 20);  // free balance after
    // A payer's extra time is also counted as used.
    EXPECT_EQ(goods[1][2], -2);
    EXPECT_EQ(goods[1][10], "Quarrix_Counter");

    // Without a paid balance: one free row, no goods; a credit; nothing for 0.
    stm().economyUpdateCurrency("cash", -5, 20, 0, "unknown");
    // With nothing paid in the balance, the whole 5 counts as free.
    EXPECT_EQ(rowsOf("economy").back(),
              Json::array({"cash", "spend_free", "unknown", "", "", "", -5, "free_spend", 0, -5}));
    stm().economyUpdateCurrency("cash", 7, 20, 0, "earn|levelUp");
    EXPECT_EQ(rowsOf("economy").back(), Json::array({"cash", "earn", "levelUp", "", "", "", 7, "free_credit", 0, 7}));
    // The count is taken just before the two zero changes, so an equal size afterwards shows that
    // neither added a row.
    const size_t n = engine::StatsManager::getInstance().batch().size();
    stm().economyUpdateCurrency("cash", 0, 20, 0, "x");
    stm().economyUpdateEnergy(0, "x");
    EXPECT_EQ(engine::StatsManager::getInstance().batch().size(), n);
    // Still the two rows of the coin spend: neither the cash spend nor the credit added goods.
    EXPECT_EQ(rowsOf("goodsPurchase").size(), 2u);
    EXPECT_GT(n, before);

    // Energy and treasures: a payer's spend is also a goods row.
    stm().economyUpdateEnergy(-3, "play|round");
    EXPECT_EQ(rowsOf("economy").back(),
              Json::array({"energy", "spend", "play", "round", "", "", -3, "free_spend", 0, -3}));
    EXPECT_EQ(rowsOf("goodsPurchase").back()[0], "energy");
    stm().economyUpdateTreasure("treasure1", 2, "earn|dig|round|a|b|c");
    // For a credit the first part of the path is itself the kind, so "earn" fills the second
    // column. Four more parts fit after it, and the sixth, "c", is dropped.
    EXPECT_EQ(rowsOf("economy").back(),
              Json::array({"treasure1", "earn", "dig", "round", "a", "b", 2, "free_credit", 0, 2}));
}

TEST_F(BrowserStatsTest, ThePlayersOwnChangesAndTheStartUpAreRecorded) {
    startUp();
    // A new player's blob: the starting cash and coins as install credits; then the session rows.
    auto eco = rowsOf("economy");
    // Fatal on purpose, because the next checks index the first two rows.
    ASSERT_GE(eco.size(), 2u);
    EXPECT_EQ(eco[0], Json::array({"cash", "earn", "install", "", "", "", qrx::GameConfig::STARTING_CASH, "free_credit",
                                   0, qrx::GameConfig::STARTING_CASH}));
    EXPECT_EQ(eco[1][0], "coins");
    std::map<std::string, int64_t> session;
    // Session values are keyed by the row's kingdom, so the checks do not depend on the order in
    // which the rows were written.
    for (const auto& r : engine::StatsManager::getInstance().rows())
        if (r.counter == "start_session") session[r.kingdom] = r.value;
    EXPECT_EQ(session["coins"], qrx::GameConfig::STARTING_GOLD);
    EXPECT_EQ(session["cash"], qrx::GameConfig::STARTING_CASH);
    EXPECT_EQ(session["num_sn_friends"], 0);
    std::vector<std::string> ua;
    for (const auto& r : engine::StatsManager::getInstance().rows())
        if (r.counter == "useragent") ua = {r.kingdom, r.phylum, r.classis};
    // With no browser to ask, the row carries the same placeholders that parseUserAgent gives for
    // an unrecognised text.
    EXPECT_EQ(ua, (std::vector<std::string>{"[Unknown Browser]", "[Unknown Version]", ""}));

    // A spend of the player is classified on the balances before it.
    player().spendGold(40, "Super", "power_up|Super");
    // The starting coins include no paid ones, so all 40 are free.
    EXPECT_EQ(rowsOf("economy").back(),
              Json::array({"coins", "spend_free", "power_up", "Super", "", "", -40, "free_spend", 0, -40}));
    player().addCash(3, "earn|levelUp");
    EXPECT_EQ(rowsOf("economy").back()[6], 3);
    // Music and sound at a round's start.
    player().setMusicDisabled(true);
    stm().recordMusicAndSoundStatusPerRound();
    auto rows = engine::StatsManager::getInstance().rows();
    // Guards the size() - 2 below, which is unsigned and would wrap round on a shorter list.
    ASSERT_GE(rows.size(), 2u);
    // Music is written before sound, so it is the last row but one. Only music was disabled, which
    // is why the two states differ.
    EXPECT_EQ(rows[rows.size() - 2].phylum, "music");
    EXPECT_EQ(rows[rows.size() - 2].classis, "off");
    EXPECT_EQ(rows.back().phylum, "sound");
    EXPECT_EQ(rows.back().classis, "on");
}

TEST_F(BrowserStatsTest, PixelsFireOnlyThroughAHostPage) {
    // A reference to the manager's own settings, so the assignment below takes effect in the
    // pixels it builds.
    auto& px = stm().pixelSettings();
    px = {"a.example", "app 1", "b.example", "trk", "off", "mark", "c.example", "ad9"};
    // The ampersand and equals sign are there to show that the id is escaped before it enters an
    // address.
    qrx::Global::loggedInUserId = "42&x=1";
    std::vector<Json> fired;
    // No page: nothing fires, whatever the settings.
    stm().firePurchasePixels("coin", 250);
    // The handler is global but captures this test's local list by reference, so it has to be
    // cleared before the test returns.
    engine::GlobalEngine::externalCallArgsHandler = [&](const std::string& name, const Json& args) {
        EXPECT_EQ(name, "fireTrackingPixel");
        fired.push_back(args);
        return Json();
    };
    stm().firePurchasePixels("coin", 250);
    // One purchase makes three separate calls to the page, one for each address.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0][0], "purchase_pixel");
    // The user id cannot add fields to the address.
    EXPECT_EQ(fired[0][1], "//a.example/event.php?app_id=app%201&type=purchase&name=main&user_id=42%26x%3D1&value=2");
    // The timestamp marker goes out as it stands; it is not filled in on this side.
    EXPECT_EQ(fired[1][1], "https://b.example/mark/mark?time=$$timestamp$$");
    EXPECT_EQ(fired[2][1], "https://c.example/ad/bk/ad9?Quarrix_Depositors=1&amp;mpuid=42%26x%3D1");
    // Cash is reported at its own amount, whereas 250 coins above became 2 and an unknown currency
    // such as "gem" becomes 0.
    EXPECT_TRUE(stm().pixelsOf("purchase_pixel", "cash", 7)[0].ends_with("&value=7"));
    EXPECT_TRUE(stm().pixelsOf("purchase_pixel", "gem", 7)[0].ends_with("&value=0"));

    fired.clear();
    stm().fireInvitePixels();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0][0], "invite_pixel");
    EXPECT_NE(fired[1][1].get<std::string>().find("type=viral&name=invite"), std::string::npos);
    // The tutorial pixels need a visit from an ad.
    fired.clear();
    stm().fireTutorialCompletionPixels();
    EXPECT_TRUE(fired.empty());
    // Changing the visit source is the sole difference between the silent call and the one that
    // fires.
    engine::GlobalEngine::parseFlashVars(Json{{"visitSource", "ad"}});
    stm().fireTutorialCompletionPixels();
    ASSERT_EQ(fired.size(), 3u);
    // The property value "off" is the fifth setting assigned above, and the bar in the property
    // name is sent escaped as %7C.
    EXPECT_EQ(fired[1][1],
              "https://b.example/_tracker/trk?__noscript=true&propname=%7Cadvertiser_offer_id&propvalue=off");
    engine::GlobalEngine::externalCallArgsHandler = nullptr;
}

// The version is the text after the slash that follows the browser's name, up to the next space.
// MSIE is followed by a space instead, so its version is unknown. The system part runs from the
// opening bracket to the closing one, or to the end of the text if it is never closed. Where
// Chrome and Safari both appear, Chrome is the name reported.
TEST(UserAgentTest, BrowserNameVersionAndSystemPart) {
    struct Case {
        const char *ua, *name, *version, *system;
    } cases[] = {
        {"Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36", "Chrome", "120.0", "(X11; Linux x86_64)"},
        {"Opera/9.80 (Windows NT 6.1", "Opera", "9.80", "(Windows NT 6.1"},
        {"Mozilla/4.0 (compatible; MSIE 8.0; Windows)", "MSIE", "[Unknown Version]", "(compatible; MSIE 8.0; Windows)"},
        {"curl/8", "[Unknown Browser]", "[Unknown Version]", ""},
        {"Firefox", "Firefox", "[Unknown Version]", ""},
    };
    for (const auto& c : cases) {
        const auto u = StatsTrackingManager::parseUserAgent(c.ua);
        EXPECT_EQ(u.name, c.name) << c.ua;
        EXPECT_EQ(u.version, c.version) << c.ua;
        EXPECT_EQ(u.system, c.system) << c.ua;
    }
}
