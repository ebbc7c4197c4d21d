/*
 * Declares static checks that pick up the calling line through a default argument, so no macro is
 * needed.
 */
#pragma once
#include <exception>
#include <optional>
#include <string>
#include "platform/core/SourceLocation.h"

namespace engine {

/// Assertion entry points over GlobalEngine::assert_.
class Assert {
public:
    // A compile-time switch; setting it to false makes unhandledException report the error as well
    // as assert.
    static constexpr bool DEBUG = true;
    // Callers normally leave loc out. A wrapper that wants its own caller's location must take a
    // loc and pass it on.
    static void ASSERT(bool condition, const std::string& message = "",
                       platform::SourceLocation loc = platform::SourceLocation::current());
    static void FAIL(const std::string& message, platform::SourceLocation loc = platform::SourceLocation::current());
    static bool VERIFY(bool condition, const std::string& message = "",
                       platform::SourceLocation loc = platform::SourceLocation::current());
    /// The error's message to the error reporter, type 0.
    static void reportError(const std::exception& error);
    static void unhandledException(const std::exception& error);
};

}  // namespace engine
