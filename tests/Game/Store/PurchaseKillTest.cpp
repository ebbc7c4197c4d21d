// A charged purchase killed (SIGKILL) between the store's charge and the
// service's answer: the restarted game sends it again and it is completed
// exactly once, and a further start sends nothing. The child is the real
// flow on the simulated billing; the parent runs the loopback service.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "StoreFixture.h"

using qrx::IAPEvent;
using storetest::json;

namespace {

std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

// ---- The child: "buy" buys and waits (the service hangs); "recover" starts
// and reports every completion, one line each, on the pipe.

struct PurchaseKillChild : ::testing::Test {};

TEST_F(PurchaseKillChild, Run) {
    if (env("QRX_IAPKILL_MODE").empty()) GTEST_SKIP() << "runs only as the kill test's child";
    const int out = std::atoi(env("QRX_IAPKILL_FD").c_str());
    auto say = [out](const std::string& s) {
        const std::string l = s + "\n";
        (void)!write(out, l.data(), l.size());
    };
    // The service runs in the parent; the child reaches it by its address.
    storetest::StoreBoot run{env("QRX_IAPKILL_URL"), env("QRX_IAPKILL_DIR")};
    run.boot();
    run.start();
    if (env("QRX_IAPKILL_MODE") == "buy") {
        run.iap().buyProduct("quarrix.cash.small");
        say("buying");
        for (;;) run.settle(100);
    }
    run.settle(200);
    for (const auto& e : run.events)
        if (e.type == IAPEvent::ProductPurchaseCompleted) say("completed " + e.orderId);
    say("done");
    std::_Exit(0);
}

// ---- The parent.

pid_t spawn(const std::string& mode, const std::string& dir, const std::string& url, int fd) {
    const pid_t pid = fork();
    if (pid == 0) {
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

/// Runs a child to its end and gives what it said.
std::string runChild(const std::string& mode, const std::string& dir, const std::string& url) {
    int p[2];
    if (pipe(p) != 0) return {};
    const pid_t pid = spawn(mode, dir, url, p[1]);
    close(p[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return said;
}

}  // namespace

TEST(PurchaseKill, AChargeKilledBeforeItsAnswerIsCreditedOnceAfterTheRestart) {
    qrxtest::TempDir dir;
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    svc.setAnswer(qrxtest::StoreTestService::Answer::Hang);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const pid_t pid = spawn("buy", dir.path().string(), svc.url(), p[1]);
    close(p[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (svc.count("ProcessAndroidMarketTransaction") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(svc.count("ProcessAndroidMarketTransaction"), 1u);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(p[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(svc.ledger().accepted().empty());

    svc.setAnswer(qrxtest::StoreTestService::Answer::Normal);
    const std::string first = runChild("recover", dir.path().string(), svc.url());
    ASSERT_EQ(svc.ledger().accepted().size(), 1u);
    EXPECT_EQ(first, "completed " + svc.ledger().accepted()[0] + "\ndone\n");
    const std::string second = runChild("recover", dir.path().string(), svc.url());
    EXPECT_EQ(second, "done\n");
    EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), 2u);
}
