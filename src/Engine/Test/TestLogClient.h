#pragma once
#include <cstdint>
#include <set>
#include <string>

namespace engine {

/// The remote developer log: lines leave the device only when its id is on
/// the developer device list. Every device counts its installs and launches
/// on the client's first use (app-wide rows of the local database, the
/// install count also in the encrypted store so it survives a cleared
/// database).
class TestLogClient {
public:
    static constexpr bool LOG_ON = true;
    static constexpr const char* KEY_LOCAL_BUFFERED_DEVICE_ID = "device_id_log_client_001";
    static constexpr const char* KEY_INSTALL_COUNT = "install_count_log_client";
    static constexpr const char* KEY_LAUNCH_COUNT = "launch_count_log_client";
    static constexpr const char* PROJECT_NAME = "QKM";
    static constexpr const char* CODE_VERSION = "20130110_002";
    /// Texts of this many UTF-16 units or more are refused.
    static constexpr size_t MAX_TEXT_UNITS = 5 * 2048;

    /// Settings: the log server's base address (ends in "/"; the query is
    /// appended; environment QRX_LOG_SERVER_URL, empty: nothing is sent) and
    /// the developer device list (QRX_LOG_DEVICES, comma separated).
    struct Settings {
        std::string SERVER_URL;
        std::set<std::string> WRITE_LIST_DICT;
    };
    static Settings& settings();

    /// Sends one line (the first call anywhere starts the client).
    static void LOG_TO_SERVER(const std::string& text);

    // State, for the shell and tests.
    static const std::string& deviceId();
    static bool listed();
    static int32_t installCount();
    static int32_t launchCount();
    static int32_t linesSent();
};

}  // namespace engine
