// The atlas sheets the art tools write: every sprite apart and inside its
// sheet, little empty space left (start-up inflates every pixel), and every
// packaged picture decoding to the pixels libpng's own reader gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../../../tools/arttool/AtlasPacking.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/PngCodec.h"
#include "shell/AppLauncher.h"

namespace fs = std::filesystem;
using arttool::SheetLayout;
using arttool::SpriteSize;

namespace {

// Starts the search at the running executable, through Linux's /proc link, so the result does not
// depend on the directory the tests are started from.
fs::path packageRoot() { return qrx::AppLauncher::findPackageNear(fs::read_symlink("/proc/self/exe").string()); }

// A file that cannot be opened gives an empty string, not an error; the callers notice when the
// decoding of it fails.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Region {
    int x, y, width, height;
};
// The load is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value. After a failed load the walk over the empty document finds no nodes and the list comes
// back empty.
std::vector<Region> regionsOf(const fs::path& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    std::vector<Region> out;
    for (auto st : doc.child("TextureAtlas").children("SubTexture"))
        out.push_back({st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("width").as_int(),
                       st.attribute("height").as_int()});
    return out;
}

/// Every region inside the sheet with a pixel of clear space around it.
void expectApartAndInside(const std::vector<Region>& r, int width, int height, const std::string& what) {
    for (size_t i = 0; i < r.size(); ++i) {
        // The clear pixel is needed on all four edges. A sprite 2046 wide at x = 1 just fits a
        // 2048 sheet, as 1 + 2046 + 1 = 2048.
        EXPECT_TRUE(r[i].x >= 1 && r[i].y >= 1 && r[i].x + r[i].width + 1 <= width &&
                    r[i].y + r[i].height + 1 <= height)
            << what << ": sprite " << i << " outside the sheet";
        for (size_t j = i + 1; j < r.size(); ++j) {
            // A gap along one axis is enough. A sprite at x = 1 with width 10 covers columns 1 to
            // 10, so a neighbour on its right may start at 12, leaving column 11 clear.
            const bool apart = r[i].x + r[i].width + 1 <= r[j].x || r[j].x + r[j].width + 1 <= r[i].x ||
                               r[i].y + r[i].height + 1 <= r[j].y || r[j].y + r[j].height + 1 <= r[i].y;
            EXPECT_TRUE(apart) << what << ": sprites " << i << " and " << j << " touch";
        }
    }
}

std::vector<fs::path> shippedAtlases() {
    std::vector<fs::path> out;
    const fs::path dir = packageRoot() / "Android/assets/textures";
    // With an error code a missing directory gives an empty walk instead of an exception. The
    // packing test then runs its built-in cases alone, while the test of the shipped sheets fails
    // on the empty list.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".xml" && fs::exists(fs::path(e.path()).replace_extension(".png")))
            out.push_back(e.path());
    return out;
}

}  // namespace

TEST(AtlasPacking, EverySpriteLiesApartAndInsideItsSheet) {
    struct Case {
        const char* name;
        std::vector<SpriteSize> sizes;
    };
    std::vector<Case> cases = {
        {"one", {{10, 20}}},
        {"equal tiles", std::vector<SpriteSize>(40, SpriteSize{30, 30})},
        {"tall and flat", {{5, 300}, {400, 4}, {1, 1}, {200, 200}, {3, 3}, {400, 4}, {60, 61}}},
        {"as wide as the sheet may be", {{2046, 10}, {10, 10}}},
    };
    // The shipped sheets supply realistic size mixes: their sprites' sizes are packed afresh and
    // the positions in the XML are ignored.
    for (const fs::path& xml : shippedAtlases()) {
        Case c{"shipped", {}};
        for (const Region& r : regionsOf(xml)) c.sizes.push_back({r.width, r.height});
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const SheetLayout l = arttool::packSprites(c.sizes);
        // Must stop here on a mismatch, since the positions are indexed by the sprites' own order
        // below.
        ASSERT_EQ(l.at.size(), c.sizes.size()) << c.name;
        EXPECT_LE(l.width, 2048) << c.name;
        EXPECT_LE(l.height, 2048) << c.name;
        std::vector<Region> placed;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            placed.push_back({l.at[i].x, l.at[i].y, c.sizes[i].width, c.sizes[i].height});
        expectApartAndInside(placed, l.width, l.height, c.name);
        // The same sprites, the same sheet.
        const SheetLayout again = arttool::packSprites(c.sizes);
        EXPECT_EQ(again.width, l.width) << c.name;
        EXPECT_EQ(again.height, l.height) << c.name;
    }
}

TEST(AtlasPacking, ShippedSheetsHoldTheirSpritesWithLittleEmptySpace) {
    const auto atlases = shippedAtlases();
    ASSERT_FALSE(atlases.empty()) << "no packaged atlases under " << packageRoot();
    for (const fs::path& xml : atlases) {
        const std::string png = readAll(fs::path(xml).replace_extension(".png"));
        auto image = platform::gpu::decodePng(png);
        ASSERT_TRUE(image.ok()) << xml;
        const auto regions = regionsOf(xml);
        expectApartAndInside(regions, image->width, image->height, xml.filename().string());
        double used = 0;
        for (const Region& r : regions) used += double(r.width) * r.height;
        // Rows of the tallest first left a quarter of the bigger sheets empty.
        if (regions.size() > 1) {
            // The clear pixels around sprites count as empty too. On a 1024 by 1024 sheet 0.85
            // means at least 891,290 sprite pixels. A sheet with one sprite is exempt.
            EXPECT_GE(used / (double(image->width) * image->height), 0.85)
                << xml.filename() << " keeps too much empty space";
        }
    }
}

TEST(AtlasPacking, EveryPackagedPictureDecodesToThePixelsLibpngReads) {
    int pictures = 0;
    for (auto& e : fs::recursive_directory_iterator(packageRoot())) {
        if (e.path().extension() != ".png") continue;
        const std::string bytes = readAll(e.path());
        auto reference = platform::gpu::decodePng(bytes);
        ASSERT_TRUE(reference.ok()) << e.path();
        const std::vector<unsigned char> raw(bytes.begin(), bytes.end());
        // The second decoding of the same bytes, through the reader for packaged images, to be
        // compared with the libpng result above.
        auto ours =
            platform::BitmapData::decode(raw, platform::BitmapData::MAX_DECODE_SIDE, platform::ImageOrigin::Package);
        ASSERT_TRUE(ours.ok()) << e.path();
        const platform::BitmapData& b = *ours.value();
        ASSERT_EQ(b.width(), reference->width) << e.path();
        ASSERT_EQ(b.height(), reference->height) << e.path();
        // The length comes from the reference, so the size checks above must pass first; otherwise
        // the copy could run beyond the decoded pixels.
        const std::vector<uint32_t> got(b.data(), b.data() + reference->argb.size());
        EXPECT_TRUE(got == reference->argb) << e.path() << " decodes to other pixels";
        ++pictures;
    }
    // Without a minimum count the test would pass on a package in which no picture was found.
    EXPECT_GT(pictures, 10);
}
