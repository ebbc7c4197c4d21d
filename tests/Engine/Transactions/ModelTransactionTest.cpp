/*
 * Runs model transactions against a small user blob and checks the changed JSON. The lower tests
 * hand single steps to the model handler; the last goes through the model manager, which looks up
 * a definition by name, runs its steps and passes the change to the storage service. The manager,
 * the service registry and the error list are shared by the whole process, so the fixture resets
 * them and loads a fresh blob for each test.
 */
#include <gtest/gtest.h>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/EngineModelHandler.h"
#include "Engine/Model/ModelManager.h"
#include "support/ProcessReset.h"

using engine::EngineModelHandler;
using engine::ModelManager;
using Json = nlohmann::ordered_json;

namespace {

/// A model manager whose content defines the transactions of the test.
class Models : public ModelManager {
public:
    std::map<std::string, Json> definitions;

protected:
    // An unknown name gives a null value rather than an exception.
    Json getTransactionDefinition(const std::string& name) override {
        auto it = definitions.find(name);
        return it == definitions.end() ? Json() : it->second;
    }
};

// Stands in for the server side: it keeps the name and parameters of single changes and never
// calls a callback, so a test sees what was sent but gets no reply.
class RecordingStorage : public engine::IStorageHandler {
public:
    void fetchUserBlobs(const std::vector<std::string>&, std::function<void(const Json&)>) override {}
    void saveBlobs(const engine::DirtyBlobs&, engine::SaveCallback) override {}
    void saveSingleChange(const std::string& name, const Json& params, const Json&,
                          std::function<void(const Json&)>) override {
        sent.push_back(Json{{"name", name}, {"params", params}});
    }
    void fetchFriendBlobs(const std::string&, const std::vector<std::string>&,
                          std::function<void(const Json&)>) override {}
    std::vector<Json> sent;
};

class ModelTransactionTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        auto m = std::make_unique<Models>();
        // The raw pointer is taken before ownership moves to the manager slot. It stays valid only
        // while this instance is installed, so a test that replaces the instance must not use it
        // afterwards.
        models = m.get();
        ModelManager::setInstance(std::move(m));
        models->loadObject(Json::parse(R"({"player": {"coins": 5, "items": {"gem": 6},
            "list": ["a", "b", "c"], "texts": ["1", "x", "y"],
            "friends": [{"id": 1, "name": "ann"}, {"id": 2, "name": "bob"}]}})"),
                           "u", "user");
    }
    // Looks the blob up again on each call, so checks see the current state and not an earlier
    // copy.
    Json& user() { return ModelManager::getInstance().mutableBlob("u", "user")->object; }
    // The step is taken by value, so a test can run the same constant definition several times.
    bool step(EngineModelHandler& h, Json s, const Json& param) {
        return h.run(s["type"].get<std::string>(), "u", s, param);
    }
    Models* models = nullptr;
};

// A plain string parameter is the key and the step supplies the amount; an object parameter
// carries its own key and amount. The text "3" is converted, so two runs give 3 and then 6.
TEST_F(ModelTransactionTest, UpdateHashAddsSetsAndRemovesCounts) {
    EngineModelHandler h;
    const Json s{{"type", "updateHash"}, {"value", "user:player.items"}, {"amount", "3"}};
    EXPECT_TRUE(step(h, s, "ruby"));
    EXPECT_EQ(user()["player"]["items"]["ruby"], 3);
    EXPECT_TRUE(step(h, s, "ruby"));
    EXPECT_EQ(user()["player"]["items"]["ruby"], 6);
    // 6 - 6 is 0, and a count of zero removes the key instead of storing 0.
    EXPECT_TRUE(step(h, s, Json{{"key", "ruby"}, {"amount", -6}}));
    EXPECT_FALSE(user()["player"]["items"].contains("ruby"));
    // 6 - 7 would be negative, so the step fails and leaves the old count untouched.
    EXPECT_FALSE(step(h, s, Json{{"key", "gem"}, {"amount", -7}}));
    EXPECT_EQ(user()["player"]["items"]["gem"], 6);
    // With the absolute flag the amount replaces the count: 10, not 16.
    EXPECT_TRUE(step(h, s, Json{{"key", "gem"}, {"amount", 10}, {"absolute", "true"}}));
    EXPECT_EQ(user()["player"]["items"]["gem"], 10);
    EXPECT_FALSE(step(h, s, Json()));                                                       // invalid parameter
    EXPECT_FALSE(step(h, {{"type", "updateHash"}, {"value", "user:player.none"}}, "gem"));  // no target
}

TEST_F(ModelTransactionTest, ReferencesArraysAndFields) {
    EngineModelHandler h;
    const Json ref{{"type", "getReference"}, {"value", "user:player.friends"}, {"mapKey", "id"}, {"assign", "f"}};
    EXPECT_TRUE(step(h, ref, Json{{"id", "2"}}));  // "2" matches 2 after conversion
    EXPECT_FALSE(step(h, ref, Json{{"id", 1}}));   // the first kept name wins
    // Braces name a kept reference in place of a blob. It still reads "bob", so the refused second
    // step did not overwrite it.
    EXPECT_EQ(*h.getBlobFromLocation("u", "{f}:name"), "bob");
    EXPECT_TRUE(step(h,
                     {{"type", "getReference"}, {"value", "user:player.friends"}, {"mapKey", "id"}, {"assign", "all"}},
                     Json{{"id", 9}}));
    EXPECT_TRUE(h.getBlobFromLocation("u", "{all}:")->is_array());  // no match keeps the collection

    // A kept element is found again after its list has grown.
    EXPECT_TRUE(step(h, {{"type", "addArrayElement"}, {"value", "user:player.friends"}}, Json{{"id", 3}}));
    // The step names the kept element, so the parameter can be null. Adding an element may move
    // the list's storage, so a plain pointer to the element could dangle by now.
    EXPECT_TRUE(
        step(h, {{"type", "removeArrayElement"}, {"value", "user:player.friends"}, {"reference", "f"}}, Json()));
    EXPECT_EQ(user()["player"]["friends"], Json::parse(R"([{"id": 1, "name": "ann"}, {"id": 3}])"));

    const Json rm{{"type", "removeArrayElement"}, {"value", "user:player.list"}};
    // No element equals 1, so the parameter serves as an index and "b" goes. Equality is tried
    // first, as the next list shows.
    EXPECT_TRUE(step(h, rm, 1));
    EXPECT_EQ(user()["player"]["list"], Json::array({"a", "c"}));
    EXPECT_TRUE(step(h, {{"type", "removeArrayElement"}, {"value", "user:player.texts"}}, 1));
    EXPECT_EQ(user()["player"]["texts"], Json::array({"x", "y"}));  // "1" at index 0 equals 1 first

    EXPECT_TRUE(step(h, {{"type", "modifyField"}, {"value", "user:player.coins"}}, 4));
    EXPECT_EQ(user()["player"]["coins"], 9);
    // The step's own amount is used when the parameter is null, and the negative flag turns it
    // into a subtraction: 9 - 2 is 7.
    EXPECT_TRUE(step(h, {{"type", "modifyField"}, {"value", "user:player.coins"}, {"amount", 2}, {"negative", "true"}},
                     Json()));
    EXPECT_EQ(user()["player"]["coins"], 7);
    // The half second makes the stored type telling: a stamp cut to whole seconds would not be a
    // float.
    engine::GlobalEngine::setInternalServerTime(1000.5);
    engine::GlobalEngine::updateTimers();
    EXPECT_TRUE(step(
        h, {{"type", "modifyField"}, {"value", "user:player.stamp"}, {"absolute", "true"}, {"currentTime", "true"}},
        Json()));
    EXPECT_TRUE(user()["player"]["stamp"].is_number_float());
    // A missing last name, like the stamp above, is created, but missing parents are not, so the
    // step fails.
    EXPECT_FALSE(step(h, {{"type", "modifyField"}, {"value", "user:player.none.deeper.x"}}, 1));
    EXPECT_FALSE(step(h, {{"type", "addArrayElement"}, {"value", "user:a:b"}}, 1));  // two colons: no path
}

// Parameters pair with steps by position: 5 goes to the first step and "gem" to the second. The
// first fails for want of its parent object, yet the second still runs and raises gem from 6 to 7.
TEST_F(ModelTransactionTest, TransactionRunsEveryStepReportsFailuresAndIsSentInSingleChangeMode) {
    auto storage = std::make_shared<RecordingStorage>();
    engine::ServiceLocator::getInstance().setService<engine::IStorageHandler>(storage);
    models->definitions["give"] = Json::parse(R"({"steps": [
        {"type": "modifyField", "value": "user:player.missing.x"},
        {"type": "updateHash", "value": "user:player.items", "amount": 1}]})");
    models->definitions["custom"] = Json::parse(R"({"handler": "Rotate", "steps": [
        {"type": "modifyField", "value": "user:player.coins"}]})");
    engine::Config::verboseLogging = true;  // error lines reach the error reporter
    engine::Config::TRACE_DEFAULT_LEVEL = engine::GlobalEngine::LEVEL_ERROR;
    const auto before = engine::ErrorManager::getInstance().errors().size();
    models->addTransaction("give", "u", Json::array({5, "gem"}));
    EXPECT_EQ(user()["player"]["items"]["gem"], 7);
    ASSERT_EQ(storage->sent.size(), 1u);
    EXPECT_EQ(storage->sent[0]["params"], Json::array({5, "gem"}));
    // The definition names a handler, so its ordinary step is not run instead: coins stay at 5
    // rather than rising to 105. The change is still sent, which makes it the second entry in the
    // storage.
    models->addTransaction("custom", "u", Json::array({100}));
    EXPECT_EQ(user()["player"]["coins"], 5);  // the base manager has no custom handlers
    const auto& errors = engine::ErrorManager::getInstance().errors();
    // One new error is expected from the failed step and one from the handler that was not found.
    ASSERT_GE(errors.size(), before + 2);
    bool stepError = false;
    for (const auto& e : errors)
        stepError |=
            e.message.find("modifyField didn't complete successfully for transaction [give]") != std::string::npos;
    EXPECT_TRUE(stepError);

    ModelManager::getInstance().setSyncFullModel(true);
    models->addTransaction("give", "u", Json::array({5, "gem"}));
    EXPECT_EQ(user()["player"]["items"]["gem"], 8);
    EXPECT_EQ(storage->sent.size(), 2u);  // whole-blob mode: applied, not sent
}

}  // namespace
