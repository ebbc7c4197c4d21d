#pragma once
#include <memory>
#include <utility>

#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrxtest {

/// Test fixture base: fresh process state and a virtual clock per test.
class ProcessReset {
public:
    ProcessReset() {
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
    }
    ~ProcessReset() { platform::ProcessState::resetAll(); }
    /// Moves the virtual clock, firing timers on the way.
    void advance(int64_t ms) { platform::Scheduler::current().advance(ms); }
    std::shared_ptr<platform::VirtualClock> clock;
};

/// Installs `inst` into T's singleton slot for the scope, emptying it after.
template <class T>
class ScopedInstall {
public:
    explicit ScopedInstall(std::unique_ptr<T> inst) {
        T::resetInstance();
        T::setInstance(std::move(inst));
    }
    ~ScopedInstall() { T::resetInstance(); }
};

}  // namespace qrxtest
