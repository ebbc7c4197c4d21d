/*
 * Drives the model base class through the small test models Root, Item and Empty: JSON goes in
 * through unserialize, the typed members are checked, and serialize writes them back. Reading also
 * records changes with the ModelManager singleton, under the owner and blob name given to the
 * model's constructor. A fixture helper runs one frame update to collect those changes. Other
 * tests cover the scalar conversions used for plain values and the lookups that answer questions
 * about a property by its name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Model/ModelManager.h"
#include "TestModels.h"
#include "platform/codec/Json.h"
#include "support/ProcessReset.h"

using engine::ModelManager;
using modeltest::Item;
using modeltest::Root;
using Json = nlohmann::ordered_json;

namespace {

struct BaseModelTest : qrxtest::ProcessReset, ::testing::Test {
    // Returns the changes recorded since the last frame update as "user:location" strings and uses
    // them up, so a second call shows only what is new. The event is delivered inside
    // checkFrameUpdate, which is why the vector is complete on return; the scoped connection then
    // drops the listener.
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        platform::ScopedConnection c =
            ModelManager::getInstance().addEventListener(engine::ModelEvent::FRAME_UPDATE, [&](platform::Event& e) {
                for (const auto& [u, locs] : static_cast<engine::ModelEvent&>(e).changes())
                    for (const auto& l : locs) out.push_back(u + ":" + l);
            });
        ModelManager::getInstance().checkFrameUpdate();
        return out;
    }
};

TEST_F(BaseModelTest, RoundTripsEveryKindAndDropsNulls) {
    Root r("u1", "user");
    r.unserialize(Json::parse(R"({
        "is_new": false, "item": {"id": "a", "count": 3}, "items": [{"id": "x"}, {"id": "y", "count": 2}],
        "byName": {"k": {"id": "z"}}, "options": {"sound": true, "gone": null},
        "referredUsers": ["p", null, "q"], "flags": {"f": 1}, "level": 7, "xp": 12.5, "name": "Ann",
        "unknown": 1})"));
    const Json out = r.serialize();
    EXPECT_EQ(out["is_new"], false);
    EXPECT_EQ(out["item"], Json::parse(R"({"id":"a","count":3})"));
    // The first element has no count in the input, so the default of 1 is what gets written.
    EXPECT_EQ(out["items"], Json::parse(R"([{"id":"x","count":1},{"id":"y","count":2}])"));
    EXPECT_EQ(out["byName"]["k"]["id"], "z");
    EXPECT_EQ(out["options"], Json::parse(R"({"sound":true})"));   // null entry dropped
    EXPECT_EQ(out["referredUsers"], Json::parse(R"(["p","q"])"));  // null element dropped
    EXPECT_EQ(out["flags"], Json::parse(R"({"f":1})"));
    EXPECT_EQ(out["level"], 7);
    EXPECT_EQ(out["xp"], 12.5);
    EXPECT_EQ(out["name"], "Ann");
    // Output is built from the declared properties, so a key the model does not know is lost on a
    // round trip.
    EXPECT_FALSE(out.contains("unknown"));
    // Nested models carry the root's owner and blob.
    EXPECT_EQ(r.item->userId(), "u1");
    EXPECT_EQ(r.items[1]->blobName(), "user");
    // A second model read from the first's output writes the same object.
    Root again("u1", "user");
    again.unserialize(out);
    EXPECT_EQ(again.serialize(), out);
}

TEST_F(BaseModelTest, EdgeCasesOfReading) {
    modeltest::Empty e("u", "user");
    e.unserialize(Json::parse(R"({"a":1})"));
    // A model without properties still writes an empty object, not null.
    EXPECT_EQ(e.serialize(), Json::object());

    Root r("u", "user");
    // Holds the pointer from before the read, so that the check below compares identity and not
    // just contents.
    auto keptBefore = r.kept;
    r.flags = Json("old");
    r.name = "keep";
    r.unserialize(
        Json::parse(R"({"flags": [], "referredUsers": [], "level": null, "is_new": null, "kept": {"id":"no"}})"));
    EXPECT_TRUE(r.flags.is_object() && r.flags.empty());  // empty array, not a list: an object
    EXPECT_TRUE(r.referredUsers.is_array());              // declared list stays a list
    // A null that is present resets a plain value to zero or false, whereas an absent key leaves
    // the value as it was.
    EXPECT_EQ(r.level, 0);
    EXPECT_FALSE(r.is_new);
    EXPECT_EQ(r.name, "keep");  // absent key keeps its value
    ASSERT_TRUE(r.item);        // nested model always exists
    EXPECT_EQ(r.item->count, 1);
    EXPECT_EQ(r.kept, keptBefore);  // hasDefault keeps the constructor's instance
    EXPECT_FALSE(r.kept->id.has_value());

    r.unserialize(Json::parse(R"({"flags": [1], "name": null})"));
    EXPECT_EQ(r.flags, Json::parse("[1]"));  // non-empty array stays an array
    EXPECT_FALSE(r.name.has_value());        // null text gives none
    EXPECT_FALSE(r.serialize().contains("name"));

    // Reading twice appends list elements and dictionary entries again.
    Root twice("u", "user");
    const Json d = Json::parse(R"({"items":[{"id":"a"}], "byName":{"k":{"id":"b"}}})");
    twice.unserialize(d);
    twice.unserialize(d);
    EXPECT_EQ(twice.items.size(), 2u);
    // The second read stores under the same key "k" and replaces the entry, while the list has no
    // key to match on and grows to two.
    EXPECT_EQ(twice.byName.size(), 1u);

    // Values that are not lists or objects bring nothing.
    Root odd("u", "user");
    odd.unserialize(Json::parse(R"({"items": 5, "byName": "x", "options": [1]})"));
    EXPECT_TRUE(odd.items.empty());
    EXPECT_TRUE(odd.byName.empty());
    // None at all counts as an empty object.
    odd.unserialize(Json());
}

TEST_F(BaseModelTest, TypedConversions) {
    struct Case {
        const char* json;
        int32_t asInt;
        bool asFlag;
    };
    // Integers are cut towards zero and then wrapped to 32 bits: 4294967297 is 2^32 + 1 and gives
    // 1, and 2147483648 is 2^31 and gives the lowest int32_t. The flag is judged from the value
    // itself, not from the integer: an empty object converts to 0 but still counts as true.
    const Case cases[] = {
        {"3.9", 3, true},   {"-3.9", -3, true},   {"4294967297", 1, true}, {"2147483648", -2147483648, true},
        {"null", 0, false}, {"\"12\"", 12, true}, {"\"\"", 0, false},      {"true", 1, true},
        {"0", 0, false},    {"{}", 0, true},
    };
    for (const auto& c : cases) {
        const Json v = Json::parse(c.json);
        EXPECT_EQ(engine::ModelValue::toInt(v), c.asInt) << c.json;
        EXPECT_EQ(engine::ModelValue::toFlag(v), c.asFlag) << c.json;
    }
    // Text that is not a number gives NaN, while null gives 0.
    EXPECT_TRUE(std::isnan(engine::ModelValue::toReal(Json("abc"))));
    EXPECT_EQ(engine::ModelValue::toReal(Json()), 0);
    EXPECT_EQ(engine::ModelValue::toText(Json(5)), "5");
}

TEST_F(BaseModelTest, NaNIsWrittenAndBecomesNullInText) {
    Root r("u", "user");
    const Json out = r.serialize();
    ASSERT_TRUE(out.contains("xp"));
    // A Root that has read nothing holds NaN in xp. The JSON tree can carry it as a double; it
    // turns into null only when written as text, which has no form for NaN.
    EXPECT_TRUE(std::isnan(out["xp"].get<double>()));
    EXPECT_NE(platform::Json::stringify(out).find("\"xp\":null"), std::string::npos);
}

TEST_F(BaseModelTest, ReadingMarksDirtyUnlessSwitchedOff) {
    auto& mm = ModelManager::getInstance();
    Root r("u1", "user");
    r.unserialize(Json::parse(R"({"level": 2, "name": "n", "items": [{"id": "a"}], "options": {"a": 1}})"));
    // One change per nested model and plain value present; appending list and
    // dictionary entries adds none (the element's own reading records its values).
    const auto got = notices();
    // Root.item appears although the input has no "item", because the nested model is created
    // regardless. Item.id comes from the element of "items".
    EXPECT_EQ(got, (std::vector<std::string>{"u1:Root.item", "u1:Item.id", "u1:Root.level", "u1:Root.name"}));
    // Sending the notice does not clear the dirty set, and several changes to one blob list its
    // name once.
    EXPECT_EQ(mm.dirtyBlobs().at("u1"), std::vector<std::string>{"user"});

    Root quiet("u2", "user");
    // The switch covers a single read: unserialize turns marking back on when it ends, so the
    // later setLevel is recorded.
    quiet.shouldMarkDirty(false);
    quiet.unserialize(Json::parse(R"({"level": 2})"));
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(quiet.marksDirty());  // on again afterwards
    quiet.setLevel(3);
    EXPECT_EQ(notices(), std::vector<std::string>{"u2:Root.level"});
    EXPECT_EQ(quiet.getPlainValue("level"), 3);
    // The value goes through the same conversion as in reading, so 9.7 is stored as 9. A list
    // property is not a plain value and is refused below.
    EXPECT_TRUE(quiet.setPlainValue("level", Json(9.7)));
    EXPECT_EQ(quiet.level, 9);
    EXPECT_FALSE(quiet.setPlainValue("items", Json::array()));
}

TEST_F(BaseModelTest, HooksAnswerFromTheTable) {
    Root r("u", "user");
    EXPECT_EQ(r.getPropNames().front(), "is_new");
    EXPECT_EQ(r.getPropClass("item"), &Item::modelClass());
    EXPECT_EQ(r.getPropClass("items"), &Item::modelClass());
    // For a dictionary the model class belongs to its values and is found through getValueClass;
    // for a list, getPropClass already gives the element's class.
    EXPECT_EQ(r.getPropClass("byName"), nullptr);
    EXPECT_EQ(r.getValueClass("byName"), &Item::modelClass());
    EXPECT_TRUE(r.isArray("items") && r.isArray("referredUsers") && !r.isArray("item"));
    EXPECT_TRUE(r.isHash("options") && r.isHash("byName"));
    EXPECT_TRUE(r.hasDefault("kept") && !r.hasDefault("item"));
    EXPECT_EQ(Item::modelClass().shortName(), "Item");
    // Lookup by name works on registered classes, so the class is added first. Results are
    // compared by address, which requires modelClass() to return the same object each time.
    engine::ModelClasses::add(Item::modelClass());
    EXPECT_EQ(engine::ModelClasses::find("Test.Models::Item"), &Item::modelClass());
    EXPECT_EQ(engine::ModelClasses::findByAnyName("Item"), &Item::modelClass());
    EXPECT_EQ(engine::ModelClasses::find("Nope"), nullptr);
}

TEST_F(BaseModelTest, ChangeWithoutBlobNameIsRefused) {
    // Without an owner and a blob name there is nothing to save the change under, so the read
    // leaves neither a notice nor a dirty entry.
    Item delta("", "");
    delta.unserialize(Json::parse(R"({"count": 2})"));
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(ModelManager::getInstance().dirtyBlobs().empty());
}

}  // namespace
