#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// One loaded font file (FreeType face). Metrics are in pixels at a size.
class FontFace {
public:
    struct Metrics {
        double ascent = 0;
        double descent = 0;  // positive
        double lineGap = 0;
    };
    /// A rendered glyph: 8-bit coverage, `left`/`top` from the pen (top up).
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;
        double advance = 0;
        std::vector<uint8_t> coverage;
    };

    /// Null when the bytes are not a font.
    static std::shared_ptr<FontFace> load(std::vector<unsigned char> data);
    /// The same over bytes another object holds (a package's font record):
    /// read in place, not copied, for as long as the face lives, which keeps
    /// `owner` alive.
    static std::shared_ptr<FontFace> load(const unsigned char* data, size_t size, std::shared_ptr<const void> owner);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& familyName() const { return m_family; }
    Metrics metrics(double size) const;
    double advance(uint32_t codepoint, double size) const;
    double kerning(uint32_t left, uint32_t right, double size) const;
    /// Hinting fits outlines to the pixel grid of the size drawn; a glyph
    /// drawn scaled (a GPU bitmap font) gains nothing from it.
    enum class Hinting { Hinted, Unhinted };
    /// Cached by (codepoint, size, hinting).
    const Glyph& glyph(uint32_t codepoint, double size, Hinting hinting = Hinting::Hinted) const;
    /// The size and place glyph() gives a glyph's coverage, from its outline
    /// alone: nothing is drawn (or a drawn glyph's own, once it is cached).
    struct Box {
        int width = 0, height = 0, left = 0, top = 0;
    };
    Box glyphBox(uint32_t codepoint, double size, Hinting hinting = Hinting::Hinted) const;

private:
    FontFace() = default;
    void setSize(double size) const;
    struct Impl;
    std::unique_ptr<Impl> m;
    std::string m_family;
};

}  // namespace platform
