#include "Game/Display/DialogArtSetup.h"

#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/qButtonExtension/QIconButton.h"
#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/TextField.h"

namespace qrx {

bool DialogArtSetup::needsCjkFace(const std::string& locale) { return platform::Font::isCjkLocale(locale); }

std::string DialogArtSetup::findCjkFace() { return platform::Font::findFile(platform::Font::CJK_FILE); }

void DialogArtSetup::installFonts(const std::string& locale) {
    using platform::Font;
    using platform::FontFace;
    // Every non-English field draws in the device's "_sans", which in a CJK
    // locale is the CJK face with DejaVu behind it.
    Font::setLocale(locale);
    // The game's text font, number font and plain font: our free DejaVu
    // faces, each file read and parsed once for every name and style it
    // serves, with the CJK face behind them for what they lack (a player's
    // name, a kanji in a HUD text), and DejaVu Sans behind that (the serif
    // has no won sign).
    // Bold faces take the bold CJK face where one is installed, so a caption's
    // kana are as heavy as its digits.
    const auto cjk = Font::fileFace(Font::CJK_FILE), cjkBold = Font::cjkFace(true);
    const auto lastResort = Font::fileFace("DejaVuSans-Bold.ttf");
    auto withCjk = [&](const char* file, const std::shared_ptr<FontFace>& behind) {
        return FontFace::chain({Font::fileFace(file), behind, lastResort});
    };
    const auto sansBold = withCjk("DejaVuSans-Bold.ttf", cjkBold), serifBold = withCjk("DejaVuSerif-Bold.ttf", cjkBold),
               sans = withCjk("DejaVuSans.ttf", cjk);
    Font::registerFace("HC", sansBold, Font::Style::Regular, "HC");
    Font::registerFace("HC", sansBold, Font::Style::Bold, "HC");
    Font::registerFace("FB", serifBold, Font::Style::Regular, "FB");
    Font::registerFace("FB", serifBold, Font::Style::Bold, "FB");
    Font::registerFace("BB", sans, Font::Style::Regular, "BB");
    Font::registerFace("BB", sansBold, Font::Style::Bold, "BB");
    registerGpuFonts();
    auto& lib = norvo2::FontLibrary::instance();
    lib.addMapping("_typewriter", "HC");
    lib.addMapping("_serif", "FB");
    lib.addMapping("_sans", "BB");
    if (needsCjkFace(locale) && !cjk)
        engine::GlobalEngine::warning(std::string("UI"), "no CJK font for " + locale + "; its texts draw as boxes");
}

void DialogArtSetup::registerGpuFonts() {
    // The GPU layer has no outline fonts: the number and text fonts become
    // bitmap fonts of the same names, so the HUD's depth text and button
    // captions draw with them (each glyph rasterised when a text first uses
    // it, any glyph the faces have).
    for (const char* name : {"FB", "HC"}) {
        auto face = platform::Font::face(name, false, false);
        if (!face) continue;
        auto font = platform::gpu::BitmapFont::fromFace(face, GPU_FONT_SIZE, name);
        if (font) platform::gpu::TextField::registerBitmapFont(font.value());
    }
    EmbeddedArt::NUMBER_FONT_NAME = "FB";
    EmbeddedArt::TEXT_FONT_NAME = "HC";
}

void DialogArtSetup::registerClasses() {
    auto& r = platform::SymbolRegistry::getInstance();
    norvo2::registerClasses(r);
    r.registerClass<QCommonButton>("QCommonButton");
    r.registerClass<QCommonToggleButton>("QCommonToggleButton");
    r.registerClass<QIconButton>("QIconButton");
    r.registerClass<FBQButton>("FBQButton");
    registerScreenClasses(r);
}

void DialogArtSetup::install(platform::Stage* stage, const std::string& locale) {
    if (stage) norvo2::RadStage::stage = stage;
    norvo2::RadStage::local = locale;
    registerClasses();
}

}  // namespace qrx
