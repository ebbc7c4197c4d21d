/*
 * Passes failure reports to a replaceable hook, after turning a caught exception into text where
 * needed.
 */
#include "platform/core/ErrorSink.h"

#include <cstdio>
#include <exception>

namespace platform {

ErrorSink::Handler& ErrorSink::handler() {
    static Handler h{"ErrorSink.handler", [](const std::string& where, const std::string& message) {
                         std::fprintf(stderr, "[%s] %s\n", where.c_str(), message.c_str());
                     }};
    return h;
}

void ErrorSink::report(const std::string& where, const std::string& message) { handler()(where, message); }

void ErrorSink::reportCurrentException(const char* where) {
    try {
        // Rethrown only to sort it by type; with no exception being handled this would end in
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        report(where, e.what());
    } catch (...) {
        report(where, "unknown exception");
    }
}

}  // namespace platform
