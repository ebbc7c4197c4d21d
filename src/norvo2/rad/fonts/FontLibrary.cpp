/*
 * Keeps one process-wide table from editor fonts to game fonts and applies it to text fields
 * according to the current locale. The instance lives in a resettable slot, and a flag raised only
 * while instance() builds it lets the public constructor refuse other callers.
 */
#include "norvo2/rad/fonts/FontLibrary.h"

#include "norvo2/rad/RadStage.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"
#include "platform/display/Font.h"
#include "platform/display/TextField.h"

namespace norvo2 {

namespace {
std::unique_ptr<FontLibrary>& slot() {
    static std::unique_ptr<FontLibrary> s;
    return s;
}
bool& constructing() {
    static bool c = false;
    return c;
}
}  // namespace

FontLibrary& FontLibrary::instance() {
    auto& s = slot();
    if (!s) {
        constructing() = true;
        s = std::make_unique<FontLibrary>();
        constructing() = false;
        // Being static, the hook is registered once, though its reset empties the slot each time
        // it runs. The next instance() call then builds a library with no mappings, so addMapping
        // has to be called again.
        static const platform::ProcessResetHook resetHook([] { slot().reset(); });
    }
    return *s;
}

FontLibrary::FontLibrary() {
    if (!constructing()) throw platform::ProgrammingError("FontLibrary is a singleton");
}

void FontLibrary::addMapping(const std::string& editorFont, const std::string& fontName) {
    m_fontMappings[editorFont] = fontName;
}

std::string FontLibrary::mappedFont(const std::string& editorFont) const {
    auto it = m_fontMappings.find(editorFont);
    return it == m_fontMappings.end() ? std::string() : it->second;
}

void FontLibrary::setTextFormat(platform::TextField& field) const {
    platform::TextFormat f = field.getTextFormat();
    if (RadStage::local == "en_US") {
        auto it = m_fontMappings.find(f.font.value_or(""));
        // A font without a mapping leaves the field wholly untouched; a format with no font is
        // looked up as "".
        if (it == m_fontMappings.end()) return;
        f.font = it->second;
        field.setDefaultTextFormat(f);
        field.setEmbedFonts(true);
    } else {
        f.font = "_sans";
        field.setEmbedFonts(false);
        field.setDefaultTextFormat(f);
    }
    // A default format applies to text set after it, so the same text is assigned again to take on
    // the new font.
    std::string t = field.text();
    field.setText(t);
}

}  // namespace norvo2
