#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// The developer console: lines appended to files in the application
/// storage folder. The fatal channel ("fatal.log") is the one written in a
/// release build: every condition the phone build cannot handle goes there
/// as one line, "Class.routine problem". The public ("console.log") and the
/// merko ("merko.console.log") channels write only while LOG_ON.
///
/// Each file is capped at MAX_FILE_BYTES: a line that would pass the cap
/// first moves the file to name + ".1" (replacing the older copy), so at most
/// two generations are kept. Registered secrets are masked in every line.
class TestConsole {
public:
    static constexpr bool LOG_ON = false;
    static constexpr bool FATAL_ON = true;
    static constexpr bool INTERNAL_DEBUG = false;
    static constexpr bool PUB_LOG_CHANNEL_ENABLED = true;
    static constexpr bool MERKO_LOG_CHANNEL_ENABLED = true;
    static constexpr const char* GENERAL_LOG_FILE_NAME = "console.log";
    static constexpr const char* FATAL_LOG_FILE_NAME = "fatal.log";
    static constexpr const char* PUB = "";
    static constexpr const char* MERKO = "merko.";
    static constexpr const char* CODE_VERSION = "20121226_001";
    static constexpr uintmax_t MAX_FILE_BYTES = 256 * 1024;

    /// Appends `text` and a line feed to "fatal.log".
    static void FATAL(const std::string& text);
    /// Public channel (silent unless LOG_ON).
    static void LOG(const std::string& text);
    /// The developer's own channel (silent unless LOG_ON).
    static void LOG_MERKO(const std::string& text);

    /// The runtime's default date text of a local time ("Sat Dec 26 21:43:45 GMT+0000 2026").
    static std::string dateText(int64_t epochMs);
    /// Where a channel file lives on disk (the application storage folder).
    static std::filesystem::path filePath(const std::string& fileName);
};

}  // namespace engine
