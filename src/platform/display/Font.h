#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class FontFace;

/// Fonts by name, process wide. Embedded fonts are registered by their class
/// name (and font name); the device fonts "_sans", "_serif" and "_typewriter"
/// map to the shipped DejaVu faces, each chained glyph by glyph with the
/// device's CJK face (first in a Japanese, Chinese or Korean locale, where
/// the device's sans-serif font is that face). An unknown name falls back to
/// "_sans" (the runtime substitutes a device font).
class Font {
public:
    enum class Style { Regular, Bold, Italic, BoldItalic };
    /// The face that covers Japanese, Chinese and Korean (Debian's
    /// fonts-wqy-microhei), shipped in the package's fonts folder.
    static constexpr const char* CJK_FILE = "wqy-microhei.ttc";
    /// A bold CJK face (Debian's fonts-noto-cjk), used for bold texts where
    /// it is installed; without it bold CJK texts take the regular face.
    static constexpr const char* CJK_BOLD_FILE = "NotoSansCJK-Bold.ttc";
    /// The CJK face for a text of this weight (null when none is installed).
    static std::shared_ptr<FontFace> cjkFace(bool bold);
    /// True for the locales whose device font is the CJK face.
    static bool isCjkLocale(const std::string& locale);
    /// The locale the device fonts are chosen for ("en_US" until set).
    static void setLocale(const std::string& locale);

    /// Registers a TrueType/OpenType file under `fontName` (and `className`
    /// when given) for `style`. Returns false when the file cannot be read.
    static bool registerFont(const std::string& fontName, const std::string& path, Style style = Style::Regular,
                             const std::string& className = "");
    /// Same, from bytes (embedded in an art package).
    static bool registerFontData(const std::string& fontName, std::vector<unsigned char> data,
                                 Style style = Style::Regular, const std::string& className = "");
    /// Same, from bytes `owner` holds (a parsed package's font record): the
    /// face reads them in place and keeps `owner` alive.
    static bool registerFontData(const std::string& fontName, std::span<const unsigned char> data,
                                 std::shared_ptr<const void> owner, Style style = Style::Regular,
                                 const std::string& className = "");
    /// A face already loaded (one file read once serves several names and
    /// styles). False for a null face, which registers nothing.
    static bool registerFace(const std::string& fontName, std::shared_ptr<FontFace> face, Style style = Style::Regular,
                             const std::string& className = "");
    /// Names of registered (embedded) fonts.
    static std::vector<std::string> enumerateFonts();
    /// True when `name` is a registered font or class name.
    static bool hasFont(const std::string& name);
    /// The folder holding the shipped faces: QRX_FONTS_DIR, else the one set
    /// (the package's assets/fonts, set by the launcher), else the
    /// assets/fonts folder found next to the executable's working tree.
    static std::string fontsDir();
    static void setFontsDir(std::string dir);
    /// Where a face file is: the fonts folder first, then Debian's font
    /// folders (a run from the source tree). Empty when in neither.
    static std::string findFile(const std::string& file);

    /// The face of a file (see findFile), read and parsed once per process
    /// state whichever name or style asks for it. Null when it cannot be
    /// read, which is reported once.
    static std::shared_ptr<FontFace> fileFace(const std::string& file);
    /// The device's face for a generic name ("_sans", "_serif",
    /// "_typewriter") and style in the current locale: its chain of DejaVu
    /// and CJK faces. Null only when neither can be loaded.
    static std::shared_ptr<FontFace> deviceFace(const std::string& name, bool bold, bool italic);
    /// The face for a name and style; falls back to regular, then to "_sans".
    /// Null only when no font file at all can be loaded.
    static std::shared_ptr<FontFace> face(const std::string& name, bool bold, bool italic);
    /// Forgets registered fonts and the faces of the read files (process reset).
    static void reset();
};

}  // namespace platform
