/*
 * Routes the assertions of toolkit objects through one free function, which code outside
 * BaseObject can call as well.
 */
#include "norvo2/BaseObject.h"

#include "norvo2/logging/ILogger.h"
#include "norvo2/rad/BaseUI.h"
#include "platform/core/ProgrammingError.h"

namespace norvo2 {

void toolkitAssert(bool condition, const std::string& message) {
    if (condition) return;
    // Logging has to precede the throw; without a logger the exception alone carries the message.
    if (BaseUI::logger) BaseUI::logger->error(message);
    throw platform::ProgrammingError("Assertion failed: " + message);
}

void BaseObject::assertCondition(bool condition, const std::string& message) const {
    toolkitAssert(condition, message);
}

}  // namespace norvo2
