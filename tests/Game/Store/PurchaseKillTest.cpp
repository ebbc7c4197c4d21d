// A charged purchase killed (SIGKILL) at two moments: after the service has
// accepted it but before its answer arrives, and inside its credit (the
// currency added in memory, nothing saved). The restarted game sends it
// again, the service names the order it already accepted, and the pack
// reaches the player's cash exactly once; a further start changes nothing.
// The child is the real flow on a real player and the simulated billing;
// the parent runs the loopback service and reads the cash each child saw.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Player/PlayerFixture.h"
#include "StoreFixture.h"

using qrx::IAPEvent;
using storetest::json;
using A = qrxtest::StoreTestService::Answer;

namespace {

std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

// ---- The child: "buy" buys the small cash pack and waits; "credit" buys it
// and is killed inside the credit; "recover" starts and reports. Each says
// its cash at the start and, when it ends, every completion and the cash.

struct PurchaseKillChild : playertest::PlayerFixture {};

TEST_F(PurchaseKillChild, Run) {
    const std::string mode = env("QRX_IAPKILL_MODE");
    if (mode.empty()) GTEST_SKIP() << "runs only as the kill test's child";
    const int out = std::atoi(env("QRX_IAPKILL_FD").c_str());
    auto say = [out](const std::string& s) {
        const std::string l = s + "\n";
        (void)!write(out, l.data(), l.size());
    };
    // The device folder is the parent's; the service runs in the parent.
    platform::File::setStorageRoot(env("QRX_IAPKILL_DIR"));
    // Past the tutorial, unless the parent asks for a player still in it.
    qrx::UserData::startAsReturning = env("QRX_IAPKILL_NEW").empty();
    startUp(playertest::Json{{"corvane", "1"}, {"app_url", env("QRX_IAPKILL_URL")}});
    storetest::StoreBoot run{env("QRX_IAPKILL_URL"), env("QRX_IAPKILL_DIR")};
    run.attach();
    qrx::BuySuitableProductManager::getInstance();
    say("cash " + std::to_string(static_cast<int64_t>(player().cash())));
    run.iap().init();
    run.iap().loadProducts();
    if (!run.pump([&] { return run.iap().loadedProducts && !run.iap().loadedProducts->empty(); }, 4000))
        say("no products");
    if (mode == "buy" || mode == "credit") {
        platform::ScopedConnection killer;
        if (mode == "credit")
            // After the pack's own listener has added the cash.
            killer = run.iap().addEventListener(IAPEvent::ProductPurchaseCompleted,
                                                [](platform::Event&) { ::raise(SIGKILL); });
        qrx::BuySuitableProductManager::getInstance().buyProductById("quarrix.cash.small");
        say("buying");
        for (;;) run.settle(100);
    }
    // Until nothing waits on the device (the kept order sent again and settled).
    run.pump([&] { return run.iap().pendingPurchases().empty(); }, 4000);
    run.settle(20);
    for (const auto& e : run.events)
        if (e.type == IAPEvent::ProductPurchaseCompleted) say("completed " + e.orderId);
    say("cash " + std::to_string(static_cast<int64_t>(player().cash())));
    std::_Exit(0);
}

// ---- The parent.

pid_t spawn(const std::string& mode, const std::string& dir, const std::string& url, int fd, bool newPlayer) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (newPlayer) setenv("QRX_IAPKILL_NEW", "1", 1);
        setenv("QRX_IAPKILL_MODE", mode.c_str(), 1);
        setenv("QRX_IAPKILL_DIR", dir.c_str(), 1);
        setenv("QRX_IAPKILL_URL", url.c_str(), 1);
        setenv("QRX_IAPKILL_FD", std::to_string(fd).c_str(), 1);
        if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) dup2(devnull, STDOUT_FILENO);
        execl("/proc/self/exe", "iapkill-child", "--gtest_filter=PurchaseKillChild.Run", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

struct Child {
    std::string said;
    int status = 0;
    /// The cash of the "cash N" lines, in order.
    std::vector<int64_t> cash() const {
        std::vector<int64_t> out;
        std::istringstream in(said);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("cash ", 0) == 0) out.push_back(std::stoll(l.substr(5)));
        return out;
    }
    size_t completions() const {
        size_t n = 0;
        for (size_t at = 0; (at = said.find("completed ", at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

/// Runs a child; `until` (given what the child and the service did) ends it
/// with SIGKILL, or, when null, the child runs to its end.
Child runChild(const std::string& mode, const std::string& dir, qrxtest::StoreTestService& svc,
               const std::function<bool()>& until = nullptr, bool newPlayer = false) {
    Child c;
    int p[2];
    if (pipe(p) != 0) return c;
    const pid_t pid = spawn(mode, dir, svc.url(), p[1], newPlayer);
    close(p[1]);
    if (until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!until() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(pid, SIGKILL);
    }
    char buf[256];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) c.said.append(buf, static_cast<size_t>(n));
    close(p[0]);
    waitpid(pid, &c.status, 0);
    return c;
}

}  // namespace

TEST(PurchaseKill, AChargeKilledBeforeItsAnswerOrInsideItsCreditReachesTheCashOnce) {
    struct Row {
        const char* mode;
        A answer;                // how the service answers the killed child
        bool newPlayer = false;  // still in the tutorial, whose record starts over at each start
    };
    for (const Row r : {Row{"buy", A::AcceptThenHang}, Row{"credit", A::Normal}, Row{"credit", A::Normal, true}}) {
        SCOPED_TRACE(std::string(r.mode) + (r.newPlayer ? ", new player" : ""));
        qrxtest::TempDir dir;
        qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
        svc.setAnswer(r.answer);
        // "buy" is killed once the service has accepted; "credit" kills itself.
        std::function<bool()> accepted;
        if (r.answer == A::AcceptThenHang) accepted = [&] { return svc.ledger().accepted().size() == 1; };
        const Child killed = runChild(r.mode, dir.path().string(), svc, accepted, r.newPlayer);
        ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.said;
        ASSERT_EQ(svc.ledger().accepted().size(), 1u) << "the service took the charge";
        ASSERT_FALSE(killed.cash().empty()) << killed.said;
        const int64_t before = killed.cash().front();

        svc.setAnswer(A::Normal);
        const Child first = runChild("recover", dir.path().string(), svc, nullptr, r.newPlayer);
        ASSERT_EQ(first.cash().size(), 2u) << first.said;
        EXPECT_EQ(first.cash()[0], before) << "nothing of the pack was saved before the kill";
        EXPECT_EQ(first.cash()[1], before + 12) << first.said;
        EXPECT_EQ(first.completions(), 1u) << first.said;
        EXPECT_NE(first.said.find("completed " + svc.ledger().accepted()[0]), std::string::npos) << first.said;

        const Child second = runChild("recover", dir.path().string(), svc, nullptr, r.newPlayer);
        EXPECT_EQ(second.cash(), (std::vector<int64_t>{before + 12, before + 12})) << second.said;
        EXPECT_EQ(second.completions(), 0u) << second.said;
        EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), 2u);
    }
}
