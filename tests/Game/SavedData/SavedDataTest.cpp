/*
 * Runs the saved-data path end to end: a client made by the real start-up action keeps device
 * files under a temporary root and merges them with a loopback service. A test typically starts
 * the client, loads the `user` blob, changes and saves it, then pumps the network until a callback
 * reports the upload. Unloading user "0" and loading again stands in for a restart, as the next
 * load has to read the device file. The delta tests extend the same fixture: they queue deltas on
 * the service, fetch them and check what reached the processors. Much of the state sits in
 * process-wide singletons, so the fixture resets them around a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Model/CorvaneNeighborHandler.h"
#include "Engine/Model/DeltaBlobHandler.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/DeltaBlobs.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserBlobMerge.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "platform/codec/Json.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/CorvaneTestService.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using engine::GlobalEngine;
using engine::ModelManager;
using qrx::GameCorvaneManager;
using qrx::GameModelManager;
using Json = nlohmann::ordered_json;
using Fault = qrxtest::CorvaneTestService::Fault;
namespace fs = std::filesystem;

namespace {

// `user` is the one type load() asks for. `clientRoot` is a model class name, the same entry the
// last test looks up for the shipped configuration.
constexpr const char* CONFIG = R"(<Config><BasicConfig name="BlobSettings">
  <Property key="user">
    <Property key="name" value="user"/>
    <Property key="clientRoot" value="UserData"/>
    <Property key="clientInit" value="InitializeUserBlob"/>
  </Property>
</BasicConfig></Config>)";

// The game's saved-data start-up on real device files, against the loopback
// data service: the real start-up action makes the client and its handlers.
struct SavedDataTest : qrxtest::ProcessReset, ::testing::Test {
    SavedDataTest() {
        // `dir` is a member, so it already exists when this body runs. The root moves first so
        // that the steps below work on the temporary directory.
        platform::File::setStorageRoot(dir.path());
        GlobalEngine::resetAll();
        qrx::GameConfig().loadConfigWithText(CONFIG);
        qrx::SavedData::install(qrxtest::wiringKey());
        auto cm = engine::ContentManager::create<qrx::GameContentManager>();
        cm->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
    }
    // A destructor body runs before the members go, so `svc`, `uploads` and `dir` still exist
    // while the engine is reset. The storage root is given back last, after the last step that
    // could still use it.
    ~SavedDataTest() override {
        GlobalEngine::resetAll();
        engine::ContentManager::resetInstance();
        platform::File::setStorageRoot({});
    }
    // With `withService` false neither URL is passed, which leaves a client with only its device
    // files. The flash vars go in before execute(), and the callbacks after it, because the action
    // makes the client they are set on. They capture `this`, so they must not run once the fixture
    // is gone.
    void start(bool withService = true) {
        Json p{{"corvane", "1"}};
        if (withService) {
            p["cv_services_url"] = svc.servicesUrl();
            p["mqs_url"] = svc.mqsUrl();
        }
        GlobalEngine::parseFlashVars(p);
        action = std::make_shared<engine::CorvaneInit>();
        action->execute();
        auto& st = GlobalEngine::corvane->storage();
        // The game's callbacks (the player profile installs the real ones).
        st.set_freshtoken_function([this](const std::string& id, std::function<void(bool)> done) {
            GlobalEngine::corvane->admin().auth().setAuthorization(svc.issueToken(id));
            done(true);
        });
        // The device copy wins without a comparison, since `server` is overwritten with `local`. A
        // test that needs the game's own merge replaces this function after start().
        st.set_compareblob_function(
            [](bool, const std::string&, platform::Bytes& local, platform::Bytes& server) { server = local; });
        // Gets one entry per finished save to the service, so `uploads.size()` tells a test how
        // many have completed and the entry whether it succeeded.
        st.set_corvane_save_cb([this](const std::string&, bool ok) { uploads.push_back(ok); });
        st.set_compareblob_failed_function([this] { ++failures; });
    }
    // Switches the signed-in account directly, without going through the fresh-token callback. The
    // delta tests use it to act as one player and then another.
    void token(const std::string& qid) { GlobalEngine::corvane->admin().auth().setAuthorization(svc.issueToken(qid)); }
    template <class F>
    bool pumpUntil(F cond, int maxPolls = 500) {
        // `maxPolls` bounds the wait, so a condition that never holds gives false instead of a
        // hang. Callers therefore assert the result, or ignore it when they only want the network
        // to run for a while.
        return qrxtest::pumpNetworkUntil(cond, maxPolls);
    }
    // Time moves first, so timers that have come due run in this frame, and the model manager's
    // check then sees what they changed.
    void frame(int64_t ms = 16) {
        advance(ms);
        GlobalEngine::updateTimers();
        ModelManager::getInstance().checkFrameUpdate();
    }
    // Returns without pumping the network, so the blob is available at once even when a service is
    // configured. Once user "0" has been unloaded, a call reads the device file again.
    std::shared_ptr<qrx::UserData> load() {
        ModelManager::getInstance().fetchUserModels({"user"});
        return GameModelManager::loggedInUserBlob();
    }

    qrxtest::TempDir dir;
    qrxtest::CorvaneTestService svc;
    std::shared_ptr<engine::CorvaneInit> action;
    std::vector<bool> uploads;
    int failures = 0;
};

TEST_F(SavedDataTest, StartUpActionMakesTheClientAndItsHandlers) {
    bool completed = false;
    // start() is not used here because the COMPLETE listener has to be attached before execute().
    // The flag is checked straight after the call, so completion must be reported before execute()
    // returns.
    auto c = std::make_shared<engine::CorvaneInit>();
    auto conn = c->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { completed = true; });
    GlobalEngine::parseFlashVars(Json{{"corvane", "1"}, {"cv_services_url", svc.servicesUrl()}});
    c->execute();
    EXPECT_TRUE(completed);
    ASSERT_TRUE(GlobalEngine::corvane);
    EXPECT_EQ(GlobalEngine::corvane->flashvars()["cv_services_url"], svc.servicesUrl());
    auto& locator = engine::ServiceLocator::getInstance();
    // The locator hands out interfaces; the casts prove which concrete handlers the action
    // registered behind them.
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::CorvaneHandler>(locator.getService<engine::IStorageHandler>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<engine::CorvaneNeighborHandler>(locator.getService<engine::INeighborHandler>()));
    EXPECT_TRUE(ModelManager::getInstance().syncFullModel());
    EXPECT_TRUE(dynamic_cast<GameModelManager*>(&ModelManager::getInstance()));
    // The device type picked the private storage folder.
    EXPECT_EQ(static_cast<corvane::Storage&>(GlobalEngine::corvane->storage()).files().isAndroidDevice(),
              qrx::Defines::deviceType.find("iPhone") == std::string::npos);
}

TEST_F(SavedDataTest, FirstStartThenSaveReachesTheDeviceAndTheService) {
    start();
    auto blob = load();
    ASSERT_TRUE(blob);
    EXPECT_TRUE(blob->is_new);
    auto handler = std::dynamic_pointer_cast<engine::CorvaneHandler>(
        engine::ServiceLocator::getInstance().getService<engine::IStorageHandler>());
    // Nothing has been uploaded yet, so the handler has no revision to offer other than 0.
    EXPECT_EQ(handler->cas("0", "user"), 0);

    std::vector<std::string> results;
    auto conn =
        ModelManager::getInstance().addEventListener(engine::ModelSaveEvent::MODEL_SAVE, [&](platform::Event& e) {
            auto& s = static_cast<engine::ModelSaveEvent&>(e);
            results.push_back((s.success ? "ok " : "fail ") + s.msg);
        });
    blob->setIsNew(false);
    // Storing a `qid` makes the player signed in. It must be there before the save, because the
    // upload is later looked up under "p1".
    static_cast<corvane::Storage&>(GlobalEngine::corvane->storage())
        .setFileValue("qid", platform::AmfValue::string("p1"));
    ModelManager::getInstance().saveBlobsNow();
    // No network poll has happened yet: the save event reports the device write alone. The upload
    // is still to come, which is why the manager counts as busy on the next line and stops being
    // so only after the upload callback.
    EXPECT_EQ(results, std::vector<std::string>{"ok 0"});
    EXPECT_TRUE(ModelManager::getInstance().blobSavingIsBusyState());
    ASSERT_TRUE(pumpUntil([&] { return !uploads.empty(); }));
    EXPECT_TRUE(uploads[0]);
    EXPECT_FALSE(ModelManager::getInstance().blobSavingIsBusyState());
    auto stored = platform::Json::parse(*svc.blob("p1", "user"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value()["is_new"], false);

    // A restart reads the device file back.
    ModelManager::getInstance().unloadUser("0");
    auto again = load();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->is_new);
}

TEST_F(SavedDataTest, WithoutAServiceTheGamePlaysOnItsDeviceFiles) {
    start(false);
    auto blob = load();
    ASSERT_TRUE(blob);
    blob->setIsNew(false);
    ModelManager::getInstance().saveBlobsNow();
    // With no service there is no upload to wait for, so the manager is idle as soon as the save
    // returns, and the missing service does not count as a failed merge.
    EXPECT_FALSE(ModelManager::getInstance().blobSavingIsBusyState());
    EXPECT_EQ(failures, 0);
    ModelManager::getInstance().unloadUser("0");
    EXPECT_FALSE(load()->is_new);
}

TEST_F(SavedDataTest, UnreadableStoredBlobIsKeptAside) {
    start();
    auto& st = static_cast<corvane::Storage&>(GlobalEngine::corvane->storage());
    // The file itself is well formed here and only the bytes inside are not JSON. Damage to the
    // file around them is covered by the device file test further down.
    st.writeLocalBlob("user", platform::toBytes("{not json"));
    auto blob = load();
    ASSERT_TRUE(blob);  // the game still starts, from defaults
    auto kept = st.getFileValue("user.unreadable");
    ASSERT_TRUE(kept && kept->isByteArray());
    EXPECT_EQ(platform::toString(kept->asBytes()), "{not json");
    // This save writes a fresh `user` file from the defaults. The second check proves that it
    // leaves the bytes kept aside alone.
    ModelManager::getInstance().saveBlobsNow();
    EXPECT_EQ(platform::toString(st.getFileValue("user.unreadable")->asBytes()), "{not json");
}

namespace {
// rfind() with position 0 matches only at the start, so this is a prefix test that drops unrelated
// errors. The error list grows through a test, so callers compare with an earlier count.
std::vector<std::string> blobReports() {
    std::vector<std::string> out;
    for (const auto& e : engine::ErrorManager::getInstance().errors())
        if (e.message.rfind("Saved blob `user`", 0) == 0) out.push_back(e.message);
    return out;
}
/// The coins a copy on the service holds.
double keyGold(const std::string& copy) {
    const Json j = Json::parse(copy, nullptr, false);
    const Json g = j.is_object()
                       ? j.value("player", Json::object()).value("keyGameData", Json::object()).value("gold", Json())
                       : Json();
    return g.is_number() ? g.get<double>() : std::nan("");
}
}  // namespace

// The device file of a player with 1,575 coins, damaged as a disk or a kill
// can leave it: the game tells it from a missing file, keeps it aside where
// no save reaches it, and says so once; a lone intact slot still reads.
TEST_F(SavedDataTest, ADamagedDeviceFileIsKeptAsideAndReportedOnce) {
    start(false);
    auto& st = static_cast<corvane::Storage&>(GlobalEngine::corvane->storage());
    // The private folder depends on the device type, so the test picks it by the same flag the
    // storage uses and then edits the file directly on disk.
    const platform::File folder = st.files().isAndroidDevice() ? platform::File::applicationStorageDirectory()
                                                               : platform::File::documentsDirectory();
    const auto path = [&](const char* name) { return folder.resolvePath(std::string("data/") + name)->nativePath(); };
    // One whole session: load, change, save, unload. Ending with the unload makes the next load()
    // read the disk.
    auto saveWith = [&](double gold) {
        auto blob = load();
        blob->setIsNew(false);
        blob->player->setGold(gold);
        ModelManager::getInstance().saveBlobsNow();
        ModelManager::getInstance().unloadUser("0");
    };
    // Two saves with different amounts, so that both slots of the record are filled and the amount
    // read back shows that a real save was found.
    saveWith(1575);
    saveWith(1600);
    const std::string record = qrxtest::TempDir::read(path("user.corvane"));
    ASSERT_EQ(record.size() % 8192, 0u);
    // Each row replaces the whole device file. The AMF3 row joins two literals because `a`, `b`
    // and `c` are hex digits and would otherwise be taken into the `\x07` escape.
    const struct {
        const char* what;
        std::string bytes;
        uint64_t sparseSize;  // a file this large, all holes
    } cases[] = {
        {"empty", "", 0},
        {"garbage", "this is no saved game", 0},
        {"cut inside its first slot", record.substr(0, 60), 0},
        {"an AMF3 text, not the blob's bytes", std::string("\x06\x07") + "abc", 0},
        {"over the read limit", "", platform::MAX_READ_FILE_BYTES + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Removes what the previous row left, so the kept file checked below can only come from
        // this row. On the first pass there may be nothing to remove, which is not an error.
        fs::remove(path("user.unreadable.corvane"), ec);
        { std::ofstream(path("user.corvane"), std::ios::binary | std::ios::trunc) << c.bytes; }
        // The stream above is a temporary that closes at the end of its statement, so the size is
        // set on a finished file. Growing it this way reaches a size past the read limit without
        // writing that much data.
        if (c.sparseSize) fs::resize_file(path("user.corvane"), c.sparseSize);
        // Reports from earlier rows are still in the list, so this row is judged by the increase:
        // exactly one more.
        const auto before = blobReports().size();
        auto blob = load();
        ASSERT_TRUE(blob);
        EXPECT_TRUE(blob->is_new);  // nothing to read: it starts again, but not unawares
        ASSERT_EQ(blobReports().size(), before + 1);
        EXPECT_NE(blobReports().back().find("kept as `user.unreadable`"), std::string::npos) << blobReports().back();
        // The oversized file is compared by size only, which avoids reading it into memory; the
        // other rows are compared byte for byte.
        if (c.sparseSize) {
            EXPECT_EQ(fs::file_size(path("user.unreadable.corvane")), c.sparseSize);
        } else {
            EXPECT_EQ(qrxtest::TempDir::read(path("user.unreadable.corvane")), c.bytes);
        }
        // Saves go to a new file; the kept one stays as it was, and the next
        // start reads the new one without a word.
        blob->setIsNew(false);
        ModelManager::getInstance().saveBlobsNow();
        ModelManager::getInstance().unloadUser("0");
        // `is_new` was set to false before the save, so reading false here shows the load found
        // the new file and did not fall back to defaults again.
        EXPECT_FALSE(load()->is_new);
        EXPECT_EQ(blobReports().size(), before + 1);
        if (!c.sparseSize) {
            EXPECT_EQ(qrxtest::TempDir::read(path("user.unreadable.corvane")), c.bytes);
        }
        // The blob must leave memory before the next row damages the file, or that row's load
        // would not look at the disk.
        ModelManager::getInstance().unloadUser("0");
    }

    // A record cut inside its second slot: the first one still reads whole.
    {
        // Keeps the first half and 50 bytes more. For a record of 8192 bytes that is 4146: the
        // first 4096 are whole and the second slot is cut off early.
        std::ofstream(path("user.corvane"), std::ios::binary | std::ios::trunc)
            << record.substr(0, record.size() / 2 + 50);
    }
    const auto before = blobReports().size();
    auto blob = load();
    EXPECT_FALSE(blob->is_new);
    // Either amount is accepted, as the test does not depend on which of the two saves landed in
    // the first slot.
    EXPECT_TRUE(blob->player->gold() == 1575 || blob->player->gold() == 1600) << blob->player->gold();
    // A record with one readable slot counts as a normal read, so nothing is reported.
    EXPECT_EQ(blobReports().size(), before);
}

// A signed-in player's progress is also on the service: a damaged device
// file gives way to the service's copy the last merge fetched, not a new
// player, and the game's next merge brings the player up to date.
TEST_F(SavedDataTest, ASignedInPlayersDamagedFileGivesWayToTheServicesCopy) {
    svc.setNewAccountCopy("null");  // as the live service answers a registered account's first save
    start();
    auto& st = static_cast<corvane::Storage&>(GlobalEngine::corvane->storage());
    // Replaces the fixture's rule that the device copy wins. Amounts have to be merged here, and
    // the function must be in place before the first save.
    st.set_compareblob_function(
        [](bool signedIn, const std::string& type, platform::Bytes& local, platform::Bytes& server) {
            qrx::UserBlobMerge::compare_blob(signedIn, type, local, server);
        });
    st.setFileValue("qid", platform::AmfValue::string("p1"));
    auto blob = load();
    blob->setIsNew(false);
    blob->player->setGold(1575);
    blob->player->setKeyValue("level", 2);
    ModelManager::getInstance().saveBlobsNow();
    // Waiting for the first upload keeps the two saves apart: the second merge then has a copy
    // with 1,575 coins to fetch.
    ASSERT_TRUE(pumpUntil([&] { return uploads.size() == 1; }));
    // Five coins earned, counted as the game counts them.
    qrx::SaveLedger::count("gold", 5);
    blob->player->setGold(1580);
    ModelManager::getInstance().saveBlobsNow();  // this merge fetches (and keeps) the first upload
    ASSERT_TRUE(pumpUntil([&] { return uploads.size() == 2; }));
    ASSERT_EQ(keyGold(*svc.blob("p1", "user")), 1580);
    ModelManager::getInstance().unloadUser("0");

    // Overwrites the device file with a well-formed value of the wrong type, a string where the
    // blob's bytes belong.
    ASSERT_TRUE(st.setFileValue("user", platform::AmfValue::string("not the blob's bytes")));
    blob = load();
    ASSERT_TRUE(blob);
    EXPECT_FALSE(blob->is_new);
    // 1,575 and not 1,580: the copy kept on the device is the one the second merge fetched, before
    // that merge uploaded its own result.
    EXPECT_EQ(blob->player->gold(), 1575);
    EXPECT_EQ(blob->player->level(), 2);
    EXPECT_EQ(blobReports().size(), 1u);
    EXPECT_TRUE(st.files().fileExists("user.unreadable"));
    // The next merge: the service's newer copy, not the older one over it.
    ModelManager::getInstance().saveBlobsNow();
    ASSERT_TRUE(pumpUntil([&] { return uploads.size() == 3; }));
    EXPECT_TRUE(uploads.back());
    EXPECT_EQ(blob->player->gold(), 1580);
    EXPECT_EQ(keyGold(*svc.blob("p1", "user")), 1580);
    ModelManager::getInstance().unloadUser("0");
    // Unloading first shows that the merged amount was written to the device file and was not just
    // held in memory.
    EXPECT_EQ(load()->player->gold(), 1580);  // and on the device

    // Anonymous, the device file is the only copy: nothing else is taken.
    ModelManager::getInstance().unloadUser("0");
    // Without a `qid` the player is anonymous. The same damage now leads to a new player, although
    // the service still holds p1's copy.
    st.removeFile("qid");
    ASSERT_TRUE(st.setFileValue("user", platform::AmfValue::string("not the blob's bytes")));
    EXPECT_TRUE(load()->is_new);
}

TEST_F(SavedDataTest, SavesWhileAMergeIsInFlightReachTheDeviceAtOnce) {
    // Network time-outs run on their own clock: a test moves it by hand.
    auto wall = std::make_shared<platform::VirtualClock>();
    // Replaces the clock the network deadlines use, so real time spent pumping cannot trigger the
    // time-out early.
    platform::NetworkPump::getInstance().setDeadlineClock(wall);
    start();
    auto blob = load();
    static_cast<corvane::Storage&>(GlobalEngine::corvane->storage())
        .setFileValue("qid", platform::AmfValue::string("p1"));
    svc.inject("user.blob.get", Fault::NoReply);
    // Counts the fetches the service has received, not those the client has started. The
    // comparison adds 0 or 1 for each request.
    const auto gets = [&] {
        size_t n = 0;
        for (const auto& r : svc.requests()) n += r.path.find("user.blob.get") != std::string::npos;
        return n;
    };
    ModelManager::getInstance().saveBlobsNow();
    // The fault hangs the first fetch that reaches the service: the clocks move
    // only once it has, or the fetch after the time-out would take the fault.
    ASSERT_TRUE(pumpUntil([&] { return gets() == 1; }));
    // Changed only after the hanging fetch has gone out, so 42 belongs to the second save and
    // cannot be part of the first.
    blob->setSequence(42);
    ModelManager::getInstance().saveBlobsNow();  // queued behind the hanging merge
    ModelManager::getInstance().unloadUser("0");
    EXPECT_EQ(load()->sequence, 42);  // already on the device
    // Both clocks have to pass the limit: the fixture's drives the game's timers, the other one
    // the network deadlines. The extra 100 ms puts them clearly beyond it.
    advance(corvane::UserOperation::s_timeoutMs + 100);
    wall->advance(corvane::UserOperation::s_timeoutMs + 100);
    ASSERT_TRUE(pumpUntil([&] { return !ModelManager::getInstance().blobSavingIsBusyState(); }));
    // The queued save may wait for a timer before it goes out, so up to six frames of one second
    // each are played, with the network pumped after each.
    for (int i = 0; i < 6 && uploads.empty(); ++i) {
        frame(1000);
        pumpUntil([&] { return !uploads.empty(); });
    }
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(platform::Json::parse(*svc.blob("p1", "user")).value()["sequence"], 42);
}

TEST_F(SavedDataTest, GameModelManagerRepairsAndResets) {
    start();
    auto blob = load();
    auto p = std::make_shared<qrx::PlayerData>("0", "user");
    p->setCash(77);
    p->setGold(500);
    // Not a number, as a broken save could hold; the frame check below is expected to turn it into
    // 0 and leave the cash of 77 alone.
    p->setXp(std::nan(""));
    // Nine options, of which six outlive the reset. `mobile`, `mobile_x` and `mobile_isPayer` go,
    // four other `mobile_` keys are kept by name, `sound` lacks the prefix, and `Mobile_case`
    // shows that the match is case-sensitive.
    p->options = Json{{"mobile", 1},          {"mobile_x", 1},
                      {"mobile_pn_daily", 1}, {"mobile_lnx", 1},
                      {"sound", true},        {"mobile_hasloginedFB", 1},
                      {"mobile_isPayer", 1},  {"mobile_has_paid_pw_slot", 1},
                      {"Mobile_case", 1}};
    blob->setPlayer(p);
    ModelManager::getInstance().checkFrameUpdate();
    auto repaired = GameModelManager::loggedInUserBlob();
    EXPECT_EQ(repaired->player->xp(), 0);
    EXPECT_EQ(repaired->player->cash(), 77);  // only xp is repaired
    blob->setIsNew(false);
    EXPECT_FALSE(GameModelManager::userIsNew());
    // Changes counted for the player before the reset are not carried into the new one's merge.
    qrx::SaveLedger counted;
    counted.pending.add("gold", 40);
    counted.inFlight.add("cash", 5);
    counted.inFlightRevision = "dev.3";
    counted.noteApplied("d1");
    qrx::SaveLedger::store(*blob, counted);

    int saves = 0;
    GameModelManager::triggerSave().install(qrxtest::wiringKey(), [&] { ++saves; });
    std::vector<std::string> events;
    GameModelManager::playerEvent().install(qrxtest::wiringKey(), [&](const std::string& t) { events.push_back(t); });
    GameModelManager::resetUserBlob();
    EXPECT_TRUE(GameModelManager::userIsNew());
    EXPECT_TRUE(GameModelManager::reset);
    // Checked through `p`, the object handed to the blob earlier, so the reset has to change that
    // player in place and not swap in another one.
    EXPECT_EQ(p->cash(), qrx::GameConfig::STARTING_CASH);
    EXPECT_EQ(p->gold(), qrx::GameConfig::STARTING_GOLD);
    EXPECT_EQ(p->options, (Json{{"mobile_pn_daily", 1},
                                {"mobile_lnx", 1},
                                {"sound", true},
                                {"mobile_hasloginedFB", 1},
                                {"mobile_has_paid_pw_slot", 1},
                                {"Mobile_case", 1}}));
    EXPECT_EQ(p->flags, Json::object());
    // Read back from the blob, since `counted` is only a local copy that the reset never touches.
    const qrx::SaveLedger after = qrx::SaveLedger::fromJson(blob->ledger);
    EXPECT_TRUE(after.pending.empty() && after.inFlight.empty() && after.inFlightRevision.empty());
    EXPECT_TRUE(after.hasApplied("d1"));  // a delta already applied stays applied
    EXPECT_EQ(events, (std::vector<std::string>{"hudDataChanged", "achievementDataChanged"}));
    EXPECT_EQ(saves, 1);
    GameModelManager::forceSaveUserBlob();
    EXPECT_EQ(saves, 2);
    // forceSaveUserBlob() also marks the blob as changed, besides asking for the save counted
    // above.
    EXPECT_EQ(ModelManager::getInstance().dirtyBlobs().at("0"), std::vector<std::string>{"user"});
    // The hooks refer to `saves` and `events`, which die with this test body, so they are taken
    // out before it ends.
    GameModelManager::triggerSave().install(qrxtest::wiringKey(), nullptr);
    GameModelManager::playerEvent().install(qrxtest::wiringKey(), nullptr);
}

// ---- Delta blobs.

struct DeltaTest : SavedDataTest {
    // Signs in as p1 and loads the blob first, because the processors write the applied ids into
    // the logged-in player's ledger. `c` is captured by value, so each processor keeps its own
    // class while the loop moves on.
    DeltaTest() {
        start();
        token("p1");
        load();
        auto& h = engine::DeltaBlobHandler::getInstance();
        for (const engine::ModelClass* c : {&qrx::NeighborDeltaBlob::modelClass(),
                                            &qrx::PurchaseDeltaBlob::modelClass(), &qrx::RewardDeltaBlob::modelClass()})
            h.registerProcessorFuncFor(*c, [this, c](const engine::DeltaGroup& g) {
                // As the game's processors do: the record notes what it applied.
                qrx::SaveLedger l = qrx::SaveLedger::current();
                for (const auto& [id, m] : g) {
                    applied.push_back(c->shortName() + ":" + id);
                    l.noteApplied(id);
                }
                // The ledger was copied before the loop, so it has to be stored back or the
                // applied ids would be lost. With no blob loaded there is nothing to store into.
                if (auto b = GameModelManager::loggedInUserBlob()) qrx::SaveLedger::store(*b, l);
            });
        conn =
            GameCorvaneManager::getInstance().addEventListener(engine::CorvaneEvent::ERROR, [this](platform::Event& e) {
                auto& ce = static_cast<engine::CorvaneEvent&>(e);
                errors.push_back(ce.status.value("errorMessage", ""));
            });
    }
    // The listener is attached before the call so that an early answer is not missed, and
    // disconnected at the end because it refers to the local `done`. A failed assertion here ends
    // only this helper; the calling test goes on.
    void fetch() {
        bool done = false;
        auto c = GameCorvaneManager::getInstance().addEventListener(engine::CorvaneEvent::GET_USER_DELTAS,
                                                                    [&](platform::Event&) { done = true; });
        GameCorvaneManager::getInstance().processDeltaBlobs();
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        c.disconnect();
    }
    // `extra` must begin with a comma. With `,"itemName":"bomb"` and RewardDeltaBlob the result is
    // {"dataClassName":"Game.Models::RewardDeltaBlob","itemName":"bomb"}.
    static std::string delta(const std::string& cls, const std::string& extra = "") {
        return R"({"dataClassName":"Game.Models::)" + cls + "\"" + extra + "}";
    }
    std::vector<std::string> applied, errors;
    // Declared last and so destroyed first: the error listener is gone before the vector it writes
    // to.
    platform::ScopedConnection conn;
};

TEST_F(DeltaTest, GroupedByTypeAppliedOnceAndDeletedAfter) {
    const auto a = svc.grantDelta("p1", "purchase", delta("PurchaseDeltaBlob", R"(,"itemId":"gems","quantity":3)"));
    const auto b = svc.grantDelta("p1", "reward", delta("RewardDeltaBlob", R"(,"itemName":"bomb")"));
    const auto c = svc.grantDelta("p1", "purchase", delta("PurchaseDeltaBlob"));
    svc.grantDelta("p1", "x", delta("UnknownBlob"));
    svc.grantDelta("p1", "x", "not json");
    // Overlapping calls: one fetch runs, the second waits for it.
    GameCorvaneManager::getInstance().processDeltaBlobs();
    fetch();
    pumpUntil([&] { return applied.size() >= 3; });
    // The condition never holds, so this simply pumps 30 more polls, giving an unwanted fourth
    // delta the chance to show up.
    pumpUntil([] { return false; }, 30);
    // The order in which the groups are handed on is not part of the test, so the list is sorted
    // before it is compared.
    std::sort(applied.begin(), applied.end());
    EXPECT_EQ(applied,
              (std::vector<std::string>{"PurchaseDeltaBlob:" + a, "PurchaseDeltaBlob:" + c, "RewardDeltaBlob:" + b}));
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Class with name: `Game.Models::UnknownBlob` was not found"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Malformed response. Unable to extract deltaBlob json"),
              errors.end());
    // Not handed on again: in this process it was handed on, and the record
    // a new process loads holds the applied ids.
    fetch();
    EXPECT_EQ(applied.size(), 3u);
    // Drops the manager's memory of what it handed on, as a new process would. From here only the
    // ids in the blob's ledger keep the three deltas from being applied again.
    GameCorvaneManager::resetInstance();
    fetch();
    EXPECT_EQ(applied.size(), 3u);
    bool removed = false;
    auto rc = GameCorvaneManager::getInstance().addEventListener(engine::CorvaneEvent::REMOVE_USER_DELTAS,
                                                                 [&](platform::Event&) { removed = true; });
    GameCorvaneManager::getInstance().removeDeltaBlobs({a, b, c});
    ASSERT_TRUE(pumpUntil([&] { return removed; }));
    EXPECT_TRUE(GameCorvaneManager::getInstance().handedOn().empty());
    // Five were granted and three removed.
    EXPECT_EQ(svc.deltas("p1").size(), 2u);  // the unknown and the unreadable stay
}

TEST_F(DeltaTest, PeersMayPostOnlyFriendRequestsInTheirOwnName) {
    // Another player posts into p1's queue through the service.
    token("mallory");
    bool posted = false;
    auto pc = GameCorvaneManager::getInstance().addEventListener(engine::CorvaneEvent::ADD_FRIEND_DELTA,
                                                                 [&](platform::Event&) { posted = true; });
    qrx::PurchaseDeltaBlob forged;
    forged.itemId = "gems";
    forged.quantity = 1000;
    // Posting itself is accepted, and the event arrives for each of the three posts; the refusals
    // come when p1 fetches. The flag is set back in between because one listener serves them all.
    GameCorvaneManager::getInstance().addFriendDeltaBlob("p1", forged, "purchase");
    ASSERT_TRUE(pumpUntil([&] { return posted; }));
    posted = false;
    qrx::NeighborDeltaBlob honest;
    honest.friendQid = "mallory";
    GameCorvaneManager::getInstance().addFriendDeltaBlob("p1", honest, "neighbor");
    ASSERT_TRUE(pumpUntil([&] { return posted; }));
    posted = false;
    qrx::NeighborDeltaBlob impersonating;
    // The sender is signed in as mallory, so a request that names alice does not match its sender.
    impersonating.friendQid = "alice";
    GameCorvaneManager::getInstance().addFriendDeltaBlob("p1", impersonating, "neighbor");
    ASSERT_TRUE(pumpUntil([&] { return posted; }));

    token("p1");
    fetch();
    pumpUntil([&] { return !applied.empty(); });
    ASSERT_EQ(applied.size(), 1u);
    // The 18 characters are the class name and its colon; the id after them is not known here.
    EXPECT_EQ(applied[0].substr(0, 18), "NeighborDeltaBlob:");
    // Two refusals: the purchase, which is not a friend request, and the request in another
    // player's name.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.rfind("Refused a delta", 0) == 0; }),
              2);
}

TEST_F(DeltaTest, MissingProcessorAppliesNothingAndAFailedQueryIsAnError) {
    // Removes the three processors the fixture registered, so that only purchases have one.
    engine::DeltaBlobHandler::resetInstance();
    auto& h = engine::DeltaBlobHandler::getInstance();
    h.registerProcessorFuncFor(qrx::PurchaseDeltaBlob::modelClass(),
                               [this](const engine::DeltaGroup& g) { applied.push_back("p" + g.begin()->first); });
    svc.grantDelta("p1", "purchase", delta("PurchaseDeltaBlob"));
    svc.grantDelta("p1", "reward", delta("RewardDeltaBlob"));
    fetch();
    EXPECT_TRUE(applied.empty());  // the reward group has no processor: nothing is applied
    // The purchase had a processor but was held back together with the reward, and it is not
    // recorded as handed on either.
    EXPECT_TRUE(GameCorvaneManager::getInstance().handedOn().empty());

    svc.inject("user.blob.queryDeltas", Fault::Http500Text);
    errors.clear();
    bool failed = false;
    auto c = GameCorvaneManager::getInstance().addEventListener(engine::CorvaneEvent::ERROR,
                                                                [&](platform::Event&) { failed = true; });
    GameCorvaneManager::getInstance().processDeltaBlobs();
    ASSERT_TRUE(pumpUntil([&] { return failed; }));
}

}  // namespace

namespace {

TEST_F(SavedDataTest, NeighbourHandlerReadsAndAddsTheFriendGraph) {
    start();
    token("p1");
    auto h = engine::ServiceLocator::getInstance().getService<engine::INeighborHandler>();
    ASSERT_TRUE(h);
    Json meta;
    // Null marks an answer that has not come yet, so `meta` and `status` are set back to null
    // before a later request waits on them.
    h->loadNeighborMetadata("ignored", [&](const Json&, const Json& r) { meta = r; });
    ASSERT_TRUE(pumpUntil([&] { return !meta.is_null(); }));
    EXPECT_EQ(meta, Json::parse(R"({"friends":[]})"));
    Json status;
    h->acceptNeighborRequest({"f1", "f2"}, [&](const Json& s, const Json&) { status = s; });
    ASSERT_TRUE(pumpUntil([&] { return !status.is_null(); }));
    EXPECT_EQ(status["error"], 0);
    meta = Json();
    h->loadNeighborMetadata("", [&](const Json&, const Json& r) { meta = r; });
    ASSERT_TRUE(pumpUntil([&] { return !meta.is_null(); }));
    ASSERT_EQ(meta["friends"].size(), 2u);
    EXPECT_EQ(meta["friends"][0]["uid"], meta["friends"][0]["qid"]);
    // A failed add still answers the caller, with the service's status.
    svc.inject("graph.user.add", Fault::Http500Text);
    status = Json();
    h->acceptNeighborRequest({"f3"}, [&](const Json& s, const Json&) { status = s; });
    ASSERT_TRUE(pumpUntil([&] { return !status.is_null(); }));
    EXPECT_EQ(status["error"], corvane::ErrorCodes::UNKNOWN);
    // Still f1 and f2: the failed request added nobody.
    EXPECT_EQ(svc.graph("p1").size(), 2u);
}

// Every blob root the shipped configuration names is a model type the game knows.
TEST(SavedDataContent, ShippedBlobRootsResolve) {
    qrx::GameConfig().loadConfigWithText(
        qrxtest::TempDir::read(std::filesystem::path(QRX_ASSETS_DIR) / "configs/Config.xml"));
    qrx::SavedData::install(qrxtest::wiringKey());
    const auto& blobs = qrx::GameConfig::getBlobSettings();
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(blobs.empty());
    for (const auto& [type, rec] : blobs) {
        auto it = rec.entries.find("clientRoot");
        ASSERT_NE(it, rec.entries.end()) << type;
        EXPECT_TRUE(engine::ModelClasses::findByAnyName(it->second)) << type << ": " << it->second;
    }
    platform::ProcessState::resetAll();
}

}  // namespace
