// The GPU bitmap fonts rasterise their glyphs without hinting, while text
// drawn at its own size keeps it: a face's glyph cache keeps the two apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/FontFace.h"
#include "platform/io/File.h"

using platform::FontFace;

namespace {

std::shared_ptr<FontFace> serif() {
    auto bytes = platform::readFileBytes(QRX_ASSETS_DIR "/fonts/DejaVuSerif.ttf");
    if (!bytes.ok()) return nullptr;
    return FontFace::load(std::vector<unsigned char>(bytes->begin(), bytes->end()));
}

bool same(const FontFace::Glyph& a, const FontFace::Glyph& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top && a.advance == b.advance &&
           a.coverage == b.coverage;
}

}  // namespace

TEST(GlyphHinting, HintedAndUnhintedGlyphsAreCachedApart) {
    auto first = serif(), hintedOnly = serif(), unhintedOnly = serif();
    ASSERT_TRUE(first && hintedOnly && unhintedOnly);
    int differing = 0;
    for (char32_t c : std::u32string(U"aegmsxBOW8%")) {
        for (double size : {13.0, 40.0}) {
            // One face asked both ways, in either order, against faces asked only one way.
            const auto& h = first->glyph(c, size, FontFace::Hinting::Hinted);
            const auto& u = first->glyph(c, size, FontFace::Hinting::Unhinted);
            EXPECT_TRUE(same(h, hintedOnly->glyph(c, size))) << char(c) << " at " << size;
            EXPECT_TRUE(same(u, unhintedOnly->glyph(c, size, FontFace::Hinting::Unhinted)))
                << char(c) << " at " << size;
            EXPECT_TRUE(same(first->glyph(c, size), h)) << char(c) << " at " << size;
            EXPECT_EQ(h.advance, u.advance) << "advances come from the design units either way";
            if (!same(h, u)) ++differing;
        }
    }
    EXPECT_GT(differing, 0) << "hinting changed no glyph, so the test shows nothing";
}
