/*
 * Checks how a bitmap font turns text into placed glyphs and how a text field draws them. The
 * first test asks the font for layouts directly and compares positions worked out from the metrics
 * in FONT. The other two go through TextField, which finds its font by name among those registered
 * through static calls, so each starts with a ProcessReset. One reads back pixels from a software
 * renderer, the other records quads and follows a single field through a chain of changes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GpuTestUtil.h"
#include "platform/gpu/SoftwareRenderer.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"

using namespace platform::gpu;

namespace {

// Glyph page 30x10: "1" white at x 0..9, "2" at 10..19, "A" at 20..29.
const char* FONT = R"(<font>
  <info face="font01" size="10"/>
  <common lineHeight="12" base="9"/>
  <chars count="4">
    <char id="49" x="0" y="0" width="4" height="10" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="50" x="10" y="0" width="6" height="10" xoffset="1" yoffset="1" xadvance="8"/>
    <char id="65" x="20" y="0" width="8" height="10" xoffset="0" yoffset="0" xadvance="9"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4"/>
  </chars>
  <kernings><kerning first="49" second="50" amount="-2"/></kernings>
</font>)";

// Each call builds a new font over a plain white page, so a drawn glyph shows exactly the text
// colour. Its name comes from the `face` attribute, and that is the name the text fields below ask
// for.
std::shared_ptr<BitmapFont> font() {
    auto f = BitmapFont::create(gputest::solid(30, 10, 0xFFFFFFFF), FONT);
    EXPECT_TRUE(f);
    return *f;
}

}  // namespace

TEST(BitmapFont, LaysOutGlyphsWithOffsetsKerningAndAlignment) {
    auto f = font();
    EXPECT_EQ(f->name(), "font01");
    auto l = f->layout("12", 0, 0, -1, "left", "top", false);
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(l.glyphs[0].x, 0);
    EXPECT_DOUBLE_EQ(l.glyphs[0].y, 1);
    EXPECT_DOUBLE_EQ(l.glyphs[1].x, 5 - 2 + 1);  // advance, kerning, offset
    EXPECT_DOUBLE_EQ(l.width, 11);

    auto big = f->layout("12", 100, 40, 20, "right", "bottom", false);
    EXPECT_DOUBLE_EQ(big.scale, 2);
    EXPECT_DOUBLE_EQ(big.glyphs[0].x, 100 - 22);
    EXPECT_DOUBLE_EQ(big.glyphs[0].y, 40 - 24 + 2);

    auto lines = f->layout("1\nA", 0, 0, -1, "left", "top", false);
    EXPECT_DOUBLE_EQ(lines.glyphs[1].y, 12);
    EXPECT_DOUBLE_EQ(lines.height, 24);

    // The second "A" would end at 22, past the box width of 20, so it starts the next line. It is
    // glyph 1, since the space before it takes up width but yields no glyph.
    auto wrapped = f->layout("A A A", 20, 0, -1, "left", "top", false);  // 9+4+9 > 20
    EXPECT_DOUBLE_EQ(wrapped.glyphs[1].y, 12);
    EXPECT_DOUBLE_EQ(wrapped.glyphs[1].x, 0);

    // Four advances of 9 make 36 at full size, so auto-scaling has to shrink the text to get
    // within 20.
    auto fitted = f->layout("AAAA", 20, 12, -1, "left", "top", true);
    EXPECT_LE(fitted.width, 20);
    EXPECT_LT(fitted.scale, 1);

    EXPECT_FALSE(BitmapFont::create(gputest::solid(1, 1, 0), "<nofont/>"));
    EXPECT_EQ(f->layout("\xff?", 0, 0, -1, "left", "top", false).glyphs.size(), 0u);  // unknown glyphs skipped
}

TEST(GpuTextField, DrawsWithTheRegisteredFontInItsColour) {
    qrxtest::ProcessReset reset;
    auto root = std::make_shared<Sprite>();
    auto tf = std::make_shared<TextField>(40, 12, "1", "font01", -1, 0xFFFFCC);
    tf->setHAlign("left");
    tf->setVAlign("top");
    root->addChild(tf);
    SoftwareRenderer r(40, 20);
    r.clear(0xFF000000);
    Painter p(r);
    root->render(p);
    EXPECT_EQ(r.pixel(1, 5), 0xFF000000u);  // not registered: nothing drawn

    TextField::registerBitmapFont(font());
    r.clear(0xFF000000);
    Painter p2(r);
    root->render(p2);
    EXPECT_EQ(r.pixel(1, 5), 0xFFFFFFCCu);
    EXPECT_EQ(r.pixel(1, 0), 0xFF000000u);  // yoffset 1
    EXPECT_EQ(r.pixel(5, 5), 0xFF000000u);  // glyph is 4 wide
    // The text bounds cover just the glyph's 4x10 ink, moved down by its yoffset, while the
    // field's own bounds stay the whole 40x12 box.
    EXPECT_EQ(tf->textBounds(), (Rectangle{0, 1, 4, 10}));
    EXPECT_EQ(tf->getBounds(root.get()), (Rectangle{0, 0, 40, 12}));
}

// A field keeps its layout between draws; every change of what the layout is
// made of shows in the next draw.
TEST(GpuTextField, NextDrawFollowsEveryChangeOfTextBoxAndFont) {
    qrxtest::ProcessReset reset;
    TextField::registerBitmapFont(font());
    auto tf = std::make_shared<TextField>(40, 24, "1", "font01", -1, 0xFFFFFF);
    tf->setHAlign("left");
    tf->setVAlign("top");
    // Renders into a fresh sink each time, so the result holds the quads of this one draw, one per
    // visible glyph.
    auto draw = [&tf] {
        RecordingSink sink;
        Painter p(sink);
        tf->render(p);
        return sink.quads;
    };
    ASSERT_EQ(draw().size(), 1u);
    ASSERT_EQ(draw().size(), 1u);  // again, unchanged
    struct Case {
        const char* what;
        std::function<void()> change;
        float left, top, right;  // of the first glyph ("2": offset 1, 6 wide; "21" is 13 wide)
    };
    // The cases build on each other and must stay in this order: each changes one property and
    // keeps all the earlier ones. Kerning is set for "1" then "2" only, so "21" is 8 + 5 = 13
    // wide. At size 40 it is 52 wide in a box of 30, and right alignment lets it stick out on the
    // left: 30 - 52 + 4 = -18.
    const Case cases[] = {
        {"text", [&] { tf->setText("21"); }, 1, 1, 7},
        {"horizontal alignment", [&] { tf->setHAlign("right"); }, 40 - 13 + 1, 1, 40 - 13 + 7},
        {"box width", [&] { tf->setWidth(30); }, 30 - 13 + 1, 1, 30 - 13 + 7},
        {"vertical alignment", [&] { tf->setVAlign("bottom"); }, 18, 24 - 12 + 1, 24},
        {"box height", [&] { tf->setHeight(36); }, 18, 36 - 12 + 1, 24},
        {"font size", [&] { tf->setFontSize(20); }, 30 - 26 + 2, 36 - 24 + 2, 30 - 26 + 2 + 12},
        {"larger than the box", [&] { tf->setFontSize(40); }, 30 - 52 + 4, 36 - 48 + 4, 30 - 52 + 4 + 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto quads = draw();
        ASSERT_EQ(quads.size(), 2u);
        // Corner 0 of a quad is its top left and corner 1 its top right, so these three values fix
        // the glyph's place and its scaled width.
        EXPECT_FLOAT_EQ(quads[0].v[0].x, c.left);
        EXPECT_FLOAT_EQ(quads[0].v[0].y, c.top);
        EXPECT_FLOAT_EQ(quads[0].v[1].x, c.right);
    }
    tf->setAutoScale(true);  // shrinks into the box
    auto fitted = draw();
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_GT(fitted[0].v[0].x, 0);
    EXPECT_LE(fitted[1].v[1].x, 30);
    // The field still has its text and box, so a kept layout that ignored the registry would go on
    // drawing the removed font here.
    TextField::unregisterBitmapFont("font01");
    EXPECT_EQ(draw().size(), 0u);
    TextField::registerBitmapFont(font());
    EXPECT_EQ(draw().size(), 2u);
}
