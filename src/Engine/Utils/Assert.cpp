/*
 * Passes checks on to GlobalEngine::assert_ with the caller's source location, and exceptions to
 * the error reporter or an assertion.
 */
#include "Engine/Utils/Assert.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"

namespace engine {

void Assert::ASSERT(bool condition, const std::string& message, platform::SourceLocation loc) {
    GlobalEngine::assert_(condition, message, loc);
}

void Assert::FAIL(const std::string& message, platform::SourceLocation loc) {
    GlobalEngine::assert_(false, "FAIL: " + message, loc);
}

// Returns the condition, so the check can stand inside an if and the caller can handle the
// failure.
bool Assert::VERIFY(bool condition, const std::string& message, platform::SourceLocation loc) {
    GlobalEngine::assert_(condition, message, loc);
    return condition;
}

void Assert::reportError(const std::exception& error) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["trace"] = "";
    ErrorManager::addError(error.what(), ErrorManager::ERROR_UNKNOWN, fields);
}

void Assert::unhandledException(const std::exception& error) {
    // While DEBUG is true the error goes only to the assertion below; otherwise it is reported
    // first.
    if (!DEBUG) reportError(error);
    // The location recorded is this call, not the place that threw.
    ASSERT(false, std::string("LAST-CHANCE exception caught!\nException Stack:\n") + error.what());
}

}  // namespace engine
