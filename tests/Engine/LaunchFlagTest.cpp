/*
 * Runs one table of JSON values through both flag rules and compares each answer with the expected
 * pair. Each value is checked twice, as built and after a trip through text into ordered_json, so
 * the rules must agree for both JSON types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Utils/LaunchFlag.h"

using engine::LaunchFlag;
using nlohmann::json;
using nlohmann::ordered_json;

// Every launch flag is read by one of two rules; the table is where the two
// differ (the text "true" and "0", lists) and where they agree.
TEST(LaunchFlag, TheTwoRulesOverOneTable) {
    struct Case {
        json value;
        bool countsAsTrue;
        bool equalsOne;
    };
    // Text is matched exactly: "1" equals one, while " 1" with its leading space does not. For
    // countsAsTrue, empty text is false but an empty array is true.
    const Case cases[] = {
        {true, true, true},
        {false, false, false},
        {1, true, true},
        {1.0, true, true},
        {2, true, false},
        {-1, true, false},
        {0, false, false},
        {0.0, false, false},
        {std::nan(""), false, false},
        {"1", true, true},
        {"true", true, false},
        {"0", true, false},
        {"false", true, false},
        {"", false, false},
        {" 1", true, false},
        {json::array(), true, false},
        {json::array({1}), true, false},
        {json::object(), true, false},
        {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(LaunchFlag::countsAsTrue(c.value), c.countsAsTrue);
        EXPECT_EQ(LaunchFlag::equalsOne(c.value), c.equalsOne);
        // dump writes NaN as null, so that row comes back as a JSON null; both rows expect false
        // twice.
        const ordered_json same = ordered_json::parse(c.value.dump());
        EXPECT_EQ(LaunchFlag::countsAsTrue(same), c.countsAsTrue);
        EXPECT_EQ(LaunchFlag::equalsOne(same), c.equalsOne);
    }
}
