// The developer console's files and the remote developer log, on real files,
// the real local database and a loopback log server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"
#include "platform/codec/Uri.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/io/File.h"
#include "support/DevDevice.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using engine::TestConsole;
using engine::TestLogClient;

namespace {

// Gives a test its own directory as the storage root. dir is a member, so it exists before the
// constructor body uses it, and the destructor body clears the root before dir itself is
// destroyed.
struct ConsoleTest : ::testing::Test, qrxtest::ProcessReset {
    ConsoleTest() { platform::File::setStorageRoot(dir.path()); }
    ~ConsoleTest() override { platform::File::setStorageRoot({}); }
    static std::string fileText(const std::string& name) {
        const auto p = TestConsole::filePath(name);
        // The marker keeps a file that does not exist apart from one that is there but empty.
        return std::filesystem::exists(p) ? qrxtest::TempDir::read(p) : std::string("<missing>");
    }
    /// A new program start on the same device files.
    void restart() {
        // The reset comes first because the virtual clock and the storage root are part of what
        // has to be set up anew afterwards. dir is left alone, so files and stored items carry
        // over into the new start.
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        platform::File::setStorageRoot(dir.path());
    }
    qrxtest::TempDir dir;
};

}  // namespace

TEST_F(ConsoleTest, OnlyTheFatalChannelWritesAndEveryLineIsTheTextAndALineFeed) {
    TestConsole::LOG_MERKO("merko line");
    TestConsole::LOG("public line");
    TestConsole::FATAL("LeaderBoardManager.SYNC_ON_APP_ACTIVE LocalDataManager not accessible");
    TestConsole::FATAL("");
    // An empty text and not the missing marker: both files exist, but the lines logged to these
    // channels did not get into them.
    EXPECT_EQ(fileText("console.log"), "");
    EXPECT_EQ(fileText("merko.console.log"), "");
    // The empty second call still writes its line feed, so the text ends in two.
    EXPECT_EQ(fileText("fatal.log"), "LeaderBoardManager.SYNC_ON_APP_ACTIVE LocalDataManager not accessible\n\n");
}

TEST_F(ConsoleTest, SecretsAreMaskedInFatalLines) {
    // The value must be registered before the line is logged. Masking replaces the value alone and
    // leaves the rest of the line readable.
    engine::GlobalEngine::registerSecret("tok-9f8e7d");
    TestConsole::FATAL("FacebookManager.onLogin token=tok-9f8e7d");
    EXPECT_EQ(fileText("fatal.log"), "FacebookManager.onLogin token=[secret]\n");
}

TEST_F(ConsoleTest, TheFatalLogIsCappedAndKeepsOneOlderGeneration) {
    const std::string line(999, 'x');  // 1000 bytes with the line feed
    // Three times as many lines as fit under the cap, so the file has to roll over more than once
    // and the single older file gets replaced.
    const size_t lines = TestConsole::MAX_FILE_BYTES / 1000 * 3;
    // 990 letters and a nine-digit number make 999 bytes, and the line feed makes 1000. Counting
    // from 100000000 keeps the number at nine digits.
    for (size_t i = 0; i < lines; ++i) TestConsole::FATAL(line.substr(0, 990) + std::to_string(100000000 + i));
    const auto current = TestConsole::filePath("fatal.log");
    auto older = current;
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(current), TestConsole::MAX_FILE_BYTES);
    EXPECT_LE(std::filesystem::file_size(older), TestConsole::MAX_FILE_BYTES);
    // The newest line is at the end of the current file, whole.
    const std::string text = fileText("fatal.log");
    // The last ten characters are the nine digits of the final number and its line feed.
    EXPECT_EQ(text.substr(text.size() - 10), std::to_string(100000000 + lines - 1) + "\n");
    // A whole multiple of 1000 means that no line was cut when the file rolled over.
    EXPECT_EQ(text.size() % 1000, 0u);
}

TEST_F(ConsoleTest, AnUnlistedDeviceSendsNothingButCountsInstallsAndLaunches) {
    qrxtest::LoopbackServer srv;
    srv.reply("GET", "/log/", 200, "ok");
    TestLogClient::settings().SERVER_URL = srv.url("/log/");
    TestLogClient::LOG_TO_SERVER("HomeScreen.sync start");
    const std::string id = TestLogClient::deviceId();
    EXPECT_FALSE(id.empty());
    EXPECT_FALSE(TestLogClient::listed());
    EXPECT_EQ(TestLogClient::installCount(), 1);
    EXPECT_EQ(TestLogClient::launchCount(), 1);
    auto stored = platform::EncryptedLocalStore::getItem(TestLogClient::KEY_LOCAL_BUFFERED_DEVICE_ID);
    ASSERT_TRUE(stored);
    // The id is stored as a UTF string and the install count below as an integer. A change to
    // either form would make the items already on a device unreadable to the new code.
    EXPECT_EQ(stored->readUTF(), id);
    auto installs = platform::EncryptedLocalStore::getItem(TestLogClient::KEY_INSTALL_COUNT);
    ASSERT_TRUE(installs);
    EXPECT_EQ(installs->readInt(), 1);

    restart();
    // No line is logged after the restart; asking the client for its values is enough to count the
    // new launch. The install count stays at 1 because its stored item is still there.
    EXPECT_EQ(TestLogClient::deviceId(), id);  // kept in the shared row
    EXPECT_EQ(TestLogClient::installCount(), 1);
    EXPECT_EQ(TestLogClient::launchCount(), 2);
    EXPECT_EQ(engine::LocalDataManager::getInstance().getCoreDataAppShare(TestLogClient::KEY_LAUNCH_COUNT)->int_val(),
              2);
    // The condition never holds, so the wait lasts to its limit and a request sent by mistake gets
    // time to arrive before the count is read.
    qrxtest::pumpNetworkUntil([] { return false; }, 5);
    EXPECT_EQ(srv.requestCount(), 0u);
}

TEST_F(ConsoleTest, AListedDeviceSendsPercentEncodedBase64WithItsSerial) {
    qrxtest::LoopbackServer srv;
    // The id a first start makes is the time and a random number; a listed
    // device's id is stored beforehand.
    qrxtest::listDeveloperDevice(srv);

    // ">>>?" encodes as "Pj4+Pw==": a '+' left unencoded would arrive as a blank.
    TestLogClient::LOG_TO_SERVER(">>>?");
    // Two requests are expected for one logged line, because the client first sends its own start
    // line.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return srv.requestCount() >= 2; }));
    auto reqs = srv.requests();
    ASSERT_EQ(reqs.size(), 2u);
    const std::string dev = platform::Md5::hex(std::string("dev-phone-7"));
    const std::string init = platform::Base64::encode(std::string("TestLogClient.markInit dev-phone-7 20130110_002"));
    // Whichever arrived first, each is whole.
    bool sawInit = false, sawText = false;
    for (const auto& r : reqs) {
        auto q = platform::QueryString::decode(r.query);
        ASSERT_TRUE(q);
        std::map<std::string, std::string> m(q.value().begin(), q.value().end());
        EXPECT_EQ(m["project"], "QKM");
        EXPECT_EQ(m["dev"], dev);
        // Taken from the raw query up to its end, which requires para to be the last parameter. A
        // plus stays a plus in this decoding, so the comparison below would also pass for one sent
        // unencoded; the search for %2B is what proves the encoding.
        const auto para =
            platform::QueryString::decodeComponent(r.query.substr(r.query.find("para=") + 5), /*plusIsSpace=*/false);
        ASSERT_TRUE(para);
        // The serial tells the lines apart whatever their order of arrival: the start line ends in
        // 1 and the text in 2.
        if (m["serial"] == "1.1.1") {
            sawInit = true;
            EXPECT_EQ(para.value(), init);
        } else {
            sawText = true;
            EXPECT_EQ(m["serial"], "1.1.2");
            EXPECT_EQ(para.value(), "Pj4+Pw==");
            EXPECT_NE(r.query.find("Pj4%2BPw%3D%3D"), std::string::npos);
        }
    }
    EXPECT_TRUE(sawInit && sawText);
}

TEST_F(ConsoleTest, BlankAndOverlongLinesAreRefusedWithAFatalLine) {
    qrxtest::LoopbackServer srv;
    qrxtest::listDeveloperDevice(srv);
    // Sent (the loopback server refuses so long an address; the count shows it left).
    TestLogClient::LOG_TO_SERVER(std::string(10239, 'a'));
    // 20 + 10220 characters make 10240, one more than the line accepted just before, so this pair
    // marks the exact limit. The distinct first 20 characters are the part the fatal line quotes.
    TestLogClient::LOG_TO_SERVER("0123456789abcdefghij" + std::string(10220, 'b'));  // 10,240: refused
    TestLogClient::LOG_TO_SERVER("");
    // Refused lines do not raise this count.
    EXPECT_EQ(TestLogClient::linesSent(), 2);  // the start line and the first text
    EXPECT_EQ(fileText("fatal.log"),
              "TestLogClient.logToServer log size currently limited to 2KBytes !0123456789abcdefghij\n"
              "TestLogClient.logToServer blank log not allowed!\n");
}
