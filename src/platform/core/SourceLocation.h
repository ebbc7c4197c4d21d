#pragma once
#include <cstdint>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace platform {

#if defined(__cpp_lib_source_location)
/// The caller's file, line and function, captured as a default argument.
using SourceLocation = std::source_location;
#else
/// Stand-in for std::source_location where the library lacks it (clang 14
/// over libstdc++ 12, our fuzzing compiler). Function names come out plain
/// rather than as full signatures.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) {
        return SourceLocation(file, line, function);
    }
    constexpr const char* file_name() const { return m_file; }
    constexpr uint32_t line() const { return static_cast<uint32_t>(m_line); }
    constexpr const char* function_name() const { return m_function; }

private:
    constexpr SourceLocation(const char* f, int l, const char* fn) : m_file(f), m_line(l), m_function(fn) {}
    const char* m_file;
    int m_line;
    const char* m_function;
};
#endif

}  // namespace platform
