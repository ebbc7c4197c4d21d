// Compiled into every test binary: state written into a service's stand-in
// and then lost to the real install fails the test that did it.
#include "platform/core/Singleton.h"

namespace {
const bool strict = [] {
    platform::SingletonPolicy::setFailOnLostState(true);
    return true;
}();
}  // namespace
