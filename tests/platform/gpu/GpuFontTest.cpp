// The GPU bitmap fonts are rasterised from the outline faces: each glyph's
// texture region holds white with the glyph's coverage as alpha, and the
// advances keep six decimals as a written and parsed descriptor would. The
// page is laid out from the glyphs' boxes and a glyph is drawn when it is
// first asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/Texture.h"
#include "platform/io/File.h"

using platform::FontFace;

namespace {

std::shared_ptr<FontFace> face(const char* file) {
    auto bytes = platform::readFileBytes(std::string(QRX_ASSETS_DIR "/fonts/") + file);
    if (!bytes.ok()) return nullptr;
    return FontFace::load(std::vector<unsigned char>(bytes->begin(), bytes->end()));
}

}  // namespace

TEST(GpuFont, GlyphsAreWhiteWithTheirCoverageAndAdvancesKeepSixDecimals) {
    // The shipped number and text faces first.
    for (const char* file : {"DejaVuSerif-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSans.ttf"}) {
        auto outline = face(file);
        ASSERT_TRUE(outline) << file;
        for (double size : {40.0, 13.7}) {
            auto font = platform::gpu::BitmapFont::fromFace(outline, size, "F");
            ASSERT_TRUE(font.ok()) << file;
            int drawn = 0;
            for (uint32_t cp = 33; cp <= 0xFF; ++cp) {
                if (cp >= 127 && cp < 0xA1) continue;
                const FontFace::Glyph& g = outline->glyph(cp, size, FontFace::Hinting::Unhinted);
                const platform::gpu::BitmapChar* ch = font.value()->getChar(int(cp));
                ASSERT_NE(ch, nullptr) << file << " " << cp;
                EXPECT_EQ(ch->xAdvance, std::stod(std::to_string(g.advance))) << file << " " << cp;
                if (g.width <= 0 || g.height <= 0) continue;
                ASSERT_TRUE(ch->texture) << file << " " << cp;
                const auto& r = ch->texture->region();
                ASSERT_EQ(int(r.width), g.width);
                ASSERT_EQ(int(r.height), g.height);
                const auto& page = *ch->texture->root();
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x) {
                        const uint32_t want = (uint32_t(g.coverage[size_t(y) * g.width + x]) << 24) | 0xFFFFFF;
                        ASSERT_EQ(page.pixel(int(r.x) + x, int(r.y) + y), want)
                            << file << " " << cp << " at " << x << "," << y;
                    }
                // The clear pixel left of each glyph stays clear.
                EXPECT_EQ(page.pixel(int(r.x) - 1, int(r.y)), 0u) << file << " " << cp;
                ++drawn;
            }
            EXPECT_GT(drawn, 150) << file;
            EXPECT_EQ(font.value()->getChar(' ')->xAdvance, std::stod(std::to_string(outline->advance(' ', size))));
        }
    }
}

TEST(GpuFont, AGlyphIsDrawnIntoItsSlotWhenFirstAskedForAndNoOtherSlotChanges) {
    auto outline = face("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(outline);
    auto font = platform::gpu::BitmapFont::fromFace(outline, 40, "F");
    ASSERT_TRUE(font.ok());
    auto inked = [](const platform::gpu::TextureData& page) {
        int n = 0;
        for (uint32_t px : page.argb->pixels()) n += px != 0;
        return n;
    };
    const platform::gpu::BitmapChar* a = font.value()->getChar('A');
    ASSERT_TRUE(a && a->texture);
    const auto& page = *a->texture->root();
    const auto& r = a->texture->region();
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            if (x >= r.x && x < r.right() && y >= r.y && y < r.bottom()) continue;
            ASSERT_EQ(page.pixel(x, y), 0u) << "ink outside A at " << x << "," << y;
        }
    const int inkA = inked(page);
    EXPECT_GT(inkA, 0);
    // Asking again draws nothing; another glyph is drawn once, raising the version.
    const uint64_t afterA = page.version;
    font.value()->getChar('A');
    EXPECT_EQ(page.version, afterA);
    font.value()->getChar('B');
    EXPECT_EQ(page.version, afterA + 1);
    EXPECT_GT(inked(page), inkA);
    // A layout has every glyph it places drawn.
    const auto layout = font.value()->layout("Cq", -1, -1, -1, "left", "top", false);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(page.version, afterA + 3);
}

// The page is cleared and drawn only when first read: glyphs asked for
// before that are drawn by the read, into the same pixels a page read first
// and drawn into glyph by glyph holds.
TEST(GpuFont, GlyphsAskedForBeforeThePageIsReadAreDrawnByTheRead) {
    auto outline = face("DejaVuSerif-Bold.ttf");
    ASSERT_TRUE(outline);
    auto early = platform::gpu::BitmapFont::fromFace(outline, 40, "F");
    auto readFirst = platform::gpu::BitmapFont::fromFace(outline, 40, "F");
    ASSERT_TRUE(early.ok() && readFirst.ok());
    const auto& earlyPage = *early.value()->getChar('0')->texture->root();
    const auto& laterPage = *readFirst.value()->getChar('0')->texture->root();
    ASSERT_TRUE(earlyPage.argb->pending()) << "asking for a glyph read the page";
    (void)laterPage.argb->pixels();
    for (const char* text : {"0123456789", "Depth: 42 m"}) {
        early.value()->layout(text, -1, -1, -1, "left", "top", false);
        readFirst.value()->layout(text, -1, -1, -1, "left", "top", false);
    }
    EXPECT_TRUE(earlyPage.argb->pending());
    const auto got = earlyPage.argb->pixels(), want = laterPage.argb->pixels();
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
    EXPECT_GT(std::count_if(got.begin(), got.end(), [](uint32_t px) { return px != 0; }), 0);
    // Once read, a new glyph goes straight into the page and raises its version.
    const uint64_t version = earlyPage.version;
    early.value()->getChar('Z');
    EXPECT_EQ(earlyPage.version, version + 1);
    EXPECT_FALSE(earlyPage.argb->pending());
}

// A glyph outside the first page's set (kana, ideographs, Hangul) is drawn on
// a further page the first time a text asks for it, as white with its
// coverage; a code point the face has no glyph for stays missing.
TEST(GpuFont, GlyphsBeyondTheFirstPageAreDrawnOnFurtherPagesWhenFirstAsked) {
    auto cjk = platform::Font::fileFace(platform::Font::CJK_FILE);
    ASSERT_TRUE(cjk) << "scripts/deps installs fonts-wqy-microhei";
    auto outline = FontFace::chain({face("DejaVuSans-Bold.ttf"), cjk});
    auto font = platform::gpu::BitmapFont::fromFace(outline, 40, "F");
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font.value()->getChar(0x10FFFD), nullptr);
    std::vector<const platform::gpu::TextureData*> pages;
    for (uint32_t cp : {0x6DF1u, 0x3055u, 0xD55Cu, 0x842Cu}) {
        const platform::gpu::BitmapChar* ch = font.value()->getChar(int(cp));
        ASSERT_TRUE(ch && ch->texture) << cp;
        EXPECT_EQ(font.value()->getChar(int(cp)), ch) << "made once";
        const FontFace::Glyph& g = cjk->glyph(cp, 40, FontFace::Hinting::Unhinted);
        EXPECT_EQ(ch->xAdvance, std::stod(std::to_string(g.advance))) << cp;
        const auto& r = ch->texture->region();
        ASSERT_EQ(int(r.width), g.width);
        ASSERT_EQ(int(r.height), g.height);
        const auto& page = *ch->texture->root();
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                ASSERT_EQ(page.pixel(int(r.x) + x, int(r.y) + y),
                          (uint32_t(g.coverage[size_t(y) * g.width + x]) << 24) | 0xFFFFFF)
                    << cp << " at " << x << "," << y;
        pages.push_back(ch->texture->root().get());
    }
    EXPECT_NE(pages[0], font.value()->getChar('0')->texture->root().get()) << "not the first page";
    // Hundreds of ideographs fill more than one further page, each glyph whole.
    std::vector<const platform::gpu::TextureData*> roots;
    for (int cp = 0x4E00; cp < 0x4E00 + 400; ++cp) {
        const platform::gpu::BitmapChar* ch = font.value()->getChar(cp);
        if (!ch || !ch->texture) continue;
        EXPECT_LE(ch->texture->region().x + ch->texture->region().width, ch->texture->root()->width);
        EXPECT_LE(ch->texture->region().y + ch->texture->region().height, ch->texture->root()->height);
        if (std::find(roots.begin(), roots.end(), ch->texture->root().get()) == roots.end())
            roots.push_back(ch->texture->root().get());
    }
    EXPECT_GT(roots.size(), 1u);
}
