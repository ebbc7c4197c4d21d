/*
 * Checks how an asset path becomes the URL to load: in test mode a prefix is put before it,
 * otherwise the hashed index is asked, and the phone transform, when set, is applied to the
 * result. Flags, prefix and index are process-wide state, so the fixture resets the defines around
 * each test. A path the index does not resolve is used unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Game/Utils/UrlTransform_mobile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "support/ProcessReset.h"

using qrx::Defines;
using qrx::Global;

namespace {

class GlobalUrlTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    // The retina values are set for all cases, so the browser cases also show that the suffix
    // stays off when no transform is installed.
    void SetUp() override {
        Defines::resetAll();
        Defines::Is_Retina = true;
        Defines::Display_Suffix = "-800x480";
    }
    void TearDown() override { Defines::resetAll(); }
};

TEST_F(GlobalUrlTest, PrefixOrHashedUrlThenTheTransform) {
    engine::AssetUrlManager::create("", "http://cdn.example/hashed/", std::string("0a1f9c:assets/ui/coin.png"));
    struct Case {
        const char* name;
        bool testMode;
        bool phone;
        const char* path;
        const char* want;
    };
    // With the index entry "0a1f9c:assets/ui/coin.png" the name becomes 0a1f9c and keeps its .png;
    // the transform then puts -800x480 before the extension.
    for (const Case& c : {
             Case{"test mode, phone", true, true, "assets/ui/coin.png", "Android/assets/ui/coin-800x480.png"},
             Case{"test mode, browser", true, false, "assets/ui/coin.png", "Android/assets/ui/coin.png"},
             Case{"hashed, browser", false, false, "assets/ui/coin.png", "http://cdn.example/hashed/0a1f9c.png"},
             Case{"hashed, then transformed", false, true, "assets/ui/coin.png",
                  "http://cdn.example/hashed/0a1f9c-800x480.png"},
             Case{"not in the index", false, false, "assets/ui/gem.png", "assets/ui/gem.png"},
         }) {
        Global::testMode = c.testMode;
        Global::assetPrefix = "Android/";
        Global::urlTransform = c.phone ? std::make_shared<qrx::UrlTransform_mobile>() : nullptr;
        EXPECT_EQ(Global::getURL(c.path), c.want) << c.name;
    }
    // Local debugging counts as test mode.
    Global::testMode = false;
    // assetPrefix still holds "Android/" from the loop above, which the expected URL depends on.
    Global::localDebug = true;
    Global::urlTransform = nullptr;
    EXPECT_EQ(Global::getURL("assets/ui/coin.png"), "Android/assets/ui/coin.png");
}

TEST_F(GlobalUrlTest, WithoutAnIndexThePathIsUsedAndReported) {
    engine::AssetUrlManager::create("", "", std::nullopt);
    EXPECT_EQ(Global::getURL("assets/ui/coin.png"), "assets/ui/coin.png");
    // Stops here if nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::ErrorManager::getInstance().errors().empty());
    EXPECT_NE(engine::ErrorManager::getInstance().errors().back().message.find("assets/ui/coin.png"),
              std::string::npos);
}

}  // namespace
