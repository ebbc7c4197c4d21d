#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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
    /// A face that draws each code point from the first of `faces` that has a
    /// real glyph for it, and from the first when none has; line metrics and
    /// the family name are the first's. Null entries are dropped; null when
    /// none is left, the one face itself when one is.
    static std::shared_ptr<FontFace> chain(std::vector<std::shared_ptr<FontFace>> faces);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& familyName() const { return m_family; }
    /// True when the face (or a face of its chain) has a real glyph for the
    /// code point, not the missing-glyph box that stands in for one.
    bool hasGlyph(uint32_t codepoint) const;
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
    /// The face of the chain that draws `codepoint` (this one when no chain).
    const FontFace& faceFor(uint32_t codepoint) const;
    bool ownGlyph(uint32_t codepoint) const;
    struct Impl;
    std::unique_ptr<Impl> m;
    std::string m_family;
    std::vector<std::shared_ptr<FontFace>> m_chain;
    /// Code point -> index in m_chain, so each is searched once.
    mutable std::unordered_map<uint32_t, uint8_t> m_picked;
};

}  // namespace platform
