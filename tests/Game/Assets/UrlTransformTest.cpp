/*
 * Checks how asset paths are rewritten for a phone screen: a size suffix goes in before the last
 * dot, and font paths also lose the platform prefix. The fixture sets the shared switches the
 * transform reads, and each case compares one input with its expected output.
 */
#include "Game/Utils/UrlTransform_mobile.h"

#include <gtest/gtest.h>

#include "config/Defines.h"
#include "config/Global.h"

namespace {

class UrlTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings are process-wide, so they are cleared on both sides of the test to keep
        // other tests from seeing them.
        qrx::Defines::resetAll();
        qrx::Global::resetAll();
        qrx::Defines::Is_Retina = true;
        qrx::Defines::Display_Suffix = "-800x480";
        qrx::Global::assetPrefix = "Android/";
    }
    void TearDown() override {
        qrx::Defines::resetAll();
        qrx::Global::resetAll();
    }
};

TEST_F(UrlTransformTest, PhoneInsertsTheSuffixAndStripsThePrefixFromFonts) {
    qrx::UrlTransform_mobile t;
    struct Case {
        const char* in;
        const char* out;
    };
    // The dot is searched for in the whole path, so v1.2/file is split inside its folder name;
    // with no dot the suffix lands in front.
    for (const Case& c : {Case{"Android/assets/rad_kalith_dialog/postcard_ui_01.png",
                               "Android/assets/rad_kalith_dialog/postcard_ui_01-800x480.png"},
                          Case{"Android/assets/fonts/NumberFont.swf", "assets/fonts/NumberFont.swf"},
                          Case{"Android/assets/fonts/text.swf", "assets/fonts/text-800x480.swf"},
                          Case{"assets/v1.2/file", "assets/v1-800x480.2/file"}, Case{"nodot", "-800x480nodot"},
                          Case{"", ""}, Case{"Android/x.font.png", "Android/x.font-800x480.png"}}) {
        EXPECT_EQ(t.transFormUrl(std::string(c.in)), c.out) << c.in;
    }
    EXPECT_EQ(t.transFormUrl(std::optional<std::string>()), std::nullopt);
    qrx::Defines::Is_Retina = false;
    EXPECT_EQ(t.transFormUrl(std::string("a/b.png")), "a/b.png");
    EXPECT_EQ(qrx::UrlTransform().transFormUrl(std::string("Android/fonts/a.png")), "Android/fonts/a.png");
}

}  // namespace
