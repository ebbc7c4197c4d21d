// Decoding the art of our own package: every PNG layout decodes to the same
// pixels, only art read from the application folder skips the checksums, and
// files are read whole.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Assets/AssetTestSupport.h"
#include "Engine/Classes/Loader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/io/File.h"
#include "platform/net/UrlRules.h"
#include "support/GeneratedArt.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

using platform::BitmapData;
using platform::ImageOrigin;

namespace {

using Bytes = std::vector<unsigned char>;

// libpng may call this many times for one image, so each block is appended. The io pointer is the
// Bytes object that writePng() registered with png_set_write_fn.
void pngAppend(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void pngNoFlush(png_structp) {}

/// One PNG layout and the straight ARGB words it must decode to.
struct Layout {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparent;  ///< what the decoded buffer reports
};

// The size keeps the formulas in expected() within a byte: at the last pixel (4, 2) the value is
// 30 * 4 + 50 * 2 = 220, the alpha 50 + 40 * 4 = 210 and the palette index 14. A larger picture
// could spill one channel into the next.
constexpr int W = 5, H = 3;

/// The pixel (x, y) of the test picture, as ARGB.
uint32_t expected(const Layout& l, int x, int y) {
    const uint32_t v = uint32_t(30 * x + 50 * y);
    // Alpha varies by column only, from 50 to 210, so a transparent layout never has a fully clear
    // or fully opaque pixel. Opaque layouts must decode with 0xFF.
    const uint32_t a = l.transparent ? uint32_t(50 + 40 * x) : 0xFFu;
    switch (l.colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return (a << 24) | (v << 16) | (v << 8) | v;
        case PNG_COLOR_TYPE_PALETTE:
            // Palette entry i = x + W * y holds (i * 10, 255 - i * 10, i), alpha per entry.
            {
                // For example (2, 1) is entry 7, which gives red 70, green 185 and blue 7.
                // writePng() fills its palette with the same formula, and the two must change
                // together.
                const uint32_t i = uint32_t(x + W * y);
                return (a << 24) | ((i * 10) << 16) | ((255 - i * 10) << 8) | i;
            }
        default:
            return (a << 24) | (v << 16) | ((255 - v) << 8) | uint32_t(7 * x + 11 * y);
    }
}

/// Writes the test picture in the given layout with libpng's own writer.
Bytes writePng(const Layout& l) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a write error by jumping back here. The structs are freed and an empty vector
    // is returned, which the layout test turns into a failure carrying the layout's name.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngAppend, pngNoFlush);
    png_set_IHDR(png, info, W, H, l.bitDepth, l.colorType, l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (l.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> pal(W * H);
        std::vector<png_byte> alpha(W * H);
        for (int i = 0; i < W * H; ++i) {
            pal[i] = {png_byte(i * 10), png_byte(255 - i * 10), png_byte(i)};
            // The entry's column is i % W, so this repeats the per-column alpha of expected(). It
            // reaches the file only when the layout is transparent, through the tRNS chunk.
            alpha[i] = png_byte(50 + 40 * (i % W));
        }
        png_set_PLTE(png, info, pal.data(), W * H);
        if (l.transparent) png_set_tRNS(png, info, alpha.data(), W * H, nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytesPer = l.bitDepth / 8;
    // A row takes W * channels * bytes per sample: 5 * 4 * 2 = 40 bytes for 16-bit RGBA, and 5
    // bytes for gray or palette.
    std::vector<Bytes> rows(H, Bytes(size_t(W) * channels * bytesPer));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Samples are cut back out of the expected ARGB word, so the picture written and the
            // picture checked come from one definition. Palette layouts store the entry's index
            // instead.
            const uint32_t p = expected(l, x, y);
            std::vector<uint32_t> ch;
            switch (l.colorType) {
                case PNG_COLOR_TYPE_GRAY:
                    ch = {p & 0xFF};
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    ch = {p & 0xFF, p >> 24};
                    break;
                case PNG_COLOR_TYPE_PALETTE:
                    ch = {uint32_t(x + W * y)};
                    break;
                case PNG_COLOR_TYPE_RGB:
                    ch = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                    break;
                default:
                    ch = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24};
            }
            for (size_t c = 0; c < ch.size(); ++c) {
                unsigned char* o = &rows[y][(size_t(x) * channels + c) * bytesPer];
                o[0] = png_byte(ch[c]);
                // PNG stores 16-bit samples high byte first. An alpha of 50 is written as 0x325A
                // and has to come back as 0x32; the non-zero low byte would expose a decoder that
                // picked the wrong half.
                if (bytesPer == 2) o[1] = 0x5A;  // the low byte, dropped on decode
            }
        }
    }
    std::vector<png_bytep> ptrs;
    // These pointers refer into `rows`, which must not be resized before the image is written.
    // png_write_image takes whole rows and makes the Adam7 passes itself for interlaced layouts.
    for (auto& r : rows) ptrs.push_back(r.data());
    png_write_image(png, ptrs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

const Layout kLayouts[] = {
    {"gray", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"gray and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, true},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
    {"rgba 16 bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, true},
    {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, true},
};

// Pixels are compared as exact words for both origins, so skipping checksums may not change the
// result for an intact file. The ASSERTs come first because reading the value or its pixels makes
// sense only after a successful decode of the right size.
TEST(PackagedArtDecode, EveryLayoutDecodesToItsStraightArgbPixelsFromEitherOrigin) {
    for (const auto& l : kLayouts) {
        const Bytes bytes = writePng(l);
        ASSERT_FALSE(bytes.empty()) << l.name;
        for (auto origin : {ImageOrigin::Outside, ImageOrigin::Package}) {
            auto img = BitmapData::decode(bytes, BitmapData::MAX_DECODE_SIDE, origin);
            ASSERT_TRUE(img.ok()) << l.name << ": " << img.error().message;
            const BitmapData& b = *img.value();
            ASSERT_EQ(b.width(), W) << l.name;
            ASSERT_EQ(b.height(), H) << l.name;
            EXPECT_EQ(b.transparent(), l.transparent) << l.name;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    EXPECT_EQ(b.getPixel32(x, y), expected(l, x, y)) << l.name << " at " << x << "," << y;
        }
    }
}

// ---- checksums ----

/// Offsets of a PNG's chunks: {data offset, length, type}.
struct Chunk {
    size_t data;
    uint32_t length;
    std::string type;
};
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> out;
    // The walk starts behind the 8-byte signature. A chunk is a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, so the step is 12 + n. An IHDR at 8 with length 13 has its
    // data at 16, and the next chunk starts at 33. The bound still admits a final chunk without
    // data.
    for (size_t p = 8; p + 12 <= png.size();) {
        const uint32_t n = uint32_t(png[p]) << 24 | uint32_t(png[p + 1]) << 16 | uint32_t(png[p + 2]) << 8 | png[p + 3];
        out.push_back({p + 8, n, std::string(png.begin() + long(p) + 4, png.begin() + long(p) + 8)});
        p += 12 + n;
    }
    return out;
}
// A PNG chunk's CRC covers the type and the data but not the length, hence the start 4 bytes
// before the data and the 4 extra bytes. It is stored high byte first right after the data, so
// call this after the last change to the chunk.
void fixCrc(Bytes& png, const Chunk& c) {
    uLong crc = crc32(0, png.data() + c.data - 4, c.length + 4);
    for (int i = 0; i < 4; ++i) png[c.data + c.length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}
// The list must contain an IDAT chunk. The result refers into the list passed in, and callers that
// pass a temporary have to copy the Chunk, as those below do. The last one matters because the
// zlib stream, with its closing checksum, may span several IDAT chunks.
const Chunk& lastIdat(const std::vector<Chunk>& chunks) {
    const Chunk* last = nullptr;
    for (auto& c : chunks)
        if (c.type == "IDAT") last = &c;
    return *last;
}

Bytes pictureBytes() {
    BitmapData b(6, 4, true, 0);
    // Each pixel has its own colour under a constant alpha of 0x80. Pixel 1 is 0x80112335 and
    // pixel 23 is 0x802765A3; no channel overflows into its neighbour on the way.
    for (int i = 0; i < 24; ++i) b.setPixel32(i % 6, i / 6, 0x80102030u + uint32_t(i) * 0x010305u);
    return b.encodePNG();
}

/// The picture with a wrong zlib checksum (the chunk's CRC made to match).
Bytes withBadAdler() {
    Bytes png = pictureBytes();
    const Chunk c = lastIdat(chunksOf(png));
    // The zlib stream ends with its Adler-32, so the final data byte belongs to that checksum and
    // the compressed pixels stay intact. Without the new CRC the chunk check would fail first and
    // hide what is being tested.
    png[c.data + c.length - 1] ^= 0x5A;
    fixCrc(png, c);
    return png;
}
/// The picture with a wrong CRC on its image data chunk.
Bytes withBadCrc() {
    Bytes png = pictureBytes();
    const Chunk c = lastIdat(chunksOf(png));
    // The first byte after the data is the high byte of the stored CRC. Only the checksum is
    // altered, so the pixels can still be recovered.
    png[c.data + c.length] ^= 0x01;
    return png;
}

TEST(PackagedArtDecode, OnlyPackageArtSkipsTheChecksumsAndDamageStillFails) {
    auto good = BitmapData::decode(pictureBytes());
    ASSERT_TRUE(good.ok());
    for (const Bytes& damaged : {withBadAdler(), withBadCrc()}) {
        // The call without an origin has to reject the damage as well, which pins the default to
        // the strict behaviour.
        EXPECT_FALSE(BitmapData::decode(damaged).ok());
        EXPECT_FALSE(BitmapData::decode(damaged, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Outside).ok());
        auto pkg = BitmapData::decode(damaged, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
        ASSERT_TRUE(pkg.ok()) << pkg.error().message;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(pkg.value()->getPixel32(x, y), good.value()->getPixel32(x, y));
    }
    // Broken data, not just a checksum, fails from the package too.
    Bytes cut = pictureBytes();
    // Half the file takes away the end of the image data, so there are pixels that no leniency can
    // recover.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(BitmapData::decode(cut, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).ok());
    Bytes scrambled = pictureBytes();
    const Chunk c = lastIdat(chunksOf(scrambled));
    // The first two bytes are spared because they hold the zlib header when the chunk opens the
    // stream. The 0xFF after it then selects deflate's reserved block type 3, which is invalid.
    // The CRC is made to match, so the failure has to come from the data itself.
    for (uint32_t i = 2; i < c.length; ++i) scrambled[c.data + i] = 0xFF;
    fixCrc(scrambled, c);
    EXPECT_FALSE(BitmapData::decode(scrambled, BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package).ok());
}

TEST(PackagedArtUrls, OnlyAppAndRelativeUrlsReadTheApplicationFolder) {
    // A query string does not stop a relative path from counting as the application's own, while
    // an empty URL, a leading slash or a scheme other than app: does.
    const std::pair<const char*, bool> cases[] = {
        {"Android/assets/textures/a.png", true},
        {"a.png?v=2", true},
        {"app:/Android/assets/a.png", true},
        {"", false},
        {"/etc/a.png", false},
        {"file:///tmp/a.png", false},
        {"//host/a.png", false},
        {"https://cdn.example/a.png", false},
        {"http://127.0.0.1:8080/a.png", false},
        {"app-storage:/a.png", false},
    };
    for (auto [url, inApp] : cases) EXPECT_EQ(platform::isApplicationUrl(url), inApp) << url;
}

// ---- the display loader ----

class PackagedArtLoader : public ::testing::Test, public assettest::AssetFixture {
protected:
    /// Loads through `start`; the decoded bitmap, or null after an ioError.
    std::shared_ptr<platform::BitmapData> loadWith(const std::function<void(engine::Loader&)>& start) {
        // The handlers capture locals by reference, so the loader has to finish within this call.
        // Null means an ioError, content that is not a Bitmap, or no event at all; the last also
        // fails the EXPECT, so a test expecting null cannot pass on a load that just never ended.
        auto keep = std::make_shared<engine::Loader>();
        engine::Loader& loader = *keep;
        bool done = false, failed = false;
        loader.contentLoaderInfo().addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { done = true; });
        loader.contentLoaderInfo().addEventListener(platform::ErrorEvent::IO_ERROR,
                                                    [&](platform::Event&) { failed = true; });
        start(loader);
        EXPECT_TRUE(pumpUntil([&] { return done || failed; }));
        if (!done) return nullptr;
        auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(loader.contentLoaderInfo().content());
        return bmp ? bmp->bitmapData() : nullptr;
    }
};

TEST_F(PackagedArtLoader, ArtFromTheApplicationFolderSkipsChecksumsWhileDownloadsAndBytesKeepThem) {
    const Bytes damaged = withBadAdler();
    const std::string text(damaged.begin(), damaged.end());
    qrxtest::TempDir dir;
    dir.write("Android/assets/textures/pic.png", text);
    // Relative URLs now resolve inside the temporary directory, which plays the application folder
    // for this test.
    platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
    qrxtest::LoopbackServer server;
    server.reply("GET", "/pic.png", 200, text, "image/png");

    auto fromPackage =
        loadWith([](engine::Loader& l) { l.load(platform::URLRequest("Android/assets/textures/pic.png")); });
    ASSERT_NE(fromPackage, nullptr);
    EXPECT_EQ(fromPackage->width(), 6);
    EXPECT_EQ(fromPackage->getPixel32(1, 0), 0x80102030u + 0x010305u);
    EXPECT_EQ(loadWith([&](engine::Loader& l) { l.load(platform::URLRequest(server.url("/pic.png"))); }), nullptr);
    // The name handed to loadBytes looks like a package path, yet the bytes must still be checked:
    // the origin follows from how they were loaded, not from what they are called.
    EXPECT_EQ(loadWith([&](engine::Loader& l) { l.loadBytes(damaged, "Android/assets/textures/pic.png"); }), nullptr);
    // The same download undamaged decodes.
    const Bytes good = pictureBytes();
    server.reply("GET", "/good.png", 200, std::string(good.begin(), good.end()), "image/png");
    EXPECT_NE(loadWith([&](engine::Loader& l) { l.load(platform::URLRequest(server.url("/good.png"))); }), nullptr);
}

TEST(PackagedArtFiles, ReadFileBytesReadsAWholeFileAndRefusesWhatIsNone) {
    qrxtest::TempDir dir;
    std::string body(300000, '\0');
    // Multiplying by 7 and keeping the low byte runs through all 256 values, so zero bytes and
    // line endings are included and a text-mode or zero-terminated read would show up.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    dir.write("font.ttf", body);
    auto read = platform::readFileBytes(dir / "font.ttf");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(std::string(read->begin(), read->end()), body);
    EXPECT_FALSE(platform::readFileBytes(dir / "missing.ttf").ok());
    // A directory exists but is not a file, so it has to give an error and not an empty result.
    EXPECT_FALSE(platform::readFileBytes(dir.path()).ok());
}

// ---- the generated atlases ----

TEST(PackagedArtAtlases, GeneratedSheetsEndAtTheirArtAndDecodeAlikeFromEitherOrigin) {
    namespace fs = std::filesystem;
    const fs::path dir = qrxtest::generatedAssetsDir() / "textures";
    if (!fs::exists(dir)) GTEST_FAIL() << "no generated art in " << dir;
    int sheets = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file(e.path().c_str())) << e.path();
        // The furthest right and bottom edges over the atlas regions, found by maximum because the
        // regions may come in any order.
        int right = 0, bottom = 0;
        for (auto s : xml.child("TextureAtlas").children("SubTexture")) {
            right = std::max(right, s.attribute("x").as_int() + s.attribute("width").as_int());
            bottom = std::max(bottom, s.attribute("y").as_int() + s.attribute("height").as_int());
        }
        auto bytes = platform::readFileBytes(fs::path(e.path()).replace_extension(".png"));
        ASSERT_TRUE(bytes.ok()) << e.path();
        auto outside = BitmapData::decode(bytes.value());
        auto pkg = BitmapData::decode(bytes.value(), BitmapData::MAX_DECODE_SIDE, ImageOrigin::Package);
        ASSERT_TRUE(outside.ok() && pkg.ok()) << e.path();
        // One pixel of padding past the last region, no empty rows below it.
        EXPECT_EQ(outside.value()->width(), right + 1) << e.path();
        // With a last region at y = 100 and height 28 the bottom edge is 128, so the sheet must be
        // 129 rows high.
        EXPECT_EQ(outside.value()->height(), bottom + 1) << e.path();
        // Compares the raw buffers at 4 bytes per pixel, covering the padding and the gaps between
        // regions too.
        EXPECT_EQ(0, std::memcmp(outside.value()->data(), pkg.value()->data(),
                                 size_t(outside.value()->width()) * outside.value()->height() * 4))
            << e.path();
        ++sheets;
    }
    // Guards against a pass on a folder where the loop found few or no sheets.
    EXPECT_GE(sheets, 8);
}

}  // namespace
