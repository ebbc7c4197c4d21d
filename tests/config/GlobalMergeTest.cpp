/*
 * Checks how the device's and the server's copy of a player's options are combined: first the
 * rules for single keys, called directly, then mergeOptions, which applies them and writes the
 * outcome into both objects. A mobile key without a rule of its own takes the device copy. The
 * login rule and getURL depend on static fields of Global, so a test sets those fields before it
 * calls.
 */
#include <gtest/gtest.h>

#include "config/Global.h"
#include "support/ProcessReset.h"

using qrx::Global;
using Json = nlohmann::ordered_json;

class GlobalMergeTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(GlobalMergeTest, LoginMarkRule) {
    // The mark turns even a device value of "false" into "true" and is cleared by that call, so
    // the calls below depend on this order.
    Global::recordHasLogin = true;
    EXPECT_EQ(Global::mobile_hasloginedFB_Function("false", Json()), "true");
    EXPECT_FALSE(Global::recordHasLogin);
    EXPECT_EQ(Global::mobile_hasloginedFB_Function("true", Json()), "false");  // device value not consulted
    EXPECT_EQ(Global::mobile_hasloginedFB_Function(Json(), "true"), "true");
}

TEST_F(GlobalMergeTest, LaterTimeAndEitherTrue) {
    struct Case {
        Json device, server, expect;
    };
    // Times given as text compare as numbers, and a missing side counts as 0.
    const Case later[] = {{"1500", Json(), 1500}, {Json(), Json(), 0}, {"10", "20", 20}, {"30", "20", 30}};
    for (const auto& c : later)
        EXPECT_EQ(Global::mobile_lastLoginedFB_Time_Function(c.device, c.server), c.expect) << c.device;
    const Case either[] = {{true, false, true}, {Json(), Json(), false}, {Json(), true, true}, {false, false, false}};
    for (const auto& c : either) {
        EXPECT_EQ(Global::mobile_isPayer_Function(c.device, c.server), c.expect);
        EXPECT_EQ(Global::mobile_seen_intro_lava_Function(c.device, c.server), c.expect);
    }
}

TEST_F(GlobalMergeTest, MergeWalksMobileKeysOnly) {
    Json device = {{"mobile_pn_lang", "en"}, {"musicDisabled", true}, {"mobile_isPayer", false}};
    Json server = {{"mobile_pn_lang", "de"},
                   {"musicDisabled", false},
                   {"mobile_isPayer", true},
                   {"mobile_has_got_free_drill", true}};
    Global::mergeOptions(device, server);
    EXPECT_EQ(device["mobile_pn_lang"], "en");
    EXPECT_EQ(server["mobile_pn_lang"], "en");  // no function: device copy
    EXPECT_EQ(device["musicDisabled"], true);   // untouched
    EXPECT_EQ(server["musicDisabled"], false);
    EXPECT_EQ(device["mobile_isPayer"], true);
    // A key present on the server alone is added to the device object.
    EXPECT_EQ(device["mobile_has_got_free_drill"], true);
    EXPECT_EQ(Global::findMergeFunction("mobile_pn_lang"), nullptr);
}

TEST_F(GlobalMergeTest, GetUrlInTestMode) {
    Global::testMode = true;
    Global::assetPrefix = "Android/";
    EXPECT_EQ(Global::getURL("assets/configs/Config.xml"), "Android/assets/configs/Config.xml");
}
