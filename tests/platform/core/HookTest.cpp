// A hook answers with its stand-in until installed, and says so.
#include "platform/core/Hook.h"
#include "platform/core/Seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TestWiring.h"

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

    h.coins.install(qrxtest::wiringKey(), [](const std::string& who) { return who == "u1" ? 700 : 1; });
    EXPECT_EQ(h.coins("u1"), 700);
    EXPECT_FALSE(listed("Test.coins"));
    EXPECT_TRUE(listed("Test.ping"));

    // A reset to fresh hooks (the process reset) puts the stand-ins back.
    h = Hooks();
    EXPECT_EQ(h.coins("u1"), 0);
    EXPECT_TRUE(listed("Test.coins"));
    h.coins.install(qrxtest::wiringKey(), nullptr);  // an empty call is no install
    EXPECT_TRUE(listed("Test.coins"));
}

TEST(Hook, AGoneHookIsNotListed) {
    {
        Hooks h;
        EXPECT_TRUE(listed("Test.ping"));
    }
    EXPECT_FALSE(listed("Test.ping"));
}

namespace {
class Neighbour : public platform::Seam<Neighbour> {
public:
    static constexpr const char* seamName = "Test.neighbour";
    virtual ~Neighbour() = default;
    virtual int answer() { return 0; }
};
struct RealNeighbour : Neighbour {
    int answer() override { return 42; }
};
}  // namespace

// A seam's default answers and keeps it listed; only an install takes it off.
TEST(Hook, ASeamIsListedUntilInstalledEvenOnceItsDefaultAnswered) {
    platform::ProcessState::resetAll();
    EXPECT_EQ(Neighbour::get().answer(), 0);
    EXPECT_TRUE(listed("Test.neighbour"));
    Neighbour::install(qrxtest::wiringKey(), std::make_shared<RealNeighbour>());
    EXPECT_EQ(Neighbour::get().answer(), 42);
    EXPECT_FALSE(listed("Test.neighbour"));
    const auto all = platform::HookRegistry::all();
    EXPECT_NE(std::find(all.begin(), all.end(), platform::HookRegistry::Slot{"Test.neighbour", true}), all.end());
    Neighbour::install(qrxtest::wiringKey(), nullptr);
    EXPECT_EQ(Neighbour::get().answer(), 0);
    EXPECT_TRUE(listed("Test.neighbour"));
    platform::ProcessState::resetAll();
}
