#include "Game/Display/DialogArtSetup.h"

#include <filesystem>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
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
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/TextField.h"

namespace qrx {

namespace fs = std::filesystem;

bool DialogArtSetup::needsCjkFace(const std::string& locale) {
    return locale == "ja_JP" || locale == "ko_KR" || locale == "zh_TW";
}

std::string DialogArtSetup::findCjkFace() {
    // Debian's fonts-droid-fallback (scripts/deps); found at run time, never committed.
    for (const char* p : {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                          "/usr/share/fonts-droid-fallback/truetype/DroidSansFallbackFull.ttf",
                          "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"}) {
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return "";
}

void DialogArtSetup::installFonts(const std::string& locale) {
    using platform::Font;
    // The game's text font, number font and plain font: our free DejaVu
    // faces, each file read and parsed once for every name and style it
    // serves (the device fonts that fall back to the same files included).
    const auto sansBold = Font::fileFace("DejaVuSans-Bold.ttf"), serifBold = Font::fileFace("DejaVuSerif-Bold.ttf"),
               sans = Font::fileFace("DejaVuSans.ttf");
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
    if (needsCjkFace(locale)) {
        // Every non-English field draws in the system "_sans" font, which must have the glyphs.
        std::string face = findCjkFace();
        if (face.empty() || !Font::registerFont("_sans", face, Font::Style::Regular) ||
            !Font::registerFont("_sans", face, Font::Style::Bold))
            engine::GlobalEngine::warning(std::string("UI"),
                                          "no CJK font found for " + locale + "; texts fall back to DejaVu Sans");
    }
}

void DialogArtSetup::registerGpuFonts() {
    // The GPU layer has no outline fonts: the number and text fonts become
    // bitmap fonts of the same names, so the HUD's depth text and button
    // captions draw with them (each glyph rasterised when a text first uses it).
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
    // The update check shows its prompt once the prompt's art is in.
    AppUpgradeDialogMobile::installPrompt();
}

}  // namespace qrx
