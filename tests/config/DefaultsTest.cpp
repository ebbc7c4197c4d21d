/*
 * Checks that the reset functions restore the same settings a freshly started program has. The
 * test starts its own binary again as a child, which prints its values before anything resets
 * them; the parent then changes a few settings, resets and compares the two one-line snapshots.
 * The environment variable decides which of the two roles a process plays.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Engine/Config.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace {

// One line of the settings whose defaults the program start and the process
// reset must agree on.
std::string snapshot() {
    using engine::Config;
    using qrx::GameConfig;
    using qrx::Global;
    std::ostringstream s;
    s << Config::BASE_PATH << "|" << Config::SERVICES_GATEWAY_PATH << "|" << Config::BRO_RENDERER << "|"
      << Config::TRACE_SECTIONS.size() << "|" << Config::TRACE_DEFAULT_LEVEL << "|" << Config::DEV_AUTH_HASH.size()
      << "|" << GameConfig::TIME_LENGTH << "|" << GameConfig::RUSH_MODE_CLICK << "|"
      << GameConfig::FREE_GIFT_ITEMS.size() << "|" << GameConfig::STARTING_GOLD << "|" << Global::preferredLocale << "|"
      << Global::POPUP_Y_POSITION << "|" << Global::guideData.is_object();
    return s.str();
}

// Run as a child: the values as the program starts, before any reset.
TEST(Defaults, ProgramStartEqualsTheResetRecord) {
    // The child leaves here, so it doesn't start a child of its own.
    if (std::getenv("QRX_PRINT_START_DEFAULTS")) {
        std::printf("START=%s\n", snapshot().c_str());
        return;
    }
    // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The filter runs this test alone, so no other test can change settings first.
    const std::string cmd = std::string("QRX_PRINT_START_DEFAULTS=1 '") + self +
                            "' --gtest_filter=Defaults.ProgramStartEqualsTheResetRecord 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    // The test runner writes to the same output, so the marker finds the line. START= has 6
    // characters: with the marker at 100 and the newline at 130, 24 characters are kept.
    const size_t at = out.find("START=");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string start = out.substr(at + 6, out.find('\n', at) - at - 6);

    // One setting of each class is changed, so the comparison fails if one of the three resets
    // does nothing.
    engine::Config::BASE_PATH = "changed";
    qrx::GameConfig::TIME_LENGTH = 5;
    qrx::Global::preferredLocale = "fr_FR";
    engine::Config::resetDefaults();
    qrx::GameConfig::reset();
    qrx::Global::resetAll();
    EXPECT_EQ(snapshot(), start);
    EXPECT_EQ(engine::Config::BASE_PATH, "127.0.0.1");
    EXPECT_EQ(engine::Config::TRACE_SECTIONS.count("Model"), 1u);
    EXPECT_FALSE(engine::Config::DEV_AUTH_HASH.empty());
}

}  // namespace
