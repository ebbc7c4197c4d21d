// The fuzz targets for our own formats start from committed seeds (written by
// tools/fuzzseeds); without valid seeds their short CI runs test next to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Classes/QSCI.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "platform/art/ArtPackage.h"
#include "platform/io/Amf0.h"

namespace fs = std::filesystem;

namespace {

// Pairs each seed's file name, used in failure messages, with its raw bytes. The order is whatever
// the directory gives, so callers must not depend on it.
std::vector<std::pair<std::string, std::string>> seeds(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> out;
    const fs::path dir = fs::path(QRX_SOURCE_DIR) / "fuzz" / "corpus" / target;
    // A missing directory yields an empty list, which the callers' minimum counts then report as a
    // failure; iterating it would throw instead.
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out.emplace_back(e.path().filename().string(),
                         std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return out;
}

}  // namespace

TEST(FuzzSeeds, EachOwnFormatTargetHasSeedsItsReaderTakes) {
    const auto art = seeds("artpackage");
    EXPECT_GE(art.size(), 2u);
    for (const auto& [name, bytes] : art) {
        auto p = platform::ArtPackage::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        // Stops the test here on a failed parse, because the lines below read the value, which
        // exists only on success.
        ASSERT_TRUE(p.ok()) << name << ": " << p.error().message;
        EXPECT_FALSE(p.value().symbols.empty()) << name;
        EXPECT_FALSE(p.value().bitmaps.empty()) << name;
    }

    const auto locale = seeds("localexml");
    EXPECT_GE(locale.size(), 2u);
    for (const auto& [name, text] : locale) {
        auto pkg = QLocalization::StringXMLSerializer().deserializeText(text.data(), text.size());
        ASSERT_TRUE(pkg.ok()) << name << ": " << pkg.error().message;
        ASSERT_FALSE(pkg.value()->bundles.empty()) << name;
        // One string with an opening brace in the first bundle is enough. Without it a seed would
        // parse and still leave the placeholder code untouched by the fuzzer's starting inputs.
        bool placeholder = false;
        for (const auto& [key, s] : pkg.value()->bundles.front()->strings)
            placeholder |= s.find('{') != std::string::npos;
        EXPECT_TRUE(placeholder) << name << ": the placeholder path goes unseeded";
    }

    const auto images = seeds("qsci");
    EXPECT_GE(images.size(), 2u);
    for (const auto& [name, bytes] : images) {
        auto q = engine::QSCI::parse(platform::Bytes(bytes.begin(), bytes.end()));
        ASSERT_TRUE(q.ok()) << name << ": " << q.error().message;
        // Parsing alone does not show that the alpha data inflates, so the seed has to pass this
        // second stage as well.
        EXPECT_TRUE(q->decompressAlpha().ok()) << name;
    }

    // Remoting packets: a call, AMF3 and plain AMF0 replies, a remoting fault.
    const auto packets = seeds("amfpacket");
    // At least three packets are wanted here, against two seeds for the other formats.
    EXPECT_GE(packets.size(), 3u);
    for (const auto& [name, bytes] : packets) {
        auto p = platform::AmfPacket::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(p.ok()) << name << ": " << p.error().message;
        EXPECT_FALSE(p->messages.empty()) << name;
    }
}
