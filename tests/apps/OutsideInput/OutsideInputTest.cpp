// The program against damaged input from outside: settings files of the
// simulated page and phone that are missing, not JSON, nested past any
// parser's stack or typed wrong. The game names the file, goes on with the
// defaults and exits as usual; a link the phone opens the game through
// reaches the game's social facet at start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native/ExtensionRegistry.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/RunQuarrix.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace fs = std::filesystem;

namespace {

using qrxtest::Ran;

/// The program, headless for a few hundred frames, with `setting` naming `file`.
Ran run(const std::string& edition, const std::string& setting, const std::string& file) {
    qrxtest::TempDir data;
    return qrxtest::runQuarrix("--edition " + edition + " --headless --frames 300", data.path(),
                               "env -u DISPLAY " + setting + "=" + file);
}

struct Damaged {
    const char* name;
    std::string text;  // nothing written when empty: a missing file
};

std::vector<Damaged> damagedFiles(const std::string& typedWrong) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    return {
        {"missing", ""},     {"notjson", "{player: abc"}, {"deep", "{\"a\":" + deep + "}"},
        {"list", "[1,2,3]"}, {"typed", typedWrong},
    };
}

class OutsideInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
    void expectEachRunsAndNamesTheFile(const std::string& edition, const std::string& setting,
                                       const std::string& typedWrong) {
        for (const auto& d : damagedFiles(typedWrong)) {
            SCOPED_TRACE(d.name);
            const fs::path file = dir / (std::string(d.name) + ".json");
            if (!d.text.empty()) std::ofstream(file) << d.text;
            const Ran r = run(edition, setting, file.string());
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_NE(r.out.find(file.string()), std::string::npos) << "the file is named\n" << r.out;
            EXPECT_NE(r.out.find("frames, first board frame"), std::string::npos) << "it ran\n" << r.out;
        }
    }
    qrxtest::TempDir dir;
};

TEST_F(OutsideInput, TheBrowserEditionRunsOnEachDamagedPageSettingsFile) {
    expectEachRunsAndNamesTheFile("web", "QRX_HOST_PAGE_SETTINGS",
                                  R"({"player":"abc","packs":[1,2],"leaderboard":"x","dialogs":7})");
}

TEST_F(OutsideInput, ThePhoneRunsOnEachDamagedDeviceSettingsFile) {
    expectEachRunsAndNamesTheFile("phone", "QRX_DEVICE_SETTINGS",
                                  R"({"answerDelayMs":"abc","friends":"x","profile":{"name":1},"billing":7})");
}

// The phone's "launchLink": the game is opened through a link, and the
// running game's social facet hands it to the native side as on a phone.
TEST(LaunchLink, ThePhoneOpensTheGameThroughALinkAtStartUp) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::ProcessReset reset;
    qrxtest::TempDir dir;
    const fs::path file = dir / "device.json";
    const std::string link = "fb301free://authorize#access_token=abc";
    std::ofstream(file) << nlohmann::json{{"launchLink", link}}.dump();
    setenv("QRX_DEVICE_SETTINGS", file.c_str(), 1);
    qrxtest::GameChain chain;
    unsetenv("QRX_DEVICE_SETTINGS");
    ASSERT_TRUE(chain) << chain.error;
    auto handled = [] {
        std::vector<std::string> urls;
        auto side = std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
            platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
        if (side)
            for (const auto& c : side->calls())
                if (c.function == "misocial_handleURL" && !c.args.empty() && c.args[0].is_string())
                    urls.push_back(c.args[0].get<std::string>());
        return urls;
    };
    ASSERT_TRUE(chain.runUntil([&] { return !handled().empty(); }, 300));
    EXPECT_EQ(handled(), std::vector<std::string>{link});
}

}  // namespace
