// The crafting dialog in a 760 x 600 window, in English and in Japanese: a
// row that can craft, one short of a treasure and one locked by the level.
#include <gtest/gtest.h>

#include "Game/WebCraft/CraftFixture.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "platform/display/Font.h"
#include "support/GameChain.h"
#include "support/WindowShot.h"

namespace {

class CraftShot : public crafttest::CraftFixture, public ::testing::WithParamInterface<const char*> {
protected:
    CraftShot() {
        const std::string locale = GetParam();
        if (locale == "en_US") return;
        // The fonts of the package the game runs from, the CJK face among them.
        if (const auto package = qrxtest::packageDir(); !package.empty())
            platform::Font::setFontsDir(package + "/assets/fonts");
        norvo2::RadStage::local = locale;
        qrx::DialogArtSetup::installFonts(locale);
        const std::string xml = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        auto pkg = QLocalization::StringXMLSerializer().deserializeText(xml.data(), xml.size());
        EXPECT_TRUE(pkg.ok());
        if (!pkg.ok()) return;
        localizer = std::make_shared<QLocalization::FastLocalizer>(pkg.value());
        QLocalization::QLoc::setInstance(localizer);
    }
    static uint32_t at(const qrxtest::Shot& shot, const platform::DisplayObject& o, double fx, double fy) {
        const auto r = o.getBounds(o.stage());
        return shot.at(r.x + r.width * fx, r.y + r.height * fy);
    }
    /// Pixels inside `o` that differ from the colour at its top-left corner.
    static int ink(const qrxtest::Shot& shot, const platform::DisplayObject& o) {
        const auto r = o.getBounds(o.stage());
        const uint32_t back = shot.at(r.x + 1, r.y + 1);
        int n = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) n += shot.at(x, y) != back;
        return n;
    }
};

TEST_P(CraftShot, RowsDrawnWithTheirStates) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();
    setLevel(4);
    hold(7, 2);
    auto d = open();
    ASSERT_TRUE(d);
    window->render();
    auto shot = qrxtest::takeShot(*window, std::string("web-craft-760x600-") + GetParam() + ".png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(at(*shot, *d->backing, 0.02, 0.5), 0x3B2A1Cu) << "the dialog's face";
    auto twice = row("recipe_double"), emerald = row("recipe_emerald"), mixed = row("recipe_mixed");
    ASSERT_TRUE(twice && emerald && mixed);
    // The locked row's product is veiled; an open row's is not.
    EXPECT_NE(at(*shot, *mixed, 0.03, 0.5), at(*shot, *emerald, 0.03, 0.5));
    // The craft button is lit where it can craft, greyed where it cannot.
    EXPECT_NE(at(*shot, *emerald->craftBtn, 0.5, 0.8), at(*shot, *mixed->craftBtn, 0.5, 0.8));
    EXPECT_EQ(at(*shot, *mixed->craftBtn, 0.5, 0.8), at(*shot, *twice->craftBtn, 0.5, 0.8));
    // Texts are drawn: the product's name, the lock's level and the counts.
    EXPECT_GT(ink(*shot, *emerald->powerUpTxt), 20);
    EXPECT_GT(ink(*shot, *mixed->lockedTxt), 20);
    EXPECT_GT(ink(*shot, *cells(*emerald).at(0)->txt), 10);
}

INSTANTIATE_TEST_SUITE_P(Locales, CraftShot, ::testing::Values("en_US", "ja_JP"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
