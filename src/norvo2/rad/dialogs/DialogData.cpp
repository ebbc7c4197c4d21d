/*
 * Builds the error raised when a dialog reads its data as a type other than the one stored, with
 * type names made legible.
 */
#include "norvo2/rad/dialogs/DialogData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/ProgrammingError.h"

namespace norvo2 {

namespace {
std::string readable(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                      std::free);
    // When demangling fails, the raw type name is used instead.
    return status == 0 && name ? name.get() : t.name();
}
}  // namespace

void DialogData::wrongType(const std::type_info& dialog, const std::type_info& expected) const {
    throw platform::ProgrammingError(readable(dialog) + " takes " + readable(expected) + " as its data, not " +
                                     readable(m_value.type()));
}

}  // namespace norvo2
