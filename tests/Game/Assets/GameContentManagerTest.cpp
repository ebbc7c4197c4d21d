/*
 * Checks how the content manager answers lookups from two sources: blob settings taken from the
 * loaded game configuration, and a JSON document fetched over HTTP. The fixture loads the
 * configuration text before each test, so the first test can ask for blobs from a manager created
 * without a URL. The second creates its manager with a URL on the loopback server, waits for the
 * completion event, and then reads typed settings, module shortcuts and stored values.
 */
#include "Game/Managers/GameContentManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../Engine/Assets/AssetTestSupport.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "config/GameConfig.h"
#include "platform/core/ProgrammingError.h"
#include "support/LoopbackServer.h"

using engine::BlobContent;
using qrx::GameContentManager;

namespace {

const char* CONFIG = R"(<Config><BasicConfig name="BlobSettings">
  <Property key="user">
    <Property key="name" value="user"/>
    <Property key="clientRoot" value="UserData"/>
    <Property key="clientInit" value="InitializeUserBlob"/>
  </Property>
  <Property key="guild">
    <Property key="name" value="guild"/>
    <Property key="clientRoot" value="GuildData"/>
  </Property>
</BasicConfig></Config>)";

class GameContentManagerTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    void SetUp() override { qrx::GameConfig().loadConfigWithText(CONFIG); }
    qrxtest::LoopbackServer server;
};

TEST_F(GameContentManagerTest, BlobsComeFromTheConfigurationWithoutADocument) {
    auto m = engine::ContentManager::create<GameContentManager>();
    m->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
    ASSERT_TRUE(m->isLoaded());

    // Module and key decide a blob lookup: the third path element changes nothing, and the
    // "@@blobs@user" string further down reaches the same settings.
    auto user = m->get({"blobs", "user", "ignored"}).objectAs<BlobContent>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name(), "user");
    EXPECT_EQ(user->clientRoot(), "UserData");
    EXPECT_EQ(user->clientInit(), "InitializeUserBlob");
    EXPECT_EQ(m->getAny("@@blobs@user").objectAs<BlobContent>()->clientRoot(), "UserData");
    EXPECT_FALSE(m->get({"blobs", "nosuch"}));
    // "blobs" alone is the engine's lookup, which has no document.
    EXPECT_FALSE(m->get({"blobs"}));
    // The module as a whole comes back as a table even though the bare path finds nothing; its two
    // entries are user and guild.
    auto all = m->getModuleContents("blobs").table();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<BlobContent>(all->at("guild"))->clientRoot(), "GuildData");

    EXPECT_FALSE(m->getLevels());
    EXPECT_FALSE(m->getGameMap());
    EXPECT_FALSE(m->getLocales());
    EXPECT_EQ(m->getInt("anything", 7), 7);
    // Nothing to store into without a document.
    EXPECT_FALSE(m->setAny("levels", "levels", nlohmann::ordered_json(1)));
}

TEST_F(GameContentManagerTest, TypedAccessorsReadTheSettingsModule) {
    server.reply("GET", "/game.json", 200, R"({
        "settings": {"game": {"width": "12px", "height": 20.7, "zero": 0, "off": false, "blank": "",
                              "title": "Dig", "ratio": "1.25", "word": "abc", "huge": 1e300, "low": -3e9}},
        "levels": {"levels": [1, 2], "repLevels": [3]},
        "game_map": {"game": {"rows": 9}},
        "locales": {"en_US": "English"}})");
    int events = 0;
    auto m = engine::ContentManager::create<GameContentManager>(server.url("/game.json"));
    m->addEventListener(GameContentManager::INIT_COMPLETE, [&](platform::Event&) { ++events; });
    // Must come before the pumping: until the document has arrived, a typed read throws instead of
    // giving its fallback.
    EXPECT_THROW(m->getInt("width"), platform::ProgrammingError);
    ASSERT_TRUE(pumpUntil([&] { return events == 1; }));

    struct IntCase {
        const char* key;
        int fallback;
        int expected;
    };
    // Leading digits of a string count, so "12px" gives 12, while "abc" gives 0 and not its
    // fallback 9; 20.7 is cut to 20. Zero, false, the blank string and a missing key all give the
    // fallback.
    for (const IntCase& c :
         {IntCase{"width", 0, 12}, IntCase{"height", 0, 20}, IntCase{"zero", 5, 5}, IntCase{"off", 4, 4},
          IntCase{"blank", 3, 3}, IntCase{"word", 9, 0}, IntCase{"missing", 2, 2},
          // A number that fits no int is no value: the fallback.
          IntCase{"huge", 6, 6}, IntCase{"low", 8, 8}})
        EXPECT_EQ(m->getInt(c.key, c.fallback), c.expected) << c.key;
    EXPECT_EQ(m->getString("title"), "Dig");
    EXPECT_EQ(m->getString("zero", "none"), "none");
    EXPECT_DOUBLE_EQ(m->getNumber("ratio"), 1.25);
    EXPECT_DOUBLE_EQ(m->getNumber("height"), 20.7);
    // Unlike getInt, getNumber takes no leading digits: "12px" gives NaN, while "1.25" converts as
    // a whole.
    EXPECT_TRUE(std::isnan(m->getNumber("width")));
    EXPECT_DOUBLE_EQ(m->getNumber("missing", 0.5), 0.5);

    EXPECT_EQ(*m->getLevels().json(), nlohmann::ordered_json::parse("[1,2]"));
    EXPECT_EQ(*m->getRepLevels().json(), nlohmann::ordered_json::parse("[3]"));
    // The map shortcut goes one level deeper, into "game" within "game_map", whereas the locales
    // shortcut gives the whole module.
    EXPECT_EQ((*m->getGameMap().json())["rows"], 9);
    EXPECT_EQ((*m->getLocales().json())["en_US"], "English");

    EXPECT_TRUE(m->setAny("levels", "extra", nlohmann::ordered_json("x")));
    EXPECT_EQ(*m->get({"levels", "extra"}).json(), "x");
    // A new key is accepted in a module the document has, but a module it lacks is not created.
    EXPECT_FALSE(m->setAny("nomodule", "a", nlohmann::ordered_json(1)));
}

}  // namespace
