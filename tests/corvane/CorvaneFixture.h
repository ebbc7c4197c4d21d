/*
 * Runs the client under test against a loopback service and a temp folder, and turns its callbacks
 * into counters and lists that a test can check. The constructor only starts the client;
 * installCallbacks() connects the recorders, and login() or giveToken() supplies an identity. A
 * save is then seen in two stages: save() returns the status known at once, and pumpUntil() drives
 * the network until a recorded value changes. The fields tokenOk, aqid and compare steer the
 * callbacks and may be changed between saves.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "corvane/client/Corvane.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/CorvaneTestService.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace cvtest {

using Json = nlohmann::ordered_json;
using platform::AmfValue;
using platform::Bytes;

/// A started client on real device files in a temp folder, talking to the
/// loopback data service; the game's callbacks are recorded.
struct CorvaneFixture : qrxtest::ProcessReset, ::testing::Test {
    // The storage root is set before the client exists, so that its files go under dir from the
    // start.
    CorvaneFixture() {
        platform::File::setStorageRoot(dir.path());
        corvane::Corvane::s_installedApplication = true;
        client = std::make_unique<corvane::Corvane>();
        client->init("0.0.0", Json{{"cv_services_url", svc.servicesUrl()}, {"mqs_url", svc.mqsUrl()}});
        storage().set_devicetype("Tarvo QP-480");
    }
    // The client goes first because its callbacks capture this: the counters and lists declared
    // after client would otherwise be destroyed before it. The root is cleared once the client is
    // gone.
    ~CorvaneFixture() override {
        client.reset();
        platform::File::setStorageRoot({});
    }
    corvane::Storage& storage() { return client->blobStorage(); }

    /// Polls the network until `cond` (or about 5 s of real time).
    template <class F>
    bool pumpUntil(F cond, int maxPolls = 500) {
        return qrxtest::pumpNetworkUntil(cond, maxPolls);
    }
    // Polls a fixed number of times whatever happens, for tests that must show that something has
    // not finished. Deferred scheduler work is drained once, after the last poll.
    void pumpFor(int polls) {
        for (int i = 0; i < polls; ++i) platform::NetworkPump::getInstance().poll(5);
        platform::Scheduler::current().drainLater();
    }

    void login(const std::string& qid) { storage().setFileValue("qid", AmfValue::string(qid)); }
    void giveToken(const std::string& qid) { client->auth().setAuthorization(svc.issueToken(qid)); }

    /// Installs the game's callbacks: a token from the service for the store
    /// id, a compare that takes the local copy for both sides, and recorders.
    void installCallbacks() {
        auto& st = storage();
        st.set_freshtoken_function([this](const std::string& id, std::function<void(bool)> done) {
            ++tokenCalls;
            if (!tokenOk) return done(false);
            giveToken(id);
            done(true);
        });
        st.set_compareblob_function([this](bool loggedIn, const std::string& type, Bytes& local, Bytes& server) {
            // Recorded as text before either buffer is changed, so Compare::server keeps what came
            // from the service, which is empty after a 404.
            compares.push_back({loggedIn, type, platform::toString(local), platform::toString(server)});
            if (compare) return compare(local, server);
            server = local;
        });
        st.set_compareblob_failed_function([this] { ++failures; });
        st.set_compareblob_failed_log_function([this](const std::string& v) { logs.push_back(v); });
        st.set_is_saving_busy_function([this] { ++busy; });
        st.set_corvane_save_cb([this](const std::string& type, bool ok) { saves.emplace_back(type, ok); });
        st.set_getaqid_function([this]() -> std::optional<std::string> { return aqid; });
        st.setBusyClearedHook([this] { ++released; });
    }

    /// Saves and returns the immediate status.
    corvane::Status save(const std::string& type, const std::string& bytes) {
        // The callback writes to this local by reference, so it has to run before saveUserBlob
        // returns; -99 left in place shows that it did not.
        corvane::Status got{-99, ""};
        storage().saveUserBlob(type, platform::toBytes(bytes), Json(), [&](const corvane::Status& s, const Json& r) {
            got = s;
            EXPECT_EQ(r["cas"], 0);
        });
        return got;
    }
    // Gives nullopt both for a missing value and for one that is not a byte array.
    std::optional<std::string> localFile(const std::string& type) {
        auto v = storage().getFileValue(type);
        if (!v || !v->isByteArray()) return std::nullopt;
        return platform::toString(v->asBytes());
    }

    struct Compare {
        bool loggedIn;
        std::string type, local, server;
    };
    qrxtest::TempDir dir;
    qrxtest::CorvaneTestService svc;
    std::unique_ptr<corvane::Corvane> client;
    std::optional<std::string> aqid;
    bool tokenOk = true;
    int tokenCalls = 0, failures = 0, busy = 0, released = 0;
    std::function<void(Bytes& local, Bytes& server)> compare;
    std::vector<Compare> compares;
    std::vector<std::string> logs;
    std::vector<std::pair<std::string, bool>> saves;
};

}  // namespace cvtest
