// Decoding the start-up's atlases: rows written once into the bitmap's own
// pixels, red and blue swapped a vector at a time, the same pixels as the
// image that was encoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/ProgrammingError.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/PngCodec.h"

using platform::BitmapData;
using platform::ImageOrigin;

namespace {

/// Straight ARGB words with every byte varied, a share of them transparent
/// and runs of equal pixels, as the packed atlases have.
std::vector<uint32_t> artLikePixels(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
        if (i % 7 < 3)
            px[i] = 0;
        else if (i % 7 == 3 && i > 0)
            px[i] = px[i - 1];
        else
            px[i] = rng();
    }
    return px;
}

}  // namespace

TEST(StartupDecode, PackagedAtlasesDecodeToTheEncodedPixelsAtEveryWidth) {
    // Widths around the four-word steps of the swap, and one as wide as an atlas.
    for (int w : {1, 3, 4, 5, 8, 13, 1018}) {
        const int h = w > 100 ? 40 : 6;
        platform::gpu::PixelImage image;
        image.width = w;
        image.height = h;
        image.argb = artLikePixels(w, h, uint32_t(w));
        for (auto rows : {platform::gpu::PngRows::Adaptive, platform::gpu::PngRows::Unfiltered}) {
            auto png = platform::gpu::encodePng(image, rows);
            ASSERT_TRUE(png.ok()) << w;
            const std::vector<unsigned char> bytes(png->begin(), png->end());
            for (auto origin : {ImageOrigin::Outside, ImageOrigin::Package}) {
                auto decoded = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, origin);
                ASSERT_TRUE(decoded.ok()) << w << ": " << decoded.error().message;
                const BitmapData& b = *decoded.value();
                ASSERT_EQ(b.width(), w);
                ASSERT_EQ(b.height(), h);
                EXPECT_TRUE(b.transparent());
                const std::vector<uint32_t> got(b.data(), b.data() + size_t(w) * h);
                EXPECT_EQ(got, image.argb) << "width " << w;
            }
        }
    }
}

TEST(StartupDecode, ABitmapOverMadePixelsKeepsThemAndRefusesAWrongCount) {
    BitmapData b(3, 2, true, platform::PixelStore{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(b.getPixel32(2, 1), 6u);
    EXPECT_EQ(b.getPixel32(0, 1), 4u);
    EXPECT_THROW(BitmapData(3, 2, true, platform::PixelStore(5, 0)), platform::ProgrammingError);
    EXPECT_THROW(BitmapData(-1, 2, true, platform::PixelStore{}), platform::ProgrammingError);
    EXPECT_THROW(BitmapData(9000, 0, true, platform::PixelStore{}), platform::ProgrammingError);
}
