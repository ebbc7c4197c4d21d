/*
 * Writes the console channels as lines in files of the application storage folder. Each public
 * entry first runs a one-time start, which creates the three files and logs a start line, then
 * hands its text to one append routine that masks, rotates and writes. Channel switches are
 * compile-time constants, so a silent channel still triggers the start but appends nothing.
 */
#include "Engine/Test/TestConsole.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <ctime>
#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {

bool& started() {
    static bool s = false;
    // Registered once, on first use; after a process reset the next log call runs the start again.
    static const platform::ProcessResetHook hook([] { started() = false; });
    return s;
}

std::string merkoFile() { return std::string(TestConsole::MERKO) + TestConsole::GENERAL_LOG_FILE_NAME; }
std::string publicFile() { return std::string(TestConsole::PUB) + TestConsole::GENERAL_LOG_FILE_NAME; }

void append(const std::string& fileName, const std::string& text) {
    try {
        const auto path = TestConsole::filePath(fileName);
        if (path.empty()) return;
        // Masked before the size is taken, so the cap counts the bytes really written.
        const std::string line = GlobalEngine::maskSecrets(text) + "\n";
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // With a cap of 262144, a file of 262100 bytes and a line of 100 make 262200, so the file
        // is moved first. A missing file sets ec and skips the move; an empty one is never moved,
        // even for an oversized line.
        if (!ec && size + line.size() > TestConsole::MAX_FILE_BYTES && size > 0) {
            auto old = path;
            old += ".1";
            std::filesystem::rename(path, old, ec);
        }
        (void)platform::createPrivateFile(path);
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << line;
    } catch (const std::exception&) {
        // A failed write loses the line; the console never throws to its caller.
    }
}

void touch(const std::string& fileName) {
    const auto path = TestConsole::filePath(fileName);
    if (path.empty()) return;
    (void)platform::createPrivateFile(path);
}

void startOnce() {
    if (started()) return;
    // Set before the LOG calls below, which enter startOnce again and would otherwise recurse
    // without end.
    started() = true;
    for (const auto& f : {publicFile(), std::string(TestConsole::FATAL_LOG_FILE_NAME), merkoFile()}) touch(f);
    // The duplicate log on shared storage opens only while LOG_ON, which a
    // build fixes off.
    const std::string startLine =
        TestConsole::dateText(platform::Scheduler::current().clock().epochMs()) + " ver=" + TestConsole::CODE_VERSION;
    TestConsole::LOG(startLine);
    TestConsole::LOG_MERKO(startLine);
}

}  // namespace

std::string TestConsole::dateText(int64_t epochMs) {
    const std::time_t t = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    // Offset in minutes. At -12600 seconds it is -210, which prints as "GMT-0330": the sign is
    // written apart, so the digits use the absolute value.
    const long off = tm.tm_gmtoff / 60;
    std::snprintf(buf, sizeof buf, " GMT%c%02ld%02ld %d", off < 0 ? '-' : '+', std::labs(off) / 60, std::labs(off) % 60,
                  tm.tm_year + 1900);
    char head[32];
    std::strftime(head, sizeof head, "%a %b %e %H:%M:%S", &tm);
    return std::string(head) + buf;
}

std::filesystem::path TestConsole::filePath(const std::string& fileName) {
    auto f = platform::File::applicationStorageDirectory().resolvePath(fileName);
    // An unresolvable name gives an empty path, which append and touch take as "do nothing".
    if (!f) return {};
    (void)platform::makePrivateFolders(f.value().nativePath().parent_path());
    return f.value().nativePath();
}

void TestConsole::FATAL(const std::string& text) {
    startOnce();
    if constexpr (FATAL_ON) append(FATAL_LOG_FILE_NAME, text);
    // Thrown after the append, so the line is already written.
    if constexpr (INTERNAL_DEBUG) throw std::runtime_error(text);
}

void TestConsole::LOG(const std::string& text) {
    startOnce();
    if constexpr (LOG_ON && PUB_LOG_CHANNEL_ENABLED) append(publicFile(), text);
    (void)text;
}

void TestConsole::LOG_MERKO(const std::string& text) {
    startOnce();
    if constexpr (LOG_ON && MERKO_LOG_CHANNEL_ENABLED) append(merkoFile(), text);
    (void)text;
}

}  // namespace engine
