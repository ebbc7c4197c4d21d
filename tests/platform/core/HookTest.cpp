// A hook answers with its stand-in until installed, and says so.
#include "platform/core/Hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
struct Hooks {
    platform::Hook<int(const std::string&)> coins{"Test.coins", [](const std::string&) { return 0; }};
    platform::Hook<void()> ping{"Test.ping", [] {}};
};

bool listed(const char* name) {
    const auto all = platform::HookRegistry::standIns();
    return std::count(all.begin(), all.end(), name) > 0;
}
}  // namespace

TEST(Hook, AStandInIsListedUntilTheRealCallIsInstalled) {
    Hooks h;
    EXPECT_EQ(h.coins("u1"), 0);
    EXPECT_TRUE(listed("Test.coins"));
    EXPECT_TRUE(listed("Test.ping"));

    h.coins = [](const std::string& who) { return who == "u1" ? 700 : 1; };
    EXPECT_EQ(h.coins("u1"), 700);
    EXPECT_FALSE(listed("Test.coins"));
    EXPECT_TRUE(listed("Test.ping"));

    // A reset to fresh hooks (the process reset) puts the stand-ins back.
    h = Hooks();
    EXPECT_EQ(h.coins("u1"), 0);
    EXPECT_TRUE(listed("Test.coins"));
    h.coins = nullptr;  // an empty call is no install
    EXPECT_TRUE(listed("Test.coins"));
}

TEST(Hook, AGoneHookIsNotListed) {
    {
        Hooks h;
        EXPECT_TRUE(listed("Test.ping"));
    }
    EXPECT_FALSE(listed("Test.ping"));
}
