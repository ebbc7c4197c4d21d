#include "Engine/Managers/ContentManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../Assets/AssetTestSupport.h"
#include "Engine/Classes/ContentObject.h"
#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "platform/core/ProgrammingError.h"
#include "support/LoopbackServer.h"

using engine::ContentManager;
using engine::ContentObject;
using engine::ContentTable;
using Json = nlohmann::ordered_json;

namespace {

/// Module "widgets": rejects the item "broken", records its other calls.
class WidgetDeserializer : public engine::IContentDeserializer {
public:
    std::string moduleName() const override { return "widgets"; }
    std::shared_ptr<ContentObject> deserialize(const std::string& id, const Json& data) override {
        if (id == "broken") throw std::runtime_error("no widget here");
        return std::make_shared<ContentObject>(data);
    }
    void postDeserialize(ContentTable& content) override { postSizes.push_back(content.size()); }
    void validate(const ContentTable& content) override {
        validated = content.size();
        // Validation may read other modules through the manager.
        auto v = ContentManager::getInstance()->get({"transactions", "buy", "handler"});
        handlerSeenInValidate = v.json() ? v.json()->get<std::string>() : "";
    }
    std::vector<size_t> postSizes;
    size_t validated = 0;
    std::string handlerSeenInValidate;
};

class ContentManagerTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    void SetUp() override {
        engine::GlobalEngine::setDebugOutput([this](const std::string& line) { logLines.push_back(line); });
        engine::Config::verboseLogging = true;
        engine::GlobalEngine::addTraceLevel("ContentManager", engine::GlobalEngine::LEVEL_ALL);
    }
    void TearDown() override { engine::GlobalEngine::setDebugOutput(nullptr); }
    std::shared_ptr<ContentManager> start(const std::string& path, int* events) {
        auto m = ContentManager::create(server.url(path));
        m->addEventListener(ContentManager::INIT_COMPLETE, [events](platform::Event&) { ++*events; });
        return m;
    }
    bool logged(const std::string& part) const {
        for (auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    qrxtest::LoopbackServer server;
    std::vector<std::string> logLines;
};

TEST_F(ContentManagerTest, DownloadBuildsEveryModuleAndLeavesOutRejectedItems) {
    server.reply("GET", "/settings.json", 200, R"({
        "widgets": {"a": {"name": "A", "flag": false}, "broken": {}, "b": {"name": "B"}},
        "transactions": {"buy": {"handler": "BuyHandler", "steps": [{"op": "pay"}]}, "nothing": null},
        "levels": {"levels": 0}})",
                 "application/json");
    int events = 0;
    auto m = start("/settings.json", &events);
    auto widgets = std::make_shared<WidgetDeserializer>();
    m->registerModuleDeserializer(widgets);  // after construction, before the answer

    try {
        m->get({});
        FAIL() << "read before ready";
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Tried to access content from module: `entireConfig` before it's ready");
    }
    EXPECT_THROW(m->getModuleContents("widgets"), platform::ProgrammingError);

    ASSERT_TRUE(pumpUntil([&] { return events > 0; }));
    pumpFor(3);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(m->isLoaded());

    // The deserialized module: the rejected item is absent, the rest built.
    auto table = m->getModuleContents("widgets").table();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->count("broken"), 0u);
    EXPECT_EQ(widgets->postSizes, std::vector<size_t>{2});
    EXPECT_EQ(widgets->validated, 2u);
    EXPECT_EQ(widgets->handlerSeenInValidate, "BuyHandler");
    EXPECT_TRUE(logged("ERROR: Content element [broken] in module [widgets] failed to deserialize."));
    EXPECT_TRUE(logged("-- Error Message: no widget here"));
    EXPECT_EQ(m->get({"widgets", "b"}).object()->name(), "B");
    EXPECT_FALSE(m->get({"widgets", "broken"}));
    // Past the item the path runs through its definition; false is a value.
    ASSERT_TRUE(m->get({"widgets", "a", "flag"}).json());
    EXPECT_EQ(*m->get({"widgets", "a", "flag"}).json(), false);

    // Raw modules: 0 is a value, null and absent keys are nothing.
    EXPECT_EQ(*m->get({"levels", "levels"}).json(), 0);
    EXPECT_EQ(*m->get({"transactions", "buy", "steps", "0", "op"}).json(), "pay");
    EXPECT_FALSE(m->get({"transactions", "nothing"}));
    EXPECT_FALSE(m->get({"transactions", "missing", "deeper"}));
    EXPECT_FALSE(m->get({"nomodule", "x"}));
    EXPECT_EQ(m->get({}).whole()->size(), 3u);

    // Tags.
    EXPECT_EQ(*m->getAny("@@transactions@buy").json()->find("handler"), "BuyHandler");
    try {
        m->getAny("transactions@buy");
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "The content tag transactions@buy is missing the @@ prefix.");
    }
    try {
        m->getAny("@@transactions");
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "The content tag is missing a @ delimiter.");
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ContentManagerTest, FailedOrUnusableDocumentStillCompletesWithAReport) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    for (const Case& c : {Case{"missing", 404, "gone"}, Case{"server error", 500, "oops"},
                          Case{"not json", 200, "{\"blobs\": "}, Case{"not an object", 200, "[1, 2]"}}) {
        SCOPED_TRACE(c.name);
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        server.reply("GET", "/s.json", c.status, c.body);
        int events = 0;
        auto m = start("/s.json", &events);
        ASSERT_TRUE(pumpUntil([&] { return events > 0; }));
        EXPECT_EQ(events, 1);
        EXPECT_TRUE(m->isLoaded());
        EXPECT_FALSE(m->get({"blobs", "user"}));
        bool reported = false;
        for (auto& r : errors())
            if (r.message.find("Settings content") != std::string::npos &&
                r.message.find(server.url("/s.json")) != std::string::npos)
                reported = true;
        EXPECT_TRUE(reported);
        m.reset();
        ContentManager::resetInstance();
    }
}

TEST_F(ContentManagerTest, WithoutUrlLoadedAtOnceAndSingletonRulesHold) {
    auto m = ContentManager::create();
    int events = 0;
    m->addEventListener(ContentManager::INIT_COMPLETE, [&](platform::Event&) { ++events; });
    pumpFor(2);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(m->isLoaded());
    EXPECT_EQ(ContentManager::getInstance(), m.get());
    EXPECT_FALSE(m->get({"levels", "levels"}));
    EXPECT_FALSE(m->getModuleContents("blobs"));
    try {
        ContentManager::create(std::string("x.json"));
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "ContentManager is a singleton. It can only be instantiated once");
    }
    m->registerModuleDeserializer(std::make_shared<WidgetDeserializer>());
    try {
        m->registerModuleDeserializer(std::make_shared<WidgetDeserializer>());
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Deserializer for widgets already registered.");
    }
}

TEST_F(ContentManagerTest, BlobModuleBuildsBlobContentAndReportsBadDefinitions) {
    server.reply("GET", "/b.json", 200, R"({"blobs": {
        "user": {"name": "user", "clientRoot": "UserData", "clientInit": "InitializeUserBlob"},
        "noRoot": {"name": "noRoot"},
        "ghost": {"name": "ghost", "clientRoot": "NoSuchModel"}}})");
    int events = 0;
    auto m = start("/b.json", &events);
    m->registerModuleDeserializer(
        std::make_shared<engine::BlobContentDeserializer>([](const std::string& cls) { return cls == "UserData"; }));
    ASSERT_TRUE(pumpUntil([&] { return events > 0; }));
    auto user = m->get({"blobs", "user"}).objectAs<engine::BlobContent>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->clientRoot(), "UserData");
    EXPECT_EQ(user->clientInit(), "InitializeUserBlob");
    std::vector<std::string> messages;
    for (auto& r : errors()) messages.push_back(r.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to find a class of type [NoSuchModel] for blob type [ghost]",
                                                  "Blob of type [noRoot] does not have a clientRoot property set"}));
}

TEST(ContentObjectTest, ValuesAndDisplayName) {
    ContentObject o(Json{{"name", "gem"}, {"x", false}, {"empty", ""}});
    EXPECT_EQ(o.maybeGetValue("x", 5), false);
    EXPECT_EQ(o.maybeGetValue("empty", 5), "");
    EXPECT_EQ(o.maybeGetValue("y", 5), 5);
    EXPECT_EQ(o.name(), "gem");
    try {
        (void)o.friendlyName();
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "This function needs to be overriden");
    }
    // Without a localiser the key itself comes back.
    EXPECT_EQ(engine::BlobContent(Json{{"name", "user"}}).friendlyName(), "user_friendlyName");
}

}  // namespace
