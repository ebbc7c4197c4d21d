// A texture made from a decoded bitmap shares its pixels instead of copying
// them; whatever the bitmap (or a copy of it) does next must never show in
// the texture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Shape.h"
#include "platform/gpu/Texture.h"

using platform::BitmapData;
using platform::gpu::Texture;

namespace {

constexpr uint32_t FILL = 0xFF102030u;

struct Write {
    const char* name;
    std::function<void(BitmapData&)> apply;
};

std::vector<Write> everyWrite() {
    auto other = std::make_shared<BitmapData>(4, 4, true, 0x80FF0000u);
    return {
        {"setPixel", [](BitmapData& b) { b.setPixel(1, 1, 0x00FF00); }},
        {"setPixel32", [](BitmapData& b) { b.setPixel32(2, 2, 0x7F0000FFu); }},
        {"fillRect",
         [](BitmapData& b) {
             b.fillRect({0, 0, 2, 2}, 0xFFFFFFFFu);
         }},
        {"copyPixels",
         [other](BitmapData& b) {
             b.copyPixels(*other, other->rect(), {1, 0});
         }},
        {"copyPixels onto itself",
         [](BitmapData& b) {
             b.setPixel32(0, 0, 0xFFABCDEFu);
             b.copyPixels(b, {0, 0, 1, 1}, {3, 3});
         }},
        {"draw",
         [](BitmapData& b) {
             platform::Shape s;
             s.graphics().beginFill(0xFF00FF);
             s.graphics().drawRect(0, 0, 3, 3);
             b.draw(s);
         }},
        {"drawBitmap", [other](BitmapData& b) { b.drawBitmap(*other); }},
        {"colorTransform", [](BitmapData& b) { b.colorTransform(b.rect(), platform::ColorTransform(0, 1, 1, 1)); }},
        {"blur3x3",
         [](BitmapData& b) {
             b.setPixel32(1, 1, 0x00000000u);
             b.blur3x3();
         }},
        {"applyFilter",
         [other](BitmapData& b) {
             b.applyFilter(*other, other->rect(), {0, 0}, platform::BlurFilter(4, 4, 1));
         }},
        {"dispose", [](BitmapData& b) { b.dispose(); }},
        {"data()", [](BitmapData& b) { b.data()[5] = 0xFF000000u; }},
    };
}

void expectUnchanged(const Texture& t, const std::string& what) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(t.getPixel(x, y), FILL) << what << " at " << x << "," << y;
}

/// A 4 x 4 bitmap of FILL, decoded, or package art still encoded (its pixels
/// inflated when first read or written).
BitmapData filled(bool encoded) {
    BitmapData plain(4, 4, true, FILL);
    if (!encoded) return plain;
    auto bmp = BitmapData::decode(platform::SharedBytes::of(plain.encodePNG()), BitmapData::MAX_DECODE_SIDE,
                                  platform::ImageOrigin::Package);
    EXPECT_TRUE(bmp.ok() && bmp.value()->sharedPixels()->pending());
    return *bmp.value();
}

}  // namespace

TEST(SharedPixels, ATextureSharesTheBitmapsPixelsAndNoWriteOfTheBitmapReachesIt) {
    for (const auto& w : everyWrite())
        for (bool encoded : {false, true}) {
            BitmapData bmp = filled(encoded);
            auto tex = Texture::fromPixels(4, 4, bmp.sharedPixels());
            EXPECT_EQ(tex->root()->argb.get(), bmp.sharedPixels().get()) << w.name << ": copied, not shared";
            const BitmapData before = bmp;
            w.apply(bmp);
            expectUnchanged(*tex, w.name);
            // The write itself still landed in the bitmap.
            bool changed = bmp.width() != 4;
            for (int i = 0; !changed && i < 16; ++i) changed = bmp.getPixel32(i % 4, i / 4) != FILL;
            EXPECT_TRUE(changed) << w.name << ": the bitmap lost its own write";
            EXPECT_NE(tex->root()->argb.get(), bmp.sharedPixels().get()) << w.name;
        }
}

// A copy of a bitmap shares too, both ways: neither side's write shows in the other.
TEST(SharedPixels, CopiesOfABitmapWriteToTheirOwnPixels) {
    BitmapData a(2, 2, true, FILL);
    BitmapData b = a;
    auto c = a.clone();
    b.setPixel32(0, 0, 0xFF000001u);
    c->setPixel32(1, 1, 0xFF000002u);
    EXPECT_EQ(a.getPixel32(0, 0), FILL);
    EXPECT_EQ(a.getPixel32(1, 1), FILL);
    EXPECT_EQ(b.getPixel32(1, 1), FILL);
    EXPECT_EQ(c->getPixel32(0, 0), FILL);
    a.fillRect(a.rect(), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(1, 0), FILL);
    EXPECT_EQ(c->getPixel32(1, 0), FILL);
}

// Pixels of another size than the texture's are fitted in a copy, never read past their end.
TEST(SharedPixels, PixelsOfTheWrongSizeAreFittedInACopy) {
    auto three = std::make_shared<const platform::SharedPixels>(platform::PixelStore(3, FILL));
    auto t = Texture::fromPixels(2, 2, three);
    ASSERT_EQ(t->root()->argb->size(), 4u);
    EXPECT_NE(t->root()->argb.get(), three.get());
    EXPECT_EQ(t->root()->pixel(0, 1), FILL);
    EXPECT_EQ(t->root()->pixel(1, 1), 0u);
    EXPECT_EQ(Texture::fromPixels(2, 2, nullptr)->root()->argb->size(), 4u);
}
