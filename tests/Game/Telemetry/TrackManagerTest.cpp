// Telemetry counters, their taxonomy and the spend split, as the simulated
// phone receives them.
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "Game/Managers/DialogCount.h"
#include "Game/Managers/TrackConstants.h"
#include "Game/Managers/TrackManager.h"
#include "TelemetryFixture.h"
#include "shell/Quarrix_mobile.h"

using qrx::TrackManager;
using qrxtest::TelemetryTest;

namespace {
TrackManager& tracker() { return TrackManager::getInstance(); }
}  // namespace

// Walks through two separate gates: the on-device flag first, then whether `init` has run on the
// device. The phone's call total must stay at 0 until both are open.
TEST_F(TelemetryTest, NothingLeavesOffTheDeviceOrBeforeTheStart) {
    qrx::Defines::IsRunOnDevice = false;
    EXPECT_NO_THROW(tracker().count(""));
    tracker().init("24");
    tracker().install("");
    EXPECT_EQ(trackCalls(), 0u);

    // The `init` made while the flag was off must not count as a start, so opening this gate alone
    // still sends nothing.
    qrx::Defines::IsRunOnDevice = true;
    EXPECT_NO_THROW(tracker().count(""));  // not started: ignored without looking at the name
    tracker().count("round_start");
    tracker().visit("DIRECT", "", true);
    tracker().perf(TrackManager::VEKTrackPerfMetricFPS, 41.7, "game_average");
    EXPECT_EQ(trackCalls(), 0u);
    tracker().init("24");
    // The same empty name that was ignored twice above now throws, which shows that the name is
    // checked after both gates.
    EXPECT_THROW(tracker().count(""), std::invalid_argument);
    // Repeats the call to compare the exact message. If nothing were thrown this block would pass
    // silently, but the `EXPECT_THROW` above catches that case.
    try {
        tracker().count("");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "counterName can't be null.");
    }
}

TEST_F(TelemetryTest, EachOperationSendsItsMembers) {
    tracker().init("24");
    // A second `init` is not swallowed: it sends its own setup. The id is given as text and
    // reaches the phone as a number, "24" as 24.
    tracker().init("1");
    auto setup = calls("track_setup");
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_EQ(setup[0][1], 24);
    EXPECT_EQ(setup[1][1], 1);

    // With the name alone, the five keys are still sent as empty strings and the value defaults to
    // 1. In the next call the arguments after the name fill key1 to key5 in order, so "powerup"
    // lands in key3 and the trailing 3 is the value.
    tracker().count("sku");
    tracker().count("game", "start", "", "powerup", "", "", 3);
    auto counts = calls("track_count");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0][0], "sku");
    EXPECT_EQ(counts[0][1], (Json{{"key1", ""}, {"key2", ""}, {"key3", ""}, {"key4", ""}, {"key5", ""}, {"value", 1}}));
    EXPECT_EQ(counts[1][1]["key3"], "powerup");
    EXPECT_EQ(counts[1][1]["value"], 3);

    // Values are cut toward zero, not rounded or floored: 41.7 gives 41 and -3.9 gives -3, where
    // flooring would give -4. NaN and infinity must become 0 before any conversion, because
    // casting them straight to an int is undefined in C++.
    struct PerfCase {
        double value;
        int sent;
    } perfs[] = {{41.7, 41}, {-3.9, -3}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : perfs) tracker().perf(TrackManager::VEKTrackPerfMetricFPS, c.value, "game_average");
    auto perf = calls("track_perf");
    ASSERT_EQ(perf.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(perf[i][0], 1);
        EXPECT_EQ(perf[i][1]["value"], perfs[i].sent) << perfs[i].value;
        EXPECT_EQ(perf[i][1]["key1"], "game_average");
    }

    // Empty texts are kept as members instead of being left out, and a NaN value arrives as 0, as
    // in `perf`.
    tracker().associate("snuid_device_mapping", "", "", "", "", 24, NAN);
    auto assoc = calls("track_associateKey").at(0);
    EXPECT_EQ(assoc[2], (Json{{"kingdom", ""}, {"phylum", ""}, {"class", ""}, {"value2", 24}, {"value3", 0}}));

    // The channel travels as an argument of its own here, so the member object must not carry it
    // as well. The send-key message further down does the opposite and puts it in the object.
    tracker().messageToQIDList({"11", "12"}, "app_pn", "friend_joined", "4");
    auto msg = calls("track_messageToQIDList").at(0);
    EXPECT_EQ(msg[0], (Json{"11", "12"}));
    EXPECT_EQ(msg[1], "app_pn");
    EXPECT_FALSE(msg[2].contains("channel"));
    EXPECT_EQ(msg[2]["overrideKey2"], "4");

    // One `Goods` record feeds both operations, but its `fourth` field is sent under a different
    // member in each: "500" becomes `itemCode` for a purchase and `useType` for a use.
    TrackManager::Goods g;
    g.goodsName = "coins";
    g.fourth = "500";
    g.kingdom = "qbill";
    tracker().goodsPurchase(g);
    tracker().goodsUse(g);
    auto buy = calls("track_goodsPurchaseWithName").at(0)[3];
    auto use = calls("track_goodsUseWithName").at(0)[3];
    EXPECT_EQ(buy["itemCode"], "500");
    EXPECT_FALSE(buy.contains("useType"));
    EXPECT_EQ(use["useType"], "500");
    EXPECT_FALSE(use.contains("key4"));
    // Pins the number of members, so one that is added or dropped by accident fails here even
    // though few are checked by name.
    EXPECT_EQ(buy.size(), 19u);

    // The total is compared before and after because neither of the next two calls may add a
    // tracking call.
    const size_t before = trackCalls();
    tracker().demographic({"30", "Ann"});
    tracker().messageWithNoQid("feed", "level_up");  // no send-key service: nothing
    EXPECT_EQ(trackCalls(), before);
    TrackManager::sendKeyRequest() = [](const std::string&, const std::string&,
                                        std::function<void(const std::string&)> cb) { cb("sk-1"); };
    tracker().messageWithNoQid("feed", "level_up");
    auto withKey = calls("track_messageWithSendKey").at(0);
    EXPECT_EQ(withKey[0], "sk-1");
    EXPECT_EQ(withKey[1], "success");
    EXPECT_EQ(withKey[2], (Json{{"overrideKey1", "level_up"}, {"channel", "feed"}}));
}

// Two installs before the start leave one waiting channel, not a queue: "early" is replaced by the
// empty text, and `init` then sends a single `track_install`. The first-launch request does not
// wait for the start and is not repeated, neither by the second install nor by the one after
// `init`.
TEST_F(TelemetryTest, AnInstallBeforeTheStartWaitsForItAndTheFirstLaunchGoesOnce) {
    tracker().install("early");
    tracker().install("");
    EXPECT_EQ(calls("installtracker_sendAppFirstLaunchRequest").size(), 1u);
    EXPECT_EQ(calls("installtracker_setupWithGameID").size(), 1u);
    EXPECT_TRUE(calls("track_install").empty());
    tracker().init("24");
    auto inst = calls("track_install");
    ASSERT_EQ(inst.size(), 1u);
    EXPECT_EQ(inst[0][0], "");  // the last waiting channel
    EXPECT_EQ(inst[0][1], Json::object());
    tracker().install("x");
    EXPECT_EQ(calls("track_install").size(), 2u);
    EXPECT_EQ(calls("installtracker_sendAppFirstLaunchRequest").size(), 1u);
}

TEST_F(TelemetryTest, LanguageCodesOfTheLocales) {
    // The code is not simply the part before the underscore: zh_CN has its own code, and ar_EG
    // falls to English.
    const std::map<std::string, std::string> cases = {{"zh_TW", "zh"}, {"zh_CN", "zchn"}, {"ar_EG", "en"},
                                                      {"en_US", "en"}, {"nb_NO", "nb"},   {"pt_BR", "pt"}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(qrx::Quarrix_mobile::languageCode(locale), code) << locale;
}

TEST(TelemetryVocabulary, TrackConstantsAreTheFixedTexts) {
    const auto all = qrx::TrackConstants::all();
    EXPECT_EQ(all.size(), 238u);
    // Constants whose text is not their name in another case. Any other constant must equal its
    // name once upper-cased, so a new one with a differing text needs an entry here.
    const std::map<std::string, std::string> renamed = {{"DIGGING_finish", "digging_finish"},
                                                        {"NOTIF_REMINDER", "notify_reminder"},
                                                        {"COIN", "coins"},
                                                        {"NETWORK_UNAVAILABLE", "network_available"},
                                                        {"HOURS_24", "24_hrs"},
                                                        {"HOURS_48", "48_hrs"},
                                                        {"DAYS_7", "7_days"},
                                                        {"DAYS_30", "30_days"},
                                                        {"NOVA", "Super"},
                                                        {"STARFALL", "StarFallBomb"},
                                                        {"SHUFFLE", "ScrambleBomb"},
                                                        {"CHERRY", "FireBall"},
                                                        {"SPLATTER", "SplatterBomb"},
                                                        {"VIRTUAL_CURRENCY", "Virtual Currency"}};
    std::set<std::string> names, texts;
    for (const auto& [name, text] : all) {
        // `insert(...).second` is false for a duplicate, so names and texts must each be unique
        // across the whole list.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(texts.insert(text).second) << text;
        if (auto it = renamed.find(name); it != renamed.end()) {
            EXPECT_EQ(text, it->second);
        } else {
            std::string upper = text;
            // The cast to `unsigned char` is needed because `toupper` is undefined for negative
            // `char` values.
            for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_EQ(upper, name) << text;
        }
    }
    // The loop above ignores case, so "scroll" would pass it just as well as "Scroll". These lines
    // fix the exact spelling of two texts.
    EXPECT_STREQ(qrx::TrackConstants::ROUND_END, "round_end");
    EXPECT_STREQ(qrx::TrackConstants::SCROLL, "Scroll");
}

TEST(TelemetryVocabulary, DialogCountGroupsByPrefix) {
    const auto all = qrx::DialogCount::all();
    EXPECT_EQ(all.size(), 122u);
    std::map<char, int> groups;
    std::set<std::string> names;
    for (const auto& [name, text] : all) {
        EXPECT_TRUE(names.insert(name).second) << name;
        ASSERT_EQ(name[1], '_') << name;
        ++groups[name[0]];
    }
    // The groups add up to the 122 entries checked above. Comparing the whole map also fails on a
    // prefix letter that is not listed, so a new dialog name means changing both numbers.
    EXPECT_EQ(groups, (std::map<char, int>{{'C', 4}, {'K', 8}, {'D', 33}, {'A', 18}, {'B', 28}, {'T', 17}, {'S', 14}}));
    // Two names that differ just in their prefix have texts that differ just in case, so the texts
    // must not be normalised.
    EXPECT_STREQ(qrx::DialogCount::D_ASK_FOR_HELP, "AskForHelp");
    EXPECT_STREQ(qrx::DialogCount::S_ASK_FOR_HELP, "AskForHELP");
}
