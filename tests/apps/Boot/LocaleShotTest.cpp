// Under the window backend, the quit dialog behind the back key shows the
// localiser's texts in two locales, one of them with Japanese glyphs.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Managers/NativeDialog.h"
#include "config/Global.h"
#include "platform/core/Utf8.h"
#include "platform/display/Font.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {
struct Shot {
    std::string title;
    std::string depth;    ///< the HUD's depth text, digits and all
    std::string missing;  ///< its characters the HUD's font has no glyph for
    int ink = 0;          ///< dark pixels in the title's band of the dialog
    std::vector<uint32_t> band;
};

Shot quitDialogShot(const std::string& locale) {
    Shot shot;
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain(480, 800, locale);
    EXPECT_TRUE(chain) << chain.error;
    if (!chain) return shot;
    auto window = qrxtest::hiddenWindow(chain.stage);
    auto& backend = *window;
    EXPECT_TRUE(backend.ok()) << backend.error();
    EXPECT_TRUE(chain.runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->gemBox(); }, 900));
    // The faces come from the package the game runs from, the CJK face among them.
    const auto fonts = std::filesystem::path(qrxtest::packageDir()) / "assets/fonts";
    EXPECT_EQ(platform::Font::fontsDir(), fonts.string());
    EXPECT_TRUE(std::filesystem::exists(fonts / platform::Font::CJK_FILE));
    EXPECT_EQ(platform::Font::findFile(platform::Font::CJK_FILE), (fonts / platform::Font::CJK_FILE).string());
    for (int i = 0; i < 240; ++i) chain.frame();  // the intro has filled the board
    // The HUD's depth text draws on the GPU layer: each of its characters,
    // the digits too, has a glyph of its bitmap font.
    if (auto* ui = dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get()); ui && ui->drillDepthText()) {
        shot.depth = ui->drillDepthText()->text();
        auto font = platform::gpu::TextField::getBitmapFont(ui->drillDepthText()->fontName());
        EXPECT_TRUE(font) << ui->drillDepthText()->fontName();
        for (int cp : platform::gpu::decodeUtf8(shot.depth)) {
            const auto* ch = font ? font->getChar(cp) : nullptr;
            if (cp != ' ' && (!ch || !ch->texture)) platform::appendUtf8(shot.missing, static_cast<uint32_t>(cp));
        }
    }
    platform::KeyboardEvent back(platform::KeyboardEvent::KEY_DOWN, true, true, 0, platform::Keyboard::BACK);
    chain.stage->dispatchEvent(back);
    chain.frame();
    EXPECT_TRUE(qrx::NativeDialog::current());
    if (!qrx::NativeDialog::current()) return shot;
    shot.title = qrx::NativeDialog::current()->title;

    auto png = qrxtest::takeShot(backend, "quit-" + locale + ".png");
    EXPECT_TRUE(png);
    if (!png) return shot;
    // The panel is centred, 80 % of the width and 200 px high; the title sits 14 px below its top.
    const int w = png->width() * 8 / 10, x0 = (png->width() - w) / 2, y0 = (png->height() - 200) / 2;
    for (int y = y0 + 14; y < y0 + 50; ++y)
        for (int x = x0 + 10; x < x0 + w - 10; ++x) {
            const uint32_t c = png->at(x, y);
            shot.band.push_back(c);
            const int lum = (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
            shot.ink += lum < 110;
        }
    return shot;
}
}  // namespace

TEST(LocaleShot, QuitDialogTextsComeFromTheLocale) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    ASSERT_FALSE(qrx::DialogArtSetup::findCjkFace().empty()) << "no CJK font: scripts/deps installs fonts-wqy-microhei";
    const Shot en = quitDialogShot("en_US");
    const Shot ja = quitDialogShot("ja_JP");
    EXPECT_EQ(en.title, "Quit Game");
    EXPECT_EQ(ja.title, "ゲーム終了");
    // Both titles are drawn, and differently.
    EXPECT_GT(en.ink, 80);
    EXPECT_GT(ja.ink, 80);
    EXPECT_NE(en.band, ja.band);
    EXPECT_NE(ja.depth.find("\u6DF1\u3055"), std::string::npos) << ja.depth;
    EXPECT_NE(ja.depth.find_first_of("0123456789"), std::string::npos) << ja.depth;
    EXPECT_EQ(en.missing, "") << en.depth;
    EXPECT_EQ(ja.missing, "") << ja.depth;
}
