/*
 * Tests the model manager's change tracking, save scheduling and access by location against a
 * storage handler that records what it is given. A setter on the model marks its blob dirty, the
 * next frame update announces the change, and saveBlobsNow hands the dirty set to the storage, or
 * queues the request while an earlier save is busy. The tests move the clock by hand through
 * frame(), so the four-second gap between queued saves can be counted in milliseconds. Manager,
 * save queue and service locator are process-wide, so the fixture resets the engine before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/ModelManager.h"
#include "TestModels.h"
#include "platform/core/Connection.h"
#include "support/ProcessReset.h"

using engine::DirtyBlobs;
using engine::GlobalEngine;
using engine::ModelManager;
using Json = nlohmann::ordered_json;

namespace {

// Records what the manager hands over; the busy flag is the test's to clear,
// as the data client's storage clears it when its merge ends.
struct RecordingStorage : engine::IStorageHandler {
    struct Call {
        DirtyBlobs dirty;
        Json saved;  // the blobs' serialised form when the call came
        engine::SaveCallback cb;
    };
    std::vector<Call> saves;
    // Dirty sets passed on for local keeping, one for each request that had to queue.
    std::vector<DirtyBlobs> kept;
    bool setBusy = true;
    void fetchUserBlobs(const std::vector<std::string>&, std::function<void(const Json&)>) override {}
    // Serialises the models during the call, so later changes to them cannot alter what was
    // recorded. The callback is stored and not called; a test that wants an answer calls it
    // itself.
    void saveBlobs(const DirtyBlobs& dirty, engine::SaveCallback cb) override {
        Json saved = Json::object();
        for (const auto& [u, names] : dirty)
            for (const auto& n : names)
                if (auto m = ModelManager::getInstance().getModel(u, n)) saved[u + "/" + n] = m->serialize();
        saves.push_back({dirty, saved, cb});
        // A save that carries no blob leaves the manager idle, since no merge would follow to
        // clear the flag.
        if (setBusy && !saved.empty()) ModelManager::getInstance().setBlobSavingIsBusyState(true);
    }
    void saveSingleChange(const std::string&, const Json&, const Json&, std::function<void(const Json&)>) override {}
    void fetchFriendBlobs(const std::string&, const std::vector<std::string>&,
                          std::function<void(const Json&)>) override {}
    void keepBlobsLocally(const DirtyBlobs& dirty) override { kept.push_back(dirty); }
};

struct ModelManagerTest : qrxtest::ProcessReset, ::testing::Test {
    // The reset precedes the registrations, so storage and model belong to the fresh state. Both
    // members are declared further down, but their initialisers have run before this body starts.
    ModelManagerTest() {
        GlobalEngine::resetAll();
        GlobalEngine::updateTimers();
        engine::ServiceLocator::getInstance().setService<engine::IStorageHandler>(storage);
        root = std::make_shared<modeltest::Root>("u1", "user");
        ModelManager::getInstance().loadModel(root, "u1", "user");
    }
    ~ModelManagerTest() override { GlobalEngine::resetAll(); }
    // One frame: the clocks, then the model manager's frame work.
    void frame(int64_t ms = 16) {
        // The timers are refreshed after the clock moves and before the manager runs; otherwise
        // its gap would be measured with the previous frame's time.
        advance(ms);
        GlobalEngine::updateTimers();
        ModelManager::getInstance().checkFrameUpdate();
    }
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>();
    std::shared_ptr<modeltest::Root> root;
};

TEST_F(ModelManagerTest, FrameNoticeOncePerFrameWithEveryLocation) {
    auto& mm = ModelManager::getInstance();
    int notices = 0;
    std::vector<std::string> locs;
    platform::ScopedConnection c = mm.addEventListener(engine::ModelEvent::FRAME_UPDATE, [&](platform::Event& e) {
        ++notices;
        auto& me = static_cast<engine::ModelEvent&>(e);
        locs = me.changes().at("u1");
        // The second argument is a pattern searched for in the user's locations: the anchored
        // start of "Root.level" matches, while "Item" occurs in none.
        EXPECT_TRUE(me.contains("u1", "^Root\\.lev"));
        EXPECT_FALSE(me.contains("u1", "Item"));
        EXPECT_FALSE(me.contains("u2", "Root"));
    });
    root->setLevel(1);
    root->setLevel(2);
    EXPECT_EQ(mm.dirtyBlobs().at("u1"), std::vector<std::string>{"user"});
    frame();
    frame();
    // The second frame has nothing new to announce and raises no event.
    EXPECT_EQ(notices, 1);
    // Locations are not merged: two changes to one property are listed twice, although the blob is
    // listed as dirty only once.
    EXPECT_EQ(locs, (std::vector<std::string>{"Root.level", "Root.level"}));
}

TEST_F(ModelManagerTest, SavesWhileBusyQueueAndStartOneAFrameFourSecondsAfterTheLastBusyFrame) {
    auto& mm = ModelManager::getInstance();
    int flushes = 0;
    platform::ScopedConnection c =
        mm.addEventListener(engine::ModelEvent::MODEL_FLUSH, [&](platform::Event&) { ++flushes; });
    root->setLevel(1);
    mm.saveBlobsNow();
    ASSERT_EQ(storage->saves.size(), 1u);
    EXPECT_TRUE(mm.blobSavingIsBusyState());
    // The dirty set is emptied at hand-over, not when the merge ends, so changes made during the
    // merge collect in a new one.
    EXPECT_TRUE(mm.dirtyBlobs().empty());

    // Two requests during the merge: queued, each written to the device at once.
    root->setLevel(2);
    mm.saveBlobsNow();
    root->setLevel(3);
    mm.saveBlobsNow();
    EXPECT_EQ(storage->saves.size(), 1u);
    EXPECT_EQ(storage->kept.size(), 2u);
    EXPECT_EQ(ModelManager::s_saveBlobQueue.size(), 2u);

    // Busy for 10 s: nothing starts, the gap restarts every busy frame.
    for (int i = 0; i < 10; ++i) frame(1000);
    EXPECT_EQ(storage->saves.size(), 1u);
    mm.setBlobSavingIsBusyState(false);
    // 3900 ms since the last busy frame is still short of the 4000 ms gap.
    frame(3900);
    EXPECT_EQ(storage->saves.size(), 1u);
    frame(200);  // 4.1 s after the last busy frame
    ASSERT_EQ(storage->saves.size(), 2u);
    // A queued save serialises the values current when it starts.
    EXPECT_EQ(storage->saves[1].saved["u1/user"]["level"], 3);
    // The second one waits for the first's merge and a further 4 s.
    frame(16);
    EXPECT_EQ(storage->saves.size(), 2u);
    mm.setBlobSavingIsBusyState(false);
    // The 16 ms frame above still ran while busy and was the last to restart the gap: 3000 ms is
    // too early, 3000 + 1100 = 4100 ms is enough.
    frame(3000);
    EXPECT_EQ(storage->saves.size(), 2u);
    frame(1100);
    EXPECT_EQ(storage->saves.size(), 3u);
    // Three requests give three flushes: queueing neither loses one nor adds one.
    EXPECT_EQ(flushes, 3);
}

TEST_F(ModelManagerTest, RequestWhenIdleStartsAtOnceAndRestartsTheGap) {
    auto& mm = ModelManager::getInstance();
    root->setLevel(1);
    mm.saveBlobsNow();
    root->setLevel(2);
    mm.saveBlobsNow();  // queued behind the busy merge
    mm.setBlobSavingIsBusyState(false);
    // One long frame is enough to pass the gap and release the waiting save.
    frame(5000);
    ASSERT_EQ(storage->saves.size(), 2u);
    mm.setBlobSavingIsBusyState(false);
    root->setLevel(3);
    mm.saveBlobsNow();
    mm.saveBlobsNow();  // busy again: queued
    mm.setBlobSavingIsBusyState(false);
    // Nothing has changed since level 3 was saved, yet the request still reaches the storage and
    // counts as a save.
    mm.saveBlobsNow();  // idle: starts at once although one waits
    // The four are the first save, the queued one released after 5 s, and the two requests made
    // while idle. The one made while busy is still waiting.
    EXPECT_EQ(storage->saves.size(), 4u);
    mm.setBlobSavingIsBusyState(false);
    frame(3000);
    EXPECT_EQ(storage->saves.size(), 4u);
    // The idle request restarted the gap, so the waiting save needs 4100 ms counted from there.
    frame(1100);
    EXPECT_EQ(storage->saves.size(), 5u);
}

TEST_F(ModelManagerTest, EmptyDirtySetStillFlushesAndDefaultCallbackRaisesModelSave) {
    auto& mm = ModelManager::getInstance();
    std::vector<std::tuple<bool, std::string, int>> results;
    platform::ScopedConnection c = mm.addEventListener(engine::ModelSaveEvent::MODEL_SAVE, [&](platform::Event& e) {
        auto& s = static_cast<engine::ModelSaveEvent&>(e);
        results.emplace_back(s.success, s.msg, s.code);
    });
    mm.saveBlobsNow();
    ASSERT_EQ(storage->saves.size(), 1u);
    // No user at all and a user with an empty list both mean that there is nothing to save.
    EXPECT_TRUE(storage->saves[0].dirty.empty() || storage->saves[0].dirty.begin()->second.empty());
    EXPECT_FALSE(mm.blobSavingIsBusyState());
    // Calling the recorded callback plays the storage's failure answer. saveBlobsNow was given no
    // callback, so the manager's default one runs and passes the three values on in a MODEL_SAVE
    // event.
    storage->saves[0].cb(false, "Failure to save. Error code: 1. Message: x", 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_tuple(false, std::string("Failure to save. Error code: 1. Message: x"), 1));
}

TEST_F(ModelManagerTest, RegistryLoadUnloadAndRefusals) {
    auto& mm = ModelManager::getInstance();
    EXPECT_EQ(mm.getModel("u1", "user"), root);
    mm.loadObject(Json::parse(R"({"a":1})"), "u1", "extra");
    ASSERT_NE(mm.getBlob("u1", "extra"), nullptr);
    EXPECT_EQ(mm.getBlob("u1", "extra")->object["a"], 1);
    // The unload calls report through their result whether there was anything to remove; an
    // unknown name is not an error.
    EXPECT_FALSE(mm.unloadModel("u1", "nope"));
    EXPECT_TRUE(mm.unloadModel("u1", "extra"));
    EXPECT_FALSE(mm.unloadUser("ghost"));
    EXPECT_TRUE(mm.unloadUser("u1"));
    EXPECT_EQ(mm.getModel("u1", "user"), nullptr);
    mm.addDirtyChange("u1", "", "X.y");
    // The map may be empty or hold an empty list for the user. The order of the two tests matters,
    // as at() throws for a missing user.
    EXPECT_TRUE(mm.dirtyBlobs().empty() || mm.dirtyBlobs().at("u1").empty());
}

TEST_F(ModelManagerTest, DataByLocationReadsAndWritesModelsAndPlainBlobs) {
    auto& mm = ModelManager::getInstance();
    root->setLevel(3);
    // Assigning the member directly bypasses the setter, so this records no change.
    root->options = Json{{"music", true}};
    mm.loadObject(Json::parse(R"({"a": {"b": 1}})"), "u1", "extra");
    // Uses up the notice left by setLevel before the listener is connected, so that locs holds the
    // setData changes alone.
    frame();
    std::vector<std::string> locs;
    platform::ScopedConnection c = mm.addEventListener(engine::ModelEvent::FRAME_UPDATE, [&](platform::Event& e) {
        for (const auto& l : static_cast<engine::ModelEvent&>(e).changes().at("u1")) locs.push_back(l);
    });

    // A location is the blob name, a colon, and a path whose dots step into nested values. A path
    // that leads nowhere reads as null.
    EXPECT_EQ(mm.getData("u1", "user:level"), 3);
    EXPECT_EQ(mm.getData("u1", "user:options.music"), true);
    EXPECT_EQ(mm.getData("u1", "extra:a.b"), 1);
    EXPECT_TRUE(mm.getData("u1", "user:nothing.here").is_null());
    EXPECT_TRUE(mm.getData("u1", "").is_null());

    // The recorded location is the given one without its blob prefix. Two of the rows write keys
    // that do not exist yet, which is allowed inside a dictionary or a plain blob.
    const struct {
        const char* location;
        Json value;
        const char* blob;
        const char* recorded;
    } cases[] = {
        {"user:level", 9, "user", "level"},
        {"user:options.volume", 4, "user", "options.volume"},
        {"extra:a.c", "x", "extra", "a.c"},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(mm.setData("u1", k.location, k.value)) << k.location;
        EXPECT_EQ(mm.getData("u1", k.location), k.value) << k.location;
        const auto& dirty = mm.dirtyBlobs().at("u1");
        EXPECT_NE(std::find(dirty.begin(), dirty.end(), k.blob), dirty.end()) << k.location;
    }
    EXPECT_EQ(root->level, 9);  // the model itself, not a copy
    EXPECT_EQ(root->options, (Json{{"music", true}, {"volume", 4}}));
    // A model has a fixed set of properties, so an undeclared first step is refused instead of
    // being created.
    EXPECT_FALSE(mm.setData("u1", "user:nothing.here", 1));
    frame();
    // The nested model's write-back may note itself too; the locations given come in order.
    std::erase_if(locs, [](const std::string& l) { return l.rfind("Item.", 0) == 0; });
    // Changes made through setData carry the bare path, without the class name that the setters
    // put in front.
    EXPECT_EQ(locs, (std::vector<std::string>{"level", "options.volume", "a.c"}));
}

TEST_F(ModelManagerTest, SingleChangeSyncOnlyOutsideWholeBlobMode) {
    struct Counting : RecordingStorage {
        int singles = 0;
        void saveSingleChange(const std::string&, const Json&, const Json&, std::function<void(const Json&)>) override {
            ++singles;
        }
    };
    auto counting = std::make_shared<Counting>();
    // Takes the place of the fixture's storage for this test, so the calls are counted here.
    engine::ServiceLocator::getInstance().setService<engine::IStorageHandler>(counting);
    auto& mm = ModelManager::getInstance();
    mm.addTransaction("t", "u1", Json::array());
    EXPECT_EQ(counting->singles, 1);
    mm.setSyncFullModel(true);
    mm.addTransaction("t", "u1", Json::array());
    EXPECT_EQ(counting->singles, 1);
    // Whole-blob mode is switched off again first, so the unchanged count below is due to the
    // server-sync switch alone.
    mm.setSyncFullModel(false);
    mm.setSyncToServer(false);
    mm.addTransaction("t", "u1", Json::array());
    EXPECT_EQ(counting->singles, 1);
    // Saving itself does not depend on the server-sync switch.
    root->setLevel(5);
    mm.saveBlobsNow();
    EXPECT_EQ(counting->saves.size(), 1u);
}

}  // namespace
