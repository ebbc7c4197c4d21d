#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/JsonShape.h"

using nlohmann::json;
using platform::dropMistyped;

// Settings held to their defaults' shape: what a reader's unchecked value()
// or [] would throw on goes, and is named; the rest stays.
TEST(JsonShape, DropsAndNamesWhatDoesNotFitTheDefaults) {
    const json shape = {{"delay", 20},
                        {"name", "x"},
                        {"on", true},
                        {"any", nullptr},
                        {"list", json::array()},
                        {"rows", json::array({json::object()})},
                        {"ids", json::array({1})},
                        {"profile", {{"first", "a"}, {"age", 1}}},
                        {"bag", json::object()},
                        {"gone", 5}};
    json over = {{"delay", "abc"},
                 {"name", "ok"},
                 {"on", 1},
                 {"any", json::array({1})},
                 {"list", "x"},
                 {"rows", json::array({json::object(), "x"})},
                 {"ids", json::array({2.5, 3})},
                 {"profile", {{"first", 7}, {"age", 3}, {"extra", "kept"}}},
                 {"bag", {{"k", 1}}},
                 {"gone", nullptr},
                 {"unknown", "kept"}};
    const auto dropped = dropMistyped(over, shape);
    EXPECT_EQ(dropped, (std::vector<std::string>{"delay", "list", "on", "profile.first", "rows"}));
    EXPECT_EQ(over, (json{{"name", "ok"},
                          {"any", json::array({1})},
                          {"ids", json::array({2.5, 3})},
                          {"profile", {{"age", 3}, {"extra", "kept"}}},
                          {"bag", {{"k", 1}}},
                          {"gone", nullptr},  // removes the member: the reader's fallback
                          {"unknown", "kept"}}));
    // A record where the defaults hold a text goes whole.
    json player = {{"profile", "abc"}};
    EXPECT_EQ(dropMistyped(player, shape), std::vector<std::string>{"profile"});
    EXPECT_TRUE(player.empty());
}
