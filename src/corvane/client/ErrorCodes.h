#pragma once
#include <stdexcept>
#include <string>

namespace corvane {

/// The status codes every callback of the data client reports in `error`;
/// codes that the service sends are passed on unchanged.
struct ErrorCodes {
    static constexpr int SUCCESS = 0;
    static constexpr int UNKNOWN = 1;
    static constexpr int AUTHORIZATION_REQUIRED = 401;
    static constexpr int FORBIDDEN = 403;
    static constexpr int BLOB_NOT_FOUND = 404;
    static constexpr int VERSION_MISMATCH = 409;
    static constexpr int IO_ERROR = 30;
    static constexpr int BAD_FORMAT = 31;
    static constexpr int ACCESS_DENIED = 50;
    static constexpr int DOES_NOT_EXIST = 101;
    static constexpr int SERVER_ERROR = 500;
    static constexpr int PRECONDITION_FAILURE = 412;
    static constexpr int OUT_OF_RANGE = 416;
    static constexpr int CLIENT_MISMATCH = 600;
};

struct Constants {
    static constexpr const char* ABI_VERSION = "0.0.0";
};

/// A request that cannot be built (no token, or a token that cannot be read).
class CorvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The status object of a callback.
struct Status {
    int error = ErrorCodes::SUCCESS;
    std::string errorMessage;
    bool ok() const { return error == ErrorCodes::SUCCESS; }
};

}  // namespace corvane
