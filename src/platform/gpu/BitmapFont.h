#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/gpu/Texture.h"

namespace platform {
class FontFace;
}

namespace platform::gpu {

/// One glyph of a bitmap font.
struct BitmapChar {
    int id = 0;
    std::shared_ptr<Texture> texture;  ///< null for an empty glyph (space)
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    std::map<int, double> kernings;  ///< previous char id -> amount
};

/// A font drawn from a glyph texture and its XML descriptor:
///   <font><info face="font01" size="32"/><common lineHeight="36" base="28"/>
///   <chars><char id="48" x=".." y=".." width=".." height=".." xoffset=".."
///   yoffset=".." xadvance=".."/>...</chars><kernings><kerning first=".."
///   second=".." amount=".."/></kernings></font>
/// The glyph rectangles are relative to `texture` (itself maybe an atlas region).
class BitmapFont {
public:
    static Result<std::shared_ptr<BitmapFont>> create(std::shared_ptr<Texture> texture, const std::string& xml);
    /// A font named `name` rasterised from an outline face at `size` pixels:
    /// white glyphs (text fields tint them) for the printable ASCII and
    /// Latin-1 code points, so localised labels draw on the GPU layer. The
    /// page is laid out for all of them at once; each glyph is drawn into its
    /// slot the first time getChar() gives it (the page's version rises), so
    /// only the glyphs some text uses are ever rasterised. Any other code
    /// point the face has a glyph for (kana, ideographs, Hangul) is drawn
    /// into further pages when a text first asks for it.
    static Result<std::shared_ptr<BitmapFont>> fromFace(std::shared_ptr<const FontFace> face, double size,
                                                        const std::string& name);

    /// The face name of the descriptor.
    const std::string& name() const { return m_name; }
    double size() const { return m_size; }
    double lineHeight() const { return m_lineHeight; }
    double baseline() const { return m_base; }
    /// Null when the font has no such glyph; a glyph of a face is drawn by then.
    const BitmapChar* getChar(int id) const;

    /// Glyph placed by layout(): texture at (x, y) scaled by `scale`.
    struct Placed {
        const BitmapChar* ch;
        double x, y;
    };
    struct Layout {
        std::vector<Placed> glyphs;
        double scale = 1;
        double width = 0;   ///< widest line, scaled
        double height = 0;  ///< all lines, scaled
    };
    /// Lays out UTF-8 `text` in a box: wraps at spaces when wider than
    /// `boxWidth` (<= 0: no wrapping); hAlign "left"/"center"/"right",
    /// vAlign "top"/"center"/"bottom"; fontSize < 0 uses the native size;
    /// autoScale shrinks until the text fits the box.
    Layout layout(const std::string& text, double boxWidth, double boxHeight, double fontSize,
                  const std::string& hAlign, const std::string& vAlign, bool autoScale) const;

private:
    Layout layoutAt(const std::vector<int>& cps, double boxWidth, double boxHeight, double scale,
                    const std::string& hAlign, const std::string& vAlign) const;
    std::string m_name;
    double m_size = 0;
    double m_lineHeight = 0;
    double m_base = 0;
    std::shared_ptr<Texture> m_texture;
    mutable std::map<int, BitmapChar> m_chars;
    // A font of a face: its page, and the glyphs not drawn into it yet with
    // the slot each has there (cleared pixels until it is drawn).
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Into the page now, or, while nobody has read the page yet, when it is first read.
    void draw(int id, const Slot& slot) const;
    static void drawGlyph(const FontFace& face, double size, int id, const Slot& slot, uint32_t* page, int pageW);
    /// A glyph of the face outside the first page, drawn into the extra pages.
    const BitmapChar* addFaceGlyph(int id) const;
    struct ExtraPage {
        std::shared_ptr<SharedPixels> pixels;
        std::shared_ptr<Texture> texture;
        int x = 1, y = 1, shelf = 0;
    };
    mutable std::vector<ExtraPage> m_extra;
    mutable std::unordered_set<int> m_missing;
    std::shared_ptr<const FontFace> m_face;
    double m_faceSize = 0;
    std::shared_ptr<SharedPixels> m_page;
    mutable std::unordered_map<int, Slot> m_undrawn;
    /// Glyphs asked for before the page was first read, drawn by its first read.
    std::shared_ptr<std::vector<std::pair<int, Slot>>> m_askedBeforeRead;
};

/// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::vector<int> decodeUtf8(const std::string& s);

}  // namespace platform::gpu
