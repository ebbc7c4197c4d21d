#pragma once
#include <cstdint>

namespace engine {

/// The error types and the report rhythm both error reporters share (the
/// engine's, which posts, and the game's, which keeps rows briefly).
struct ErrorTypes {
    static constexpr int ERROR_UNKNOWN = 0;
    static constexpr int ERROR_FAILED_TO_LOAD = 1;
    static constexpr int ERROR_LOAD_TIMED_OUT = 2;
    static constexpr int ERROR_LOAD_SECURITY_ERROR = 3;
    static constexpr int ERROR_LOAD_HTTP_ERROR = 4;
    static constexpr int ERROR_LOAD_IO_ERROR = 5;
    static constexpr int ERROR_REMOTEOBJECT_FAULT = 6;
    /// Milliseconds between two reports.
    static constexpr int64_t REPORT_DELAY = 10000;
};

}  // namespace engine
