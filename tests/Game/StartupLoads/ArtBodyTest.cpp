// The dialog packages store their symbols in binary: every shipped dialog
// description reads back the same through it, packages with the JSON body
// still load, and damaged or out-of-range binary bodies are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/art/ArtPackage.h"
#include "support/FileText.h"

using platform::ArtPackage;

namespace {

namespace fs = std::filesystem;

// Reads four bytes, lowest first; the caller makes sure they are there. The top byte is widened to
// unsigned before the shift, because as an int a value of 128 or more would run into the sign bit.
uint32_t u32At(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

/// A record of an uncompressed package: its type and where it starts (its
/// header) and ends.
struct Record {
    uint16_t type;
    size_t start, end;
};

/// The records of an uncompressed package, in order, up to the end record.
std::vector<Record> records(const std::vector<unsigned char>& b) {
    std::vector<Record> out;
    // The first record follows 8 header bytes, the rectangle, and 4 bytes of rate and count. The
    // rectangle is a 5-bit width and four fields of that width, rounded up to whole bytes. With
    // b[8] = 0x78 the width is 15, so 65 bits take 9 bytes and the records start at 21.
    size_t at = 8 + (5 + 4 * (b[8] >> 3) + 7) / 8 + 4;
    while (at + 2 <= b.size()) {
        const size_t start = at;
        const uint16_t word = uint16_t(b[at] | (b[at + 1] << 8));
        at += 2;
        // The low six bits hold the length and the upper ten the type. A length of 63 means that
        // the real one follows in four bytes: 0xFAFF is type 1003 with a long length.
        size_t len = word & 0x3F;
        if (len == 63) {
            len = u32At(b, at);
            at += 4;
        }
        at += len;
        // The start includes the record's header, so copying from start to end moves the whole
        // record.
        out.push_back({uint16_t(word >> 6), start, at});
        if (out.back().type == 0) break;
    }
    return out;
}

std::vector<uint16_t> recordTypes(const std::vector<unsigned char>& b) {
    std::vector<uint16_t> types;
    for (const auto& r : records(b)) types.push_back(r.type);
    return types;
}

/// The same package with its symbols as the older JSON body record: every
/// other record is kept, the binary symbols record becomes `json`.
std::vector<unsigned char> withJsonBody(const std::vector<unsigned char>& b, const std::string& json) {
    const auto all = records(b);
    // Everything before the first record is copied as it is. The package must hold at least one
    // record, or front() has nothing to return.
    std::vector<unsigned char> out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(all.front().start));
    for (const auto& r : all) {
        if (r.type != 1003) {
            out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(r.start),
                       b.begin() + static_cast<std::ptrdiff_t>(r.end));
            continue;
        }
        // The long form is used whatever the size, so a short JSON text needs no case of its own.
        const uint16_t body = uint16_t(1000 << 6) | 63;
        out.push_back(body & 0xFF);
        out.push_back(body >> 8);
        for (int i = 0; i < 4; ++i) out.push_back((json.size() >> (8 * i)) & 0xFF);
        out.insert(out.end(), json.begin(), json.end());
    }
    // Bytes 4 to 7 hold the length of the whole package, which has changed with the new body, so
    // they are written last.
    for (int i = 0; i < 4; ++i) out[4 + i] = (out.size() >> (8 * i)) & 0xFF;
    return out;
}

ArtPackage::Child shapeChild() {
    ArtPackage::Child c;
    c.kind = ArtPackage::ChildKind::Shape;
    return c;
}

// The smallest package around one child: symbol "A" with a single frame. The refusal cases start
// from it, so each differs from a good package in one thing.
ArtPackage oneSymbol(ArtPackage::Child child) {
    ArtPackage p;
    ArtPackage::Symbol s;
    s.name = "A";
    s.frames = {{std::move(child)}};
    p.symbols.push_back(std::move(s));
    return p;
}

}  // namespace

TEST(ArtBody, EveryShippedDialogReadsBackTheSameThroughTheBinaryBody) {
    int seen = 0;
    for (const auto& e : fs::directory_iterator(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().filename().string();
        auto described = ArtPackage::fromDescription(qrxtest::readFile(e.path().string()));
        ASSERT_TRUE(described.ok()) << name << ": " << described.error().message;
        for (bool compress : {false, true}) {
            const auto bytes = described->write(compress);
            auto back = ArtPackage::parse(bytes);
            ASSERT_TRUE(back.ok()) << name << ": " << back.error().message;
            // Packages are compared through their description text, so one comparison covers
            // whatever describe() writes out.
            EXPECT_EQ(back->describe(), described->describe()) << name;
            EXPECT_EQ(back->symbols.size(), described->symbols.size()) << name;
            // The record walk reads plain bytes, so only the uncompressed form can be checked for
            // its record types.
            if (!compress) {
                const auto types = recordTypes(bytes);
                EXPECT_NE(std::find(types.begin(), types.end(), 1003), types.end()) << name;
                EXPECT_EQ(std::find(types.begin(), types.end(), 1000), types.end()) << name << ": JSON written";
            }
        }
        // The same art with the JSON body loads as before.
        auto json = ArtPackage::parse(withJsonBody(described->write(false), described->describe()));
        ASSERT_TRUE(json.ok()) << name << ": " << json.error().message;
        EXPECT_EQ(json->describe(), described->describe()) << name;
        ++seen;
    }
    // Guards against a folder that is empty or has moved, where the loop would pass without
    // checking anything.
    EXPECT_GT(seen, 20);
}

// Every field the binary body carries, at values the JSON body would also take.
TEST(ArtBody, EveryFieldOfEveryKindSurvives) {
    ArtPackage p;
    ArtPackage::Symbol s;
    s.name = "All";
    s.className = "AllClass";
    s.kind = "movieclip";
    s.graphics = {{"beginFill", {}, 0x123456, 0.5, ""}, {"roundRect", {1, 2, 3, 4, 5}, 0, 1, ""}};
    ArtPackage::Child shape;
    shape.kind = ArtPackage::ChildKind::Shape;
    shape.id = 7;
    shape.name = "shape";
    shape.matrix = platform::Matrix(1, 0.25, -0.25, 2, 10.5, -3);
    shape.alpha = 0.75;
    shape.visible = false;
    shape.graphics = {{"beginBitmapFill", {}, 0, 1, "tile"}, {"circle", {1, 1, 9}, 0, 1, ""}};
    ArtPackage::Child bitmap;
    bitmap.kind = ArtPackage::ChildKind::Bitmap;
    bitmap.id = 8;
    bitmap.bitmap = "icon";
    bitmap.smoothing = true;
    ArtPackage::Child text;
    text.kind = ArtPackage::ChildKind::Text;
    text.id = 9;
    // The accented letter takes two bytes in UTF-8, so a length counted in characters would cut
    // the text short.
    text.text = "<b>Hé</b>";
    text.html = true;
    text.width = 120.5;
    text.height = 33;
    text.format.font = "HC";
    text.format.size = 18.5;
    text.format.color = 0xABCDEF;
    text.format.bold = true;
    text.format.italic = false;
    text.format.underline = true;
    text.format.align = "center";
    text.format.leading = 2;
    text.format.letterSpacing = -1;
    text.format.leftMargin = 3;
    text.format.rightMargin = 4;
    text.format.indent = 5;
    text.format.kerning = true;
    text.multiline = true;
    text.wordWrap = true;
    text.embedFonts = true;
    text.selectable = true;
    text.autoSize = "left";
    ArtPackage::Child inner;
    inner.symbol = "Inner";
    inner.id = 10;
    // The empty frame in the middle has to survive as a frame. Labels count frames from 1, so
    // without it "end" at 3 would point past the last one.
    s.frames = {{shape, bitmap}, {}, {text, inner}};
    s.labels = {{"start", 1}, {"end", 3}};
    p.symbols.push_back(s);
    // The child above names this symbol, and a package whose child names an undefined symbol is
    // refused.
    ArtPackage::Symbol innerSym;
    innerSym.name = "Inner";
    innerSym.kind = "shape";
    innerSym.frames = {{}};
    p.symbols.push_back(innerSym);
    auto back = ArtPackage::parse(p.write());
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->describe(), p.describe());
    // Some fields are also read directly, because a value that describe() left out would be
    // missing on both sides of the comparison above.
    const auto& t = back->symbols[0].frames[2][0];
    // The fallbacks differ from the values that were set, so a field that was lost fails here
    // instead of passing as its default.
    EXPECT_EQ(t.format.letterSpacing.value_or(0), -1);
    EXPECT_FALSE(t.format.italic.value_or(true));
    EXPECT_EQ(back->symbols[0].frames[1].size(), 0u);
    EXPECT_DOUBLE_EQ(back->symbols[0].frames[0][0].matrix.b, 0.25);
    EXPECT_FALSE(back->symbols[0].frames[0][0].visible);
}

// What the JSON body refuses, the binary body refuses too; and no cut of a
// package reads as a package.
TEST(ArtBody, BadValuesAndEveryTruncationAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Changes one thing in an otherwise plain shape child, so that the refusal can be put down to
    // that change.
    auto withChild = [](auto change) {
        ArtPackage::Child c;
        c.kind = ArtPackage::ChildKind::Shape;
        change(c);
        return oneSymbol(c);
    };
    struct Case {
        const char* what;
        ArtPackage package;
    };
    std::vector<Case> cases;
    cases.push_back({"a number that is not finite", withChild([&](auto& c) { c.alpha = nan; })});
    cases.push_back({"a matrix that is not finite", withChild([&](auto& c) { c.matrix.tx = INFINITY; })});
    cases.push_back({"an unknown op", withChild([](auto& c) { c.graphics = {{"exec", {}, 0, 1, ""}}; })});
    cases.push_back({"too few args", withChild([](auto& c) { c.graphics = {{"rect", {1, 2}, 0, 1, ""}}; })});
    cases.push_back(
        {"a symbol child without its symbol", withChild([](auto& c) { c.kind = ArtPackage::ChildKind::Symbol; })});
    cases.push_back({"a symbol that is not defined", withChild([](auto& c) {
                         c.kind = ArtPackage::ChildKind::Symbol;
                         c.symbol = "Nowhere";
                     })});
    auto kind = oneSymbol(shapeChild());
    kind.symbols[0].kind = "button";
    cases.push_back({"an unknown symbol kind", kind});
    auto label = oneSymbol(shapeChild());
    // The symbol has one frame, so 2 is the first label position out of range.
    label.symbols[0].labels = {{"late", 2}};
    cases.push_back({"a label past the frames", label});
    auto unnamed = oneSymbol(shapeChild());
    unnamed.symbols[0].name.clear();
    cases.push_back({"a symbol without a name", unnamed});
    // Writing does not stop these values; parse() is where they are refused.
    for (auto& c : cases) EXPECT_FALSE(ArtPackage::parse(c.package.write()).ok()) << c.what;

    ArtPackage::Child text;
    text.kind = ArtPackage::ChildKind::Text;
    text.text = "cut";
    text.format.font = "HC";
    const auto whole = oneSymbol(text).write();
    // The uncut package must load, otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(ArtPackage::parse(whole).ok());
    // The symbols record follows the header, rectangle, rate and count.
    const size_t symbolsAt = 8 + (5 + 4 * (whole[8] >> 3) + 7) / 8 + 4;
    // Exactly one symbols record and the end record, so every cut below falls inside the symbols
    // record.
    ASSERT_EQ(recordTypes(whole), (std::vector<uint16_t>{1003, 0}));
    // The cuts run from one byte into the record's header to one byte short of its end. At size
    // minus 2 the record would be complete, and the added end record would rebuild the good
    // package.
    for (size_t n = symbolsAt + 1; n + 2 < whole.size(); ++n) {
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + n);
        cut.push_back(0);
        cut.push_back(0);  // an end record after the cut
        // The stored length is set to the cut size, so that the refusal has to come from the
        // damaged record and not from a wrong total.
        for (int i = 0; i < 4; ++i) cut[4 + i] = (cut.size() >> (8 * i)) & 0xFF;
        EXPECT_FALSE(ArtPackage::parse(cut).ok()) << "cut at " << n;
    }
}
