/*
 * Checks the package format from both sides: what ArtPackage writes must parse back with the same
 * values, plain or compressed, and damaged bytes must give an error. Most tests write the package
 * from sample(), patch a few bytes and parse the result. Offsets inside the symbol records are
 * found by searching for a known run of bytes and counting from there, so they depend on the order
 * and width of the written fields. The last test wraps JSON bodies in framing made by hand, which
 * parse accepts as well.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/art/ArtPackage.h"

using namespace platform;

namespace {

// Holds an import, a symbol with two frames and labels, a text child and a bitmap. Other tests
// count on these numbers, such as one symbol, two frames and two children in the first frame.
ArtPackage sample() {
    ArtPackage p;
    p.frameWidth = 800;
    p.frameHeight = 480;
    p.frameRate = 30;
    p.imports.push_back({"shared_fonts.qxa", {{1, "SharedRim"}, {2, "NumberFont"}}});
    ArtPackage::Symbol s;
    s.name = "Dialog";
    s.className = "TestDialog";
    s.kind = "movieclip";
    ArtPackage::Child rim;
    // No symbol of this package has that name; the reference is good because the import above
    // lists it.
    rim.symbol = "SharedRim";
    rim.name = "rim";
    rim.id = 1;
    ArtPackage::Child title;
    title.kind = ArtPackage::ChildKind::Text;
    title.name = "title";
    title.id = 2;
    title.text = "Hello";
    title.format.size = 18.0;
    s.frames = {{rim, title}, {title}};
    s.labels = {{"open", 1}, {"close", 2}};
    p.symbols.push_back(s);
    p.bitmaps["icon"] = {1, 2, 3};
    return p;
}

// Takes the bytes by value and returns a patched copy, so callers can reuse the original. The
// value goes in lowest byte first: 100 becomes 100, 0, 0, 0. There is no range check, so at + 3
// must lie inside b.
std::vector<unsigned char> withU32(std::vector<unsigned char> b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    return b;
}

TEST(ArtPackageTest, WriteThenParseKeepsEverythingInBothForms) {
    ArtPackage p = sample();
    for (bool compress : {false, true}) {
        auto bytes = p.write(compress);
        EXPECT_EQ(bytes[0], compress ? 'C' : 'F');
        EXPECT_EQ(bytes[1], 'Q');
        EXPECT_EQ(bytes[2], 'X');
        auto r = ArtPackage::parse(bytes);
        ASSERT_TRUE(r.ok()) << r.error().message;
        // q refers into r, so r has to stay alive for all the checks below.
        const ArtPackage& q = r.value();
        EXPECT_DOUBLE_EQ(q.frameWidth, 800);
        EXPECT_DOUBLE_EQ(q.frameHeight, 480);
        EXPECT_DOUBLE_EQ(q.frameRate, 30);
        ASSERT_EQ(q.imports.size(), 1u);
        EXPECT_EQ(q.imports[0].url, "shared_fonts.qxa");
        EXPECT_EQ(q.imports[0].symbols[1], (std::pair<uint16_t, std::string>(2, "NumberFont")));
        const auto* s = q.findSymbol("Dialog");
        ASSERT_NE(s, nullptr);
        // Compares pointers: both lookups must lead to the same symbol, not to two equal ones.
        EXPECT_EQ(q.findByClass("TestDialog"), s);
        ASSERT_EQ(s->frames.size(), 2u);
        EXPECT_EQ(s->frames[0][1].text, "Hello");
        EXPECT_EQ(s->frames[0][1].format.size.value(), 18);
        EXPECT_EQ(s->labels[1], (std::pair<std::string, int>("close", 2)));
        EXPECT_EQ(q.bitmaps.at("icon"), (std::vector<unsigned char>{1, 2, 3}));
    }
}

TEST(ArtPackageTest, UncompressedLengthFieldCoversTheWholeFile) {
    auto bytes = sample().write(false);
    // Bytes are promoted to int before shifting, and a top byte of 0x80 or more shifted by 24
    // would reach the sign bit, hence the cast on the last one.
    uint32_t len = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (uint32_t(bytes[7]) << 24);
    EXPECT_EQ(len, bytes.size());
    // Bytes after the end record are ignored once the length says so.
    auto extra = bytes;
    extra.insert(extra.end(), {9, 9, 9});
    extra = withU32(extra, 4, static_cast<uint32_t>(extra.size()));
    EXPECT_TRUE(ArtPackage::parse(extra).ok());
}

TEST(ArtPackageTest, RefusesMalformedFraming) {
    auto good = sample().write(false);
    auto goodZ = sample().write(true);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Six bytes end in the middle of the length field, which takes bytes 4 to 7.
    cases.push_back({"short header", {'F', 'Q', 'X', 1, 8, 0}});
    auto sig = good;
    sig[1] = 'W';
    cases.push_back({"foreign signature", sig});
    cases.push_back({"length too large", withU32(good, 4, static_cast<uint32_t>(good.size() + 1))});
    // Close to 2^32, so a reader that added a small offset to it in 32 bits would wrap round to a
    // small number.
    cases.push_back({"huge length", withU32(good, 4, 0xFFFFFFF0u)});
    // The length field keeps its old value and now claims one byte more than is there.
    cases.push_back({"truncated", std::vector<unsigned char>(good.begin(), good.end() - 1)});
    auto noEnd = std::vector<unsigned char>(good.begin(), good.end() - 2);  // drop the end record
    // The length is corrected to the shorter size, so the lack of the end record is the one thing
    // left to refuse.
    cases.push_back({"no end record", withU32(noEnd, 4, static_cast<uint32_t>(noEnd.size()))});
    auto zcut = std::vector<unsigned char>(goodZ.begin(), goodZ.end() - 4);
    cases.push_back({"truncated zlib", zcut});
    cases.push_back({"zlib length mismatch", withU32(goodZ, 4, 100)});
    auto zjunk = goodZ;
    // Byte 9 lies just past the signature and the length field, so these still read well and the
    // failure has to come from the packed data.
    zjunk[9] ^= 0xFF;
    cases.push_back({"corrupt zlib", zjunk});
    for (auto& c : cases) {
        auto r = ArtPackage::parse(c.bytes);
        EXPECT_FALSE(r.ok()) << c.what;
    }
}

/// Where `what`'s bytes first stand in `b` (asserted present by the caller).
size_t offsetOf(const std::vector<unsigned char>& b, const std::vector<unsigned char>& what) {
    // For an absent run std::search returns b.end(), so the result equals b.size(); that is why
    // callers assert that it is less.
    return static_cast<size_t>(std::search(b.begin(), b.end(), what.begin(), what.end()) - b.begin());
}

// Lowest byte first, the order in which the package stores its numbers, so the result can be
// searched for and copied in directly.
std::vector<unsigned char> bytesOf(uint64_t v) {
    std::vector<unsigned char> out(8);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
    return out;
}

uint64_t bitsOf(double v) {
    uint64_t b;
    // Copies the representation, which keeps the sign of zero and the payload of a NaN; a numeric
    // cast would convert the value.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A number of the symbol records is read bit for bit; one that is not finite
// refuses the package.
TEST(ArtPackageTest, NumbersReadBitForBitAndOnlyFiniteOnes) {
    ArtPackage p = sample();
    // An unusual number, so that the search for its eight bytes doesn't stop at some other field.
    p.symbols[0].frames[0][1].format.size = 1234.5678;
    const auto good = p.write(false);
    const size_t at = offsetOf(good, bytesOf(bitsOf(1234.5678)));
    ASSERT_LT(at, good.size());
    struct Case {
        uint64_t bits;
        bool ok;
    };
    // A double whose exponent bits are all set is infinite or NaN. 0x7FEFFFFFFFFFFFFF is therefore
    // the last positive pattern accepted, and the next one, 0x7FF0000000000000, is the first
    // refused; the sign bit makes no difference.
    for (const Case& c :
         {Case{bitsOf(-0.0), true}, Case{1, true} /* the smallest subnormal */,
          Case{0x7FEFFFFFFFFFFFFFull, true} /* the largest */, Case{0xFFEFFFFFFFFFFFFFull, true},
          Case{0x7FF0000000000000ull, false}, Case{0xFFF0000000000000ull, false}, Case{0x7FF8000000000000ull, false},
          Case{0x7FF0000000000001ull, false}, Case{0xFFFFFFFFFFFFFFFFull, false}}) {
        auto bytes = good;
        const auto v = bytesOf(c.bits);
        std::copy(v.begin(), v.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        auto r = ArtPackage::parse(bytes);
        ASSERT_EQ(r.ok(), c.ok) << std::hex << c.bits;
        if (c.ok) {
            // Compares bits because -0.0 == 0.0 holds for doubles and would hide a lost sign.
            EXPECT_EQ(bitsOf(*r.value().findSymbol("Dialog")->frames[0][1].format.size), c.bits) << std::hex << c.bits;
        }
    }
}

// Counts in the symbol records are believed only as far as the bytes that
// follow could hold: a huge one fails the parse, it does not ask for memory.
TEST(ArtPackageTest, HugeCountsInSymbolRecordsAreRefused) {
    const auto good = sample().write(false);
    const std::string_view name = "TestDialog";
    const size_t cls = offsetOf(good, std::vector<unsigned char>(name.begin(), name.end()));
    ASSERT_LT(cls, good.size());
    // The class name, the kind, no graphics, the frame count, the first frame's children.
    const size_t frames = cls + name.size() + 1 + 4, children = frames + 4;
    // The symbol count stands before the symbol's name ("Dialog", 6 bytes, and its length).
    const size_t symbols = cls - 4 - 6 - 4 - 4;
    auto u32At = [&](size_t at) {
        return uint32_t(good[at]) | uint32_t(good[at + 1]) << 8 | uint32_t(good[at + 2]) << 16 |
               uint32_t(good[at + 3]) << 24;
    };
    // These three checks confirm the offsets before anything is patched. If the record layout
    // changes, the test stops here instead of overwriting some other field.
    ASSERT_EQ(u32At(symbols), 1u);
    ASSERT_EQ(u32At(frames), 2u);
    ASSERT_EQ(u32At(children), 2u);
    for (size_t field : {symbols, children}) {
        auto r = ArtPackage::parse(withU32(good, field, 0xFFFFFFFFu));
        EXPECT_FALSE(r.ok()) << field;
    }
    // Each frame needs at least the 4 bytes of its child count, so 65536 frames would take 262144
    // bytes, far more than follow here.
    EXPECT_FALSE(ArtPackage::parse(withU32(good, frames, 65536)).ok());
}

/// Builds a package by hand around a JSON body.
std::vector<unsigned char> withBody(const std::string& body) {
    // The four bytes after the 1 are the length, left at zero until the total size is known and
    // filled in on return.
    std::vector<unsigned char> b = {'F', 'Q',  'X',  1,    0, 0, 0,
                                    0,   0x00, 0x00, 0x18, 1, 0};  // empty rect, 24 fps, 1 frame
    auto rec = [&](uint16_t type, const std::vector<unsigned char>& data) {
        // The type takes the upper ten bits and the lower six are all set, after which a 32-bit
        // size follows. Type 1000 gives 64000 + 63 = 0xFA3F, written as 3F FA.
        uint16_t w = uint16_t(type << 6) | 63;
        b.push_back(w & 0xFF);
        b.push_back(w >> 8);
        uint32_t n = static_cast<uint32_t>(data.size());
        for (int i = 0; i < 4; ++i) b.push_back((n >> (8 * i)) & 0xFF);
        b.insert(b.end(), data.begin(), data.end());
    };
    rec(1000, std::vector<unsigned char>(body.begin(), body.end()));
    // Two zero bytes form the end record, without which parse refuses the package.
    b.push_back(0);
    b.push_back(0);
    return withU32(b, 4, static_cast<uint32_t>(b.size()));
}

TEST(ArtPackageTest, RefusesBadBodies) {
    // The control case: the same framing around a good body is accepted, so the failures below are
    // due to the bodies and not to the framing.
    ASSERT_TRUE(ArtPackage::parse(withBody(R"({"symbols":[{"name":"A"}]})")).ok());
    const char* bad[] = {
        "not json",
        R"([1,2])",
        R"({"symbols":[{"kind":"sprite"}]})",                                         // no name
        R"({"symbols":[{"name":"A","kind":"button"}]})",                              // unknown kind
        R"({"symbols":[{"name":"A","children":[{"kind":"symbol","symbol":"B"}]}]})",  // undefined reference
        R"({"symbols":[{"name":"A","children":[{"kind":"shape","x":"10"}]}]})",       // wrong type
        R"({"symbols":[{"name":"A","graphics":[{"op":"rect","args":[1,2]}]}]})",      // too few args
        R"({"symbols":[{"name":"A","graphics":[{"op":"exec"}]}]})",                   // unknown op
        R"({"symbols":[{"name":"A","labels":[{"name":"x","frame":5}]}]})",            // label past the frames
        R"({"symbols":[{"name":"A","children":[{"kind":"text","format":{"color":"#zz"}}]}]})",
    };
    for (const char* b : bad) EXPECT_FALSE(ArtPackage::parse(withBody(b)).ok()) << b;
}

}  // namespace
