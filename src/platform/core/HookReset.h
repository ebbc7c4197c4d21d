#pragma once
#include "platform/core/Hook.h"

namespace platform {

/// Puts a hook back on its stand-in (a process reset, a tear-down): emptying
/// a slot needs no key, only filling it does.
template <class R, class... A>
void unhook(Hook<R(A...)>& h) {
    h = Hook<R(A...)>(h.hookName(), nullptr);
}

}  // namespace platform
