#pragma once
#include <string>

namespace engine {

/// One hidden feature run by typing its code word.
class IEasterEgg {
public:
    virtual ~IEasterEgg() = default;
    virtual const std::string& code() const = 0;
    virtual void execute() = 0;
};

}  // namespace engine
