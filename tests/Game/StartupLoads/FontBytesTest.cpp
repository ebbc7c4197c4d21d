// Font files are read once and not copied on their way to the face: a
// package's font face reads the parsed package's bytes in place, and one
// device font file serves every name and style it is registered for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Display/DialogArtSetup.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Singleton.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/io/File.h"

using platform::Font;

namespace {

struct FontBytesTest : ::testing::Test {
    ~FontBytesTest() override { platform::ProcessState::resetAll(); }
};

std::vector<unsigned char> packageWithFont(const std::string& name) {
    platform::ArtPackage p;
    p.frameWidth = 10;
    p.frameHeight = 10;
    platform::ArtPackage::FontData f;
    f.name = name;
    f.className = name + "Class";
    auto file = platform::readFileBytes(std::string(QRX_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
    EXPECT_TRUE(file.ok());
    if (file.ok()) f.bytes = std::move(file).value();
    p.fonts.push_back(std::move(f));
    return p.write(false);
}

}  // namespace

// The face outlives the package it was read from: unloaded, and with every
// other copy of its bytes gone, it still draws (the sanitizer run reads freed
// memory here if the face lost its bytes).
TEST_F(FontBytesTest, APackagesFaceKeepsItsBytesAfterThePackageIsUnloaded) {
    {
        auto bytes = packageWithFont("Packed");
        ASSERT_TRUE(platform::ArtLibrary::getInstance().load("assets/packed.qxa", bytes).ok());
    }
    platform::ArtLibrary::getInstance().unload("assets/packed.qxa");
    auto face = Font::face("PackedClass", false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->familyName(), "DejaVu Sans");
    const auto& g = face->glyph('W', 24);
    EXPECT_GT(g.width, 10);
    int inked = 0;
    for (auto c : g.coverage) inked += c > 128;
    EXPECT_GT(inked, 20);
}

// Start-up's device fonts: each of the three files is one face, whatever
// name or style asks for it, and each draws its own family.
TEST_F(FontBytesTest, EachDeviceFontFileIsOneFaceForEveryNameAndStyle) {
    qrx::DialogArtSetup::installFonts("en_US");
    auto sansBold = Font::face("HC", false, false);
    ASSERT_NE(sansBold, nullptr);
    EXPECT_EQ(Font::face("HC", true, false), sansBold);
    EXPECT_EQ(Font::face("BB", true, false), sansBold);
    auto serifBold = Font::face("FB", false, false);
    ASSERT_NE(serifBold, nullptr);
    EXPECT_EQ(Font::face("FB", true, false), serifBold);
    auto sans = Font::face("BB", false, false);
    ASSERT_NE(sans, nullptr);
    EXPECT_NE(sans, sansBold);
    EXPECT_EQ(sansBold->familyName(), "DejaVu Sans");
    EXPECT_EQ(serifBold->familyName(), "DejaVu Serif");
    EXPECT_EQ(sans->familyName(), "DejaVu Sans");
    // Bold and regular sans differ in their strokes.
    EXPECT_GT(sansBold->advance('m', 20), sans->advance('m', 20));
}

// Parsed in place, a package's font records point into the bytes it was read
// from (no copy) and keep them alive: the package outlives its last other
// holder and still writes and draws the same font.
TEST_F(FontBytesTest, FontRecordsParsedInPlaceKeepTheirBytes) {
    auto written = packageWithFont("InPlace");
    auto shared = platform::SharedBytes::of(std::string(written.begin(), written.end()));
    const auto* start = shared.data();
    auto parsed = platform::ArtPackage::parseShared(shared);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    ASSERT_EQ(parsed->fonts.size(), 1u);
    const auto file = parsed->fonts[0].file();
    EXPECT_TRUE(parsed->fonts[0].bytes.empty()) << "copied";
    EXPECT_GE(file.data(), start);
    EXPECT_LE(file.data() + file.size(), start + shared.size());
    shared = {};
    auto pkg = std::make_shared<const platform::ArtPackage>(std::move(parsed).value());
    EXPECT_EQ(pkg->write(false), written);
    ASSERT_TRUE(Font::registerFontData("InPlace", pkg->fonts[0].file(), pkg));
    auto face = Font::face("InPlace", false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->glyph('W', 24).width, 10);
    // A compressed package has no bytes to point into: its fonts are copied out.
    auto packed = platform::ArtPackage::parse(written);
    ASSERT_TRUE(packed.ok());
    auto z = packed->write(true);
    auto fromZ = platform::ArtPackage::parseShared(platform::SharedBytes::of(std::string(z.begin(), z.end())));
    ASSERT_TRUE(fromZ.ok());
    EXPECT_EQ(fromZ->fonts[0].bytes.size(), fromZ->fonts[0].file().size());
    EXPECT_EQ(fromZ->fonts[0].shared.owner(), nullptr);
}
