#pragma once
#include <string>

namespace norvo2 {

/// Base of the toolkit objects that are not display objects.
class BaseObject {
public:
    virtual ~BaseObject() = default;

protected:
    /// The toolkit assertion (see BaseUI::assertCondition).
    void assertCondition(bool condition, const std::string& message) const;
};

/// Logs `message` to BaseUI::logger when one is installed, then throws
/// ProgrammingError("Assertion failed: " + message). Broken art is a
/// programming error that nothing catches.
void toolkitAssert(bool condition, const std::string& message);

}  // namespace norvo2
