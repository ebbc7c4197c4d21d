#include "platform/core/ErrorSink.h"

#include <cstdio>
#include <exception>

namespace platform {

namespace {
ErrorSink::Handler& handler() {
    static ErrorSink::Handler h;
    return h;
}
}  // namespace

void ErrorSink::setHandler(Handler h) { handler() = std::move(h); }

void ErrorSink::report(const std::string& where, const std::string& message) {
    if (handler()) {
        handler()(where, message);
    } else {
        std::fprintf(stderr, "[%s] %s\n", where.c_str(), message.c_str());
    }
}

void ErrorSink::reportCurrentException(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        report(where, e.what());
    } catch (...) {
        report(where, "unknown exception");
    }
}

}  // namespace platform
