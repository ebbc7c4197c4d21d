// The package's RGBA art is inflated outside libpng: every row filter, a
// stream split over many chunks and every kind of image it leaves to libpng
// must give what libpng gives, and a damaged image must still fail.
#include <malloc.h>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/ErrorSink.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/gpu/Texture.h"
#include "support/TestWiring.h"

using platform::BitmapData;
using platform::ImageOrigin;

namespace {

struct Encoding {
    const char* name;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int filters = PNG_FILTER_NONE;
    int interlace = PNG_INTERLACE_NONE;
    bool transparentColor = false;  // a tRNS chunk on an RGB image
    size_t chunkBytes = 8192;       // the most compressed bytes in one IDAT
};

/// Every row filter, the stream in one chunk and in many, and each kind of
/// image the package's reader leaves to libpng.
const Encoding EVERY_ENCODING[] = {
    {"no filter"},
    {"sub", PNG_COLOR_TYPE_RGBA, PNG_FILTER_SUB},
    {"up", PNG_COLOR_TYPE_RGBA, PNG_FILTER_UP},
    {"average", PNG_COLOR_TYPE_RGBA, PNG_FILTER_AVG},
    {"paeth", PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH},
    {"adaptive", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS},
    {"adaptive, one small chunk after another", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, false, 97},
    {"adaptive, all in one chunk", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, false, 1 << 20},
    {"RGB", PNG_COLOR_TYPE_RGB, PNG_ALL_FILTERS},
    {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, true},
    {"palette", PNG_COLOR_TYPE_PALETTE, PNG_FILTER_NONE},
    {"interlaced", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_ADAM7},
};

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void noFlush(png_structp) {}

/// Bytes that every filter changes: noise, runs, gradients and clear pixels.
std::vector<unsigned char> imageBytes(int w, int h, int channels) {
    std::mt19937 rng(uint32_t(w * 31 + h));
    std::vector<unsigned char> px(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                unsigned char& v = px[(size_t(y) * w + x) * channels + c];
                switch ((x / 5 + y) % 4) {
                    case 0:
                        v = static_cast<unsigned char>(rng());
                        break;
                    case 1:
                        v = static_cast<unsigned char>(x * 7 + y * 3 + c * 50);
                        break;
                    case 2:
                        v = 0;
                        break;
                    default:
                        v = static_cast<unsigned char>(200 - c * 40);
                        break;
                }
            }
    return px;
}

std::vector<unsigned char> encode(const Encoding& e, int w, int h) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_buffer_size(png, e.chunkBytes);
    const int paletted = e.colorType == PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, w, h, 8, e.colorType, e.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
    if (paletted) png_set_PLTE(png, info, palette.data(), 256);
    png_color_16 key{};
    key.red = 0;
    key.green = 0;
    key.blue = 0;
    if (e.transparentColor) png_set_tRNS(png, info, nullptr, 0, &key);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, e.filters);
    png_write_info(png, info);
    const int channels = paletted ? 1 : e.colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    std::vector<unsigned char> px = imageBytes(w, h, channels);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = px.data() + size_t(y) * w * channels;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// How many data chunks the encoder split the stream into.
int dataChunks(const std::vector<unsigned char>& png) {
    int n = 0;
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const size_t len =
            (size_t(png[pos]) << 24) | (size_t(png[pos + 1]) << 16) | (size_t(png[pos + 2]) << 8) | png[pos + 3];
        if (std::equal(png.begin() + long(pos) + 4, png.begin() + long(pos) + 8, "IDAT")) ++n;
        pos += len + 12;
    }
    return n;
}

std::vector<uint32_t> pixelsOf(const BitmapData& b) {
    return std::vector<uint32_t>(b.data(), b.data() + size_t(b.width()) * b.height());
}

/// Every encoding at a few sizes, each encoded once.
struct Image {
    Encoding encoding;
    int w, h;
    std::string what;
    std::vector<unsigned char> bytes;
};
std::vector<Image> everyImage() {
    std::vector<Image> out;
    for (const Encoding& e : EVERY_ENCODING)
        for (auto [w, h] : {std::pair{1, 1}, {3, 9}, {61, 37}})
            out.push_back(
                {e, w, h, std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h), encode(e, w, h)});
    return out;
}

}  // namespace

TEST(PackagePng, EveryKindOfImageDecodesAsLibpngDecodesIt) {
    for (const auto& [e, w, h, what, bytes] : everyImage()) {
        ASSERT_FALSE(bytes.empty()) << what;
        auto byLibpng = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Outside);
        auto asPackage = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
        ASSERT_TRUE(byLibpng.ok()) << what;
        ASSERT_TRUE(asPackage.ok()) << what << ": " << asPackage.error().message;
        EXPECT_EQ(asPackage.value()->width(), w) << what;
        EXPECT_EQ(asPackage.value()->height(), h) << what;
        EXPECT_EQ(asPackage.value()->transparent(), byLibpng.value()->transparent()) << what;
        EXPECT_EQ(pixelsOf(*asPackage.value()), pixelsOf(*byLibpng.value())) << what;
    }
}

TEST(PackagePng, OurReaderTakesOneChunkAndChunksSplitAnyWay) {
    // Both must be read by the package's own reader, not left to libpng.
    for (size_t chunkBytes : {size_t(1) << 20, size_t(8192), size_t(97), size_t(16)}) {
        const Encoding e{"adaptive", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, false, chunkBytes};
        const std::vector<unsigned char> bytes = encode(e, 61, 37);
        const std::string what = std::to_string(dataChunks(bytes)) + " data chunks";
        if (chunkBytes == size_t(1) << 20) {
            EXPECT_EQ(dataChunks(bytes), 1);
        } else if (chunkBytes <= 97) {
            EXPECT_GT(dataChunks(bytes), 20);
        }
        auto ours = platform::codec::decodePackageRgba(bytes.data(), bytes.size(), BitmapData::MAX_DECODE_SIDE);
        auto byLibpng = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Outside);
        ASSERT_TRUE(ours) << what;
        ASSERT_TRUE(byLibpng.ok()) << what;
        EXPECT_EQ(pixelsOf(*ours), pixelsOf(*byLibpng.value())) << what;
        // A data chunk after another chunk is not one stream: libpng's to judge.
        std::vector<unsigned char> late = bytes;
        const std::vector<unsigned char> text = {0, 0, 0, 0, 't', 'E', 'X', 't', 0, 0, 0, 0};
        const std::vector<unsigned char> idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
        late.insert(late.end() - 12, text.begin(), text.end());
        late.insert(late.end() - 12, idat.begin(), idat.end());
        EXPECT_FALSE(platform::codec::decodePackageRgba(late.data(), late.size(), BitmapData::MAX_DECODE_SIDE)) << what;
    }
}

TEST(PackagePng, RedAndBlueSwapInPlaceAndWhileARowMovesDown) {
    for (size_t n = 0; n <= 70; ++n) {
        for (size_t shift : {size_t(0), size_t(1), size_t(5), size_t(64)}) {
            // The row starts `shift` bytes above where its words land.
            std::vector<uint32_t> plain(n + shift / 4 + 2), shuffled;
            auto* bytes = reinterpret_cast<unsigned char*>(plain.data());
            for (size_t i = 0; i < n * 4; ++i) bytes[shift + i] = static_cast<unsigned char>(i * 37 + 11);
            std::vector<uint32_t> expected(n);
            for (size_t i = 0; i < n; ++i) {
                const unsigned char* p = bytes + shift + i * 4;
                expected[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
            shuffled = plain;
            platform::codec::swapRedBluePlain(bytes + shift, plain.data(), n);
            platform::codec::swapRedBlue(reinterpret_cast<unsigned char*>(shuffled.data()) + shift, shuffled.data(), n);
            const std::string what = std::to_string(n) + " pixels moved " + std::to_string(shift);
            EXPECT_EQ(std::vector<uint32_t>(plain.begin(), plain.begin() + long(n)), expected) << what;
            EXPECT_EQ(std::vector<uint32_t>(shuffled.begin(), shuffled.begin() + long(n)), expected) << what;
        }
    }
}

TEST(PackagePng, ADamagedOrOversizedPackageImageStillFails) {
    const Encoding rgba{"adaptive", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS};
    const std::vector<unsigned char> good = encode(rgba, 61, 37);
    ASSERT_FALSE(good.empty());
    auto decodes = [](const std::vector<unsigned char>& bytes, int maxSide = BitmapData::MAX_DECODE_SIDE) {
        return BitmapData::decode(bytes, maxSide, ImageOrigin::Package).ok();
    };
    ASSERT_TRUE(decodes(good));
    EXPECT_FALSE(decodes(good, 60)) << "wider than allowed";
    auto cut = [&good](size_t n) { return std::vector<unsigned char>(good.begin(), good.begin() + long(n)); };
    EXPECT_FALSE(decodes(cut(good.size() / 2))) << "cut inside the rows";
    EXPECT_FALSE(decodes(cut(good.size() - 12))) << "no end chunk";
    // Signature, header chunk, then the data chunk's length and type; its
    // first two bytes are the zlib header, the third starts the first block.
    const size_t firstData = 8 + 25 + 8;
    std::vector<unsigned char> badBlock = good;
    badBlock[firstData + 2] = 0xFF;  // a block of the reserved type
    EXPECT_FALSE(decodes(badBlock)) << "broken stream";
    // The inflater each thread keeps is left fit for the next stream, here and on another thread.
    const auto first = pixelsOf(*BitmapData::decode(good, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).value());
    auto again = BitmapData::decode(good, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(pixelsOf(*again.value()), first);
    std::vector<uint32_t> elsewhere;
    std::thread([&] {
        EXPECT_FALSE(decodes(badBlock));
        if (auto d = BitmapData::decode(good, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package))
            elsewhere = pixelsOf(*d.value());
    }).join();
    EXPECT_EQ(elsewhere, first);
}

namespace {
/// One pixel in one row, its filter byte as given (filter types go up to 4),
/// every chunk's checksum right.
std::vector<unsigned char> onePixelPng(unsigned char filter) {
    const unsigned char raw[] = {filter, 1, 2, 3, 4};
    std::vector<unsigned char> z(compressBound(sizeof raw));
    uLongf zn = z.size();
    compress(z.data(), &zn, raw, sizeof raw);
    z.resize(zn);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&png](const char* type, const std::vector<unsigned char>& data) {
        const uint32_t n = uint32_t(data.size());
        for (int s : {24, 16, 8, 0}) png.push_back(static_cast<unsigned char>(n >> s));
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const uLong crc = crc32(0, png.data() + start, uInt(png.size() - start));
        for (int s : {24, 16, 8, 0}) png.push_back(static_cast<unsigned char>(crc >> s));
    };
    chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}
}  // namespace

TEST(PackagePng, ARowWithAnUnknownFilterFails) {
    auto good = BitmapData::decode(onePixelPng(0), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value()->getPixel32(0, 0), 0x04010203u);
    EXPECT_FALSE(BitmapData::decode(onePixelPng(5), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).ok());
}

// Package art decoded from bytes its owner keeps (what the display loader
// reads from the application folder) is checked whole and inflated only when
// its pixels are first read; what it then holds must be what the decode at
// load gives, and anything that fails a check must be decoded (or refused) at
// once as before.
namespace {
bool stillEncoded(const BitmapData& b) { return b.sharedPixels()->pending(); }
}  // namespace

TEST(PackagePngLater, EveryImageReadsAsTheDecodeAtLoadGivesIt) {
    for (const auto& [e, w, h, what, bytes] : everyImage()) {
        auto now = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
        auto later =
            BitmapData::decode(platform::SharedBytes::of(bytes), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
        ASSERT_TRUE(now.ok()) << what;
        ASSERT_TRUE(later.ok()) << what;
        const BitmapData& b = *later.value();
        // Only what the package's own reader takes waits.
        const bool ours = e.colorType == PNG_COLOR_TYPE_RGBA && e.interlace == PNG_INTERLACE_NONE;
        EXPECT_EQ(stillEncoded(b), ours) << what;
        EXPECT_EQ(b.width(), w) << what;
        EXPECT_EQ(b.height(), h) << what;
        EXPECT_EQ(b.transparent(), now.value()->transparent()) << what;
        EXPECT_EQ(pixelsOf(b), pixelsOf(*now.value())) << what;
        EXPECT_FALSE(stillEncoded(b)) << what;
    }
    // Bytes nobody keeps, and pictures from outside, are decoded at once.
    const std::vector<unsigned char> rgba = encode(EVERY_ENCODING[0], 5, 5);
    auto unowned = BitmapData::decode(platform::SharedBytes(nullptr, rgba.data(), rgba.size()),
                                      BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
    auto outside =
        BitmapData::decode(platform::SharedBytes::of(rgba), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Outside);
    ASSERT_TRUE(unowned.ok());
    ASSERT_TRUE(outside.ok());
    EXPECT_FALSE(stillEncoded(*unowned.value()));
    EXPECT_FALSE(stillEncoded(*outside.value()));
}

TEST(PackagePngLater, AnImageFailingAChecksumOrALimitIsJudgedAtOnce) {
    const std::vector<unsigned char> good = encode({"adaptive", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS}, 61, 37);
    auto later = [](const std::vector<unsigned char>& bytes, int maxSide = BitmapData::MAX_DECODE_SIDE) {
        return BitmapData::decode(platform::SharedBytes::of(bytes), maxSide, ImageOrigin::Package);
    };
    EXPECT_FALSE(later(good, 60).ok()) << "wider than allowed";
    auto cut = [&good](size_t n) { return std::vector<unsigned char>(good.begin(), good.begin() + long(n)); };
    EXPECT_FALSE(later(cut(good.size() / 2)).ok()) << "cut inside the rows";
    EXPECT_FALSE(later(cut(good.size() - 12)).ok()) << "no end chunk";
    const size_t firstData = 8 + 25 + 8;
    std::vector<unsigned char> badBlock = good;
    badBlock[firstData + 2] = 0xFF;  // the data chunk's checksum no longer matches
    EXPECT_FALSE(later(badBlock).ok()) << "broken stream";
    std::vector<unsigned char> taller = good;
    taller[8 + 8 + 7] = 38;  // the header's checksum no longer matches
    auto tallerNow = BitmapData::decode(taller, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
    auto tallerLater = later(taller);
    ASSERT_EQ(tallerLater.ok(), tallerNow.ok());
    if (tallerLater.ok()) {
        EXPECT_FALSE(stillEncoded(*tallerLater.value()));
        EXPECT_EQ(pixelsOf(*tallerLater.value()), pixelsOf(*tallerNow.value()));
    }
}

TEST(PackagePngLater, AStreamThatFailsOnlyWhenInflatedLeavesThePictureClearAndIsReported) {
    std::vector<std::string> reports;
    platform::ErrorSink::handler().install(
        qrxtest::wiringKey(), [&reports](const std::string&, const std::string& m) { reports.push_back(m); });
    // Checksums right, a filter byte no decoder knows: only inflating finds it.
    auto bmp = BitmapData::decode(platform::SharedBytes::of(onePixelPng(5)), BitmapData::MAX_DECODE_SIDE,
                                  ImageOrigin::Package);
    ASSERT_TRUE(bmp.ok());
    EXPECT_TRUE(stillEncoded(*bmp.value()));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(bmp.value()->getPixel32(0, 0), 0u);
    EXPECT_EQ(bmp.value()->getPixel32(0, 0), 0u);
    EXPECT_EQ(reports.size(), 1u) << "reported once, when first read";
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
}

TEST(PackagePngLater, ATextureAndCopiesShareOneDecodeAndNoWriteReachesThem) {
    const std::vector<unsigned char> bytes = encode({"paeth", PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH}, 61, 37);
    const auto expected =
        pixelsOf(*BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).value());
    auto bmp =
        BitmapData::decode(platform::SharedBytes::of(bytes), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).value();
    auto tex = platform::gpu::Texture::fromPixels(61, 37, bmp->sharedPixels());
    const BitmapData copy = *bmp;
    ASSERT_EQ(tex->root()->argb.get(), bmp->sharedPixels().get()) << "the texture holds a copy";
    ASSERT_TRUE(stillEncoded(*bmp)) << "making the texture decoded the pixels";
    // The texture's first read decodes for all three.
    EXPECT_EQ(tex->getPixel(60, 36), expected.back());
    EXPECT_FALSE(stillEncoded(copy));
    EXPECT_EQ(pixelsOf(copy), expected);
    // A write to a bitmap still encoded lands on its own decoded copy.
    auto other =
        BitmapData::decode(platform::SharedBytes::of(bytes), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).value();
    auto otherTex = platform::gpu::Texture::fromPixels(61, 37, other->sharedPixels());
    other->setPixel32(0, 0, 0x12345678u);
    EXPECT_EQ(other->getPixel32(0, 0), 0x12345678u);
    EXPECT_EQ(std::vector<uint32_t>(other->data() + 1, other->data() + expected.size()),
              std::vector<uint32_t>(expected.begin() + 1, expected.end()));
    EXPECT_EQ(otherTex->getPixel(0, 0), expected.front());
}

// A pixel store is not zeroed when it is sized: every pixel a decoded bitmap
// holds must have been written by its decoder, whichever path it took. Fresh
// memory is filled with a pattern here, so a word left unwritten reads as the
// pattern: under the address sanitizer every allocation (its fill, see
// FreshMemoryFill.cpp); in a plain build glibc's perturbation, which skips
// small blocks reused from its per-thread cache.
class FreshMemoryPatterned : public ::testing::Test {
protected:
    static constexpr uint32_t PATTERN = 0xA5A5A5A5u;
    void SetUp() override { mallopt(M_PERTURB, 0x5A); }  // fills with the byte's complement, 0xA5
    void TearDown() override { mallopt(M_PERTURB, 0); }
    static size_t patternWords(const BitmapData& b) {
        return size_t(std::count(b.data(), b.data() + size_t(b.width()) * b.height(), PATTERN));
    }
};

TEST_F(FreshMemoryPatterned, EveryPixelOfADecodedImageIsWritten) {
    {
        // Or the check below proves nothing.
        platform::PixelStore fresh(size_t(1) << 16);
        ASSERT_EQ(size_t(std::count(fresh.begin(), fresh.end(), PATTERN)), fresh.size())
            << "fresh memory does not come patterned";
    }
    // Sizes whose inflated rows (a filter byte each) end inside a word, and
    // images smaller than an interlace pass.
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {2, 1}, {1, 5}, {3, 9}, {7, 3}, {61, 37}};
    for (const Encoding& e : EVERY_ENCODING)
        for (auto [w, h] : sizes)
            for (ImageOrigin origin : {ImageOrigin::Package, ImageOrigin::Outside}) {
                const std::string what = std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h) +
                                         (origin == ImageOrigin::Package ? " as package art" : " from outside");
                auto bmp = BitmapData::decode(encode(e, w, h), BitmapData::MAX_DECODE_SIDE, origin);
                ASSERT_TRUE(bmp.ok()) << what;
                EXPECT_EQ(patternWords(*bmp.value()), 0u) << what;
            }
}

TEST_F(FreshMemoryPatterned, ADamagedImageFailsOrIsWrittenInFull) {
    const std::vector<unsigned char> good = encode({"adaptive", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS}, 61, 37);
    const std::vector<unsigned char> interlaced =
        encode({"interlaced", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_ADAM7}, 61, 37);
    ASSERT_FALSE(good.empty());
    auto cut = [](const std::vector<unsigned char>& b, size_t n) {
        return std::vector<unsigned char>(b.begin(), b.begin() + long(n));
    };
    const size_t firstData = 8 + 25 + 8;  // the first data chunk's bytes
    std::vector<unsigned char> badBlock = good;
    badBlock[firstData + 2] = 0xFF;
    std::vector<unsigned char> tallerThanItsRows = good;
    tallerThanItsRows[8 + 8 + 7] = 38;  // the header's height, one row more than the data holds
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> damaged = {
        {"cut inside the rows", cut(good, good.size() / 2)},
        {"cut before the end chunk", cut(good, good.size() - 12)},
        {"a block of the reserved type", badBlock},
        {"taller than its rows", tallerThanItsRows},
        {"interlaced, cut inside a pass", cut(interlaced, interlaced.size() * 3 / 4)},
    };
    for (const auto& [what, bytes] : damaged)
        for (ImageOrigin origin : {ImageOrigin::Package, ImageOrigin::Outside}) {
            auto bmp = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, origin);
            if (bmp.ok()) {
                EXPECT_EQ(patternWords(*bmp.value()), 0u) << what;
            }
        }
}
