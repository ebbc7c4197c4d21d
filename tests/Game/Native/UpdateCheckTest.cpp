#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using engine::GlobalEngine;
using nlohmann::json;
using qrx::AppUpgradeManager;
using M = qrx::AppUpgradeManager;

namespace {

// The rows live in the data client's files on a real device folder.
struct UpdateCheckTest : ::testing::Test, qrxtest::ProcessReset {
    UpdateCheckTest() : svc(qrx::BaseMobileRequest::appConstant()) {
        platform::File::setStorageRoot(dir.path());
        GlobalEngine::resetAll();
        qrx::Defines::resetAll();
        qrx::Defines::appVersion = "v1.1.3";
        qrx::Global::preferredLocale = "en_US";
        GlobalEngine::parseFlashVars(json{{"corvane", "1"}, {"app_url", svc.url()}});
        engine::CorvaneInit().execute();
        auto& s = AppUpgradeManager::screens();
        s.leaderboardVisible.install(qrxtest::wiringKey(), [this] { return boardUp; });
        s.show.install(qrxtest::wiringKey(), [this](const std::string& t, const std::string& b) {
            shown.push_back(t + "|" + b);
            return true;
        });
        qrx::TrackHooks::get().count.install(qrxtest::wiringKey(), [this](const std::string& c, const std::string& k,
                                                                          const std::string& p, const std::string& cl) {
            counts.push_back(c + "/" + k + "/" + p + "/" + cl);
        });
    }
    ~UpdateCheckTest() override {
        GlobalEngine::resetAll();
        qrx::Defines::resetAll();
        qrx::Global::preferredLocale.clear();
        platform::File::setStorageRoot({});
    }
    static json reply(json over = json::object()) {
        json r{{"lastestversion", "v1.2.0"},
               {"time", 3},
               {"cooldown", 0},
               {"title", "New"},
               {"body", "Get it"},
               {"link", "https://store.example.com/quarrix"},
               {"locale", "en_US"}};
        r.merge_patch(over);
        return r;
    }
    double num(const char* k) { return AppUpgradeManager::rows().number(k); }
    std::string text(const char* k) { return AppUpgradeManager::rows().text(k); }

    qrxtest::TempDir dir;
    qrxtest::MobileServiceDouble svc;
    bool boardUp = true;
    std::vector<std::string> shown, counts;
};

}  // namespace

TEST_F(UpdateCheckTest, TheCheckAsksTheServiceAndStoresItsAnswer) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-9");
    svc.setLatestVersion(reply());
    AppUpgradeManager::CHECK();
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return text(M::K_VERSION) == "v1.2.0"; }, 1000));
    auto seen = svc.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureOk);
    EXPECT_EQ(seen[0].userKey, "uk-9");
    EXPECT_EQ(seen[0].form["version"], "v1.1.3");
    EXPECT_EQ(seen[0].form["locale"], "en_US");
    EXPECT_EQ(seen[0].form["type"], "free");
    EXPECT_EQ(seen[0].form["devicetype"], "Android");  // the phone build runs on Android
    EXPECT_EQ(num(M::K_REMAIN), 3);
    EXPECT_EQ(text(M::K_LINK), "https://store.example.com/quarrix");
}

TEST_F(UpdateCheckTest, RepliesThatAreDroppedStoreNothing) {
    const std::vector<json> dropped = {
        nullptr,
        reply({{"lastestversion", ""}}),
        reply({{"lastestversion", "v1.1.3"}}),  // the running version
        reply({{"time", "3"}}),
        reply({{"time", 2.5}}),
        reply({{"cooldown", nullptr}}),
        reply({{"link", nullptr}}),
        reply({{"locale", ""}}),
    };
    for (const auto& r : dropped) {
        SCOPED_TRACE(r.dump());
        EXPECT_FALSE(AppUpgradeManager::getInstance().processCheckUpgradeResponse(r));
        EXPECT_EQ(text(M::K_VERSION), "");
    }
    // Missing texts count as "", an empty link is accepted.
    EXPECT_TRUE(AppUpgradeManager::getInstance().processCheckUpgradeResponse(
        reply({{"title", nullptr}, {"body", 5}, {"link", ""}})));
    EXPECT_EQ(text(M::K_TITLE), "");
    EXPECT_EQ(text(M::K_BODY), "");
}

TEST_F(UpdateCheckTest, ThePromptScheduleFollowsTheStoredRows) {
    auto& m = AppUpgradeManager::getInstance();
    ASSERT_FALSE(m.showPromptIfDue());  // fresh install: nothing stored
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.showPromptIfDue()) << i;
    EXPECT_FALSE(m.showPromptIfDue());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "New|Get it");
    EXPECT_EQ(counts.back(), "simple_message_upgrade/v1.1.3/v1.2.0/view");

    // Same version and count: the schedule stays, changed texts refresh.
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"title", "Newer"}, {"cooldown", 60}})));
    EXPECT_EQ(num(M::K_REMAIN), 0);
    EXPECT_EQ(num(M::K_COOL_DOWN), 0);
    EXPECT_EQ(text(M::K_TITLE), "Newer");
    // Another count resets it, with the cooldown of 60 minutes.
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"time", 2}, {"cooldown", 60}})));
    EXPECT_EQ(num(M::K_REMAIN), 2);
    EXPECT_EQ(num(M::K_COOL_DOWN), 3600000);
    EXPECT_TRUE(m.showPromptIfDue());
    advance(3599999);
    EXPECT_FALSE(m.showPromptIfDue());
    advance(1);
    boardUp = false;
    EXPECT_FALSE(m.showPromptIfDue());  // the leaderboard is not up
    boardUp = true;
    qrx::Global::preferredLocale = "de_DE";
    EXPECT_FALSE(m.showPromptIfDue());  // texts of another locale
    qrx::Global::preferredLocale = "en_US";
    EXPECT_TRUE(m.showPromptIfDue());
    EXPECT_EQ(num(M::K_REMAIN), 0);

    // A negative count never prompts; the installed version never prompts.
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"lastestversion", "v2"}, {"time", -1}})));
    EXPECT_FALSE(m.showPromptIfDue());
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"lastestversion", "v3"}})));
    qrx::Defines::appVersion = "v3";
    EXPECT_FALSE(m.showPromptIfDue());
}

TEST_F(UpdateCheckTest, UpdateOpensOnlyAWebLinkThroughTheOpenerWithoutAShell) {
    const auto out = dir / "opened.txt";
    const auto script = dir.write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv("QRX_URL_OPENER", script.c_str(), 1);
    qrx::ExternalLink::serverLinkHosts() = {"example.com"};
    auto& m = AppUpgradeManager::getInstance();
    int closes = 0;
    AppUpgradeManager::screens().close.install(qrxtest::wiringKey(), [&] { ++closes; });

    const std::string tricky = "https://store.example.com/q?a=1;touch " + (dir / "pwned").string() + "&b=$(id)";
    ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"link", tricky}})));
    m.onOK();
    // The opener runs on its own: wait for its output (real time).
    for (int i = 0; i < 300 && (!std::filesystem::exists(out) || qrxtest::TempDir::read(out).size() < tricky.size());
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(qrxtest::TempDir::read(out), "1\n" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    std::filesystem::remove(out);
    // Only https to an expected host (or a subdomain of one) opens.
    // The host is read as RFC 3986 reads it, and anything a browser could
    // read as another host ("\\" is a "/" to it, "%2e" a dot) is refused.
    const char* bads[] = {"file:///etc/passwd",
                          "javascript:alert(1)",
                          "market://details?id=x",
                          "https://a\nb",
                          "http://store.example.com/x",
                          "https://example.com.evil.net/x",
                          "https://badexample.com/",
                          "https://user@store.example.com/x",
                          "https://evil.example\\.example.com/x",
                          "https://evil.net\\@store.example.com/",
                          "https://evil.net%2fstore.example.com/",
                          "https://store%2eexample.com/",
                          "https://store.example.com /x",
                          "https:// store.example.com/x",
                          "https://store.example.com\t/",
                          "https://store_x.example.com/",
                          "https://store.example.com:44a/",
                          "https://store..example.com/",
                          "https://store.example.com:443@evil.net/",
                          "https:/\\evil.net/.example.com/",
                          "https://[::1]/"};
    for (const char* bad : bads) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(qrx::ExternalLink::allowedFromServer(bad));
        ASSERT_TRUE(m.processCheckUpgradeResponse(reply({{"link", bad}})));
        m.onOK();
    }
    m.onLater();
    ::unsetenv("QRX_URL_OPENER");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(closes, static_cast<int>(std::size(bads)) + 2);
    // Ports, upper case and subdomains of an expected host still open.
    for (const char* good :
         {"https://STORE.Example.com:8443/x?y=1#z", "https://example.com", "https://a.b.example.com/"})
        EXPECT_TRUE(qrx::ExternalLink::allowedFromServer(good)) << good;
    EXPECT_EQ(counts.back(), "simple_message_upgrade/v1.1.3/" + text(M::K_VERSION) + "/decline");
}

namespace {
/// This process's children that have ended and are not yet reaped.
int zombieChildren() {
    int n = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat;
        try {
            stat = qrxtest::TempDir::read(e.path() / "stat");
        } catch (const std::exception&) {
            continue;
        }
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size()) continue;
        const char state = stat[close + 2];
        const std::string ppid = stat.substr(close + 4, stat.find(' ', close + 4) - close - 4);
        if (state == 'Z' && ppid == self) ++n;
    }
    return n;
}
}  // namespace

// Every opener the game starts is reaped once it has ended: opening links
// leaves no zombie behind.
TEST_F(UpdateCheckTest, OpenedLinksLeaveNoZombies) {
    const auto script = dir.write("quick-opener.sh", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv("QRX_URL_OPENER", script.c_str(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(qrx::ExternalLink::open("https://www.tarvo.com/" + std::to_string(i)));
    ::unsetenv("QRX_URL_OPENER");
    // The openers end on their own time; the game's polls then reap them.
    ASSERT_GE(qrx::ExternalLink::openers().size(), 3u);
    for (int i = 0; i < 300 && zombieChildren() < static_cast<int>(qrx::ExternalLink::openers().size()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    advance(1000);
    EXPECT_EQ(zombieChildren(), 0);
    EXPECT_TRUE(qrx::ExternalLink::openers().empty());
}

// The setting's hosts compare as the address reader gives hosts, lower-cased:
// an entry written in capitals still matches.
TEST(ServerLinkHosts, TheSettingsHostsMatchWhateverTheirCase) {
    ::setenv("QRX_LINK_HOSTS", "Store.EXAMPLE.com,other.net", 1);
    platform::ProcessState::resetAll();  // the hosts are read again
    EXPECT_TRUE(qrx::ExternalLink::allowedFromServer("https://store.example.com/app"));
    EXPECT_TRUE(qrx::ExternalLink::allowedFromServer("https://WWW.STORE.example.com/"));
    EXPECT_FALSE(qrx::ExternalLink::allowedFromServer("https://example.com/"));
    ::unsetenv("QRX_LINK_HOSTS");
    platform::ProcessState::resetAll();
}
