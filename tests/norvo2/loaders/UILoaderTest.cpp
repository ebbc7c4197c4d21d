/*
 * Feeds art packages through the loader's rewrite step, which re-points imports, inflates
 * compressed input, corrects the length field and refuses what it cannot read. The converter a
 * test installs decides what becomes of an import: a new address, the same one, or an empty string
 * to refuse it. Most input is written by the art library, altered byte by byte where a test needs
 * damage, and the results are compared as raw bytes or parsed back. The final test exercises the
 * byte stream by itself.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "norvo2/loaders/MovieByteStream.h"
#include "norvo2/loaders/UILoader.h"
#include "platform/art/ArtPackage.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using norvo2::UILoader;
using platform::Bytes;

namespace {

platform::ArtPackage package(bool withImport) {
    platform::ArtPackage p;
    p.frameWidth = 480;
    p.frameHeight = 800;
    p.frameRate = 30;
    if (withImport) p.imports.push_back({"ShareButton.qxa", {{1, "ShareButtonArt"}, {2, "ShareRim"}}});
    platform::ArtPackage::Symbol s;
    s.name = "Panel";
    s.className = "Panel";
    s.kind = "movieclip";
    p.symbols.push_back(s);
    return p;
}

// Bytes 4 to 7 hold the length, lowest byte first: 0x10, 0x02, 0, 0 gives 16 + 512 = 528. The
// casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a signed
// int. The caller must pass at least 8 bytes.
uint32_t lengthField(const Bytes& b) {
    return static_cast<uint32_t>(b[4]) | static_cast<uint32_t>(b[5]) << 8 | static_cast<uint32_t>(b[6]) << 16 |
           static_cast<uint32_t>(b[7]) << 24;
}

// The rewrite of `in`, as plain bytes.
std::optional<Bytes> rewrite(Bytes in) {
    auto out = UILoader::rewrite(platform::SharedBytes::of(std::move(in)));
    if (!out) return std::nullopt;
    return Bytes(out->data(), out->data() + out->size());
}

class UILoaderTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(UILoaderTest, APackageTheRewriteLeavesAsItIsIsNotCopied) {
    UILoader::sharedAssetUrlConverter().install(qrxtest::wiringKey(), [](const std::string& name) {
        return name == "ShareButton.qxa" ? "assets/rad_kalith_dialog/ShareButton.qxa" : name;
    });
    // Without imports: the same bytes.
    const auto plain = platform::SharedBytes::of(package(false).write(false));
    auto out = UILoader::rewrite(plain);
    ASSERT_TRUE(out);
    // Equal pointers, not just equal bytes, show that no copy was made.
    EXPECT_EQ(out->data(), plain.data());
    EXPECT_EQ(out->size(), plain.size());
    // A rewritten package whose import keeps its address: the same bytes again.
    auto p = package(true);
    p.imports[0].url = "Elsewhere.qxa";
    const auto once = UILoader::rewrite(platform::SharedBytes::of(p.write(false)));
    // Only the second pass is held to returning the same storage; the first merely has to succeed.
    ASSERT_TRUE(once);
    out = UILoader::rewrite(*once);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->data(), once->data());
    EXPECT_EQ(out->size(), once->size());
    // Bytes after the end record, a wrong length field, an import re-pointed:
    // a new package, the input left alone.
    Bytes trailing = package(false).write(false);
    trailing.push_back(7);
    Bytes wrongLength = package(false).write(false);
    wrongLength[4] ^= 1;
    for (const Bytes& b : {trailing, wrongLength, package(true).write(false)}) {
        const auto in = platform::SharedBytes::of(b);
        out = UILoader::rewrite(in);
        ASSERT_TRUE(out);
        EXPECT_NE(out->data(), in.data());
        // The input buffer is shared, so a rewrite done in place would show up here.
        EXPECT_EQ(Bytes(in.data(), in.data() + in.size()), b);
        EXPECT_EQ(lengthField(Bytes(out->data(), out->data() + out->size())), out->size());
    }
    EXPECT_EQ(*rewrite(trailing), package(false).write(false));
    EXPECT_EQ(*rewrite(wrongLength), package(false).write(false));
}

TEST_F(UILoaderTest, ACompressedPackageComesOutInflatedWithItsLength) {
    Bytes in = package(false).write(true);
    ASSERT_EQ(in[0], 'C');
    auto out = rewrite(in);
    ASSERT_TRUE(out);
    EXPECT_EQ((*out)[0], 'F');
    EXPECT_EQ(lengthField(*out), out->size());
    EXPECT_EQ(*out, package(false).write(false));
}

TEST_F(UILoaderTest, ACompressedPackageWithAWrongLengthFieldStillInflatesWhole) {
    // The art tools write the true length; a package that claims less or
    // more still comes out with its whole body and the length it has.
    const Bytes whole = package(false).write(false);
    for (int64_t off : {-1, 1, 1000}) {
        Bytes in = package(false).write(true);
        // Worked out in 64 bits so that -1 subtracts as expected, then stored lowest byte first to
        // match lengthField().
        const auto claimed = static_cast<uint32_t>(int64_t(lengthField(in)) + off);
        for (int i = 0; i < 4; ++i) in[4 + i] = static_cast<uint8_t>(claimed >> (8 * i));
        auto out = rewrite(in);
        ASSERT_TRUE(out) << off;
        EXPECT_EQ(*out, whole) << off;
    }
    Bytes damaged = package(false).write(true);
    // XOR with 0xFF changes every bit of the byte. It lies near the end, so the damage has to be
    // noticed even after most of the package has been read.
    damaged[damaged.size() - 6] ^= 0xFF;
    EXPECT_FALSE(rewrite(damaged));
}

TEST_F(UILoaderTest, ImportsArePointedWhereTheGameKeepsTheSharedArtUnderALongHeader) {
    UILoader::sharedAssetUrlConverter().install(qrxtest::wiringKey(), [](const std::string& name) {
        return name == "ShareButton.qxa" ? "assets/rad_kalith_dialog/ShareButton.qxa" : "";
    });
    for (bool compressed : {false, true}) {
        auto out = rewrite(package(true).write(compressed));
        ASSERT_TRUE(out) << compressed;
        EXPECT_EQ(lengthField(*out), out->size());
        auto parsed = platform::ArtPackage::parse(*out);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        ASSERT_EQ(parsed.value().imports.size(), 1u);
        EXPECT_EQ(parsed.value().imports[0].url, "assets/rad_kalith_dialog/ShareButton.qxa");
        EXPECT_EQ(parsed.value().imports[0].symbols[1].second, "ShareRim");
        EXPECT_EQ(parsed.value().symbols.size(), 1u);
    }
    const Bytes h = UILoader::getImportAssets2Header(10);
    // 71 * 64 + 63 = 4607 = 0x11FF, written lowest byte first as 0xFF, 0x11; the 10 follows as
    // four bytes.
    EXPECT_EQ(h, (Bytes{0xFF, 0x11, 10, 0, 0, 0}));  // 71 << 6 | 63, then the length
}

// Where the first record starts in an uncompressed package.
size_t firstRecord(const Bytes& b) {
    auto shared = std::make_shared<platform::ByteArray>(b);
    norvo2::MovieByteStream s(shared);
    // Skips the eight-byte header, whose last four bytes are the length. The frame rectangle is
    // packed in bits and varies in size, so it has to be read to find its end; two 16-bit fields
    // follow it.
    s.bytes().setPosition(8);
    s.consumeRect();
    s.readUI16();
    s.readUI16();
    return s.bytes().position();
}

TEST_F(UILoaderTest, MalformedPackagesFailAndNeverReadOutOfBounds) {
    UILoader::sharedAssetUrlConverter().install(
        qrxtest::wiringKey(), [](const std::string& name) { return name == "ShareButton.qxa" ? "ok.qxa" : ""; });
    // Several cases below are cut or patched from this package, so it must itself pass at the end;
    // otherwise their refusal would prove nothing.
    const Bytes good = package(true).write(false);
    const size_t rec = firstRecord(good);
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        Bytes b = good;
        for (size_t i = 0; i < with.size(); ++i) b[at + i] = with[i];
        return b;
    };
    // A zlib stream of 64 MB of zeros: far past the cap once inflated.
    Bytes bomb = {'C', 'Q', 'X', 1, 0, 0, 0, 0};
    {
        std::vector<unsigned char> zeros(UILoader::MAX_INFLATED + 1024, 0);
        // compressBound gives the worst-case size for the buffer; compress2 then replaces cap with
        // the size it used, and resize drops the unused tail.
        uLongf cap = compressBound(static_cast<uLong>(zeros.size()));
        Bytes z(cap);
        compress2(z.data(), &cap, zeros.data(), static_cast<uLong>(zeros.size()), 9);
        z.resize(cap);
        bomb.insert(bomb.end(), z.begin(), z.end());
    }
    Bytes refused = package(false).write(false);
    {
        auto p = package(true);
        p.imports[0].url = "Elsewhere.qxa";
        refused = p.write(false);
    }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A record header holds the type above its low six bits and the length in them; 63 means a
    // 32-bit length follows. At rec, 0xFFFFFFFF reads as -1 and 0x7F000000 as 2130706432. In the
    // import text case 0x11C3 is 71 * 64 + 3, so the record is exactly a, b, c, with no zero to
    // end the text.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 8)},
        {"unknown signature", patched(0, {'Z'})},
        {"foreign signature", patched(1, {'W', 'S'})},
        {"cut before the end record", Bytes(good.begin(), good.end() - 2)},
        {"negative long length", patched(rec, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"length past the end", patched(rec, {0x3F, 0x00, 0x00, 0x00, 0x00, 0x7F})},
        {"import text without its zero",
         Bytes{'F', 'Q', 'X', 1, 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0xC3, 0x11, 'a', 'b', 'c'}},
        {"compressed garbage", Bytes{'C', 'Q', 'X', 1, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
        {"zlib bomb", bomb},
        {"import of an unknown package", refused},
    };
    for (const auto& c : cases) EXPECT_FALSE(rewrite(c.bytes)) << c.name;
    EXPECT_TRUE(rewrite(good));
}

TEST(MovieByteStream, PrimitivesAndBoundedReads) {
    norvo2::MovieByteStream w;
    w.writeUI16(0xBEEF);
    w.writeSI32(-2);
    w.writeString("ab");
    // Seven bits a byte, lowest group first, with the top bit set while more bytes follow: the 1
    // in the third byte counts 1 << 14.
    for (uint8_t b : {0x80, 0x80, 0x01}) w.writeUI8(b);  // encoded 16384
    w.writeUI8(0x48);                                    // rect: n = 9, 33 bits, 4 more bytes
    for (int i = 0; i < 4; ++i) w.writeUI8(0);
    w.writeUI8(0xC4);  // colour transform: both groups, n = 1: 6 bits, 1 more byte
    w.writeUI8(0);
    auto buf = w.buffer();
    norvo2::MovieByteStream r(buf);
    EXPECT_EQ(r.readUI16(), 0xBEEF);
    EXPECT_EQ(r.readSI32(), -2);
    EXPECT_EQ(r.readString(), "ab");
    EXPECT_EQ(r.readEncodedU32(), 16384u);
    r.consumeRect();
    r.consumeCXFORMWITHALPHA();
    EXPECT_EQ(r.bytes().bytesAvailable(), 0u);
    EXPECT_THROW(r.readUI8(), platform::EOFError);
    EXPECT_THROW(r.readString(), platform::EOFError);
    // The last two bytes are 0xC4 and 0. Read as a rectangle, the top five bits of 0xC4 give 24
    // bits a field, so it needs 5 + 4 * 24 = 101 bits, or 13 bytes, where 2 are left. The failed
    // read must leave the position where it was.
    r.bytes().setPosition(buf->length() - 2);
    EXPECT_THROW(r.consumeRect(), platform::EOFError);  // a wide rectangle past the end
    EXPECT_EQ(r.bytes().position(), buf->length() - 2);
}

}  // namespace
