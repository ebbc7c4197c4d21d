#pragma once
#include <map>
#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace norvo2 {

/// Swaps the editor's placeholder fonts for the game's fonts under "en_US";
/// every other locale draws in the system's "_sans" font.
class FontLibrary {
public:
    /// The one library, made on first use.
    static FontLibrary& instance();
    /// Only instance() constructs it; any other construction raises "FontLibrary is a singleton".
    FontLibrary();

    /// Applies the locale's font choice to the field's current text and default format.
    void setTextFormat(platform::TextField& field) const;
    /// Maps `editorFont` to the font registered under `fontName` (an embedded
    /// font's name or class name), replacing an earlier mapping.
    void addMapping(const std::string& editorFont, const std::string& fontName);
    /// The mapped font name, or "" when none.
    std::string mappedFont(const std::string& editorFont) const;

private:
    std::map<std::string, std::string> m_fontMappings;
};

}  // namespace norvo2
