/*
 * Checks the picture format from the inside out: alpha planes put together by hand, then whole
 * encoded files, then downloads through the loading queue. The plane helpers build a stream with a
 * known palette and reduce decoded pixels to their alphas, so expected results can be worked out
 * on paper. The container tests patch a valid encoded file to provoke one failure at a time. The
 * loader tests serve files from a local server and pump until the callbacks have run, because
 * loading finishes asynchronously.
 */
#include "Engine/Classes/QSCI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../tools/qsci/QsciWriter.h"
#include "AssetTestSupport.h"
#include "Engine/Classes/FastQsci.h"
#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "platform/display/Bitmap.h"
#include "support/LoopbackServer.h"

using engine::FastQsciLib;
using engine::QSCI;

namespace {

/// A plane from hand-written streams.
platform::Bytes plane(std::vector<uint8_t> flags, std::vector<uint8_t> index, const uint8_t* palette = nullptr) {
    qsci::Plane p{};
    p.flags = std::move(flags);
    p.index = std::move(index);
    // The default palette runs 5, 15 and so on up to 155. It holds neither 0 nor 255, so a palette
    // alpha can't be mistaken for a transparent or a kept group.
    for (int i = 0; i < 16; ++i) p.palette[i] = palette ? palette[i] : static_cast<uint8_t>(i * 10 + 5);
    return qsci::planeBytes(p);
}

std::vector<int> alphas(const std::vector<uint32_t>& px) {
    std::vector<int> out;
    for (uint32_t p : px) out.push_back(static_cast<int>(p >> 24));
    return out;
}

/// Palette i -> i*10+5; opaque colour pixels keep 255.
std::vector<int> decode(int w, int h, std::vector<uint8_t> flags, std::vector<uint8_t> index) {
    // The pixels start opaque, so a kept group shows up as the 255 set here.
    std::vector<uint32_t> px(size_t(w) * h, 0xFF112233);
    auto st = FastQsciLib::decodeAlpha(px.data(), plane(std::move(flags), std::move(index)), w, h);
    EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
    return alphas(px);
}

// Each group of four pixels takes two flag bits, lowest pair first: 0x0D reads 01, 11, 00, 00. The
// palette group takes nibbles 1, 2, 3, 4 from 0x21 0x43, giving 15, 25, 35, 45. The transparent
// group uses no index bytes, so the tail goes on with 6, 7, 8 from 0x76 0x08.
TEST(QsciDecode, GroupsCodesAndTail) {
    // 0x0D: group 0 kept, group 1 palette, groups 2.. transparent.
    // 5x3 = 15 pixels: 3 groups, 3 tail pixels; the second group spans rows.
    auto a = decode(5, 3, {0x0D}, {0x21, 0x43, 0x76, 0x08});
    EXPECT_EQ(a, (std::vector<int>{255, 255, 255, 255, 15, 25, 35, 45, 0, 0, 0, 0, 65, 75, 85}));
    // Fewer than four pixels: no flags at all, alphas from the first nibbles.
    EXPECT_EQ(decode(1, 3, {}, {0x21, 0x03}), (std::vector<int>{15, 25, 35}));
    // After two palette groups the tail starts at the fifth index byte, low nibble first.
    EXPECT_EQ(decode(3, 3, {0x0F}, {0x10, 0x32, 0x54, 0x76, 0x98}),
              (std::vector<int>{5, 15, 25, 35, 45, 55, 65, 75, 85}));
}

TEST(QsciDecode, ShortStreamsFailInsteadOfReadingOn) {
    // 5x4 pixels make five groups and no tail, so a full plane needs ten flag bits, which is two
    // flag bytes.
    std::vector<uint32_t> px(20, 0xFF000000);
    struct Case {
        const char* name;
        platform::Bytes plane;
    };
    auto truncated = plane({0xFF}, {0x11, 0x11});
    truncated.pop_back();  // palette cut
    platform::Bytes negative = plane({}, {});
    // The plane begins with two little-endian 32-bit lengths, L at byte 0 and K at byte 4, so byte
    // 3 carries the sign of L.
    negative[3] = 0x80;  // L < 0
    platform::Bytes huge = plane({}, {});
    huge[4] = 0xFF;  // K far beyond the plane
    huge[5] = 0xFF;
    for (const Case& c : {Case{"flags end early", plane({0x55}, {})},             // 8 bits: four groups, then none left
                          Case{"index ends early", plane({0xFF, 0xFF}, {0x11})},  // palette groups need 2 bytes each
                          Case{"palette cut", truncated}, Case{"negative length", negative},
                          Case{"length past the end", huge}, Case{"no head", platform::Bytes{1, 2, 3}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FastQsciLib::decodeAlpha(px.data(), c.plane, 5, 4).ok());
    }
}

TEST(QsciContainer, LengthsAreCheckedAgainstTheFile) {
    platform::BitmapData img(4, 4, true, 0x80FF0000);
    auto good = qsci::encode(img);
    ASSERT_TRUE(QSCI::parse(good).ok());

    // Rewrites the two little-endian lengths in a copy of the file: the JPEG's at byte 12 and the
    // alpha stream's at byte 16. The data from byte 20 on stays as encoded.
    auto withLengths = [&](uint32_t j, uint32_t a) {
        auto f = good;
        for (int i = 0; i < 4; ++i) {
            f[12 + i] = uint8_t(j >> (8 * i));
            f[16 + i] = uint8_t(a >> (8 * i));
        }
        return f;
    };
    // The top byte is widened before its shift, since a promoted int shifted by 24 could run into
    // the sign bit.
    const uint32_t jpeg = good[12] | good[13] << 8 | good[14] << 16 | uint32_t(good[15]) << 24;
    EXPECT_FALSE(QSCI::parse(platform::Bytes(good.begin(), good.begin() + 19)).ok());
    // As a signed number this length is -16, and adding the 20-byte head in 32 bits wraps round to
    // 4. The bounds check has to hold against both effects.
    EXPECT_FALSE(QSCI::parse(withLengths(0xFFFFFFF0u, 4)).ok());
    EXPECT_FALSE(QSCI::parse(withLengths(jpeg, 0x7FFFFFFF)).ok());
    auto rest = QSCI::parse(withLengths(jpeg, 0));  // 0 takes the rest of the file
    ASSERT_TRUE(rest.ok());
    EXPECT_TRUE(rest->decompressAlpha().ok());

    auto badZlib = withLengths(jpeg, 0);
    // Damages the first byte of the alpha stream, which belongs to the zlib header. Parsing still
    // succeeds because inflating is left to decompressAlpha, where the error appears.
    badZlib[20 + jpeg] ^= 0xFF;
    auto q = QSCI::parse(badZlib);
    ASSERT_TRUE(q.ok());
    auto st = q->decompressAlpha();
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("zlib"), std::string::npos);
}

TEST(QsciContainer, EncoderRoundTripKeepsAlphaToThePaletteStep) {
    platform::BitmapData img(7, 5, true, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.setPixel32(x, y, (uint32_t((x * 40 + y * 9) % 256) << 24) | 0x00C08040);
    // Row 4 starts at pixel 28, so its first four pixels fill group 7 exactly.
    img.fillRect({0, 4, 4, 1}, 0xFF00FF00);  // an opaque group
    auto file = qsci::encode(img);
    auto q = QSCI::parse(file);
    ASSERT_TRUE(q.ok());
    auto colour = platform::BitmapData::decode(q->getJpegData());
    ASSERT_TRUE(colour.ok());
    auto out = q->decodeAlpha(*colour.value());
    ASSERT_TRUE(out.ok());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const int want = int(img.getPixel32(x, y) >> 24), got = int(out.value()->getPixel32(x, y) >> 24);
            // Sixteen levels spread evenly over 0..255 lie 17 apart, so the nearest is at most 8
            // away. Colours aren't compared, as JPEG is lossy.
            EXPECT_LE(std::abs(want - got), 8) << x << "," << y;
        }
}

class QsciLoaderTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    qrxtest::LoopbackServer server;
};

TEST_F(QsciLoaderTest, LoadsThroughTheQueueWithAlpha) {
    platform::BitmapData img(8, 4, true, 0xFF204080);
    img.fillRect({0, 0, 4, 4}, 0x00000000);
    auto file = qsci::encode(img);
    server.reply("GET", "/art/pic.qsci", 200, std::string(file.begin(), file.end()), "application/octet-stream");
    std::shared_ptr<platform::Bitmap> shown;
    std::string eventType;
    auto loader = engine::LoadingManager::getInstance().load(server.url("/art/pic.qsci"), [&](platform::Event& e) {
        eventType = e.type();
        // Content that isn't a Bitmap leaves shown null, and the wait below then fails.
        shown = std::dynamic_pointer_cast<platform::Bitmap>(static_cast<engine::LoaderInfo*>(e.target())->content());
    });
    ASSERT_TRUE(pumpUntil([&] { return shown != nullptr; }));
    EXPECT_EQ(eventType, "init");
    EXPECT_EQ(shown->bitmapData()->getPixel32(1, 1) >> 24, 0u);
    EXPECT_EQ(shown->bitmapData()->getPixel32(6, 1) >> 24, 255u);
    EXPECT_EQ(loader->content(), shown);
    auto& q = engine::LoadingManager::getInstance();
    EXPECT_EQ(q.getObjectsLoaded(), 1);
    // The subtractions cancel out, leaving the JPEG length from the head. Two of its bytes are
    // read, which is enough while the JPEG stays under 65536 bytes.
    EXPECT_EQ(q.getBytesLoaded(), double(file.size() - 20 - (file.size() - 20 - (file[12] | file[13] << 8))));
}

TEST_F(QsciLoaderTest, MalformedFileFailsAtOnceWithItsReason) {
    server.reply("GET", "/bad.qsci", 200, std::string(30, '\x07'), "application/octet-stream");
    server.reply("GET", "/missing.qsci", 404, "no");
    int faults = 0, done = 0;
    auto& q = engine::LoadingManager::getInstance();
    q.load(
        server.url("/bad.qsci"), [&](platform::Event&) { ++done; }, 0, [&](platform::Event&) { ++faults; });
    q.load(
        server.url("/missing.qsci"), [&](platform::Event&) { ++done; }, 0, [&](platform::Event&) { ++faults; });
    ASSERT_TRUE(pumpUntil([&] { return faults == 2; }));
    // Pumps on after both faults, so that a late success or a second report would still be caught
    // by the checks below.
    pumpFor(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(q.loadingCount(), 0);
    EXPECT_EQ(q.getObjectsFailed(), 2);
    ASSERT_EQ(errors().size(), 2u);  // one report each: the bad file's, and the fetch's 404
    int reasons = 0, http = 0;
    // Counts the reports by type, so the test doesn't depend on which of the two loads fails
    // first.
    for (auto& e : errors()) {
        reasons += e.type == 5 && e.fields.contains("reason");
        http += e.type == 4;
    }
    EXPECT_EQ(reasons, 1);
    EXPECT_EQ(http, 1);
}

}  // namespace
