/*
 * Makes a type's mangled name readable through the C++ ABI's demangler, or returns it unchanged
 * when that fails.
 */
#include "Engine/Utils/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string qualifiedClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, hence free; null is allowed.
    std::free(demangled);
    return name;
}

}  // namespace engine
