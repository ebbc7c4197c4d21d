/*
 * Checks how the particle document is parsed into two static tables: the attributes found by gem
 * or effect type, and the list of distinct particle settings. Both depend on the order of sections
 * in the document and on global state, so the fixture resets mode and prefix around each test.
 * Loading from a URL fills the same tables and calls back once even when it fails. The last test
 * covers the records a particle system is built from and needs no fixture.
 */
#include "Game/Classes/ParticleConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../Engine/Assets/AssetTestSupport.h"
#include "Game/Classes/ParticleContent.h"
#include "Game/Classes/ParticleDesignerPS2.h"
#include "config/Global.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

using qrx::Global;
using qrx::ParticleConfig;

namespace {

class ParticleConfigTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    void SetUp() override {
        Global::resetAll();
        Global::gameMode = Global::GAME_MODE_HARDWARE;
    }
    void TearDown() override { Global::resetAll(); }
    // An absent list and an empty one both come out as no names; tests that must tell them apart
    // ask has_value().
    static std::vector<std::string> names(const std::optional<std::vector<qrx::ParticleAttribute>>& l) {
        std::vector<std::string> out;
        if (l)
            for (auto& a : *l) out.push_back(a.name);
        return out;
    }
};

// One particles section stands before the match tables and one after, "A" appears twice, and Evil
// and Abs carry a climbing and an absolute path, so one text covers order, duplicates and refusal.
const char* DOC = R"(<cfg>
  <BasicConfig name="particles"><Property name="Early" textureUrl="e.png" configUrl="e.pex"/></BasicConfig>
  <BasicConfig name="gem_match">
    <Property gemType="Yellow" particle="A,Early"/>
    <Property gemType="Friend" particle="A"/>
    <Property gemType="Nope" particle="A"/>
  </BasicConfig>
  <BasicConfig name="type_match">
    <Property type="DrillDownDust" particle="A,B"/>
    <Property type="Friend" particle="B"/>
    <Property type="StarFallBomb" particle="B,A"/>
  </BasicConfig>
  <BasicConfig name="other"><Property type="X" particle="A"/></BasicConfig>
  <BasicConfig name="particles">
    <Property name="B" textureUrl="b.png" configUrl="b.pex" time="1.5" offsetX="3"/>
    <Property name="A" textureUrl="a.png" configUrl="a.pex" time="0"/>
    <Property name="A" textureUrl="a2.png" configUrl="a2.pex" time="-1"/>
    <Property name="Evil" textureUrl="../../etc/passwd" configUrl="e.pex"/>
    <Property name="Abs" textureUrl="a.png" configUrl="/tmp/x.pex"/>
  </BasicConfig>
</cfg>)";

TEST_F(ParticleConfigTest, TablesFollowDocumentOrder) {
    ASSERT_TRUE(ParticleConfig::parse(DOC));
    // The order comes from the particle records, not from the attribute "A,B": B is read first,
    // then both A records, which gives B, A, A.
    EXPECT_EQ(names(ParticleConfig::getParticlesByType("DrillDownDust")), (std::vector<std::string>{"B", "A", "A"}));
    EXPECT_EQ(names(ParticleConfig::getParticlesByType("Yellow")),
              (std::vector<std::string>{"A", "A"}));  // Early came first
    EXPECT_EQ(names(ParticleConfig::getParticlesByType("Friend")), (std::vector<std::string>{"B"}));  // type_match only
    // The "other" section is not taken for a match table, so its X entry leads to no list.
    EXPECT_FALSE(ParticleConfig::getParticlesByType("X").has_value());
    const auto& s = ParticleConfig::particleSettings();
    // Of the six records, the second A is dropped here as a duplicate, though the type lists keep
    // it, and two are refused, which leaves three.
    ASSERT_EQ(s.size(), 3u);  // Early, B, first A; the unsafe ones refused
    EXPECT_EQ(s[0].name, "Early");
    EXPECT_EQ(s[1].life, 1.5);
    EXPECT_EQ(s[1].offsetX, 3);
    EXPECT_EQ(s[1].offsetY, 0);
    EXPECT_EQ(s[2].url, "a.png");
    // A time of 0 is stored as the largest double, just like a missing time, so the particle has
    // no practical limit.
    EXPECT_EQ(s[2].life, std::numeric_limits<double>::max());
    EXPECT_EQ(s[0].life, std::numeric_limits<double>::max());  // no time at all
    EXPECT_EQ(errors().size(), 2u);                            // the refused names
}

TEST_F(ParticleConfigTest, SoftwareModeAnswersOnlyTheFirstMeteorAndSpawn) {
    ASSERT_TRUE(ParticleConfig::parse(DOC));
    // The mode is switched after parsing, so the cut happens in the lookup: "B,A" gives just B,
    // and DrillDownDust, which had a list in hardware mode, gives none.
    Global::gameMode = Global::GAME_MODE_SOFTWARE;
    EXPECT_EQ(names(ParticleConfig::getParticlesByType("StarFallBomb")), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(ParticleConfig::getParticlesByType("DrillDownDust").has_value());
}

TEST_F(ParticleConfigTest, TestModePrefixesPaths) {
    // Both are set before parse, because the prefix ends up in the stored paths.
    Global::testMode = true;
    Global::particlePrefix = "particles/";
    ASSERT_TRUE(ParticleConfig::parse(DOC));
    EXPECT_EQ(ParticleConfig::particleSettings()[1].url, "particles/b.png");
    EXPECT_EQ(ParticleConfig::particleSettings()[1].pex, "particles/b.pex");
}

TEST_F(ParticleConfigTest, FailedOrBadLoadsStillCallBack) {
    qrxtest::LoopbackServer server;
    server.reply("GET", "/bad.xml", 200, "<cfg><BasicConfig");
    server.reply("GET", "/missing.xml", 404, "");
    for (const std::string path : {"/bad.xml", "/missing.xml"}) {
        SCOPED_TRACE(path);
        // Errors from the earlier turn may still be in the list, so the check is for exactly one
        // more than before.
        const size_t before = errors().size();
        ParticleConfig cfg;
        int calls = 0;
        cfg.loadConfig(server.url(path), [&] { ++calls; });
        ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
        pumpFor(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(errors().size(), before + 1);
    }
    EXPECT_TRUE(ParticleConfig::particleSettings().empty());
}

TEST_F(ParticleConfigTest, ShippedDocumentLoadsAndCoversTheAskedTypes) {
    qrxtest::TempDir dir;
    // The path given to loadConfig below is relative, so the base has to be the source tree.
    platform::NetworkPump::getInstance().setBaseDirectory(QRX_SOURCE_DIR);
    ParticleConfig cfg;
    bool done = false;
    cfg.loadConfig("assets/configs/ParticleConfig.xml", [&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_TRUE(errors().empty());
    // A type fails here both when it is unknown and when its list holds no particle, since names()
    // gives an empty result for either.
    for (const char* t : {"Yellow",
                          "Darkblue",
                          "FireBall",
                          "Super",
                          "DirtLavaStone",
                          "RushModeGreen",
                          "DirtExplode",
                          "RockExplode",
                          "DrillDownDust",
                          "PowerUpTriggerOrange",
                          "PowerUpImpactPurple",
                          "PowerUpSpawn",
                          "PowerUpSpawnYellow",
                          "PowerUpTimeBarIdle",
                          "TimebarSlide",
                          "CurrencyGemGreen",
                          "TimeAward_03",
                          "TimeFly",
                          "StarFallBomb",
                          "RushModeParticle",
                          "RushModeLineBurnBig",
                          "super_kalith_boom",
                          "FriendDrillFlame"})
        EXPECT_FALSE(names(ParticleConfig::getParticlesByType(t)).empty()) << t;
}

TEST(ParticleRecords, SystemsNeedBothDocumentAndTexture) {
    qrx::ParticleDesignerPS2 empty;
    EXPECT_FALSE(empty.hasDefinition());
    EXPECT_EQ(empty.particleName(), "");
    empty.setName("pool");
    EXPECT_EQ(empty.particleName(), "pool");
    const std::string pex = "<particleEmitterConfig><maxParticles value=\"10\"/></particleEmitterConfig>";
    auto tex = platform::gpu::Texture::fromColor(4, 4, 0xFFFFFFFF);
    EXPECT_FALSE(qrx::ParticleDesignerPS2(&pex, nullptr).hasDefinition());
    EXPECT_FALSE(qrx::ParticleDesignerPS2(nullptr, tex).hasDefinition());
    EXPECT_TRUE(qrx::ParticleDesignerPS2(&pex, tex).hasDefinition());
    qrx::ParticleContent c;
    // Definition text without a texture is half a record, so it does not count as complete.
    c.setXml(std::make_shared<std::string>(pex));
    EXPECT_FALSE(c.complete());
}

}  // namespace
