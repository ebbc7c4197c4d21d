#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// Thrown only for the documented programming errors (a second singleton,
/// a class missing from a factory table, content read before it is loaded,
/// a required art child missing). Expected failures are values.
class ProgrammingError : public std::logic_error {
public:
    explicit ProgrammingError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace platform
