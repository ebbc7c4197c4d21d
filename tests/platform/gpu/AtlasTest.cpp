/*
 * Checks texture regions over one tiny image whose pixels encode their own position, so an
 * expected colour tells which source pixel a lookup reached. The atlas tests cut that image up
 * through an XML description and check name lookup, trimming, clipping and rejected input. The
 * texture tests cover PNG encoding and decoding, and regions taken from other regions.
 */
#include <gtest/gtest.h>

#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/PngCodec.h"
#include "platform/gpu/TextureAtlas.h"

using namespace platform::gpu;

namespace {

// A 4x2 image: column i has colour 0xFF0000i0 + row.
std::shared_ptr<Texture> gridTexture() {
    platform::PixelStore px;
    // Rows are the outer loop because the pixels are pushed row by row; swapping the loops would
    // scramble the colours that the tests expect.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(0xFF000000u | (x << 4) | y);
    return Texture::fromPixels(4, 2, px);
}

// The gem entries are deliberately out of name order, only gem_01 carries a frame, and dirt is
// larger than the 4x2 image.
const char* ATLAS = R"(<TextureAtlas imagePath="a.png">
  <SubTexture name="gem_10" x="3" y="0" width="1" height="2"/>
  <SubTexture name="gem_02" x="2" y="0" width="1" height="2"/>
  <SubTexture name="gem_01" x="1" y="0" width="1" height="2" frameX="-1" frameY="0" frameWidth="3" frameHeight="2"/>
  <SubTexture name="gem" x="0" y="0" width="1" height="1"/>
  <SubTexture name="gemShadow" x="0" y="1" width="1" height="1"/>
  <SubTexture name="dirt" x="0" y="0" width="9" height="9"/>
</TextureAtlas>)";

}  // namespace

TEST(TextureAtlas, LooksUpRegionsByExactNameAndByPrefixInNameOrder) {
    TextureAtlas atlas(gridTexture(), ATLAS);
    ASSERT_EQ(atlas.size(), 6u);
    EXPECT_EQ(atlas.imagePath(), "a.png");
    ASSERT_TRUE(atlas.getTexture("gem_02"));
    // The region starts at column 2, so its pixel (0, 1) is image pixel (2, 1): 2 << 4 | 1 = 0x21.
    EXPECT_EQ(atlas.getTexture("gem_02")->getPixel(0, 1), 0xFF000021u);
    EXPECT_EQ(atlas.getTexture("gem_0"), nullptr);  // exact lookup is not a prefix lookup
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);

    // Sorted by name, not by document order; the bare name and longer names
    // that share the prefix are included.
    EXPECT_EQ(atlas.getNames("gem"), (std::vector<std::string>{"gem", "gemShadow", "gem_01", "gem_02", "gem_10"}));
    EXPECT_EQ(atlas.getNames("gem_"), (std::vector<std::string>{"gem_01", "gem_02", "gem_10"}));
    auto frames = atlas.getTextures("gem_");
    ASSERT_EQ(frames.size(), 3u);
    // Compares pointers, so both lookups must hand out the same Texture object.
    EXPECT_EQ(frames[1], atlas.getTexture("gem_02"));
    EXPECT_TRUE(atlas.getTextures("zzz").empty());
}

TEST(TextureAtlas, TrimmedFramesAndClippedRegions) {
    TextureAtlas atlas(gridTexture(), ATLAS);
    auto trimmed = atlas.getTexture("gem_01");
    EXPECT_EQ(trimmed->width(), 3);          // the frame's size, not the region's
    EXPECT_EQ(trimmed->getPixel(0, 0), 0u);  // padding left of the region
    // frameX = -1 shifts the region one pixel right inside its frame, so frame column 1 shows
    // image column 1.
    EXPECT_EQ(trimmed->getPixel(1, 0), 0xFF000010u);
    EXPECT_EQ(Image(trimmed).width(), 3);

    auto clipped = atlas.getTexture("dirt");  // larger than the image
    EXPECT_EQ(clipped->region(), (Rectangle{0, 0, 4, 2}));
}

TEST(TextureAtlas, BadDescriptionsAreErrors) {
    EXPECT_FALSE(TextureAtlas::create(gridTexture(), "<TextureAtlas><SubTexture"));
    EXPECT_FALSE(TextureAtlas::create(gridTexture(), "<other/>"));
    EXPECT_FALSE(TextureAtlas::create(nullptr, ATLAS));
    EXPECT_TRUE(TextureAtlas::create(gridTexture(), ATLAS));
}

TEST(Texture, PngRoundTripAndRejectsGarbage) {
    // The half-transparent pixel shows that colour and alpha both survive exactly.
    PixelImage img{2, 1, {0x80FF0000u, 0xFF00FF00u}};
    auto png = encodePng(img);
    ASSERT_TRUE(png);
    auto tex = Texture::fromPng(*png);
    ASSERT_TRUE(tex);
    EXPECT_EQ((*tex)->getPixel(0, 0), 0x80FF0000u);
    EXPECT_EQ((*tex)->getPixel(1, 0), 0xFF00FF00u);
    EXPECT_FALSE(Texture::fromPng("not a png"));
    EXPECT_FALSE(Texture::fromPng(png->substr(0, png->size() / 2)));
}

TEST(Texture, SubTexturesOfSubTexturesStayInTheirParent) {
    auto root = gridTexture();
    auto half = Texture::fromTexture(root, {2, 0, 2, 2});
    // Coordinates are relative to half: x = 2 + 1 = 3, y = 0 + 1 = 1, and the 5x5 size is cut to
    // the one pixel left there.
    auto quarter = Texture::fromTexture(half, {1, 1, 5, 5});
    EXPECT_EQ(quarter->region(), (Rectangle{3, 1, 1, 1}));
    EXPECT_EQ(quarter->getPixel(0, 0), 0xFF000031u);
}
