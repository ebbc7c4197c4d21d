/*
 * Sends single log lines to a log server as GET-style query addresses, for listed devices only.
 * The first use settles the device id, counts the install and launch, looks the id up in the
 * device list and sends an opening line; later calls go straight to sending. All of this lives in
 * one shared state record, which a process reset clears together with the settings. The device
 * list must therefore be filled in before the first use, as the lookup is done once per start.
 */
#include "Engine/Test/TestLogClient.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Utils/Utilities.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"
#include "platform/codec/Uri.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {

struct State {
    bool started = false;
    bool listed = false;
    std::string deviceId;
    std::string hashedId;
    int32_t installs = 0;
    int32_t launches = 0;
    int32_t lines = 0;
};

State& st() {
    static State s;
    static const platform::ProcessResetHook hook([] {
        st() = State();
        // Leaves the settings blank: the environment is read only when settings() is first called,
        // not again after a reset.
        TestLogClient::settings() = TestLogClient::Settings();
    });
    return s;
}

TestLogClient::Settings fromEnvironment() {
    TestLogClient::Settings s;
    // An unset and an empty variable are treated alike, and the default stays.
    if (const char* v = std::getenv("QRX_LOG_SERVER_URL"); v && *v) s.SERVER_URL = v;
    if (const char* v = std::getenv("QRX_LOG_DEVICES"); v && *v)
        for (auto& id : platform::splitList(v)) s.WRITE_LIST_DICT.insert(id);
    return s;
}

std::string storedText(const char* key) {
    auto item = platform::EncryptedLocalStore::getItem(key);
    if (!item || item->length() == 0) return "";
    try {
        // Reading starts at the current position, so it is put back to the beginning. Text that
        // can't be read counts as absent.
        item->setPosition(0);
        return item->readUTF();
    } catch (const std::exception&) {
        return "";
    }
}

std::string makeDeviceId(LocalDataManager& ldm) {
    auto row = ldm.getCoreDataAppShare(TestLogClient::KEY_LOCAL_BUFFERED_DEVICE_ID);
    // The database row wins; the other sources are tried only while it is empty.
    if (!row->str_val().empty()) return row->str_val();
    // This runtime has no network-interface query: the encrypted store's
    // copy, else the time and a random number.
    std::string id = storedText(TestLogClient::KEY_LOCAL_BUFFERED_DEVICE_ID);
    if (id.empty()) {
        const int64_t now = platform::Scheduler::current().clock().epochMs();
        const auto r = static_cast<int64_t>(std::llround(Utilities::randBetween(0, 1) * 100000000.0));
        // At time 1700000000000 with a draw of 0.25 the id is "1700000000000_25000000".
        id = std::to_string(now) + "_" + std::to_string(r);
    }
    // Saved at once, so the next launch finds the same id in the row.
    row->updateStrValue(id);
    row->saveToDB();
    return id;
}

void countStart(LocalDataManager& ldm) {
    auto installs = ldm.getCoreDataAppShare(TestLogClient::KEY_INSTALL_COUNT);
    // Zero means a new or a cleared database. If the encrypted store still holds 2, both places
    // get 3; with nothing stored, both get 1. On later launches the row is nonzero and the install
    // count stays as it is.
    if (installs->int_val() == 0) {
        int32_t kept = 0;
        try {
            if (auto item = platform::EncryptedLocalStore::getItem(TestLogClient::KEY_INSTALL_COUNT);
                item && item->length() >= 4) {
                item->setPosition(0);
                kept = item->readInt();
            }
        } catch (const std::exception& e) {
            TestConsole::FATAL(std::string("TestLogClient.initCounter error readling els install count 0 ") + e.what());
            kept = 0;
        }
        platform::ByteArray out;
        out.writeInt(kept + 1);
        (void)platform::EncryptedLocalStore::setItem(TestLogClient::KEY_INSTALL_COUNT, out);
        installs->updateIntValue(kept + 1);
        installs->saveToDB();
    }
    auto launches = ldm.getCoreDataAppShare(TestLogClient::KEY_LAUNCH_COUNT);
    launches->updateIntValue(launches->int_val() + 1);
    launches->saveToDB();
    // Copied last: an exception above leaves both counts in the state at 0.
    st().installs = installs->int_val();
    st().launches = launches->int_val();
}

void send(const std::string& text);

void startOnce() {
    auto& s = st();
    if (s.started) return;
    // Set before the work, so a start that fails is not tried again and the client goes on with
    // what it has.
    s.started = true;
    try {
        auto& ldm = LocalDataManager::getInstance();
        s.deviceId = makeDeviceId(ldm);
        platform::ByteArray idBytes;
        idBytes.writeUTF(s.deviceId);
        (void)platform::EncryptedLocalStore::setItem(TestLogClient::KEY_LOCAL_BUFFERED_DEVICE_ID, idBytes);
        countStart(ldm);
    } catch (const std::exception&) {
        TestConsole::FATAL("TestLogClient.initCounter LocalDataManager not accessible");
    }
    s.hashedId = platform::Md5::hex(s.deviceId);
    s.listed = TestLogClient::settings().WRITE_LIST_DICT.count(s.deviceId) > 0;
    s.lines = 0;
    send("TestLogClient.markInit " + s.deviceId + " " + TestLogClient::CODE_VERSION);
}

/// UTF-16 units of a UTF-8 text, and the byte length of its first `units` units.
size_t utf16Units(const std::string& text, size_t stopAt, size_t* prefixBytes) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length; a four-byte character takes a surrogate pair,
        // hence two units.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const size_t add = len == 4 ? 2 : 1;
        // Stops before a character that would not fit whole. For "a", a two-byte letter and a
        // four-byte emoji with stopAt 3, the count stops at 2 units and the prefix is 3 bytes.
        if (prefixBytes && units + add > stopAt) break;
        units += add;
        i += len;
    }
    // A sequence cut off at the end of the text can push i past it, so the prefix is clamped.
    if (prefixBytes) *prefixBytes = std::min(i, text.size());
    return units;
}

void send(const std::string& raw) {
    auto& s = st();
    // Unlisted devices leave here, before the text is checked, logged or counted.
    if (!TestLogClient::LOG_ON || !s.listed) return;
    if (raw.empty()) {
        TestConsole::FATAL("TestLogClient.logToServer blank log not allowed!");
        return;
    }
    // Measured on the raw text, before masking: 10239 units pass, 10240 are refused. The fatal
    // line quotes at most the first 20 units, cut between characters.
    if (utf16Units(raw, 0, nullptr) >= TestLogClient::MAX_TEXT_UNITS) {
        size_t prefix = 0;
        utf16Units(raw, 20, &prefix);
        TestConsole::FATAL("TestLogClient.logToServer log size currently limited to 2KBytes !" + raw.substr(0, prefix));
        return;
    }
    const std::string text = GlobalEngine::maskSecrets(raw);
    TestConsole::LOG_MERKO("TestLogClient.logToServer " + text);
    // Counted before the address check, so the number also rises when no server address is set.
    ++s.lines;
    const std::string& base = TestLogClient::settings().SERVER_URL;
    if (!platform::isLogServerAddress(base)) return;
    // Standard Base64 carries '+', '/' and '=': percent-encoded, or every '+'
    // would arrive as a blank.
    const std::string url = base + "?project=" + TestLogClient::PROJECT_NAME + "&cmd=LOG&dev=" + s.hashedId +
                            "&serial=" + std::to_string(s.installs) + "." + std::to_string(s.launches) + "." +
                            std::to_string(s.lines) +
                            "&para=" + platform::QueryString::encodeComponent(platform::Base64::encode(text));
    try {
        auto loader = std::make_shared<platform::URLLoader>();
        platform::URLRequest req(url);
        // The line is in the address itself, so a redirect is not followed with it.
        req.followRedirects = false;
        req.fromServer = true;
        loader->load(req);
    } catch (const std::exception&) {
        // Fire and forget: a transport failure loses the line.
    }
}

}  // namespace

TestLogClient::Settings& TestLogClient::settings() {
    static Settings s = fromEnvironment();
    return s;
}

void TestLogClient::LOG_TO_SERVER(const std::string& text) {
    // On the first call the opening line goes out ahead of this text.
    if (!st().started) {
        startOnce();
    }
    send(text);
}

const std::string& TestLogClient::deviceId() {
    startOnce();
    // Refers to the shared state, so a process reset changes the string behind the reference.
    return st().deviceId;
}
bool TestLogClient::listed() {
    startOnce();
    return st().listed;
}
int32_t TestLogClient::installCount() {
    startOnce();
    return st().installs;
}
int32_t TestLogClient::launchCount() {
    startOnce();
    return st().launches;
}
// Doesn't start the client, unlike the other getters; before the first use it is 0.
int32_t TestLogClient::linesSent() { return st().lines; }

}  // namespace engine
