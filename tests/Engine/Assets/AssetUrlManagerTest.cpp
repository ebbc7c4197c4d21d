#include "Engine/Managers/AssetUrlManager.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using engine::AssetUrlManager;

namespace {

class AssetUrlManagerTest : public ::testing::Test, public assettest::AssetFixture {};

TEST_F(AssetUrlManagerTest, IndexedPathsBecomeHashedUrls) {
    auto& m = AssetUrlManager::create("", "http://cdn.example/hashed/",
                                      "0a1f9c:assets/ui/coin.png\nbeef:assets/a:b:c.png\n:assets/nohash.png\n"
                                      "nocolon\n12:\n0000:assets/ui/coin.png.bak\n   \n\n");
    EXPECT_EQ(m.lookUpUrl("assets/ui/coin.png"), "http://cdn.example/hashed/0a1f9c.png");
    // The text between the first two colons; without a dot the "extension" is the whole URL.
    EXPECT_EQ(m.lookUpUrl("assets/a"), "http://cdn.example/hashed/beef.assets/a");
    EXPECT_EQ(m.lookUpUrl("assets/missing.png"), "assets/missing.png");
    EXPECT_EQ(m.lookUpUrl("assets/nohash.png"), "assets/nohash.png");
    EXPECT_TRUE(errors().empty());
}

TEST_F(AssetUrlManagerTest, LaterLineWinsAndTrailingSpaceMakesNoEntry) {
    // The whole text is trimmed, so the last line is "bb:x.png", not "bb:x.png  ".
    auto& m = AssetUrlManager::create("", "h/", "aa:x.png\nbb:x.png  \n\n  ");
    EXPECT_EQ(m.lookUpUrl("x.png"), "h/bb.png");
    EXPECT_EQ(m.lookUpUrl("x.png  "), "x.png  ");
}

TEST_F(AssetUrlManagerTest, ShardsByTheHashsFirstFourHexDigits) {
    struct Case {
        const char* rule;
        std::string want;
    };
    // 00ff = 255; 255 % 4 = 3.
    struct Prefixed {
        const char* prefix;
        Case c;
    };
    for (const Prefixed& p :
         {Prefixed{"http://cdn.example/hashed/", {nullptr, "http://a3.cdn.example/hashed/00ffee.png"}},
          Prefixed{"http://a0.cdn.example/hashed/",
                   {"http://a*.cdn.example", "http://a4.cdn.example/hashed/00ffee.png"}},
          Prefixed{"http://cdn.example/hashed/", {"http://cdn#", "http://cdn4.example/hashed/00ffee.png"}}}) {
        const Case& c = p.c;
        auto& m = AssetUrlManager::create("", p.prefix, "00ffee:p.png");
        if (c.rule)
            m.setAssetDomains(4, std::string(c.rule));
        else
            m.setAssetDomains(4);
        EXPECT_EQ(m.lookUpUrl("p.png"), c.want) << (c.rule ? c.rule : "no rule");
    }
    auto& m = AssetUrlManager::create("", "http://cdn/", "zz12:p.png");  // no hex digit: shard 0
    m.setAssetDomains(3);
    EXPECT_EQ(m.lookUpUrl("p.png"), "http://a0.cdn/zz12.png");
}

TEST_F(AssetUrlManagerTest, NoIndexOrOutsideThePrefixReportsAndPassesThrough) {
    auto& m = AssetUrlManager::create("", "", std::nullopt);
    EXPECT_EQ(m.lookUpUrl("assets/x.png"), "assets/x.png");
    auto& p = AssetUrlManager::create("assets/", "h/", "1:x.png");
    EXPECT_EQ(p.lookUpUrl("assets/x.png"), "h/1.png");
    EXPECT_EQ(p.lookUpUrl("other/x.png"), "other/x.png");
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[0].message,
              "AssetUrlManager not initialized when trying to find asset in index for URL: assets/x.png");
    EXPECT_EQ(errors()[0].type, 0);
    EXPECT_EQ(AssetUrlManager::instance(), &p);  // the second replaced the first
}

}  // namespace
