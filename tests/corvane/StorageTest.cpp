/*
 * Drives the client's storage through whole saves, fetches and delta calls against the loopback
 * service, with faults injected on either side. A save writes the device file first, then, given
 * an identity, gets a token, fetches the service's copy, has the compare callback merge the two,
 * writes the merged copy and uploads it. The tests stop that chain at different points and check
 * which callback reports it, what the device and service hold, and that storage is idle again.
 * Where a test reads a result without pumping, it also requires that the result come within the
 * call.
 */
#include "CorvaneFixture.h"
#include "corvane/client/LocalStore.h"
#include "platform/net/NetworkPump.h"

using cvtest::Json;
using qrxtest::CorvaneTestService;
using Fault = CorvaneTestService::Fault;

namespace {

struct StorageTest : cvtest::CorvaneFixture {
    StorageTest() { installCallbacks(); }
    // False from the moment a merge starts until its upload or failure has been dealt with;
    // further saves meanwhile reach the device only.
    bool idle() { return !storage().isSaving(); }
};

// With neither qid nor aqid set there is no one to fetch for, so the save is complete when the
// call returns and nothing is pumped.
TEST_F(StorageTest, AnonymousWithNoIdWritesTheFileAndStops) {
    EXPECT_EQ(save("user", R"({"a":1})").error, 0);
    EXPECT_EQ(localFile("user"), R"({"a":1})");
    EXPECT_TRUE(idle());
    EXPECT_EQ(tokenCalls, 0);
    EXPECT_EQ(failures + busy, 0);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(released, 1);  // the model manager's busy state is let go
}

// The default compare copies the local bytes over the server's, so each upload is simply what was
// saved.
TEST_F(StorageTest, LoggedInSaveMergesAndUploadsWithCas) {
    login("u1");
    EXPECT_EQ(save("user", R"({"v":1})").error, 0);
    ASSERT_TRUE(pumpUntil([&] { return !saves.empty(); }));
    EXPECT_EQ(saves[0], std::make_pair(std::string("user"), true));
    EXPECT_EQ(svc.blob("u1", "user"), R"({"v":1})");
    ASSERT_EQ(compares.size(), 1u);
    EXPECT_TRUE(compares[0].loggedIn);
    EXPECT_EQ(compares[0].server, "");  // 404: the service had none
    EXPECT_TRUE(idle());
    // The second save carries the fetched CAS and replaces the version.
    const std::string cas1 = svc.cas("u1", "user");
    save("user", R"({"v":2})");
    ASSERT_TRUE(pumpUntil([&] { return saves.size() == 2; }));
    EXPECT_TRUE(saves[1].second);
    EXPECT_EQ(compares[1].server, R"({"v":1})");
    EXPECT_NE(svc.cas("u1", "user"), cas1);
    bool sawIfMatch = false;
    for (const auto& r : svc.requests())
        if (r.path == "/services/user.blob.set.php/user" && r.headers.count("If-Match"))
            sawIfMatch = r.headers.find("If-Match")->second == cas1;
    EXPECT_TRUE(sawIfMatch);
}

TEST_F(StorageTest, SaveDuringMergeWritesTheFileAndReportsBusy) {
    login("u1");
    save("user", "1");
    save("other", "2");  // the merge of "user" is in flight
    EXPECT_EQ(localFile("other"), "2");
    // The second save is not queued for later: once the merge ends, only "user" has been uploaded
    // and "other" exists on the device alone.
    EXPECT_EQ(busy, 1);
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].first, "user");
    EXPECT_FALSE(svc.blob("u1", "other"));
}

// A compare that leaves the server buffer empty has produced nothing to upload. For a logged-in
// user that ends in the failure callback, with no upload attempted and no save callback.
TEST_F(StorageTest, EmptyServerBufferAfterCompareAbandonsForLoggedInUser) {
    login("u1");
    compare = [](cvtest::Bytes&, cvtest::Bytes&) {};  // leaves the 404's empty buffer
    save("user", "{}");
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(svc.uploads(), 0);
    // The raw reply, the blob's code, the diagnostic line.
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[1], "404");
}

TEST_F(StorageTest, FailedUploadOfAnAnonymousUserIsReportedAsFailed) {
    // With no qid stored, the id comes from the aqid callback, and the save goes through token,
    // fetch and upload under it.
    aqid = "anon-7";
    svc.inject("user.blob.set", Fault::StaleCas);
    save("user", "{}");
    ASSERT_TRUE(pumpUntil([&] { return !saves.empty(); }));
    EXPECT_FALSE(saves[0].second);
    EXPECT_TRUE(idle());
}

// The stage decides who reports a fault. One in the fetch calls the failure callback once and
// never the save callback; one in the upload calls the save callback with false and leaves the
// failure count at zero.
TEST_F(StorageTest, ServerFaultsEndInTheFailureCallbackAndLetGo) {
    struct Case {
        const char* op;
        Fault fault;
        int failures;
        bool saveCb;
        bool saveOk;
    };
    const Case cases[] = {
        {"user.blob.get", Fault::Http500Json, 1, false, false},  {"user.blob.get", Fault::Http500Text, 1, false, false},
        {"user.blob.get", Fault::PlainText, 1, false, false},    {"user.blob.get", Fault::ErrorReply, 1, false, false},
        {"user.blob.get", Fault::MissingTypes, 1, false, false}, {"user.blob.set", Fault::StaleCas, 0, true, false},
        {"user.blob.set", Fault::Http500Text, 0, true, false},   {"user.blob.set", Fault::PlainText, 0, true, false},
    };
    login("u1");
    for (const auto& c : cases) {
        // The recorders add up over the whole test, so they are cleared for each case; the client
        // is kept, which also shows that no fault leaves it stuck.
        failures = 0;
        saves.clear();
        logs.clear();
        svc.inject(c.op, c.fault);
        save("user", "{}");
        ASSERT_TRUE(pumpUntil([&] { return idle(); })) << c.op;
        EXPECT_EQ(failures, c.failures) << c.op << int(c.fault);
        EXPECT_EQ(!saves.empty(), c.saveCb) << c.op << int(c.fault);
        if (!saves.empty()) {
            EXPECT_EQ(saves[0].second, c.saveOk);
        }
        if (c.fault == Fault::MissingTypes) {
            EXPECT_EQ(logs.back(), "-1");  // after the raw reply text
        }
    }
    // After all that the next save goes through.
    save("user", R"({"ok":true})");
    // saves still holds the last case's failed entry, so it is idle() that does the waiting here,
    // and back() that picks out the new result.
    ASSERT_TRUE(pumpUntil([&] { return !saves.empty() && idle(); }));
    EXPECT_EQ(saves.back(), std::make_pair(std::string("user"), true));
    EXPECT_EQ(svc.blob("u1", "user"), R"({"ok":true})");
}

TEST_F(StorageTest, AReplyThatNeverComesTimesOutAndLaterSavesProceed) {
    // Network time-outs run on their own clock: a test moves it by hand.
    auto wall = std::make_shared<platform::VirtualClock>();
    // The network deadline reads wall, while the client's other timers follow the clock that
    // advance() moves. Both are taken past the time-out below.
    platform::NetworkPump::getInstance().setDeadlineClock(wall);
    login("u1");
    svc.inject("user.blob.get", Fault::NoReply);
    save("user", "1");
    // A few polls let the request go out, and show that the merge is still waiting.
    pumpFor(5);
    EXPECT_FALSE(idle());
    save("user", "2");  // written to the device even while the merge hangs
    EXPECT_EQ(localFile("user"), "2");
    advance(corvane::UserOperation::s_timeoutMs + 100);
    wall->advance(corvane::UserOperation::s_timeoutMs + 100);
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    EXPECT_EQ(failures, 1);
    save("user", "3");
    ASSERT_TRUE(pumpUntil([&] { return !saves.empty(); }));
    EXPECT_EQ(svc.blob("u1", "user"), "3");
}

TEST_F(StorageTest, NoFreshTokenOrTokenThatNeverComes) {
    login("u1");
    tokenOk = false;
    // The refusal comes back inside the call, so the merge is already over when save() returns.
    save("user", "1");
    EXPECT_TRUE(idle());
    EXPECT_EQ(failures, 0);  // the token function reports that itself
    // A token function that never answers: the merge gives up after its time-out.
    storage().set_freshtoken_function([](const std::string&, std::function<void(bool)>) {});
    save("user", "2");
    EXPECT_FALSE(idle());
    // Nothing is polled here: moving the clock 1 ms past the limit is enough to end the merge.
    advance(corvane::Storage::s_tokenTimeoutMs + 1);
    EXPECT_TRUE(idle());
    EXPECT_EQ(failures, 1);
}

TEST_F(StorageTest, ChangeOfIdentityDuringTheFetchFails) {
    login("u1");
    storage().set_freshtoken_function([this](const std::string& id, std::function<void(bool)> done) {
        giveToken(id);
        done(true);
        // Must follow done(true), which starts the fetch under u1. The stored id then differs from
        // the fetch's when the reply arrives, and the merge is dropped without an upload for
        // either user.
        login("u2");  // the fetch for u1 is out
    });
    save("user", "1");
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(svc.blob("u1", "user"));
}

TEST_F(StorageTest, FailedLocalWriteIsReportedAsIoError) {
    login("u1");
    // Set only after login(), which itself writes a file value. The hook is static, so it is
    // removed straight after the save, before any check.
    platform::File::setWriteHook([](const std::filesystem::path&) { return false; });
    const auto st = save("user", "1");
    platform::File::setWriteHook(nullptr);
    EXPECT_EQ(st.error, corvane::ErrorCodes::IO_ERROR);
    EXPECT_TRUE(idle());
    // The save ends at the failed write, before a token is asked for, yet the busy state is still
    // let go.
    EXPECT_EQ(tokenCalls, 0);
    EXPECT_EQ(released, 1);
}

TEST_F(StorageTest, AMergedCopyTheDeviceCannotWriteIsNotUploaded) {
    login("u1");
    save("user", R"({"v":1})");
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    compare = [](cvtest::Bytes& local, cvtest::Bytes& server) {
        local = platform::toBytes(R"({"v":2,"merged":true})");
        server = local;
        // Set from inside the compare, so the save's first write succeeds and only that of the
        // merged copy fails. The service must then keep version 1, or it would hold a merge the
        // device never stored.
        platform::File::setWriteHook([](const std::filesystem::path&) { return false; });
    };
    save("user", R"({"v":2})");
    ASSERT_TRUE(pumpUntil([&] { return idle(); }));
    platform::File::setWriteHook(nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(saves.size(), 1u) << "only the first save's upload";
    EXPECT_EQ(svc.blob("u1", "user"), R"({"v":1})");
}

// A type with no file is not an error here: it comes back with error 0 and no value, so callers
// must look at the value.
TEST_F(StorageTest, LocalBlobsOfAFirstStart) {
    storage().writeLocalBlob("user", platform::toBytes("x"));
    bool called = false;
    storage().getLocalBlobs({"user", "missing"}, [&](const corvane::Status& s, const corvane::BlobsResult* r) {
        // Set before the assertion, which on failure leaves only this lambda; a null result can
        // thus be told from a callback that never ran.
        called = true;
        ASSERT_TRUE(r);
        EXPECT_EQ(s.error, 0);
        EXPECT_EQ(r->blobs.at("user").cas, 0);
        EXPECT_EQ(platform::toString(*r->blobs.at("user").value), "x");
        EXPECT_EQ(r->blobs.at("missing").error, 0);
        EXPECT_FALSE(r->blobs.at("missing").value);
    });
    EXPECT_TRUE(called);
}

// pristine stays at the first version fetched while latest moves on. After three fetches the cache
// holds the first and third copies, and the second, which neither name points to any more, is
// gone.
TEST_F(StorageTest, CacheKeepsPristineAndLatestAndOfflineReadsTheLatest) {
    giveToken("u1");
    std::vector<std::string> cas;
    for (const char* v : {"first", "second", "third"}) {
        cas.push_back(svc.putBlob("u1", "user", v));
        bool done = false;
        storage().getUserBlobs({"user"}, [&](const corvane::Status& s, const corvane::BlobsResult* r) {
            EXPECT_EQ(s.error, 0);
            ASSERT_TRUE(r && r->time);
            done = true;
        });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
    }
    auto& store = storage().cache();
    EXPECT_EQ(store.get("user:pristine")->asString(), cas[0]);
    EXPECT_EQ(store.get("user:latest")->asString(), cas[2]);
    EXPECT_TRUE(store.get("user:" + cas[0]));
    EXPECT_FALSE(store.get("user:" + cas[1]));
    EXPECT_TRUE(store.get("user:" + cas[2]));

    client->setOffline(true);
    bool done = false;
    // Offline the answer comes from the cache within the call. The overall status is 0 even though
    // one type has no copy; that is told only in the type's own error.
    storage().getUserBlobs({"user", "none"}, [&](const corvane::Status& s, const corvane::BlobsResult* r) {
        done = true;
        EXPECT_EQ(s.error, 0);
        EXPECT_EQ(r->blobs.at("user").cas, cas[2]);
        EXPECT_EQ(platform::toString(*r->blobs.at("user").value), "third");
        EXPECT_EQ(r->blobs.at("none").error, corvane::ErrorCodes::DOES_NOT_EXIST);
        EXPECT_EQ(r->blobs.at("none").errorMessage, "no copy available locally");
    });
    EXPECT_TRUE(done);

    // Another user gets a store of their own.
    giveToken("u2");
    // The cache follows the current token, so it is asked for again here; the reference taken
    // above was to the first user's store.
    EXPECT_FALSE(storage().cache().get("user:latest"));
    // The store's name never becomes a raw file name.
    giveToken("../../evil");
    storage().cache().set("k", cvtest::AmfValue::string("v"));
    storage().cache().sync();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil"));
}

TEST_F(StorageTest, DeltaQueryBindsTheTypeAndDeltasRoundTrip) {
    EXPECT_EQ(corvane::Storage::deltaQuery(std::nullopt),
              Json::parse(R"({"query":"select * from deltas","params":{}})"));
    // The type travels as a parameter, so a quote in it leaves the query text unchanged.
    EXPECT_EQ(corvane::Storage::deltaQuery("gift' or 1=1"),
              Json::parse(R"({"query":"select * from deltas where type = :type","params":{"type":"gift' or 1=1"}})"));
    giveToken("u1");
    svc.grantDelta("u1", "gift", R"({"a":1})");
    const std::string keep = svc.grantDelta("u1", "reward", R"({"b":2})");
    std::vector<corvane::Delta> got;
    bool done = false;
    storage().getUserDeltas(
        [&](const corvane::Status& s, const std::vector<corvane::Delta>* d) {
            EXPECT_EQ(s.error, 0);
            if (d) got = *d;
            done = true;
        },
        "reward");
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, keep);
    EXPECT_EQ(platform::toString(*got[0].value), R"({"b":2})");
    EXPECT_EQ(got[0].type, "reward");
    EXPECT_GT(got[0].expires, 0);
    // Starts at -1, a value the wait below takes to mean that the callback has not run.
    corvane::Status del{-1, ""};
    storage().deleteUserDeltas({keep}, [&](const corvane::Status& s) { del = s; });
    ASSERT_TRUE(pumpUntil([&] { return del.error != -1; }));
    EXPECT_EQ(del.error, 0);
    // Two deltas were granted and one deleted, so the "gift" one, which the filtered query did not
    // return, must remain.
    EXPECT_EQ(svc.deltas("u1").size(), 1u);

    // Without a token the user's query reports UNKNOWN through its callback.
    corvane::Corvane bare;
    bare.init("0.0.0", Json{{"cv_services_url", svc.servicesUrl()}});
    int code = -1;
    bare.storage().getUserDeltas([&](const corvane::Status& s, const std::vector<corvane::Delta>* d) {
        code = s.error;
        // On failure the list pointer is null, so a callback has to check it before use.
        EXPECT_EQ(d, nullptr);
    });
    EXPECT_EQ(code, corvane::ErrorCodes::UNKNOWN);
}

TEST_F(StorageTest, FriendDeltasAndBlobs) {
    giveToken("me");
    svc.putBlob("pal", "user", "PAL");
    Json added;
    storage().addFriendDelta("pal", platform::toBytes("hi"), "neighbor", [&](const corvane::Status& s, const Json& r) {
        EXPECT_EQ(s.error, 0);
        added = r;
    });
    corvane::BlobMap blobs;
    bool got = false;
    storage().getFriendBlob("pal", {"user", "nope"}, [&](const corvane::Status& s, const corvane::BlobsResult* r) {
        EXPECT_EQ(s.error, 0);
        // The map is copied out, because the checks run after the callback has returned.
        if (r) blobs = r->blobs;
        got = true;
    });
    // The two requests are in flight together and may finish in either order, so both results are
    // awaited.
    ASSERT_TRUE(pumpUntil([&] { return got && !added.is_null(); }));
    EXPECT_TRUE(added["delta_id"].is_string());
    EXPECT_EQ(platform::toString(*blobs.at("user").value), "PAL");
    // A type the friend lacks carries its own 404 while the call as a whole reports 0.
    EXPECT_EQ(blobs.at("nope").error, 404);
    const auto d = svc.deltas("pal");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["from"], "me");  // the service records the posting peer
    // A friend-blob reply that is only an error object: status 0, no blobs.
    svc.inject("friend.blob.get", Fault::ErrorReply);
    // Still true from the first fetch; without the reset the wait would end at once.
    got = false;
    storage().getFriendBlob("pal", {"user"}, [&](const corvane::Status& s, const corvane::BlobsResult* r) {
        EXPECT_EQ(s.error, 0);
        EXPECT_TRUE(r && r->blobs.empty());
        got = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return got; }));
}

}  // namespace
