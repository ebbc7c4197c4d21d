// Saves killed with SIGKILL at random points (device file write, merge,
// upload). A child process grants currency and saves in a loop against the
// loopback data service; the parent kills it, lets a second child finish one
// clean merge, and checks the device blob and the service's total.
//
// QRX_CRASH_TRIALS sets the number of trials (a few by default; the
// benchmark-style run uses 1000) and the figures are printed at the end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include "corvane/client/Corvane.h"
#include "platform/codec/Json.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"
#include "support/CorvaneTestService.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::AmfValue;
using platform::Bytes;

constexpr const char* QID = "p1";

// An unset variable and an empty one both come back as "", so callers test with empty().
std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

// ---- The child: the game's side of the save, as subsystem 5 would do it.
// Pending changes and their backup live in one device value ("ledger"), so
// every step that moves them is one atomic write; the backup carries the
// revision of the upload it went into, so a restart can tell whether that
// upload landed.
struct Child {
    corvane::Corvane client;
    std::string tokenUrl;
    int out = -1;
    std::mt19937 rng{std::random_device{}()};

    // gold holds grants not yet merged, bak those that went into the last merge, and bakRev the
    // revision that merge was given. Without a stored ledger all start at zero, and a zero bak
    // makes bakRev irrelevant.
    Json ledger() {
        auto v = client.storage().getFileValue("ledger");
        return v && v->isObject() ? v->toJson() : Json{{"gold", 0}, {"bak", 0}, {"bakRev", ""}};
    }
    void setLedger(const Json& l) { client.storage().setFileValue("ledger", AmfValue::fromJson(l)); }
    // A missing or unreadable blob counts as a fresh one, so the child can start on an empty
    // folder. Its gold is the device's own running figure; the merge takes only seq from it.
    Json localBlob() {
        auto v = client.storage().getFileValue("user");
        if (v && v->isByteArray())
            if (auto j = platform::Json::parse(platform::toString(v->asBytes())); j && j.value().is_object())
                return j.value();
        return Json{{"gold", 0}, {"seq", 0}, {"rev", ""}};
    }
    // Writes straight to the descriptor with no user-space buffer, so a line already written stays
    // in the pipe when the process is killed.
    void say(const std::string& line) {
        const std::string l = line + "\n";
        (void)!write(out, l.data(), l.size());
    }

    void install() {
        auto& st = client.storage();
        st.set_devicetype("Tarvo QP-480");
        st.set_freshtoken_function([this](const std::string& id, std::function<void(bool)> done) {
            auto loader = std::make_shared<platform::URLLoader>();
            platform::URLRequest req(tokenUrl);
            req.method = platform::URLRequestMethod::POST;
            req.data = std::string("qid=") + id;
            // The listener holds the loader weakly, since a shared pointer stored in the loader's
            // own listener would keep it alive for ever. The owning reference is the one put in
            // keep.
            std::weak_ptr<platform::URLLoader> weak = loader;
            loader->addEventListener(platform::Event::COMPLETE, [this, weak, done](platform::Event&) {
                auto l = weak.lock();
                auto j = platform::Json::parse(l ? l->data() : "");
                if (j && j.value().contains("authtoken")) {
                    client.auth().setAuthorization(j.value()["authtoken"].get<std::string>());
                    done(true);
                } else {
                    done(false);
                }
            });
            loader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](platform::Event&) { done(false); });
            loader->load(req);
            keep.push_back(loader);
        });
        // Builds the new total from the service's copy plus the pending grants, never from the
        // device blob's gold. With 10 on the service and 3 pending, the merged blob has 13 and the
        // ledger becomes gold 0, bak 3. If the child dies before the upload lands, the next merge
        // sees another rev and adds the 3 again to 10; if it landed, the rev matches bakRev and
        // the 3 is left out.
        st.set_compareblob_function([this](bool, const std::string&, Bytes& local, Bytes& server) {
            Json s = Json{{"gold", 0}, {"seq", 0}, {"rev", ""}};
            if (auto j = platform::Json::parse(platform::toString(server)); j && j.value().is_object()) s = j.value();
            Json l = ledger();
            int pending = l["gold"].get<int>();
            // A backup whose upload never landed goes back into the pending changes.
            if (l["bak"].get<int>() != 0 && s.value("rev", "") != l["bakRev"].get<std::string>())
                pending += l["bak"].get<int>();
            // A new revision for each merge is what lets a later run tell this upload from the one
            // before it.
            const std::string rev = std::to_string(rng());
            Json merged = s;
            merged["gold"] = s["gold"].get<int>() + pending;
            // Takes the larger of the two, so that a merge on top of an older service copy does
            // not move seq backwards.
            merged["seq"] = std::max(s.value("seq", 0), localBlob().value("seq", 0));
            merged["rev"] = rev;
            // Written before the callback returns, and so before the merged copy can be uploaded.
            // The other order would allow an upload to land while its grants still stood as
            // pending, and they would be counted twice.
            setLedger(Json{{"gold", 0}, {"bak", pending}, {"bakRev", rev}});
            local = server = platform::toBytes(platform::Json::stringify(merged));
        });
        st.set_corvane_save_cb([this](const std::string&, bool ok) {
            lastOk = ok;
            Json l = ledger();
            // A failed upload gives its share back in the same write that clears bak: gold 2
            // granted meanwhile and bak 3 become gold 5. Grants made during the upload are in gold
            // already and are kept either way.
            if (!ok) l["gold"] = l["gold"].get<int>() + l["bak"].get<int>();
            l["bak"] = 0;
            setLedger(l);
            ++saved;
        });
        st.set_compareblob_failed_function([this] { ++failed; });
        st.setFileValue("qid", AmfValue::string(QID));
    }
    // Saves the device blob unchanged; any pending grants join it in the compare callback.
    void save() {
        client.storage().saveUserBlob("user", platform::toBytes(platform::Json::stringify(localBlob())), Json(),
                                      nullptr);
    }
    void pump(int polls) {
        for (int i = 0; i < polls; ++i) {
            platform::NetworkPump::getInstance().poll(1);
            platform::Scheduler::current().drainLater();
        }
    }
    std::vector<std::shared_ptr<platform::URLLoader>> keep;
    int saved = 0, failed = 0;
    bool lastOk = false;
};

void runChild() {
    Child c;
    // The root must be set before install(), which already writes qid to the device.
    platform::File::setStorageRoot(env("QRX_CRASH_DIR"));
    c.out = std::atoi(env("QRX_CRASH_FD").c_str());
    c.tokenUrl = env("QRX_CRASH_TOKEN");
    c.client.init("0.0.0", Json{{"cv_services_url", env("QRX_CRASH_URL")}});
    c.install();
    if (env("QRX_CRASH_MODE") == "recover") {
        // One clean merge; a failed one is simply tried again.
        for (int attempt = 0; attempt < 10 && !c.lastOk; ++attempt) {
            // lastOk is set only by the save callback, so an attempt that ends in the failure
            // callback leaves it false and the loop goes round again. Each attempt is bounded at
            // 5000 pump rounds.
            c.save();
            for (int i = 0; i < 5000 && c.client.blobStorage().isSaving(); ++i) c.pump(1);
        }
        // The exit code is the parent's only sign of success. _Exit ends the process here, without
        // destructors or the test runner's own reporting.
        std::_Exit(c.lastOk ? 0 : 3);
    }
    for (int k = 1;; ++k) {
        // "i" goes out before the ledger write and "d" after it. A kill between the two leaves one
        // grant that may or may not have been stored, and the parent allows for exactly that one.
        c.say("i " + std::to_string(k));
        Json l = c.ledger();
        l["gold"] = l["gold"].get<int>() + 1;
        // The grant is in the ledger before the blob shows it, so a kill before the save below
        // still leaves it for the next merge.
        c.setLedger(l);
        c.say("d " + std::to_string(k));
        Json b = c.localBlob();
        b["gold"] = b["gold"].get<int>() + 1;
        b["seq"] = b["seq"].get<int>() + 1;
        c.client.storage().saveUserBlob("user", platform::toBytes(platform::Json::stringify(b)), Json(), nullptr);
        // One to four rounds leave the merge at varying stages when the next grant and save
        // arrive.
        c.pump(1 + static_cast<int>(c.rng() % 4));
    }
}

TEST(CrashChild, Run) {
    if (env("QRX_CRASH_MODE").empty()) GTEST_SKIP() << "runs only as the crash test's child";
    // Installed before runChild() constructs the client. runChild() does not return: it either
    // exits the process or loops until killed.
    platform::Scheduler::installVirtual();
    runChild();
}

// Starts this same test binary again, filtered to CrashChild.Run, with its settings passed in the
// environment. The service stays in the parent, so what it has stored outlives every killed child.
pid_t spawn(const std::string& mode, const std::string& dir, const qrxtest::CorvaneTestService& svc, int fd) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QRX_CRASH_MODE", mode.c_str(), 1);
        setenv("QRX_CRASH_DIR", dir.c_str(), 1);
        setenv("QRX_CRASH_URL", svc.servicesUrl().c_str(), 1);
        setenv("QRX_CRASH_TOKEN", svc.tokenUrl().c_str(), 1);
        setenv("QRX_CRASH_FD", std::to_string(fd).c_str(), 1);
        execl("/proc/self/exe", "crash-child", "--gtest_filter=CrashChild.Run", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the forked copy from running on as a second
        // parent.
        _exit(127);
    }
    return pid;
}

// Each trial kills one granting child, inspects the device files as the kill left them, then runs
// a recovering child and compares the service's total with the grants reported through the pipe.
// Folder and service are shared by all trials, so an error in one would carry into the next.
TEST(CrashTest, KilledSavesLeaveAWholeBlobAndCountEveryChangeOnce) {
    const int trials = env("QRX_CRASH_TRIALS").empty() ? 8 : std::atoi(env("QRX_CRASH_TRIALS").c_str());
    qrxtest::TempDir dir;
    qrxtest::CorvaneTestService svc;
    // The fixed seed repeats the same list of delays on each run, though where in a save each kill
    // falls still depends on timing.
    std::mt19937 rng(12345);
    int corrupt = 0, lost = 0, doubled = 0, recovered = 0;
    int64_t total = 0;  // the service's total after the last recovery
    for (int t = 0; t < trials; ++t) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = spawn("grant", dir.path().string(), svc, fds[1]);
        // The parent's copy of the write end must be closed, or the read loop below would never
        // see end of file after the child's death.
        close(fds[1]);
        // Once the child is granting and saving, kill it at a random moment.
        pollfd pf{fds[0], POLLIN, 0};
        poll(&pf, 1, 10000);
        // Between 0 and just under 120 ms after the first line has arrived.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 120000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int done = 0, intent = 0;
        for (size_t at = 0; at < text.size();) {
            const size_t nl = text.find('\n', at);
            // A last line without its newline is ignored; only whole lines count.
            if (nl == std::string::npos) break;
            const std::string line = text.substr(at, nl - at);
            (line[0] == 'd' ? done : intent) = std::atoi(line.c_str() + 2);
            at = nl + 1;
        }
        // The device blob is the old or the new one: always whole JSON.
        platform::File::setStorageRoot(dir.path());
        corvane::LocalFiles files;
        // Kept equal to the type the child sets in install(), since this reads the child's files.
        files.set_devicetype("Tarvo QP-480");
        auto v = files.getFileValue("user");
        platform::File::setStorageRoot({});
        // No blob at all is not corruption: the kill may come before the first save has written
        // one.
        if (v) {
            auto j = v->isByteArray() ? platform::Json::parse(platform::toString(v->asBytes()))
                                      : platform::Result<Json>(platform::Error{1, "not bytes"});
            if (!j || !j.value().is_object()) ++corrupt;
        }
        int rstatus = 0;
        // The recovering child leaves before it reaches any say(), so the descriptor passed here
        // is not written to.
        const pid_t rec = spawn("recover", dir.path().string(), svc, STDERR_FILENO);
        waitpid(rec, &rstatus, 0);
        if (WIFEXITED(rstatus) && WEXITSTATUS(rstatus) == 0) ++recovered;
        const auto stored = svc.blob(QID, "user");
        const int64_t now = stored ? platform::Json::parse(*stored).value().value("gold", 0) : 0;
        // Grant numbers start at 1 in each child, so they add to the last total. With total 40 and
        // last lines "d 5" and "i 6", the service must hold 45 or 46: less means a lost grant,
        // more means one counted twice.
        const int64_t low = total + done, high = total + std::max(done, intent);
        if (now < low) ++lost;
        if (now > high) ++doubled;
        // The base is what was really stored, so a miscount in one trial is not reported again in
        // the next.
        total = now;
    }
    std::cout << "[crash] trials=" << trials << " corrupt=" << corrupt << " lost=" << lost << " doubled=" << doubled
              << " recovered=" << recovered << " total=" << total << "\n";
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(recovered, trials);
}

}  // namespace
