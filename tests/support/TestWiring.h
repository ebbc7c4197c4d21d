#pragma once
#include "platform/core/Hook.h"

namespace qrxtest {

/// Tests fill slots with their doubles as the wiring pass does; nothing
/// under src/ may include this header.
struct TestWiring {
    static platform::WiringKey key() { return {}; }
};

inline platform::WiringKey wiringKey() { return TestWiring::key(); }

}  // namespace qrxtest
