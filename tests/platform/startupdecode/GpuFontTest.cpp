// The GPU bitmap fonts are rasterised from the outline faces: each glyph's
// texture region holds white with the glyph's coverage as alpha, and the
// advances keep six decimals as a written and parsed descriptor would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/FontFace.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/Texture.h"
#include "platform/io/File.h"

using platform::FontFace;

namespace {

// Gives null when the file can't be read, so the caller asserts on the result before dereferencing
// it.
std::shared_ptr<FontFace> face(const char* file) {
    auto bytes = platform::readFileBytes(std::string(QRX_ASSETS_DIR "/fonts/") + file);
    if (!bytes.ok()) return nullptr;
    return FontFace::load(std::vector<unsigned char>(bytes->begin(), bytes->end()));
}

}  // namespace

TEST(GpuFont, GlyphsAreWhiteWithTheirCoverageAndAdvancesKeepSixDecimals) {
    for (const char* file : {"DejaVuSerif.ttf", "DejaVuSans.ttf"}) {
        auto outline = face(file);
        ASSERT_TRUE(outline) << file;
        for (double size : {40.0, 13.7}) {
            auto font = platform::gpu::BitmapFont::fromFace(*outline, size, "F");
            ASSERT_TRUE(font.ok()) << file;
            int drawn = 0;
            for (uint32_t cp = 33; cp <= 0xFF; ++cp) {
                // Skips 127 to 0xA0, the control codes and the no-break space, which leaves 94 +
                // 95 = 189 code points per size.
                if (cp >= 127 && cp < 0xA1) continue;
                const FontFace::Glyph& g = outline->glyph(cp, size, FontFace::Hinting::Unhinted);
                const platform::gpu::BitmapChar* ch = font.value()->getChar(int(cp));
                ASSERT_NE(ch, nullptr) << file << " " << cp;
                // std::to_string prints six decimals, so an advance of 7.12345678 must come back
                // as exactly 7.123457. This runs before the skip below, so glyphs without pixels
                // have their advance checked too.
                EXPECT_EQ(ch->xAdvance, std::stod(std::to_string(g.advance))) << file << " " << cp;
                if (g.width <= 0 || g.height <= 0) continue;
                ASSERT_TRUE(ch->texture) << file << " " << cp;
                const auto& r = ch->texture->region();
                // The sizes must match before the loops below use the glyph's width and height to
                // index both the coverage and the page.
                ASSERT_EQ(int(r.width), g.width);
                ASSERT_EQ(int(r.height), g.height);
                const auto& page = *ch->texture->root();
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x) {
                        // Coverage is stored row by row, and 0x80 gives 0x80FFFFFF. Zero coverage
                        // inside the region is still white, 0x00FFFFFF, unlike the 0 expected
                        // outside it.
                        const uint32_t want = (uint32_t(g.coverage[size_t(y) * g.width + x]) << 24) | 0xFFFFFF;
                        ASSERT_EQ(page.pixel(int(r.x) + x, int(r.y) + y), want)
                            << file << " " << cp << " at " << x << "," << y;
                    }
                // The clear pixel left of each glyph stays clear.
                EXPECT_EQ(page.pixel(int(r.x) - 1, int(r.y)), 0u) << file << " " << cp;
                ++drawn;
            }
            // Keeps the test from passing with most glyphs skipped as empty.
            EXPECT_GT(drawn, 150) << file;
            // The space lies below the loop's first code point, 33, so its advance is checked
            // here.
            EXPECT_EQ(font.value()->getChar(' ')->xAdvance, std::stod(std::to_string(outline->advance(' ', size))));
        }
    }
}
