#pragma once
#include <string>

namespace platform {
class Stage;
}

namespace qrx {

/// What the dialog registry does for the toolkit before any dialog art is
/// built: the toolkit's stage and locale, the font mappings (the CJK face
/// first in the system font of ja_JP, ko_KR and zh_TW), the toolkit and game button
/// kinds the art may name.
class DialogArtSetup {
public:
    /// The locales whose system font must cover CJK.
    static bool needsCjkFace(const std::string& locale);
    /// The CJK face's file: the package's, else the system font package's; "" when absent.
    static std::string findCjkFace();
    /// Registers "HC" (text font), "FB" (number font), "BB" from our free faces
    /// and maps "_typewriter", "_serif" and "_sans" to them.
    static void installFonts(const std::string& locale);
    /// Registers bitmap fonts "FB" and "HC" for the GPU layer, drawn from
    /// those faces, and names them the art registry's number and text fonts.
    static void registerGpuFonts();
    /// The pixel size the GPU copies are rasterised at (text fields scale them).
    static constexpr double GPU_FONT_SIZE = 40;
    /// Registers the kinds dialog art may name as its classes.
    static void registerClasses();
    /// What the dialog start-up does before its registry loads anything:
    /// the toolkit's stage and locale and the classes dialog art may name.
    /// The fonts follow when the registry's font package arrives.
    static void install(platform::Stage* stage, const std::string& locale);
};

}  // namespace qrx
