/*
 * Pins the rules for splitting lists and reading numbers from text, and checks that a process
 * reset hook registers once. The first two are tables of texts with expected results.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace {

using List = std::vector<std::string>;

TEST(SplitList, OneRuleForEveryList) {
    struct Case {
        const char* text;
        List items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b"}},  // a trailing comma adds no empty name
        {",a", {"a"}},
        {"a,,b", {"a", "b"}},
        {" a , b\t", {"a", "b"}},
        {" , ,", {}},
        {"1,10,11", {"1", "10", "11"}},
        {"x y,z", {"x y", "z"}},
    };
    // Items lose the blanks around them but keep those inside, and empty items are dropped.
    for (const auto& c : cases) EXPECT_EQ(platform::splitList(c.text), c.items) << '"' << c.text << '"';
    EXPECT_EQ(platform::splitList("a;b;", ';'), (List{"a", "b"}));
}

// Blank text counts as 0, while anything left over after the number makes it NaN. "1e999"
// overflows to infinity, though the word "inf" is refused.
TEST(ToNumber, WholeTextIsOneDecimalNumber) {
    struct Case {
        const char* text;
        double value;  // NAN: not a number
    } cases[] = {
        {"", 0},       {"   ", 0}, {"12", 12},    {" 12 ", 12}, {"-1.5", -1.5},      {"+3", 3},    {".5", 0.5},
        {"1e3", 1000}, {"2.", 2},  {"12px", NAN}, {"abc", NAN}, {"1,5", NAN},        {"inf", NAN}, {"nan", NAN},
        {"0x10", NAN}, {"-", NAN}, {"1 2", NAN},  {"\n7\r", 7}, {"1e999", INFINITY},
    };
    for (const auto& c : cases) {
        double v = platform::toNumber(c.text);
        // NaN never equals itself, so it needs a check of its own.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << "\" gave " << v;
        else
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(ToNumber, IntegerCutAndLeadingInteger) {
    EXPECT_EQ(platform::toInt32(2.9), 2);
    EXPECT_EQ(platform::toInt32(-2.9), -2);
    // Values wrap modulo 2^32: 4294967295 is 2^32 - 1, which becomes -1.
    EXPECT_EQ(platform::toInt32(4294967295.0), -1);
    EXPECT_EQ(platform::toInt32(NAN), 0);
    EXPECT_EQ(platform::toInt32(INFINITY), 0);
    EXPECT_EQ(platform::leadingInt(" 12px"), 12);
    EXPECT_EQ(platform::leadingInt("-3.7"), -3);
    EXPECT_EQ(platform::leadingInt("px"), std::nullopt);
    EXPECT_EQ(platform::leadingInt("-"), std::nullopt);
}

int g_resets = 0;
void touch() {
    // A function's static is built on the first call only, so later calls register nothing.
    static const platform::ProcessResetHook hook([] { ++g_resets; });
}

TEST(ProcessResetHook, RegistersOnceHoweverOftenReached) {
    touch();
    touch();
    touch();
    // Cleared after the calls, so only runs caused by the reset are counted; a registration per
    // call would give 3.
    g_resets = 0;
    platform::ProcessState::resetAll();
    EXPECT_EQ(g_resets, 1);
}

}  // namespace
