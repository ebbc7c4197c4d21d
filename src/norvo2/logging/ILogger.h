#pragma once
#include <string>

namespace norvo2 {

/// Optional sink for the toolkit's assertion messages.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void debug(const std::string& msg) = 0;
    virtual void info(const std::string& msg) = 0;
    virtual void warn(const std::string& msg) = 0;
    virtual void error(const std::string& msg) = 0;
};

}  // namespace norvo2
